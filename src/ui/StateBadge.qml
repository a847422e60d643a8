import QtQuick
import Vorda.Ui

// The place state's badge; hidden for every state but the two it names.
Rectangle {
    id: badge

    property string placeState
    readonly property var face: Shell.stateBadge(placeState)
    property real available: implicitWidth

    objectName: "app-bar-state"
    visible: face.text !== undefined
    implicitWidth: label.implicitWidth + 16
    implicitHeight: 22
    width: implicitWidth
    height: implicitHeight
    radius: 4
    color: visible ? Theme.tokens[face.background] : "transparent"
    scale: Math.min(1, available / implicitWidth)

    VText {
        id: label
        anchors.centerIn: parent
        textStyle: Theme.sans11Strong
        font.letterSpacing: 0.8
        color: badge.visible ? Theme.tokens[badge.face.foreground] : "transparent"
        text: badge.visible ? badge.face.text : ""
    }
}
