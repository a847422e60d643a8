import QtQuick
import Vorda.Ui
import Vorda.Screens

// One invitation not taken up yet: who was invited, as what and when, and for those who
// manage people, sending it again or withdrawing it.
Item {
    id: row

    // A row of PeopleController.invitationRows.
    required property var modelData
    property QtObject controller

    objectName: modelData.key
    implicitHeight: content.height + 24

    RowWithActions {
        id: content
        y: 12
        width: row.width
        hasActions: row.modelData.canManage

        Column {
            width: parent.width
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                font.weight: 600
                text: row.modelData.title
            }
            VText {
                objectName: row.modelData.key + "-detail"
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: row.modelData.expired ? Theme.tokens.bad : Theme.accentColour
                text: row.modelData.detail
            }
        }

        actions: [
            OutlineButton {
                objectName: row.modelData.againKey
                visible: row.modelData.canManage
                enabled: !row.controller.busy
                text: "Send again"
                onClicked: row.controller.sendInvitationAgain(row.modelData.id)
            },
            TextButton {
                objectName: row.modelData.cancelKey
                visible: row.modelData.canManage
                enabled: !row.controller.busy
                text: "Withdraw invitation"
                onClicked: row.controller.withdrawInvitation(row.modelData.id)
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
