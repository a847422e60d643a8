import QtQuick
import Vorda.Ui

// One labelled row of a form: the label, the field, then its error or its hint.
Column {
    id: row

    property string label
    property string hint
    property string error
    default property alias field: fieldSlot.data

    bottomPadding: 14

    VText {
        objectName: "field-label"
        width: row.width
        textStyle: Theme.sans13Strong
        wrapMode: Text.Wrap
        text: row.label
    }
    Item {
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
        height: 4
    }
    VText {
        id: error
        objectName: "field-error"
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
