import QtQuick
import Vorda.Ui
import Vorda.Screens

// The verdict: for an open inspection the form in which its inspector chooses and signs the
// verdict; for a signed one the verdict as it stands; for anyone else who may not sign
// an open one, a note that it is under way.
Item {
    id: form

    property InspectionPageModel model
    property var controller
    readonly property var verdict: model ? model.verdict : ({})
    readonly property var signedVerdict: model ? model.signedVerdict : ({})
    readonly property string view: verdict.view || ""
    readonly property var chosen: controller ? controller.chosenVerdict : undefined
    readonly property bool signing: controller ? controller.signing : false
    readonly property bool stopSwitchApplies: controller ? controller.stopSwitchApplies : false

    objectName: "verdict"
    implicitHeight: view === "underWay" ? underWay.height : box.height

    Rectangle {
        id: underWay
        visible: form.view === "underWay"
        width: parent.width
        height: underWayText.implicitHeight + 36
        color: "transparent"
        border.width: 1
        border.color: Theme.hairline

        VText {
            id: underWayText
            objectName: "verdict-under-way"
            x: 18
            y: 18
            width: parent.width - 36
            wrapMode: Text.Wrap
            textStyle: Theme.sans13
            text: "Under way. The inspector who started it signs the verdict."
        }
    }

    Rectangle {
        id: box
        visible: form.view === "form" || form.view === "signed"
        width: parent.width
        height: content.y + content.implicitHeight + 22
        color: Theme.surface
        border.width: 1
        border.color: Theme.hairline

        Rectangle {
            id: rule
            width: parent.width
            height: 4
            color: Theme.brandOrange
        }

        Column {
            id: content
            x: 22
            y: rule.height + 20
            width: parent.width - 44

            MonoText {
                objectName: "verdict-heading"
                monoColour: Theme.accentColour
                text: form.verdict.heading || ""
            }
            Item {
                width: 1
                height: 6
            }

            // The form.
            Column {
                visible: form.view === "form"
                width: parent.width

                VText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.serif24
                    text: form.verdict.question || ""
                }
                Item {
                    width: 1
                    height: 14
                }
                Repeater {
                    model: form.verdict.choices || []

                    Item {
                        width: content.width
                        height: choice.height + 8

                        VerdictChoiceBox {
                            id: choice
                            objectName: "verdict-" + modelData.value
                            width: parent.width
                            text: modelData.label
                            note: modelData.note
                            selected: form.chosen === modelData.value
                            onClicked: form.controller.chosenVerdict = modelData.value
                        }
                    }
                }
                StopSwitch {
                    objectName: "verdict-stop"
                    visible: form.stopSwitchApplies
                    width: parent.width
                    text: form.verdict.stopTitle || ""
                    note: form.verdict.stopNote || ""
                    checked: form.controller !== null && form.controller.stopSwitch === true
                    onToggled: form.controller.stopSwitch = checked
                }
                Column {
                    objectName: "verdict-space"
                    visible: form.verdict.spaceQuestion === true
                    width: parent.width

                    Item {
                        width: 1
                        height: 8
                    }
                    MonoText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "BEFORE THE IMPORT PERMIT: SPACE FOR WHAT COMES?"
                    }
                    Item {
                        width: 1
                        height: 6
                    }
                    WrapRow {
                        width: parent.width
                        height: implicitHeight
                        spacing: 8
                        lineSpacing: 8

                        Repeater {
                            model: [{
                                    "label": "Yes",
                                    "value": true
                                }, {
                                    "label": "No",
                                    "value": false
                                }]

                            ChoiceChip {
                                objectName: "verdict-space-" + modelData.value
                                text: modelData.label
                                selected: form.controller !== null && form.controller.spaceAnswer === modelData.value
                                onClicked: form.controller.spaceAnswer = modelData.value
                            }
                        }
                    }
                }
                Item {
                    width: 1
                    height: 12
                }
                MonoText {
                    text: "REMARKS"
                }
                Item {
                    width: 1
                    height: 6
                }
                RemarksField {
                    objectName: "verdict-remarks-field"
                    width: parent.width
                    controller: form.controller
                    placeholderText: "What is wrong, and what the company must do"
                }
                Item {
                    width: 1
                    height: 14
                }
                WrapRow {
                    width: parent.width
                    height: implicitHeight
                    spacing: 14
                    lineSpacing: 8

                    PrimaryButton {
                        objectName: "verdict-sign"
                        minimumHeight: 48
                        enabled: !form.signing
                        text: form.controller ? form.controller.signText : ""
                        onClicked: form.controller.signInspection()
                    }
                    MonoText {
                        objectName: "verdict-signer"
                        width: Math.min(implicitWidth, parent.width)
                        wrapMode: Text.Wrap
                        text: form.verdict.signer || ""
                    }
                }
                Item {
                    width: 1
                    height: 8
                }
                VText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans12Medium
                    color: Theme.muted
                    text: form.verdict.sendsTo || ""
                }
            }

            // The signed view.
            Column {
                visible: form.view === "signed"
                width: parent.width

                VText {
                    objectName: "verdict-signed-line"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13
                    text: form.signedVerdict.signedLine || ""
                }
                Item {
                    width: 1
                    height: 14
                }
                VText {
                    objectName: "verdict-signed"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.serif24
                    color: Tones.of(form.signedVerdict.tone || "good")
                    text: form.signedVerdict.label || ""
                }
                VText {
                    objectName: "verdict-signed-space"
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans14
                    text: form.signedVerdict.spaceSentence || ""
                }
                VText {
                    objectName: "verdict-signed-stop"
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13
                    color: Theme.tokens.bad
                    text: form.signedVerdict.stopSentence || ""
                }
                VText {
                    objectName: "verdict-signed-remarks"
                    visible: text.length > 0
                    width: parent.width
                    topPadding: 8
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13
                    text: form.signedVerdict.remarks || ""
                }
            }
        }
    }
}
