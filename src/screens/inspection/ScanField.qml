import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// The one-line field a case code is typed or scanned into, with the QR mark at its start.
T.TextField {
    id: field

    implicitWidth: 320
    implicitHeight: 44
    leftPadding: 42
    rightPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.ink
    selectionColor: Theme.accent
    selectedTextColor: Theme.onAccent
    placeholderTextColor: Theme.muted
    font.family: Theme.monoFamily
    font.pixelSize: 14
    selectByMouse: true
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

    AppIcon {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "qr_code"
        size: 20
        colour: field.activeFocus ? Theme.accent : Theme.muted
    }

    // The hint is a sentence, not a code.
    VText {
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: field.length === 0 && !field.preeditText
        elide: Text.ElideRight
        textStyle: Theme.sans14
        color: Theme.muted
        text: field.placeholderText
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.accent : Theme.outline
    }
}
