import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// A flat button in the kit's look; the state overlay comes from the theme's rule.
T.Button {
    id: control

    property color background_: "transparent"
    property color foreground: Theme.ink
    property color outline: "transparent"
    property var textStyle: Theme.buttonText
    property real radius: Theme.radius
    property real minimumHeight: Theme.controlHeight

    focusPolicy: Qt.TabFocus
    leftPadding: 14
    rightPadding: 14
    topPadding: 0
    bottomPadding: 0
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding)
    Accessible.name: text

    contentItem: VText {
        text: control.text
        textStyle: control.textStyle
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: control.radius
        color: control.background_
        border.width: control.outline.a > 0 ? 1 : 0
        border.color: control.outline

        Rectangle {
            anchors.fill: parent
            radius: control.radius
            color: Theme.buttonOverlay(control.foreground, control.pressed, control.hovered, control.visualFocus)
        }
    }
}
