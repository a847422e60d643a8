import QtQuick
import Vorda.Screens

// Today's tiles, 4, 2 or 1 to a row by the width. Every row has that number of places,
// shared equally with 14 px between places, and the places after the last tile stay
// empty (so a tile keeps its width); the tiles of a row take the tallest one's height.
// The tiles are placed here, not by a layout, and are never remade: each keeps its item
// and moves, hides or shows in place as the counts and the access change.
Item {
    id: grid

    // Every tile with its place among the shown ones (-1: not shown).
    property var tiles: null
    readonly property real spacing: 14
    readonly property int perRow: TodayScreen.tileColumns(width)
    readonly property real placeWidth: (width - spacing * (perRow - 1)) / perRow
    // The tallest shown tile of each row.
    readonly property var rowHeights: {
        const heights = []
        const children = grid.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.place === undefined || child.place < 0)
                continue
            const row = Math.floor(child.place / grid.perRow)
            heights[row] = Math.max(heights[row] || 0, child.implicitHeight)
        }
        return heights
    }
    signal opened(string name)

    function rowTop(row) {
        let top = 0
        for (let i = 0; i < row; ++i)
            top += (rowHeights[i] || 0) + spacing
        return top
    }

    objectName: "today-tiles"
    implicitHeight: rowHeights.length > 0 ? rowTop(rowHeights.length - 1) + rowHeights[rowHeights.length - 1] : 0

    Repeater {
        model: grid.tiles
        TodayTile {
            readonly property int row: Math.floor(place / grid.perRow)

            visible: place >= 0
            x: (place % grid.perRow) * (grid.placeWidth + grid.spacing)
            y: grid.rowTop(row)
            width: grid.placeWidth
            height: grid.rowHeights[row] || implicitHeight
            onOpened: name => grid.opened(name)
        }
    }
}
