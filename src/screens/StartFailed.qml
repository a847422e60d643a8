import QtQuick
import Vorda.Ui

// Shown instead of the pages when the local data cannot be opened at start: what
// went wrong, and a way to quit. Nothing is deleted.
Rectangle {
    id: failed
    objectName: "start-failed"

    required property string error

    color: Theme.pageBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 20

        VText {
            objectName: "start-failed-error"
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.sans14
            text: failed.error
        }
        PrimaryButton {
            objectName: "start-failed-quit"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quit"
            focus: true
            onClicked: Qt.quit()
            Keys.onReturnPressed: Qt.quit()
            Keys.onEnterPressed: Qt.quit()
        }
    }
}
