import QtQuick
import Vorda.Ui

// The page's entry: it fades in while rising 6 px, once, when the page is built.
Item {
    id: transition

    property real value: Motion.reduced ? 1 : 0
    default property alias content: body.data

    clip: false

    Item {
        id: body
        objectName: "page-body"
        width: parent.width
        height: parent.height
        y: (1 - transition.value) * 6
        opacity: transition.value
    }

    NumberAnimation on value {
        running: !Motion.reduced
        from: 0
        to: 1
        duration: 250
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1, 1]
    }
}
