import QtQuick
import Vorda.Ui

// One licence: its magazine and company, where and what it is, who signed it and when
// the magazine was last inspected; the stop on new stock and "Inspect" as its actions.
Item {
    id: item

    required property string key
    required property string recordId
    required property string line1
    required property string line2
    required property string line3
    required property bool stopped
    required property bool canInspect
    required property string inspectKey
    signal inspect(string licenceId)

    objectName: item.key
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
                text: item.line1
            }
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: item.line2
            }
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: item.line3
            }
        }

        actions: [
            StateChip {
                objectName: "licence-stopped"
                visible: item.stopped
                text: "NEW STOCK STOPPED"
                colour: Theme.tokens.bad
            },
            OutlineButton {
                objectName: item.inspectKey
                visible: item.canInspect
                text: "Inspect"
                onClicked: item.inspect(item.recordId)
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
