import QtQuick
import Vorda.Ui

// A button that reads as a link: accent text, no box.
VButton {
    foreground: Theme.accent
    leftPadding: 0
    rightPadding: 0
    minimumHeight: 28
}
