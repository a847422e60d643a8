import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// A switch row without inner padding: the title and the note beside the switch; a tap
// anywhere on the row turns it.
T.Switch {
    id: control

    property string note

    focusPolicy: Qt.TabFocus
    padding: 0
    spacing: 12
    implicitWidth: parent ? parent.width : 320
    implicitHeight: Math.max(texts.implicitHeight, indicator.implicitHeight)
    Accessible.name: text

    indicator: Rectangle {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 40
        implicitHeight: 22
        radius: height / 2
        color: control.checked ? Theme.accent : Theme.greySurface
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.ink

        Rectangle {
            x: control.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: 8
            color: control.checked ? Theme.onAccent : Theme.surface
        }
    }

    contentItem: Column {
        id: texts
        rightPadding: control.indicator.width + control.spacing

        VText {
            width: control.width - texts.rightPadding
            wrapMode: Text.Wrap
            textStyle: Theme.sans14
            text: control.text
        }
        VText {
            objectName: "verdict-stop-note"
            width: control.width - texts.rightPadding
            wrapMode: Text.Wrap
            textStyle: Theme.sans12Medium
            text: control.note
        }
    }
}
