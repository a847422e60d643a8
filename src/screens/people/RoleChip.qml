import QtQuick
import Vorda.Ui

// A person's role: its name in capitals on a soft accent.
Rectangle {
    property alias text: label.text

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: 3
    color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.10)

    MonoText {
        id: label
        x: 10
        y: 5
        monoColour: Theme.accent
        font.weight: 600
        wrapMode: Text.NoWrap
    }
}
