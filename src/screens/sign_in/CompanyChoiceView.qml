import QtQuick
import QtQuick.Templates as T
import Vorda.Ui
import Vorda.Screens

// Which of the user's places to work in now, the one last used here marked.
FocusScope {
    id: choice

    property QtObject controller
    readonly property var rows: SignInScreen.choiceRows(controller.companyChoice, controller.rememberedCompany)

    objectName: "sign-in-choose"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: choice.width
        spacing: 12

        MonoText {
            text: "WHICH COMPANY TODAY?"
        }
        VText {
            objectName: "sign-in-choose-text"
            width: column.width
            textStyle: Theme.sans14
            wrapMode: Text.Wrap
            text: SignInScreen.choiceText(choice.controller.companyChoice)
        }

        Repeater {
            model: choice.rows

            T.Button {
                id: row

                required property var modelData

                objectName: "sign-in-choose-" + modelData.id
                width: column.width
                implicitHeight: Math.max(56, texts.implicitHeight + 20)
                focus: modelData.initial
                Accessible.name: modelData.name
                Component.onCompleted: if (modelData.initial)
                    Qt.callLater(row.forceActiveFocus)
                onClicked: choice.controller.choosePlace(modelData.id)

                background: Rectangle {
                    radius: Theme.radius
                    color: row.hovered || row.visualFocus ? Theme.raisedSurface : Theme.surface
                    border.width: row.visualFocus ? 2 : 1
                    border.color: row.modelData.remembered || row.visualFocus ? Theme.accent : Theme.border
                }

                contentItem: Item {
                    Column {
                        id: texts
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 28 - end.width
                        spacing: 2

                        VText {
                            width: texts.width
                            textStyle: Theme.sans13Strong
                            elide: Text.ElideRight
                            text: row.modelData.name
                        }
                        VText {
                            visible: text.length > 0
                            width: texts.width
                            textStyle: Theme.sans12Medium
                            color: Theme.muted
                            elide: Text.ElideRight
                            text: row.modelData.line
                        }
                    }
                    Row {
                        id: end
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10

                        MonoText {
                            objectName: "sign-in-last-used"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.remembered
                            monoColour: Theme.accent
                            text: "LAST USED HERE"
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrow_right"
                            size: 18
                            colour: Theme.muted
                        }
                    }
                }
            }
        }

        SignInTextButton {
            objectName: "sign-in-not-me"
            text: "Not you? Sign in as someone else"
            onClicked: choice.controller.signInAsSomeoneElse()
        }
    }
}
