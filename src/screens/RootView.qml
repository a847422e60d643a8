import QtQuick
import Vorda.Ui

// The root of the window: every routed page inside the one frame, so that the
// title bar, the update strip and the launch intro stay while pages change.
Rectangle {
    id: root
    objectName: "root-view"

    required property QtObject router
    // The floating message at the top of the window, while it is shown.
    required property Toast toast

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

        active: root.toast.shown
        z: 2000
        anchors.horizontalCenter: parent.horizontalCenter
        y: 56
        width: Math.min(parent.width - 32, 420)

        sourceComponent: Rectangle {
            objectName: "toast"

            width: toastLoader.width
            height: toastColumn.implicitHeight + 24
            radius: Theme.radius
            color: Theme.inverseSurface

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
                    text: root.toast.title
                }
                VText {
                    objectName: "toast-text"
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13
                    color: Theme.onInverse
                    text: root.toast.text
                }
            }
        }
    }
}
