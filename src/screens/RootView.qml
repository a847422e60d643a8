import QtQuick
import Vorda.Ui

// The root of the window: every routed page inside the one frame, so that the
// title bar, the update strip and the launch intro stay while pages change.
Rectangle {
    id: root
    objectName: "root-view"

    required property QtObject router

    color: Theme.pageBackground

    PageFrame {
        anchors.fill: parent

        RouteStack {
            anchors.fill: parent
            router: root.router
        }
    }
}
