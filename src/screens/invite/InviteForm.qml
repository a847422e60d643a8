import QtQuick
import Vorda.Ui
import Vorda.Screens

// The invite page's form: the six fields in a grid, the role cards, the chosen role's
// card when the page is narrow, the problem and the two buttons.
Column {
    id: form

    property QtObject controller
    // On a narrow page the chosen role's card stands above the buttons.
    property bool cardInside: false

    readonly property int fieldColumns: InviteScreen.fieldColumns(width)
    readonly property int roleColumns: InviteScreen.roleColumns(width)
    readonly property real cellWidth: (width - 14 * (fieldColumns - 1)) / fieldColumns
    readonly property real cardWidth: (width - 14 * (roleColumns - 1)) / roleColumns
    readonly property bool hasChosenCard: controller !== null && controller.chosenCard !== undefined && controller.chosenCard !== null

    Grid {
        objectName: "invite-fields"
        columns: form.fieldColumns
        columnSpacing: 14

        LabeledField {
            width: form.cellWidth
            label: "Rank"
            errorKey: "invite-rank-error"
            error: form.controller ? form.controller.errors.rank || "" : ""
            FormTextField {
                objectName: "invite-rank"
                width: parent.width
                placeholderText: "e.g. Warrant Officer"
                text: form.controller ? form.controller.rank : ""
                onTextEdited: form.controller.rank = text
            }
        }
        LabeledField {
            width: form.cellWidth
            label: "First name"
            errorKey: "invite-given-error"
            error: form.controller ? form.controller.errors.given || "" : ""
            FormTextField {
                objectName: "invite-given"
                width: parent.width
                text: form.controller ? form.controller.given : ""
                onTextEdited: form.controller.given = text
            }
        }
        LabeledField {
            width: form.cellWidth
            label: "Second name (if any)"
            FormTextField {
                objectName: "invite-given2"
                width: parent.width
                text: form.controller ? form.controller.given2 : ""
                onTextEdited: form.controller.given2 = text
            }
        }
        LabeledField {
            width: form.cellWidth
            label: "Surname"
            errorKey: "invite-last-error"
            error: form.controller ? form.controller.errors.last || "" : ""
            FormTextField {
                objectName: "invite-last"
                width: parent.width
                text: form.controller ? form.controller.last : ""
                onTextEdited: form.controller.last = text
            }
        }
        LabeledField {
            width: form.cellWidth
            label: "Work email"
            errorKey: "invite-email-error"
            error: form.controller ? form.controller.errors.email || "" : ""
            FormTextField {
                objectName: "invite-email"
                width: parent.width
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                placeholderText: form.controller ? form.controller.emailPlaceholder : ""
                text: form.controller ? form.controller.email : ""
                onTextEdited: form.controller.email = text
            }
        }
        LabeledField {
            width: form.cellWidth
            label: "Force number"
            errorKey: "invite-force-error"
            error: form.controller ? form.controller.errors.force || "" : ""
            FormTextField {
                objectName: "invite-force"
                width: parent.width
                inputMethodHints: Qt.ImhDigitsOnly
                text: form.controller ? form.controller.force : ""
                onTextEdited: form.controller.force = text
            }
        }
    }
    Item {
        width: 1
        height: 4
    }
    MonoText {
        text: "ROLE"
    }
    Item {
        width: 1
        height: 8
    }
    Grid {
        columns: form.roleColumns
        columnSpacing: 14
        rowSpacing: 10

        Repeater {
            model: form.controller ? form.controller.roleChoices : []
            Rectangle {
                id: choice

                required property var modelData

                objectName: modelData.key
                width: form.cardWidth
                height: texts.implicitHeight + 28
                radius: 6
                color: modelData.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.10) : "transparent"
                border.width: modelData.selected ? 2 : 1
                border.color: modelData.selected ? Theme.accent : Theme.hairline
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.name
                Accessible.checked: modelData.selected

                Column {
                    id: texts
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 2
                    VText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans14
                        font.weight: 600
                        text: choice.modelData.name
                    }
                    VText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans12Medium
                        color: Theme.muted
                        text: choice.modelData.description
                    }
                }
                TapHandler {
                    onTapped: form.controller.chooseRole(choice.modelData.id)
                }
            }
        }
    }
    Item {
        width: 1
        height: 20
    }
    RoleCard {
        visible: form.cardInside && form.hasChosenCard
        width: parent.width
        role: form.controller ? form.controller.chosenCard : null
    }
    Item {
        visible: form.cardInside && form.hasChosenCard
        width: 1
        height: 20
    }
    VText {
        objectName: "page-problem"
        visible: text.length > 0
        width: parent.width
        bottomPadding: 12
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: Theme.red
        text: form.controller ? form.controller.problem : ""
    }
    WrapRow {
        width: parent.width
        spacing: 12
        lineSpacing: 10

        PrimaryButton {
            objectName: "invite-send"
            minimumHeight: 46
            enabled: form.controller !== null && !form.controller.sending
            text: form.controller ? form.controller.sendText : ""
            onClicked: form.controller.send()
        }
        OutlineButton {
            objectName: "invite-cancel-page"
            minimumHeight: 46
            text: "Cancel"
            onClicked: form.controller.cancel()
        }
    }
}
