import QtQuick
import Vorda.Ui

// The root of the window: every routed page inside the one frame, so that the
// title bar, the update strip and the launch intro stay while pages change.
Rectangle {
    id: root
    objectName: "root-view"

    required property QtObject router

    // A floating message at the top of the window, for a while.
    function showToast(title, text, durationMs) {
        toastLoader.active = false
        toastLoader.title = title
        toastLoader.text = text
        toastLoader.durationMs = durationMs
        toastLoader.active = true
    }

    color: Theme.pageBackground

    PageFrame {
        anchors.fill: parent

        RouteStack {
            anchors.fill: parent
            router: root.router
        }
    }

    Loader {
        id: toastLoader

        property string title
        property string text
        property int durationMs: 3000

        active: false
        z: 2000
        anchors.horizontalCenter: parent.horizontalCenter
        y: 56
        width: Math.min(parent.width - 32, 420)

        sourceComponent: Rectangle {
            id: toast
            objectName: "toast"

            width: toastLoader.width
            height: toastColumn.implicitHeight + 24
            radius: Theme.radius
            color: Theme.inverseSurface

            ClockDelay {
                delay: toastLoader.durationMs
                running: true
                onFiredChanged: if (fired)
                    toastLoader.active = false
            }

            Column {
                id: toastColumn
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 4

                VText {
                    objectName: "toast-title"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13Strong
                    color: Theme.onInverse
                    text: toastLoader.title
                }
                VText {
                    objectName: "toast-text"
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13
                    color: Theme.onInverse
                    text: toastLoader.text
                }
            }
        }
    }
}
