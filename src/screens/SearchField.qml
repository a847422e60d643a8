import QtQuick
import Vorda.Ui

// The search box of a list page: the form field with a search icon at its start and its
// hint while it is empty.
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
    VText {
        objectName: "search-hint"
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text.length === 0 && field.preeditText.length === 0
        elide: Text.ElideRight
        textStyle: Theme.sans14
        color: Theme.muted
        text: field.placeholderText
    }
}
