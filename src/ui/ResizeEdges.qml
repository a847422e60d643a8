import QtQuick
import Vorda.Ui

// Thin grips along the window's edges and corners that hand a press to the
// system's resize, since the frameless window has no border of its own.
Item {
    id: edges

    readonly property var window: UiHooks.window
    property real grip: 6

    enabled: window !== null && !window.maximised && !window.fullScreen
    z: 60000

    Repeater {
        model: [
            { "key": "left", "edges": Qt.LeftEdge, "cursor": Qt.SizeHorCursor },
            { "key": "right", "edges": Qt.RightEdge, "cursor": Qt.SizeHorCursor },
            { "key": "top", "edges": Qt.TopEdge, "cursor": Qt.SizeVerCursor },
            { "key": "bottom", "edges": Qt.BottomEdge, "cursor": Qt.SizeVerCursor },
            { "key": "top-left", "edges": Qt.TopEdge | Qt.LeftEdge, "cursor": Qt.SizeFDiagCursor },
            { "key": "bottom-right", "edges": Qt.BottomEdge | Qt.RightEdge, "cursor": Qt.SizeFDiagCursor },
            { "key": "top-right", "edges": Qt.TopEdge | Qt.RightEdge, "cursor": Qt.SizeBDiagCursor },
            { "key": "bottom-left", "edges": Qt.BottomEdge | Qt.LeftEdge, "cursor": Qt.SizeBDiagCursor }
        ]
        MouseArea {
            required property var modelData
            readonly property int sides: modelData.edges
            readonly property bool atLeft: sides & Qt.LeftEdge
            readonly property bool atRight: sides & Qt.RightEdge
            readonly property bool atTop: sides & Qt.TopEdge
            readonly property bool atBottom: sides & Qt.BottomEdge
            readonly property bool corner: (atLeft || atRight) && (atTop || atBottom)

            objectName: "resize-" + modelData.key
            x: atRight ? edges.width - edges.grip * (corner ? 2 : 1) : 0
            y: atBottom ? edges.height - edges.grip * (corner ? 2 : 1) : 0
            width: atLeft || atRight ? edges.grip * (corner ? 2 : 1) : edges.width
            height: atTop || atBottom ? edges.grip * (corner ? 2 : 1) : edges.height
            z: corner ? 1 : 0
            cursorShape: modelData.cursor
            onPressed: {
                if (edges.window)
                    UiHooks.startResize(sides)
            }
        }
    }
}
