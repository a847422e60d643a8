import QtQuick
import Vorda.Ui
import Vorda.Screens

// One person of the section: who they are, their role and, for those who manage people,
// the change of their role and the end of their membership.
Item {
    id: row

    // A row of PeopleController.personRows.
    required property var modelData
    property QtObject controller

    objectName: modelData.key
    implicitHeight: column.height + 24

    Column {
        id: column
        y: 12
        width: row.width

        RowWithActions {
            width: parent.width

            Row {
                width: parent.width
                spacing: 12

                Rectangle {
                    width: 36
                    height: 36
                    radius: 18
                    color: Theme.raisedSurface
                    MonoText {
                        anchors.centerIn: parent
                        monoColour: Theme.ink
                        text: row.modelData.initials
                    }
                }
                Column {
                    width: parent.width - 48
                    anchors.verticalCenter: parent.verticalCenter
                    VText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans14
                        font.weight: 600
                        text: row.modelData.title
                    }
                    VText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans12Medium
                        color: Theme.muted
                        text: row.modelData.detail
                    }
                }
            }

            actions: [
                RoleChip {
                    text: row.modelData.roleChip
                },
                OutlineButton {
                    objectName: row.modelData.changeKey
                    visible: row.modelData.canChange
                    text: row.modelData.changeText
                    onClicked: row.controller.toggleRow(row.modelData.id)
                }
            ]
        }

        Item {
            visible: row.modelData.open
            width: 1
            height: 10
        }
        Flow {
            visible: row.modelData.open
            width: parent.width
            spacing: 8
            Repeater {
                model: row.modelData.choices
                ChoiceChip {
                    required property var modelData
                    objectName: modelData.key
                    enabled: modelData.enabled
                    selected: modelData.selected
                    text: modelData.label
                    onClicked: row.controller.chooseRole(row.modelData.id, modelData.id)
                }
            }
        }
        Item {
            visible: row.modelData.open
            width: 1
            height: 10
        }
        Flow {
            visible: row.modelData.open && row.modelData.leaving
            width: parent.width
            spacing: 10

            VText {
                height: 36
                verticalAlignment: Text.AlignVCenter
                textStyle: Theme.sans13
                text: row.modelData.question
            }
            PrimaryButton {
                objectName: row.modelData.endYesKey
                background_: Theme.red
                foreground: Theme.onRed
                enabled: !row.controller.busy
                text: "Yes, they left"
                onClicked: row.controller.confirmLeave(row.modelData.id)
            }
            TextButton {
                objectName: row.modelData.endNoKey
                text: "No"
                onClicked: row.controller.cancelLeave()
            }
        }
        TextButton {
            objectName: row.modelData.endKey
            visible: row.modelData.open && !row.modelData.leaving
            leftPadding: 0
            foreground: Theme.red
            text: "They left the section\u2026"
            onClicked: row.controller.askLeave(row.modelData.id)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
    }
}
