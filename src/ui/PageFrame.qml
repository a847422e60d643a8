import QtQuick
import Vorda.Ui

// Around every routed page: the title bar, the update strip, the page, and the
// launch intro over all of it at start.
LaunchOverlay {
    id: frame

    default property alias page: pageSlot.data

    variant: VordaMarkVariant.Inspect

    TitleBar {
        id: title
        width: frame.width
    }
    UpdateStrip {
        id: strip
        y: title.height
        width: frame.width
    }
    ResizeEdges {
        anchors.fill: parent
    }
    Item {
        id: pageSlot
        objectName: "frame-page"
        y: title.height + strip.height
        width: frame.width
        height: frame.height - y
    }
}
