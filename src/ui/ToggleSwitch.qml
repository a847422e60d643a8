import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// A switch whose row is its text: a title and a note at the start, the track at the end.
// Turning it tells through toggled; the page decides.
T.Switch {
    id: control

    property string title
    property string note

    implicitWidth: 360
    implicitHeight: Math.max(texts.implicitHeight, 24) + topPadding + bottomPadding
    // The texts keep clear of the track at the end.
    leftPadding: 0
    rightPadding: 52
    topPadding: 8
    bottomPadding: 8
    opacity: enabled ? 1 : 0.55
    Accessible.name: title

    contentItem: Column {
        id: texts
        spacing: 2
        VText {
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: Theme.sans14
            text: control.title
        }
        VText {
            visible: control.note.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: Theme.sans12Medium
            color: Theme.muted
            text: control.note
        }
    }

    indicator: Rectangle {
        x: control.width - width
        y: (control.height - height) / 2
        width: 40
        height: 22
        radius: 11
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
}
