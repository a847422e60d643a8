import QtQuick
import Vorda.Ui

// One window button of the title bar.
Rectangle {
    id: button

    property string label
    property string icon
    property real iconSize: 15
    property string action
    property bool isClose: false
    readonly property bool hovered: hover.hovered

    width: 46
    height: 32
    color: hovered ? (isClose ? "#C42B1C" : Theme.raisedSurface) : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: label

    AppIcon {
        anchors.centerIn: parent
        name: button.icon
        size: button.iconSize
        colour: button.hovered && button.isClose ? "#FFFFFF" : Theme.muted
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: UiHooks.runWindowAction(button.label, button.action)
    }
}
