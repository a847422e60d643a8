import QtQuick
import Vorda.Ui

// A list row's content and its actions. From 560 px the actions stand in a column
// actionsWidth wide at the right, 16 px from the content, one under the other and each
// aligned to the column's end, the content and the column centred on each other.
// Narrower, they follow 10 px under the content in a wrapping row. Without actions the
// row is its content alone.
Item {
    id: row

    default property alias content: contentSlot.data
    // Actions that are not visible take no place.
    property alias actions: actionHolder.data
    property real actionsWidth: 290
    // Whether any action shows; a row may tell it instead.
    property bool hasActions: actionHolder.shownCount > 0
    readonly property bool beside: width >= 560

    implicitHeight: !hasActions ? contentSlot.height : beside ? Math.max(contentSlot.height, actionHolder.height) : contentSlot.height + 10 + actionHolder.height

    Item {
        id: contentSlot
        width: row.hasActions && row.beside ? row.width - row.actionsWidth - 16 : row.width
        height: childrenRect.height
        y: row.hasActions && row.beside ? (row.height - height) / 2 : 0
    }
    RowActionsLayout {
        id: actionHolder
        objectName: "row-actions"
        beside: row.beside
        x: row.beside ? row.width - row.actionsWidth : 0
        y: row.beside ? (row.height - height) / 2 : contentSlot.height + 10
        width: row.beside ? row.actionsWidth : row.width
    }
}
