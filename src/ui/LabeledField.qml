import QtQuick
import Vorda.Ui

// One labelled row of a form: the label (and what its row holds at its end, such as a
// text button), the field, then its error or its hint.
Column {
    id: row

    property string label
    property string hint
    property string error
    property string errorKey: "field-error"
    // The space above the error or the hint.
    property real messageGap: 4
    property alias labelEnd: labelEndSlot.data
    default property alias field: fieldSlot.data

    bottomPadding: 14

    Item {
        visible: row.label.length > 0
        width: row.width
        height: Math.max(labelText.implicitHeight, labelEndSlot.childrenRect.height)

        VText {
            id: labelText
            objectName: "field-label"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - labelEndSlot.width
            textStyle: Theme.sans13Strong
            wrapMode: Text.Wrap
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
        visible: row.label.length > 0
        width: 1
        height: 6
    }
    Item {
        id: fieldSlot
        width: row.width
        height: childrenRect.height
    }
    Item {
        visible: error.visible || hintText.visible
        width: 1
        height: row.messageGap
    }
    VText {
        id: error
        objectName: row.errorKey
        visible: row.error.length > 0
        width: row.width
        textStyle: Theme.sans12Medium
        color: Theme.red
        wrapMode: Text.Wrap
        text: row.error
    }
    VText {
        id: hintText
        objectName: "field-hint"
        visible: row.error.length === 0 && row.hint.length > 0
        width: row.width
        textStyle: Theme.sans12Medium
        color: Theme.muted
        wrapMode: Text.Wrap
        text: row.hint
    }
}
