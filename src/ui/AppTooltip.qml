import QtQuick
import QtQuick.Window
import Vorda.Ui

// The app's hint bubble. Put it inside the view it explains; it fills that view,
// watches the pointer there and shows its bubble in the window's top layer.
Item {
    id: root

    property string message
    property int side: VordaTipSide.Below
    property int wait: 500
    readonly property bool shown: ctl.shown

    // Shows the bubble now and hides it 1500 ms later, as a long press does.
    function showBriefly() {
        ctl.pressed()
    }

    anchors.fill: parent
    Accessible.description: message

    TooltipController {
        id: ctl
        side: root.side
        wait: root.wait
        onScreen: root.visible && root.Window.window !== null && root.Window.window.visibility !== Window.Minimized
    }

    HoverHandler {
        onHoveredChanged: hovered ? ctl.pointerEntered() : ctl.pointerLeft()
    }

    TapHandler {
        // A long press is the press that shows the bubble for a while; a plain
        // press hides it, so a menu opened by a click is never covered.
        onPressedChanged: if (pressed)
            ctl.pointerDown()
        onLongPressed: ctl.pressed()
    }

    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state !== Qt.ApplicationActive)
                ctl.applicationLeft()
        }
    }

    VText {
        id: measure
        visible: false
        width: 280
        wrapMode: Text.Wrap
        textStyle: ({
                "family": Theme.sansFamily,
                "size": 12,
                "weight": 600,
                "lineHeight": 12 * 1.3,
                "letterSpacing": 0,
                "colour": Theme.tipText
            })
        text: root.message
    }

    Item {
        id: bubble

        readonly property Item host: root.Window.window ? root.Window.window.contentItem : root
        readonly property var placement: ctl.shown || visible ? ctl.place(root.mapToItem(host, 0, 0, root.width, root.height), Qt.size(host.width, host.height), Qt.size(measure.contentWidth, measure.contentHeight)) : ({
                "x": 0,
                "y": 0,
                "width": 0,
                "height": 0,
                "arrowDirection": 0,
                "arrowOffset": 0
            })

        objectName: "vorda-tooltip"
        parent: host
        z: 100000
        enabled: false
        visible: opacity > 0
        opacity: ctl.shown ? 1 : 0
        x: placement.x
        y: placement.y
        width: placement.width
        height: placement.height

        Behavior on opacity {
            enabled: !Motion.reduced
            NumberAnimation {
                duration: ctl.shown ? 80 : 120
            }
        }

        TooltipBubble {
            id: shape
            anchors.fill: parent
            fill: Theme.tipFill
            lineColour: Theme.tipBorder
            arrowDirection: bubble.placement.arrowDirection
            arrowOffset: bubble.placement.arrowOffset
        }

        VText {
            objectName: "vorda-tooltip-text"
            x: 9 + shape.insetLeft
            y: 5 + shape.insetTop
            width: measure.contentWidth + 1
            wrapMode: Text.Wrap
            textStyle: measure.textStyle
            text: root.message
        }
    }
}
