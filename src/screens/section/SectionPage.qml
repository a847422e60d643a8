import QtQuick
import Vorda.Ui
import Vorda.Screens

// The section's own settings: changed and saved by the section's admin, read by everyone.
ShellPage {
    id: page

    readonly property QtObject controller: SectionScreen.controller()

    route: "/section"

    Item {
        width: parent.width
        height: page.controller && page.controller.loaded ? column.height : looking.height

        EmptyNote {
            id: looking
            objectName: "section-looking"
            visible: !page.controller || !page.controller.loaded
            width: parent.width
            text: "Looking\u2026"
        }

        Column {
            id: column
            visible: page.controller !== null && page.controller.loaded
            width: Math.min(parent.width, 784)

            PageHeader {
                width: parent.width
                kicker: "SETTINGS"
                title: "The section"
                description: page.controller ? page.controller.description : ""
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
                            enabled: page.controller ? page.controller.mayChange : false
                            text: page.controller ? page.controller.name : ""
                            onTextEdited: page.controller.name = text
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
                            model: page.controller ? page.controller.provinceChips : []
                            ChoiceChip {
                                required property var modelData
                                objectName: modelData.objectKey
                                enabled: page.controller ? page.controller.mayChange : false
                                selected: modelData.selected
                                text: modelData.label
                                onClicked: page.controller.toggleProvince(modelData.key)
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
                            enabled: page.controller ? page.controller.mayChange : false
                            text: page.controller ? page.controller.postal : ""
                            onTextEdited: page.controller.postal = text
                        }
                    }
                    LabeledField {
                        width: parent.width
                        label: "Email"
                        FormTextField {
                            objectName: "section-email"
                            width: parent.width
                            enabled: page.controller ? page.controller.mayChange : false
                            inputMethodHints: Qt.ImhEmailCharactersOnly
                            text: page.controller ? page.controller.email : ""
                            onTextEdited: page.controller.email = text
                        }
                    }
                    LabeledField {
                        width: parent.width
                        label: "Phone numbers"
                        hint: "As printed on your licences."
                        FormTextField {
                            objectName: "section-phones"
                            width: parent.width
                            enabled: page.controller ? page.controller.mayChange : false
                            text: page.controller ? page.controller.phones : ""
                            onTextEdited: page.controller.phones = text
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
                enabled: page.controller ? page.controller.mayChange : false
                title: "When an inspection is not in order, stop new stock into the magazine"
                note: "How a verdict of \"not in order\" starts. The inspector still decides on each one."
                checked: page.controller ? page.controller.stopSetting : false
                onToggled: page.controller.stopSetting = checked
            }
            MessageLine {
                width: parent.width
                problem: page.controller ? page.controller.problem : ""
                notice: page.controller ? page.controller.notice : ""
            }
            Item {
                visible: page.controller ? page.controller.mayChange : false
                width: 1
                height: 14
            }
            PrimaryButton {
                objectName: "section-save"
                visible: page.controller ? page.controller.mayChange : false
                minimumHeight: 46
                enabled: page.controller !== null && !page.controller.saving
                text: page.controller ? page.controller.saveText : ""
                onClicked: page.controller.save()
            }
        }
    }
}
