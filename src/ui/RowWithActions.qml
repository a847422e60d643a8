import QtQuick
import Vorda.Ui

// A list row's content and its actions. From 560 px the actions stand in a column
// actionsWidth wide at the right, 16 px from the content, one under the other (8 px
// apart) and each aligned to the column's end, the content and the column centred on
// each other. Narrower, they follow 10 px under the content in a wrapping row (10 px
// apart in a line, 8 px between lines, centred in their line). Without actions the row
// is its content alone.
Item {
    id: row

    default property alias content: contentSlot.data
    // Actions that are not visible take no place; the holder itself stays visible, so that
    // whether its children are is theirs to say.
    property alias actions: actionHolder.data
    property real actionsWidth: 290
    readonly property bool hasActions: actionHolder.visibleChildren.length > 0
    readonly property bool beside: width >= 560
    readonly property real contentWidth: hasActions && beside ? width - actionsWidth - 16 : width

    // Everything the arrangement depends on; a change arranges the actions again.
    readonly property var arrangeInputs: [width, beside, contentSlot.height, actionsWidth, shownActions().map(a => [a.width, a.height])]
    property real actionsHeight: 0

    // The visible actions as a plain array.
    function shownActions() {
        const list = actionHolder.visibleChildren
        let items = []
        for (let i = 0; i < list.length; ++i)
            items.push(list[i])
        return items
    }

    function arrange() {
        const items = shownActions()
        if (items.length === 0) {
            actionsHeight = 0
            return
        }
        if (beside) {
            let y = 0
            for (const item of items) {
                item.x = actionsWidth - item.width
                item.y = y
                y += item.height + 8
            }
            actionsHeight = y - 8
            return
        }
        // Greedy lines, each item centred in its line's height.
        let lines = []
        let line = []
        let used = 0
        for (const item of items) {
            const needed = line.length === 0 ? item.width : used + 10 + item.width
            if (line.length > 0 && needed > width) {
                lines.push(line)
                line = []
                used = 0
            }
            used = line.length === 0 ? item.width : used + 10 + item.width
            line.push(item)
        }
        lines.push(line)
        let top = 0
        for (const l of lines) {
            const lineHeight = Math.max(...l.map(a => a.height))
            let x = 0
            for (const item of l) {
                item.x = x
                item.y = top + (lineHeight - item.height) / 2
                x += item.width + 10
            }
            top += lineHeight + 8
        }
        actionsHeight = top - 8
    }

    onArrangeInputsChanged: arrange()
    Component.onCompleted: arrange()

    implicitHeight: !hasActions ? contentSlot.height : beside ? Math.max(contentSlot.height, actionsHeight) : contentSlot.height + 10 + actionsHeight

    Item {
        id: contentSlot
        width: row.contentWidth
        height: childrenRect.height
        y: row.hasActions && row.beside ? (row.height - height) / 2 : 0
    }
    Item {
        id: actionHolder
        objectName: "row-actions"
        x: row.beside ? row.width - row.actionsWidth : 0
        y: row.beside ? (row.height - row.actionsHeight) / 2 : contentSlot.height + 10
        width: row.beside ? row.actionsWidth : row.width
        height: row.actionsHeight
    }
}
