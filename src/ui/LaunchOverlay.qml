import QtQuick
import Vorda.Ui

// The page frame's content with the intro over all of it until the intro has
// faded away. Before that, the intro is the window's drag area, as the title bar is.
Item {
    id: root

    property int variant: VordaMarkVariant.Inspect
    property bool fading: false
    property bool done: false
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }

    Loader {
        anchors.fill: parent
        z: 1000
        active: !root.done
        sourceComponent: Item {
            id: layer
            objectName: "launch-overlay"
            enabled: !root.fading

            NumberAnimation on opacity {
                running: root.fading
                from: 1
                to: 0
                duration: Motion.reduced ? 1 : 240
                onFinished: root.done = true
            }

            LaunchIntro {
                objectName: "launch-intro"
                anchors.fill: parent
                variant: root.variant
                background: Theme.pageBackground
                onFinished: root.fading = true
            }

            WindowMoveArea {
                objectName: "launch-overlay-move"
                anchors.fill: parent
                buttons: Qt.AllButtons
                window: UiHooks.window
            }
        }
    }
}
