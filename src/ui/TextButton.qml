import QtQuick
import Vorda.Ui

// The quietest button: its text alone, in the accent unless told otherwise.
VButton {
    foreground: Theme.accent
    leftPadding: 8
    rightPadding: 8
}
