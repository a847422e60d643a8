import QtQuick
import Vorda.Ui
import Vorda.Screens

// The left column of the two-column layout: the edition, what it is for, and a
// word for people who were invited.
Rectangle {
    id: panel

    objectName: "sign-in-brand-panel"
    color: Theme.panelSurface

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.hairline
    }

    Column {
        id: top
        x: 48
        y: 48
        width: panel.width - 96
        spacing: 0

        Row {
            spacing: 14

            BrandMark {
                anchors.verticalCenter: parent.verticalCenter
                variant: SignInScreen.edition
                size: 44
            }
            MonoText {
                anchors.verticalCenter: parent.verticalCenter
                monoColour: Theme.ink
                monoSize: 16
                font.weight: Font.DemiBold
                text: "VORDA"
            }
            MonoText {
                anchors.verticalCenter: parent.verticalCenter
                monoColour: Theme.accentColour
                monoSize: 16
                font.weight: Font.DemiBold
                text: SignInScreen.editionCaption
            }
        }

        Item {
            width: 1
            height: 56
        }

        VText {
            objectName: "sign-in-panel-tagline"
            width: top.width
            textStyle: Theme.serif40
            wrapMode: Text.Wrap
            text: SignInScreen.tagline
        }

        Item {
            width: 1
            height: 20
        }

        VText {
            width: top.width
            textStyle: Theme.sans14
            color: Theme.muted
            wrapMode: Text.Wrap
            text: "Inspections before an import permit and on any magazine, the licences you signed, and every box against VORDA's register."
        }
    }

    Column {
        id: foot
        x: 48
        width: panel.width - 96
        // The flexible gap: the foot stays at the bottom, never over the text above.
        y: Math.max(top.y + top.height + 32, panel.height - height - 48)
        spacing: 12

        Rectangle {
            width: foot.width
            height: 1
            color: Theme.hairline
        }
        MonoText {
            topPadding: 4
            text: "INVITED?"
        }
        VText {
            width: foot.width
            textStyle: Theme.sans13
            color: Theme.muted
            wrapMode: Text.Wrap
            text: "Open the link in the email your section's admin sent, and make your account with that email. Then sign in here."
        }
    }
}
