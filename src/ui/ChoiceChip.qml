import QtQuick
import Vorda.Ui

// A chip that is chosen or not; a tap tells, the page decides.
Rectangle {
    id: chip

    property string text
    property bool selected: false
    signal tapped

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 32
    radius: Theme.radius
    color: selected ? Theme.selectedTint : hover.hovered && enabled ? Theme.hoverTint : "transparent"
    border.width: 1
    border.color: selected ? Theme.accent : Theme.border
    // The chosen one reads as chosen even where it cannot be chosen again.
    opacity: enabled || selected ? 1 : 0.55
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: selected

    VText {
        id: label
        anchors.centerIn: parent
        textStyle: Theme.sans13
        font.weight: chip.selected ? 600 : 400
        color: chip.selected ? Theme.accent : Theme.ink
        text: chip.text
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        enabled: chip.enabled
        onTapped: chip.tapped()
    }
}
