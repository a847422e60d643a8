import QtQuick
import Vorda.Ui

// One licence: its magazine and company, where and what it is, who signed it and when
// the magazine was last inspected; the stop on new stock and "Inspect" as its actions.
Item {
    id: item

    required property var row
    signal inspect(string licenceId)

    objectName: row.key
    implicitHeight: layout.height + 28 + 1

    RowWithActions {
        id: layout
        y: 14
        width: parent.width
        actionsWidth: 190

        Column {
            width: parent.width
            spacing: 2
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                font.weight: 600
                text: item.row.line1
            }
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: item.row.line2
            }
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: item.row.line3
            }
        }

        actions: [
            StateChip {
                objectName: "licence-stopped"
                visible: item.row.stopped
                text: "NEW STOCK STOPPED"
                colour: Theme.tokens.bad
            },
            OutlineButton {
                objectName: item.row.inspectKey
                visible: item.row.canInspect
                text: "Inspect"
                onClicked: item.inspect(item.row.id)
            }
        ]
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
    }
}
