import QtQuick
import Vorda.Ui

// Shown while the access is not known yet, or refused. A refused user sees why
// and can sign out; otherwise a note appears when the start takes long.
Rectangle {
    id: splash

    property int variant: UiHooks.splashVariant
    property string refusalTitle: UiHooks.access.refusalTitle
    property string refusalText: UiHooks.access.refusalText
    readonly property bool refused: refusalTitle.length > 0
    readonly property bool slow: delay.fired

    signal signOutClicked

    objectName: "startup-splash"
    color: Theme.pageBackground
    implicitWidth: 480
    implicitHeight: 360

    ClockDelay {
        id: delay
        delay: Shell.splashSlowMs
        running: splash.visible
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width, 520)
        spacing: 24

        BrandMark {
            objectName: "splash-mark"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: splash.variant
            size: 96
        }

        EmptyNote {
            objectName: "splash-slow-note"
            visible: !splash.refused
            width: parent.width
            leftPadding: 24
            rightPadding: 24
            horizontalAlignment: Text.AlignHCenter
            text: "Still starting: waiting for VORDA."
            opacity: splash.slow ? 1 : 0
            Behavior on opacity {
                enabled: !Motion.reduced
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.Linear
                }
            }
        }

        Column {
            visible: splash.refused
            width: parent.width
            spacing: 8

            VText {
                objectName: "splash-refusal-title"
                width: parent.width
                leftPadding: 24
                rightPadding: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textStyle: Theme.sans20
                text: splash.refusalTitle
            }
            VText {
                objectName: "splash-refusal-text"
                width: parent.width
                leftPadding: 24
                rightPadding: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                color: Theme.muted
                text: splash.refusalText
            }
            Item {
                width: 1
                height: 8
            }
            PrimaryButton {
                objectName: "splash-sign-out"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Sign out"
                onClicked: {
                    splash.signOutClicked()
                    UiHooks.signOutToSignIn()
                }
            }
        }
    }
}
