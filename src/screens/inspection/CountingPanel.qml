import QtQuick
import Vorda.Ui
import Vorda.Screens

// The boxes: how this inspection counts, the four counts, the codes kept on the device,
// the scan field with the last scan's card, and the lots with what was found of each.
Column {
    id: panel

    property InspectionPageModel model
    property var controller
    readonly property var counting: model ? model.counting : ({})
    readonly property bool narrow: InspectionScreen.narrowCounting(width)
    readonly property int columns: narrow ? 2 : 4
    readonly property real tileWidth: (width - 10 * (columns - 1)) / columns

    objectName: "counting"
    width: parent ? parent.width : 0

    VText {
        objectName: "counting-mode"
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: Theme.muted
        text: panel.counting.mode || ""
    }
    Item {
        width: 1
        height: 12
    }

    Grid {
        id: tiles

        // The height of the tallest tile of each row, by row.
        property var rowHeights: []

        function measure() {
            const heights = []
            for (let i = 0; i < tileRepeater.count; ++i) {
                const tile = tileRepeater.itemAt(i)
                const row = Math.floor(i / columns)
                if (tile)
                    heights[row] = Math.max(heights[row] || 0, tile.naturalHeight)
            }
            tiles.rowHeights = heights
        }

        objectName: "counting-tiles"
        columns: panel.columns
        spacing: 10
        onColumnsChanged: Qt.callLater(tiles.measure)

        Repeater {
            id: tileRepeater
            model: panel.counting.tiles || []
            onItemAdded: Qt.callLater(tiles.measure)

            Rectangle {
                id: tile

                readonly property real naturalHeight: tileColumn.implicitHeight + 24

                objectName: "count-tile-" + (index + 1)
                width: panel.tileWidth
                height: Math.max(naturalHeight, tiles.rowHeights[Math.floor(index / tiles.columns)] || 0)
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: Theme.hairline
                onNaturalHeightChanged: Qt.callLater(tiles.measure)

                Column {
                    id: tileColumn
                    x: 14
                    y: 12
                    width: parent.width - 28
                    spacing: 4

                    VText {
                        objectName: "count-tile-number"
                        width: parent.width
                        elide: Text.ElideRight
                        textStyle: Theme.serif26
                        color: Tones.of(modelData.tone)
                        text: modelData.number
                    }
                    MonoText {
                        objectName: "count-tile-caption"
                        width: parent.width
                        wrapMode: Text.Wrap
                        monoSize: 10
                        text: modelData.caption
                    }
                }
            }
        }
    }

    VText {
        objectName: "scans-waiting"
        visible: text.length > 0
        width: parent.width
        topPadding: 10
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: Theme.tokens.pending
        text: panel.counting.waiting || ""
    }

    Column {
        visible: panel.counting.scanField === true
        width: parent.width

        Item {
            width: 1
            height: 24
        }
        ScanField {
            objectName: "scan-typed"
            width: parent.width
            placeholderText: InspectionScreen.scanHint(panel.narrow)
            text: panel.controller ? panel.controller.scanText : ""
            onTextEdited: panel.controller.scanText = text
            onAccepted: panel.controller.submitScan(text)
        }
        Item {
            visible: card.visible
            width: 1
            height: 10
        }
        ScanHeardCard {
            id: card
            visible: panel.controller !== null && panel.controller.lastScan !== undefined && panel.controller.lastScan !== null
            width: parent.width
            heard: panel.controller ? panel.controller.lastScan : undefined
        }
    }

    Item {
        width: 1
        height: 16
    }
    MonoText {
        objectName: "lots-heading"
        text: "BY LOT"
    }

    Repeater {
        model: panel.model ? panel.model.lots : []

        Item {
            objectName: modelData.key
            width: panel.width
            height: row.height + 20
            opacity: modelData.dimmed ? 0.5 : 1

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.hairline
            }
            Item {
                id: row
                y: 10
                width: parent.width
                height: Math.max(lines.height, count.height)

                Column {
                    id: lines
                    width: parent.width - count.width - 12
                    anchors.verticalCenter: parent.verticalCenter

                    VText {
                        objectName: "lot-name"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans14
                        font.weight: 500
                        text: modelData.name
                    }
                    MonoText {
                        objectName: "lot-detail"
                        width: parent.width
                        wrapMode: Text.Wrap
                        monoSize: 12
                        font.letterSpacing: 0.2
                        text: modelData.detail
                    }
                }
                MonoText {
                    id: count
                    objectName: "lot-count"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    monoSize: 14
                    monoColour: Tones.of(modelData.tone)
                    font.letterSpacing: 0.3
                    text: modelData.count
                }
            }
        }
    }

    VText {
        objectName: "lots-none"
        visible: panel.model !== null && panel.model.lots.length === 0
        width: parent.width
        topPadding: 8
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: Theme.muted
        text: "The register shows no whole cases in this magazine."
    }
}
