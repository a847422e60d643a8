import QtQuick
import Vorda.Ui

// A labelled field with what the label row holds at its end (a text button) and the
// field's error under it.
Column {
    id: row

    property string label
    property string error
    property string errorKey
    property alias labelEnd: labelEndSlot.data
    default property alias field: fieldSlot.data

    spacing: 6

    Item {
        visible: row.label.length > 0
        width: row.width
        height: Math.max(labelText.implicitHeight, labelEndSlot.childrenRect.height)

        VText {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.sans13Strong
            text: row.label
        }
        Item {
            id: labelEndSlot
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Item {
        id: fieldSlot
        width: row.width
        height: childrenRect.height
    }

    VText {
        objectName: row.errorKey
        visible: row.error.length > 0
        width: row.width
        textStyle: Theme.sans12Medium
        color: Theme.red
        wrapMode: Text.Wrap
        text: row.error
    }
}
