import QtQuick
import Vorda.Ui

// A list row's content and its actions: from 560 px the actions stand in a column 290 px
// wide at the right, 16 px from the content, aligned to its end; narrower they follow
// 10 px under the content. Without actions (hasActions false) the row is its content alone.
Item {
    id: row

    default property alias content: contentSlot.data
    property alias actions: actionRow.data
    // Told by the row: what shows is no guide while the page itself is hidden.
    property bool hasActions: true
    readonly property bool beside: width >= 560

    implicitHeight: !hasActions ? contentSlot.height : beside ? Math.max(contentSlot.height, actionRow.height) : contentSlot.height + 10 + actionRow.height

    Item {
        id: contentSlot
        width: row.hasActions && row.beside ? row.width - 290 - 16 : row.width
        height: childrenRect.height
    }
    Row {
        id: actionRow
        objectName: "row-actions"
        visible: row.hasActions
        x: row.beside ? row.width - implicitWidth : 0
        y: row.beside ? 0 : contentSlot.height + 10
        spacing: row.beside ? 8 : 10
    }
}
