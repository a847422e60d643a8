import QtQuick
import Vorda.Ui
import Vorda.Screens

// The signed verdict under the page head: a bar in the verdict's colour down the left
// edge, the verdict and who signed it, and what it stopped or said about space.
Rectangle {
    id: strip

    // InspectionPageModel.signedVerdict
    property var verdict
    readonly property color tone: Tones.of(verdict.tone || "good")

    objectName: "verdict-strip"
    implicitHeight: column.implicitHeight + 28
    color: Theme.surface
    border.width: 1
    border.color: Theme.hairline

    Rectangle {
        width: 4
        height: parent.height
        color: strip.tone
    }

    Column {
        id: column
        x: 4 + 18
        y: 14
        width: strip.width - x - 18

        WrapRow {
            width: parent.width
            spacing: 16
            lineSpacing: 4

            VText {
                objectName: "verdict-strip-label"
                width: Math.min(implicitWidth, parent.width)
                wrapMode: Text.Wrap
                textStyle: Theme.serif24
                color: strip.tone
                text: strip.verdict.label || ""
            }
            VText {
                objectName: "verdict-strip-signed"
                width: Math.min(implicitWidth, parent.width)
                wrapMode: Text.Wrap
                textStyle: Theme.sans13
                text: strip.verdict.signedLine || ""
            }
        }
        VText {
            objectName: "verdict-strip-stop"
            visible: text.length > 0
            width: parent.width
            topPadding: 4
            wrapMode: Text.Wrap
            textStyle: Theme.sans13
            color: Theme.tokens.bad
            text: strip.verdict.stopSentence || ""
        }
        VText {
            objectName: "verdict-strip-space"
            visible: text.length > 0
            width: parent.width
            topPadding: 4
            wrapMode: Text.Wrap
            textStyle: Theme.sans13
            text: strip.verdict.spaceSentence || ""
        }
    }
}
