import QtQuick
import QtQuick.Layouts
import Vorda.Screens

// Today's tiles, 4, 2 or 1 to a row by the width; every place of a row has the same
// width (an empty place stays empty) and the tiles of a row take the tallest one's height.
GridLayout {
    id: grid

    property var tiles: []
    readonly property int perRow: ListScreens.tileColumns(width)
    readonly property real placeWidth: (width - 14 * (perRow - 1)) / perRow
    signal opened(string name)

    objectName: "today-tiles"
    columns: perRow
    columnSpacing: 14
    rowSpacing: 14

    Repeater {
        model: grid.tiles
        TodayTile {
            Layout.preferredWidth: grid.placeWidth
            Layout.maximumWidth: grid.placeWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
            onOpened: name => grid.opened(name)
        }
    }
}
