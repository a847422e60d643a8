import QtQuick
import Vorda.Ui
import Vorda.Screens

// Inviting a person into the section: their rank, names, work e-mail and force number,
// and the role they will hold.
ShellPage {
    id: page

    readonly property QtObject controller: InviteScreen.controller()

    route: "/people"

    Item {
        id: body

        readonly property bool wide: InviteScreen.wide(width)
        readonly property real formWidth: InviteScreen.formWidth(width)

        width: parent.width
        height: column.height

        Column {
            id: column
            width: parent.width

            MonoText {
                objectName: "invite-crumb"
                monoSize: 13
                font.letterSpacing: 0.3
                text: "People  /  Invite a person"
                TapHandler {
                    onTapped: page.controller.cancel()
                }
            }
            Item {
                width: 1
                height: 14
            }
            PageHeader {
                width: parent.width
                kicker: "THE SECTION'S OWN PEOPLE"
                title: "Invite a person"
                description: "They get an email with a link. Their place waits until they make their account with that email."
            }
            Item {
                width: 1
                height: 22
            }
            Row {
                spacing: 32

                InviteForm {
                    width: body.formWidth
                    controller: page.controller
                    cardInside: !body.wide
                }
                Item {
                    objectName: "invite-side"
                    visible: body.wide
                    width: 380
                    height: sideCard.height
                    RoleCard {
                        id: sideCard
                        visible: page.controller !== null && page.controller.chosenCard !== undefined && page.controller.chosenCard !== null
                        width: parent.width
                        role: page.controller ? page.controller.chosenCard : null
                    }
                }
            }
        }
    }
}
