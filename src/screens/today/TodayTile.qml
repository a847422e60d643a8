import QtQuick
import Vorda.Ui
import Vorda.Screens

// One tile of Today: a count in the tile's colour, what it counts, and "Open →" at the
// foot; a tap anywhere opens what the tile leads to.
Rectangle {
    id: tile

    required property string key
    required property string name
    required property int count
    required property string label
    required property string colour
    // Among the shown tiles; -1: not shown.
    required property int place
    signal opened(string name)

    objectName: key
    implicitHeight: column.implicitHeight + 32
    radius: 4
    color: hover.hovered ? Theme.hoverTint : "transparent"
    border.width: 1
    border.color: Theme.hairline
    Accessible.role: Accessible.Button
    Accessible.name: label

    Column {
        id: column
        x: 16
        y: 16
        width: tile.width - 32
        VText {
            objectName: "today-count"
            textStyle: Theme.serif32
            color: Tones.of(tile.colour)
            text: String(tile.count)
        }
        Item {
            width: 1
            height: 4
        }
        VText {
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: Theme.sans13
            text: tile.label
        }
        Item {
            width: 1
            height: 10 + open.height
        }
    }
    MonoText {
        id: open
        x: 16
        y: tile.height - 16 - height
        monoColour: Theme.accent
        text: "Open \u2192"
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: tile.opened(tile.name)
    }
}
