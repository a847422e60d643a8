import QtQuick
import Vorda.Ui
import Vorda.Screens

// The rules: the checks VORDA works out from the register, and the four the inspector
// answers on site with Yes or No (a tap on the chosen answer takes it back).
Column {
    id: rules

    property InspectionPageModel model
    property var controller
    readonly property bool mayAnswer: model !== null && model.open && model.mayInspect

    objectName: "rules"
    width: parent ? parent.width : 0

    MonoText {
        text: "VORDA CHECKED FROM THE REGISTER"
    }

    Repeater {
        model: rules.model ? rules.model.registerChecks : []

        Item {
            objectName: "register-check-" + index
            width: rules.width
            height: Math.max(mark.height, statement.height, detail.height) + 16

            AppIcon {
                id: mark
                objectName: "register-check-mark"
                y: 8
                name: modelData.passed ? "check" : "cross"
                size: 18
                colour: modelData.passed ? Theme.tokens.good : Theme.tokens.bad
            }
            VText {
                id: statement
                x: mark.width + 10
                y: 8
                width: parent.width - x - 10 - detail.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                text: modelData.statement
            }
            VText {
                id: detail
                objectName: "register-check-detail"
                x: parent.width - width
                y: 8
                width: Math.min(implicitWidth, (parent.width - mark.width - 20) / 2)
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: modelData.detail
            }
        }
    }

    Item {
        width: 1
        height: 12
    }
    MonoText {
        text: "YOU CHECK ON SITE"
    }

    Repeater {
        model: rules.model ? rules.model.siteChecks : []

        Item {
            id: check

            readonly property string key: modelData.key
            readonly property var answer: rules.model ? rules.model.siteAnswers[key] : undefined

            objectName: "site-" + modelData.key
            width: rules.width
            height: wrap.height + 16

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.hairline
            }
            WrapRow {
                id: wrap
                y: 8
                width: parent.width
                height: implicitHeight
                spacing: 10
                lineSpacing: 6
                spread: true

                VText {
                    width: Math.min(implicitWidth, wrap.width)
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans14
                    text: modelData.question
                }
                Row {
                    Repeater {
                        model: [{
                                "label": "Yes",
                                "value": true
                            }, {
                                "label": "No",
                                "value": false
                            }]

                        Item {
                            width: chip.width + 6
                            height: chip.height

                            ChoiceChip {
                                id: chip
                                objectName: "site-" + check.key + "-" + modelData.value
                                x: 6
                                text: modelData.label
                                selected: check.answer === modelData.value
                                enabled: rules.mayAnswer
                                onClicked: rules.controller.tapSiteChip(check.key, modelData.value)
                            }
                        }
                    }
                }
            }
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
        text: "These site checks are in plain words until the QEL's own form is on VORDA."
    }
}
