import QtQuick
import Vorda.Ui

// A small outlined state label; its text never wraps.
Rectangle {
    id: chip

    property string text
    property color colour: Theme.muted

    color: "transparent"
    border.width: 1.5
    border.color: colour
    radius: 3
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8

    MonoText {
        id: label
        x: 10
        y: 4
        text: chip.text
        monoColour: chip.colour
        font.weight: 600
        wrapMode: Text.NoWrap
        maximumLineCount: 1
    }
}
