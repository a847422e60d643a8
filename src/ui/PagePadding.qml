import QtQuick
import Vorda.Ui

// The page's children as a vertically scrolling column; its padding grows with
// the width beside the sidebar. Children take `width: parent.width`.
Flickable {
    id: padding

    readonly property var margins: Shell.padding(width)
    default property alias content: column.data

    objectName: "page-padding"
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + margins.top + margins.bottom
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: padding.margins.left
        y: padding.margins.top
        width: padding.width - padding.margins.left - padding.margins.right
    }
}
