import QtQuick
import QtQuick.Window
import Vorda.Ui

// A drop-down panel hung from a button: it opens in the window's top layer,
// toward the left (under the button's right edge) or toward the right, and
// closes on a press outside it or on Escape.
Item {
    id: drop

    property Item button: parent
    property bool open: false
    property bool towardLeft: true
    property real panelWidth: 260
    property alias panel: frame
    default property alias rows: list.data

    readonly property Item host: button && button.Window.window ? button.Window.window.contentItem : null
    readonly property point at: open && host ? button.mapToItem(host, towardLeft ? button.width - panelWidth : 0, button.height + 4) : Qt.point(0, 0)

    function toggle() {
        open = !open
    }

    parent: host
    anchors.fill: parent
    visible: open
    z: 50000

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: drop.open = false
    }

    Rectangle {
        id: frame
        x: Math.max(8, Math.min(drop.at.x, drop.width - width - 8))
        y: drop.at.y
        width: drop.panelWidth
        height: list.implicitHeight + 2
        color: Theme.surface
        border.width: 1
        border.color: Theme.hairline
        radius: 8
        focus: drop.open
        Keys.onEscapePressed: drop.open = false

        // Presses inside the panel stay in it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: list
            x: 1
            y: 1
            width: parent.width - 2
        }
    }
}
