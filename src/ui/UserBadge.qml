import QtQuick
import Vorda.Ui

// The signed-in person's round badge: their initials until a picture view exists.
Rectangle {
    property string name

    width: 32
    height: 32
    radius: 16
    color: Theme.selectedTint
    border.width: 1
    border.color: Theme.hairline

    VText {
        anchors.centerIn: parent
        textStyle: Theme.sans12Strong
        color: Theme.accent
        text: Fmt.initialsOf(name)
    }
}
