import QtQuick
import Vorda.Ui

// The look of every page's main action.
VButton {
    background_: Theme.brandOrange
    foreground: Theme.onBrandOrange
}
