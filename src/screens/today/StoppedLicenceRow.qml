import QtQuick
import Vorda.Ui

// A licence whose magazine takes no new stock: where it is at one end, when it was last
// inspected and the way to the inspection that stopped it at the other; the right text
// goes under the left one when both do not fit on one line.
Item {
    id: item

    required property string key
    required property string startText
    required property string endText
    required property bool opens
    required property int index
    signal opened(int index)

    readonly property bool oneLine: leftText.implicitWidth + 16 + rightText.implicitWidth <= width
    readonly property real lineHeight: oneLine ? Math.max(leftText.height, rightText.height) : leftText.height + (rightText.text.length > 0 ? 6 + rightText.height : 0)

    objectName: item.key
    implicitHeight: lineHeight + 24 + 1

    VText {
        id: leftText
        y: 12 + (item.oneLine ? (item.lineHeight - height) / 2 : 0)
        width: Math.min(implicitWidth, item.width)
        wrapMode: Text.Wrap
        textStyle: Theme.sans14
        text: item.startText
    }
    VText {
        id: rightText
        x: item.oneLine ? item.width - width : 0
        y: item.oneLine ? 12 + (item.lineHeight - height) / 2 : 12 + leftText.height + 6
        width: Math.min(implicitWidth, item.width)
        wrapMode: Text.Wrap
        textStyle: Theme.sans12Medium
        text: item.endText
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
    }
    HoverHandler {
        enabled: item.opens
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        enabled: item.opens
        onTapped: item.opened(item.index)
    }
}
