import QtQuick
import Vorda.Ui

// Every text of the kit and the pages: a text style applied, and plain text, so
// that nothing from outside is ever read as markup.
Text {
    property var textStyle: Theme.sans13

    textFormat: Text.PlainText
    font.family: textStyle.family
    font.pixelSize: textStyle.size
    font.weight: textStyle.weight
    font.letterSpacing: textStyle.letterSpacing
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeight
    color: textStyle.colour
}
