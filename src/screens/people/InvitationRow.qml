import QtQuick
import Vorda.Ui
import Vorda.Screens

// One invitation not taken up yet: who was invited, as what and when, and for those who
// manage people, sending it again or withdrawing it.
Item {
    id: row

    // A row of PeopleController.invitationRows: an InvitationRow of people_texts.h.
    required property string key
    required property string recordId
    required property string title
    required property string detail
    required property bool expired
    required property bool canManage
    required property string againKey
    required property string cancelKey
    property QtObject controller

    objectName: row.key
    implicitHeight: content.height + 24

    RowWithActions {
        id: content
        y: 12
        width: row.width
        hasActions: row.canManage

        Column {
            width: parent.width
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                font.weight: 600
                text: row.title
            }
            VText {
                objectName: row.key + "-detail"
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: row.expired ? Theme.tokens.bad : Theme.accentColour
                text: row.detail
            }
        }

        actions: [
            OutlineButton {
                objectName: row.againKey
                visible: row.canManage
                enabled: !row.controller.busy
                text: "Send again"
                onClicked: row.controller.sendInvitationAgain(row.recordId)
            },
            TextButton {
                objectName: row.cancelKey
                visible: row.canManage
                enabled: !row.controller.busy
                text: "Withdraw invitation"
                onClicked: row.controller.withdrawInvitation(row.recordId)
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
