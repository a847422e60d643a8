import QtQuick
import Vorda.Ui
import Vorda.Screens

// The section's own settings: changed and saved by the section's admin, read by everyone.
ShellPage {
    id: page

    readonly property QtObject c: SectionScreen.controller()

    route: "/section"

    Item {
        width: parent.width
        height: page.c && page.c.loaded ? column.height : looking.height

        EmptyNote {
            id: looking
            objectName: "section-looking"
            visible: !page.c || !page.c.loaded
            width: parent.width
            text: "Looking\u2026"
        }

        Column {
            id: column
            visible: page.c !== null && page.c.loaded
            width: Math.min(parent.width, 784)

            PageHeader {
                width: parent.width
                kicker: "SETTINGS"
                title: "The section"
                description: page.c ? page.c.description : ""
            }
            Item {
                width: 1
                height: 22
            }
            Grid {
                id: groups

                readonly property bool side: SectionScreen.groupsSideBySide(width)
                readonly property real groupWidth: side ? (width - 32) / 2 : width

                width: parent.width
                columns: side ? 2 : 1
                columnSpacing: 32
                rowSpacing: 14

                Column {
                    width: groups.groupWidth

                    LabeledField {
                        width: parent.width
                        label: "Name"
                        FormTextField {
                            objectName: "section-name"
                            width: parent.width
                            enabled: page.c.mayChange
                            text: page.c.name
                            onTextEdited: page.c.name = text
                        }
                    }
                    VText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans13Strong
                        text: "Provinces it covers"
                    }
                    VText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: Theme.sans12Medium
                        color: Theme.muted
                        text: "Companies in these provinces see your inspectors first."
                    }
                    Item {
                        width: 1
                        height: 8
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: page.c.provinceChips
                            ChoiceChip {
                                required property var modelData
                                objectName: modelData.objectKey
                                enabled: page.c.mayChange
                                selected: modelData.selected
                                text: modelData.label
                                onClicked: page.c.toggleProvince(modelData.key)
                            }
                        }
                    }
                }
                Column {
                    width: groups.groupWidth

                    LabeledField {
                        width: parent.width
                        label: "Postal address"
                        FormTextField {
                            objectName: "section-postal"
                            width: parent.width
                            enabled: page.c.mayChange
                            text: page.c.postal
                            onTextEdited: page.c.postal = text
                        }
                    }
                    LabeledField {
                        width: parent.width
                        label: "Email"
                        FormTextField {
                            objectName: "section-email"
                            width: parent.width
                            enabled: page.c.mayChange
                            inputMethodHints: Qt.ImhEmailCharactersOnly
                            text: page.c.email
                            onTextEdited: page.c.email = text
                        }
                    }
                    LabeledField {
                        width: parent.width
                        label: "Phone numbers"
                        hint: "As printed on your licences."
                        FormTextField {
                            objectName: "section-phones"
                            width: parent.width
                            enabled: page.c.mayChange
                            text: page.c.phones
                            onTextEdited: page.c.phones = text
                        }
                    }
                }
            }
            Item {
                width: 1
                height: 18
            }
            ToggleSwitch {
                objectName: "section-stop"
                width: parent.width
                enabled: page.c.mayChange
                title: "When an inspection is not in order, stop new stock into the magazine"
                note: "How a verdict of \"not in order\" starts. The inspector still decides on each one."
                checked: page.c.stopSetting
                onToggled: page.c.stopSetting = checked
            }
            MessageLine {
                width: parent.width
                problem: page.c.problem
                notice: page.c.notice
            }
            Item {
                visible: page.c.mayChange
                width: 1
                height: 14
            }
            PrimaryButton {
                objectName: "section-save"
                visible: page.c.mayChange
                minimumHeight: 46
                enabled: !page.c.saving
                text: page.c.saveText
                onClicked: page.c.save()
            }
        }
    }
}
