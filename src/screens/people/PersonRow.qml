import QtQuick
import Vorda.Ui
import Vorda.Screens

// One person of the section: who they are, their role and, for those who manage people,
// the change of their role and the end of their membership.
Item {
    id: row

    // A row of PeopleController.personRows: a PersonRow of people_texts.h.
    required property string key
    required property string recordId
    required property string title
    required property string detail
    required property string initials
    required property string roleChip
    required property bool canChange
    required property string changeKey
    required property string changeText
    required property bool open
    required property var choices
    required property bool leaving
    required property string question
    required property string endKey
    required property string endYesKey
    required property string endNoKey
    property QtObject controller

    objectName: row.key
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
                        text: row.initials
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
                        text: row.title
                    }
                    VText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans12Medium
                        color: Theme.muted
                        text: row.detail
                    }
                }
            }

            actions: [
                RoleChip {
                    text: row.roleChip
                },
                OutlineButton {
                    objectName: row.changeKey
                    visible: row.canChange
                    text: row.changeText
                    onClicked: row.controller.toggleRow(row.recordId)
                }
            ]
        }

        Item {
            visible: row.open
            width: 1
            height: 10
        }
        Flow {
            visible: row.open
            width: parent.width
            spacing: 8
            // By count, so that new choices of the same roles keep their chips (and focus).
            Repeater {
                model: row.choices.length
                ChoiceChip {
                    required property int index
                    readonly property var choice: row.choices[index]
                    objectName: choice.key
                    enabled: choice.enabled
                    selected: choice.selected
                    text: choice.label
                    onClicked: row.controller.chooseRole(row.recordId, choice.id)
                }
            }
        }
        Item {
            visible: row.open
            width: 1
            height: 10
        }
        Flow {
            visible: row.open && row.leaving
            width: parent.width
            spacing: 10

            VText {
                height: 36
                verticalAlignment: Text.AlignVCenter
                textStyle: Theme.sans13
                text: row.question
            }
            PrimaryButton {
                objectName: row.endYesKey
                background_: Theme.red
                foreground: Theme.onRed
                enabled: !row.controller.busy
                text: "Yes, they left"
                onClicked: row.controller.confirmLeave(row.recordId)
            }
            TextButton {
                objectName: row.endNoKey
                text: "No"
                onClicked: row.controller.cancelLeave()
            }
        }
        TextButton {
            objectName: row.endKey
            visible: row.open && !row.leaving
            leftPadding: 0
            foreground: Theme.red
            text: "They left the section\u2026"
            onClicked: row.controller.askLeave(row.recordId)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
    }
}
