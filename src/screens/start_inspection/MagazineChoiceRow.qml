import QtQuick
import Vorda.Ui

// One magazine to choose on the start page: a radio mark, the number and company, and
// where it is. The chosen one is marked in the brand colour and tinted.
Item {
    id: item

    required property string key
    required property string recordId
    required property string title
    required property string detail
    required property bool chosen
    signal picked(string id)

    objectName: item.key
    implicitHeight: Math.max(texts.height, 20) + 20
    Accessible.role: Accessible.RadioButton
    Accessible.name: item.title
    Accessible.checked: item.chosen

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: item.chosen ? Theme.selectedTint : hover.hovered ? Theme.hoverTint : "transparent"
    }
    Rectangle {
        id: ring
        objectName: "radio-mark"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: item.chosen ? Theme.brandOrange : Theme.muted
        Rectangle {
            anchors.centerIn: parent
            visible: item.chosen
            width: 10
            height: 10
            radius: 5
            color: Theme.brandOrange
        }
    }
    Column {
        id: texts
        x: 44
        anchors.verticalCenter: parent.verticalCenter
        width: item.width - x - 10
        VText {
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: Theme.sans14
            font.weight: 600
            text: item.title
        }
        VText {
            width: parent.width
            visible: text.length > 0
            wrapMode: Text.Wrap
            textStyle: Theme.sans12Medium
            color: Theme.muted
            text: item.detail
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: item.picked(item.recordId)
    }
}
