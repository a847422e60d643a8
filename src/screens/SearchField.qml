import QtQuick
import Vorda.Ui

// The search box of a list page: the form field with a search icon at its start.
FormTextField {
    id: field

    leftPadding: 40

    AppIcon {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        colour: Theme.muted
    }
}
