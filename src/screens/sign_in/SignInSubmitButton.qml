import QtQuick
import QtQuick.Controls.Basic as Basic
import Vorda.Ui

// The page's main action, 48 high; a small spinner in place of its text while busy.
// It stays enabled while busy: the controller ignores a second press.
PrimaryButton {
    id: button

    property bool busy: false

    minimumHeight: 48
    Accessible.name: text

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        VText {
            id: label
            anchors.centerIn: parent
            visible: !button.busy
            textStyle: button.textStyle
            color: button.foreground
            text: button.text
        }
        Basic.BusyIndicator {
            objectName: button.objectName + "-spinner"
            anchors.centerIn: parent
            visible: button.busy
            running: button.busy
            width: 24
            height: 24
            padding: 0
            palette.dark: button.foreground
        }
    }
}
