import QtQuick
import Vorda.Ui

// A band under the title bar while a downloaded update waits to be installed;
// no space at all otherwise. It shows the update service's own state.
Rectangle {
    id: strip

    readonly property var updates: UiHooks.updates
    readonly property bool shown: updates !== null && updates.ready
    readonly property bool applying: shown && updates.applying

    objectName: "update-strip"
    visible: shown
    height: shown ? 32 : 0
    color: Theme.tokens.goodBackground

    AppIcon {
        id: icon
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "update"
        size: 16
        colour: Theme.tokens.good
    }
    VText {
        objectName: "update-text"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: control.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.sans12Medium
        color: Theme.tokens.goodText
        elide: Text.ElideRight
        maximumLineCount: 1
        text: strip.shown ? Shell.updateStripText(strip.updates.availableVersion, strip.updates.applying, strip.updates.message) : ""
    }
    Item {
        id: control
        anchors.right: parent.right
        anchors.rightMargin: 12
        height: parent.height
        width: strip.applying ? 14 : install.width

        ProgressRing {
            objectName: "update-progress"
            visible: strip.applying
            anchors.centerIn: parent
            width: 14
            height: 14
            stroke: 2
            colour: Theme.tokens.good
            RotationAnimation on rotation {
                running: strip.applying && !Motion.reduced
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 900
            }
        }
        VButton {
            id: install
            objectName: "update-install"
            visible: !strip.applying
            anchors.verticalCenter: parent.verticalCenter
            text: "Install and restart"
            foreground: Theme.tokens.good
            textStyle: Theme.sans12Strong
            minimumHeight: 26
            leftPadding: 8
            rightPadding: 8
            onClicked: strip.updates.installAndRestart()
        }
    }
}
