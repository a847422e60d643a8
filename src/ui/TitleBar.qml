import QtQuick
import Vorda.Ui

// The window's own title bar: drag to move, double-click to maximise, and the
// caption buttons.
Rectangle {
    id: bar

    readonly property var window: UiHooks.window
    readonly property bool maximised: window !== null && window.maximised
    readonly property var middle: Shell.middleCaption(maximised)

    objectName: "title-bar"
    height: 32
    // A theme switch cross-fades through the theme itself (200 ms).
    color: Theme.pageBackground

    WindowMoveArea {
        id: moveArea
        objectName: "title-bar-move"
        window: bar.window
        anchors.left: parent.left
        anchors.right: captions.left
        height: parent.height

        Row {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            width: parent.width - 24
            BrandMark {
                anchors.verticalCenter: parent.verticalCenter
                variant: VordaMarkVariant.Inspect
                size: 14
            }
            VText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 22
                textStyle: ({
                        "family": Theme.sansFamily,
                        "size": 11,
                        "weight": 500,
                        "lineHeight": 16,
                        "letterSpacing": 0.9,
                        "colour": Theme.muted
                    })
                elide: Text.ElideRight
                maximumLineCount: 1
                text: "VORDA INSPECT"
            }
        }
    }

    Row {
        id: captions
        anchors.right: parent.right
        height: parent.height

        CaptionButton {
            objectName: "caption-minimise"
            label: "Minimise"
            icon: "window_minimise"
            iconSize: 15
            action: "minimise"
        }
        CaptionButton {
            objectName: "caption-maximise"
            label: bar.middle.label
            icon: bar.middle.icon
            iconSize: bar.middle.iconSize
            action: bar.maximised ? "restore" : "maximise"
        }
        CaptionButton {
            objectName: "caption-close"
            label: "Close"
            icon: "window_close"
            iconSize: 15
            action: "close"
            isClose: true
        }
    }
}
