import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// A selectable chip: outlined, with a check mark and the accent while it is the
// chosen one; a click tells, the page decides. The chosen one reads as chosen even
// where it cannot be chosen again.
T.AbstractButton {
    id: chip

    property bool selected: false

    focusPolicy: Qt.TabFocus
    leftPadding: selected ? 10 : 14
    rightPadding: 14
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    opacity: enabled || selected ? 1 : 0.6
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checked: selected

    contentItem: Row {
        spacing: 6

        AppIcon {
            visible: chip.selected
            anchors.verticalCenter: parent.verticalCenter
            name: "check"
            size: 16
            colour: Theme.accent
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.buttonText
            color: chip.selected ? Theme.ink : Theme.muted
            text: chip.text
        }
    }

    background: Rectangle {
        radius: 16
        color: chip.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12) : "transparent"
        border.width: 1
        border.color: chip.selected ? Theme.accent : Theme.border

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.buttonOverlay(Theme.ink, chip.pressed, chip.hovered && chip.enabled, chip.visualFocus)
        }
    }
}
