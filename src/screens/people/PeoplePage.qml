import QtQuick
import Vorda.Ui
import Vorda.Screens

// The section's people and the invitations waiting, and what each role may do.
ShellPage {
    id: page

    readonly property QtObject controller: PeopleScreen.controller()

    route: "/people"

    PageHeader {
        width: parent.width
        kicker: "THE SECTION'S OWN PEOPLE"
        title: "People"
        description: page.controller ? page.controller.description : ""
        actions: page.controller && page.controller.mayManagePeople ? inviteButton : null

        property Item inviteButton: PrimaryButton {
            objectName: "people-invite"
            visible: page.controller ? page.controller.mayManagePeople : false
            minimumHeight: 44
            text: "+ Invite a person"
            onClicked: page.controller.invite()
        }
    }
    Item {
        width: 1
        height: 20
    }
    TabStrip {
        width: parent.width
        tabs: [{
                "key": "people",
                "label": "People"
            }, {
                "key": "roles",
                "label": "Roles"
            }]
        selected: page.controller ? page.controller.tab : ""
        onSelect: key => page.controller.selectTab(key)
    }
    MessageLine {
        width: parent.width
        problem: page.controller ? page.controller.problem : ""
        notice: page.controller ? page.controller.notice : ""
    }
    Item {
        width: 1
        height: 8
    }
    Column {
        objectName: "people-tab"
        visible: page.controller !== null && page.controller.tab === "people"
        width: parent.width

        EmptyNote {
            visible: !page.controller || !page.controller.loaded
            width: parent.width
            text: "Looking\u2026"
        }
        Repeater {
            model: page.controller ? page.controller.personRows : null
            PersonRow {
                width: parent.width
                controller: page.controller
            }
        }
        Item {
            visible: invited.visible
            width: 1
            height: 16
        }
        MonoText {
            id: invited
            visible: page.controller !== null && page.controller.invitationRows.count > 0
            text: "INVITED, NOT JOINED YET"
        }
        Repeater {
            model: page.controller ? page.controller.invitationRows : null
            InvitationRow {
                width: parent.width
                controller: page.controller
            }
        }
    }
    RolesView {
        visible: page.controller !== null && page.controller.tab === "roles"
        width: parent.width
        cards: page.controller ? page.controller.roleCards : []
    }
}
