import QtQuick
import Vorda.Ui

// One choosable row of a drop-down panel: an icon, a label, a check at the end.
Rectangle {
    id: row

    property string icon
    property string label
    property string detail
    property bool checked: false
    property real rowHeight: 40
    signal chosen

    width: parent ? parent.width : 200
    height: rowHeight
    color: hover.hovered ? Theme.raisedSurface : "transparent"
    Accessible.role: Accessible.MenuItem
    Accessible.name: label

    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: row.chosen()
    }

    Row {
        x: 12
        spacing: 10
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24 - (row.checked ? 26 : 0)

        AppIcon {
            visible: row.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: row.icon
            size: 18
            colour: Theme.muted
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (row.icon.length > 0 ? 28 : 0)
            VText {
                width: parent.width
                textStyle: row.detail.length > 0 ? Theme.sans13Strong : Theme.sans13
                elide: Text.ElideRight
                maximumLineCount: 1
                text: row.label
            }
            VText {
                visible: row.detail.length > 0
                width: parent.width
                textStyle: Theme.sans12Medium
                color: Theme.muted
                elide: Text.ElideRight
                maximumLineCount: 1
                text: row.detail
            }
        }
    }

    AppIcon {
        visible: row.checked
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "check"
        size: 16
        colour: Theme.accent
    }
}
