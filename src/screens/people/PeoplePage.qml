import QtQuick
import Vorda.Ui
import Vorda.Screens

// The section's people and the invitations waiting, and what each role may do.
ShellPage {
    id: page

    readonly property QtObject c: PeopleScreen.controller()

    route: "/people"

    PageHeader {
        width: parent.width
        kicker: "THE SECTION'S OWN PEOPLE"
        title: "People"
        description: page.c.description
        actions: page.c.mayManagePeople ? inviteButton : null

        property Item inviteButton: PrimaryButton {
            objectName: "people-invite"
            visible: page.c.mayManagePeople
            minimumHeight: 44
            text: "+ Invite a person"
            onClicked: page.c.invite()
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
        selected: page.c.tab
        onSelect: key => page.c.selectTab(key)
    }
    MessageLine {
        width: parent.width
        problem: page.c.problem
        notice: page.c.notice
    }
    Item {
        width: 1
        height: 8
    }
    Column {
        objectName: "people-tab"
        visible: page.c.tab === "people"
        width: parent.width

        EmptyNote {
            visible: !page.c.loaded
            width: parent.width
            text: "Looking\u2026"
        }
        Repeater {
            model: page.c.personRows
            PersonRow {
                width: parent.width
                controller: page.c
            }
        }
        Item {
            visible: page.c.invitationRows.length > 0
            width: 1
            height: 16
        }
        MonoText {
            visible: page.c.invitationRows.length > 0
            text: "INVITED, NOT JOINED YET"
        }
        Repeater {
            model: page.c.invitationRows
            InvitationRow {
                width: parent.width
                controller: page.c
            }
        }
    }
    RolesView {
        visible: page.c.tab === "roles"
        width: parent.width
        cards: page.c.roleCards
    }
}
