import QtQuick
import Vorda.Ui

// Codes, counts and short capital labels; the caller writes the capitals.
VText {
    property color monoColour: Theme.muted
    property real monoSize: 11

    textStyle: Theme.mono(monoColour, monoSize)
}
