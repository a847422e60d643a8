import QtQuick
import QtQuick.Layouts
import Vorda.Ui

// One entry of the navigation: a sidebar row, or the drawer's compact one.
Rectangle {
    id: entry

    required property var modelData
    // The current page's route: its entry is the selected one.
    property string route
    property bool compact: false
    readonly property bool selected: modelData.route === route
    readonly property real iconSize: compact ? 20 : 18
    signal tapped

    objectName: (compact ? "drawer-" : "sidebar-") + modelData.icon
    Layout.fillWidth: true
    Layout.preferredHeight: 44
    height: 44
    radius: 4
    color: selected ? Theme.selectedTint : !compact && hover.hovered ? Theme.hoverTint : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: modelData.label
    Accessible.selectable: true
    Accessible.selected: selected

    Rectangle {
        visible: entry.selected && !entry.compact
        width: 4
        height: parent.height
        color: Theme.brandOrange
    }
    Row {
        x: entry.compact ? 14 : 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - 12
        spacing: entry.compact ? 14 : 12
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.modelData.icon
            size: entry.iconSize
            colour: entry.selected ? (entry.compact ? Theme.accent : Theme.ink) : Theme.muted
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - entry.iconSize - parent.spacing
            textStyle: Theme.sans14
            font.weight: entry.selected ? 600 : 400
            color: entry.compact || entry.selected ? Theme.ink : Theme.muted
            elide: Text.ElideRight
            maximumLineCount: 1
            text: entry.modelData.label
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: entry.tapped()
    }
}
