import QtQuick
import Vorda.Ui

// A tinted box for a message about the whole form. It is an alert for assistive
// technology, so that the message is read out when it appears.
Rectangle {
    id: box

    property string title
    property string text
    property color fill: Theme.tokens.cautionBackground
    property color titleColour: Theme.tokens.cautionText

    implicitHeight: column.implicitHeight + 24
    radius: Theme.radius
    color: box.fill
    Accessible.role: Accessible.AlertMessage
    Accessible.name: box.title.length > 0 ? box.title + ". " + box.text : box.text

    Column {
        id: column
        x: 14
        y: 12
        width: box.width - 28
        spacing: 4

        VText {
            objectName: box.objectName + "-title"
            visible: box.title.length > 0
            width: column.width
            textStyle: Theme.sans13Strong
            color: box.titleColour
            wrapMode: Text.Wrap
            text: box.title
        }
        VText {
            objectName: box.objectName + "-text"
            width: column.width
            textStyle: Theme.sans13
            color: box.title.length > 0 ? Theme.ink : box.titleColour
            wrapMode: Text.Wrap
            text: box.text
        }
    }
}
