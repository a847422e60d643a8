import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// A one-line text field of the forms: surface, a 1 px outline, the accent while it has
// the focus, red when its value was refused; quieter when it cannot be changed.
T.TextField {
    id: field

    property bool refused: false

    implicitWidth: 240
    implicitHeight: Theme.controlHeight
    leftPadding: 12
    rightPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    color: enabled ? Theme.ink : Theme.muted
    selectionColor: Theme.accent
    selectedTextColor: Theme.onAccent
    placeholderTextColor: Theme.muted
    font.family: Theme.sansFamily
    font.pixelSize: 14
    selectByMouse: true
    Accessible.name: placeholderText

    background: Rectangle {
        radius: Theme.radius
        color: field.enabled ? Theme.surface : Theme.pageBackground
        border.width: field.activeFocus ? 2 : 1
        border.color: field.refused ? Theme.red : field.activeFocus ? Theme.accent : field.enabled ? Theme.outline : Theme.hairline

        // The template draws no placeholder of its own.
        VText {
            objectName: "field-placeholder"
            x: field.leftPadding
            width: parent.width - field.leftPadding - field.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: field.length === 0 && field.preeditText.length === 0 && field.placeholderText.length > 0
            elide: Text.ElideRight
            textStyle: Theme.sans14
            color: field.placeholderTextColor
            text: field.placeholderText
        }
    }
}
