import QtQuick
import Vorda.Ui

// A button that reads as a link: accent text, no box.
VButton {
    foreground: Theme.accent
    leftPadding: 2
    rightPadding: 2
    minimumHeight: 28
}
