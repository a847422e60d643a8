import QtQuick
import Vorda.Ui

// The page frame's content with the intro over all of it until the intro has
// faded away. Before that, the intro is the window's drag area.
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

            MouseArea {
                property point pressedAt
                property bool moving: false

                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: mouse => {
                    pressedAt = Qt.point(mouse.x, mouse.y)
                    moving = false
                }
                onPositionChanged: mouse => {
                    const w = UiHooks.window
                    if (moving || !w || w.fullScreen)
                        return
                    if (Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) >= Qt.styleHints.startDragDistance) {
                        moving = true
                        w.startMove()
                    }
                }
                onDoubleClicked: {
                    const w = UiHooks.window
                    if (!w)
                        return
                    if (w.maximised)
                        w.restore()
                    else
                        w.maximise()
                }
            }
        }
    }
}
