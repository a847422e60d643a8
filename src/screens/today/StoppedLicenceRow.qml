import QtQuick
import Vorda.Ui

// A licence whose magazine takes no new stock: where it is at one end, when it was last
// inspected and the way to the inspection that stopped it at the other; the right text
// goes under the left one when both do not fit on one line.
Item {
    id: item

    required property var row
    required property int index
    signal opened(int index)

    readonly property bool oneLine: left.implicitWidth + 16 + right.implicitWidth <= width
    readonly property real lineHeight: oneLine ? Math.max(left.height, right.height) : left.height + (right.text.length > 0 ? 6 + right.height : 0)

    objectName: row.key
    implicitHeight: lineHeight + 24 + 1

    VText {
        id: left
        y: 12 + (item.oneLine ? (item.lineHeight - height) / 2 : 0)
        width: Math.min(implicitWidth, item.width)
        wrapMode: Text.Wrap
        textStyle: Theme.sans14
        text: item.row.left
    }
    VText {
        id: right
        x: item.oneLine ? item.width - width : 0
        y: item.oneLine ? 12 + (item.lineHeight - height) / 2 : 12 + left.height + 6
        width: Math.min(implicitWidth, item.width)
        wrapMode: Text.Wrap
        textStyle: Theme.sans12Medium
        text: item.row.right
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
    }
    HoverHandler {
        enabled: item.row.opens
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        enabled: item.row.opens
        onTapped: item.opened(item.index)
    }
}
