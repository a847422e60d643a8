import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// One verdict to choose: its label and note in a box that is drawn chosen in the brand
// orange.
T.AbstractButton {
    id: choice

    property string note
    property bool selected: false

    focusPolicy: Qt.TabFocus
    leftPadding: 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    implicitWidth: parent ? parent.width : 320
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checked: selected

    contentItem: Column {
        VText {
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: Theme.sans20
            font.family: Theme.serifFamily
            text: choice.text
        }
        VText {
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: Theme.sans12Medium
            color: Theme.muted
            text: choice.note
        }
    }

    background: Rectangle {
        radius: 6
        color: choice.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.1) : "transparent"
        border.width: choice.selected ? 2 : 1.5
        border.color: choice.selected ? Theme.brandOrange : Theme.hairline

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.buttonOverlay(Theme.ink, choice.pressed, choice.hovered, choice.visualFocus)
        }
    }
}
