import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// A text field of the sign-in pages: surface, a 1 px outline, the accent when it
// has the focus and red when its value was refused.
T.TextField {
    id: field

    property bool refused: false

    implicitWidth: 280
    implicitHeight: 44
    leftPadding: 12
    rightPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.ink
    selectionColor: Theme.accent
    selectedTextColor: Theme.onAccent
    placeholderTextColor: Theme.muted
    font.family: Theme.sansFamily
    font.pixelSize: 14
    selectByMouse: true

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.width: field.activeFocus ? 2 : 1
        border.color: field.refused ? Theme.red : field.activeFocus ? Theme.accent : Theme.outline
    }
}
