import QtQuick
import Vorda.Ui
import Vorda.Screens

// What came of the last scan: its outcome in the outcome's colour, the code as printed
// on the label and the lot the server named. The label and the code share a row, or
// stand one under the other when stacked.
Rectangle {
    id: card

    // A ScanHeard (or a map of its fields).
    property var heard
    property bool stacked: false
    readonly property var face: InspectionScreen.heardCard(heard)
    readonly property color colour: Tones.of(face.tone || "bad")

    objectName: "scan-heard"
    implicitHeight: column.implicitHeight + 24
    radius: 6
    border.width: 2
    border.color: colour
    color: Qt.rgba(colour.r, colour.g, colour.b, 0.08)

    Column {
        id: column
        x: 12
        y: 12
        width: card.width - 24

        Item {
            width: parent.width
            height: card.stacked ? label.height + code.height : Math.max(label.height, code.height)

            VText {
                id: label
                objectName: "scan-heard-label"
                width: card.stacked ? parent.width : parent.width - code.width - 12
                y: card.stacked ? 0 : (parent.height - height) / 2
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                font.weight: 600
                color: card.colour
                text: card.face.label || ""
            }
            MonoText {
                id: code
                objectName: "scan-heard-code"
                x: card.stacked ? 0 : parent.width - width
                y: card.stacked ? label.height : (parent.height - height) / 2
                width: card.stacked ? parent.width : Math.min(implicitWidth, parent.width / 2)
                elide: Text.ElideMiddle
                monoSize: 12
                text: card.face.code || ""
            }
        }
        Item {
            visible: lot.visible
            width: 1
            height: 4
        }
        VText {
            id: lot
            objectName: "scan-heard-lot"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: Theme.sans13
            text: card.face.lot || ""
        }
    }
}
