import QtQuick
import Vorda.Ui

// The quieter of the page's buttons that still has a box: ink on a 1 px border.
VButton {
    outline: Theme.border
    foreground: Theme.ink
}
