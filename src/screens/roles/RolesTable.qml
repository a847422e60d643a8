import QtQuick
import Vorda.Ui
import Vorda.Screens

// Every role side by side: a row a permission, a check where the role has it.
Column {
    id: table

    property var cards: []
    readonly property real sentenceWidth: cards.length > 0 ? Math.max(260, width * 0.4) : width
    readonly property real roleWidth: cards.length > 0 ? (width - sentenceWidth) / cards.length : 0

    Row {
        height: 40
        MonoText {
            width: table.sentenceWidth
            anchors.verticalCenter: parent.verticalCenter
            text: "MAY"
        }
        Repeater {
            model: table.cards
            VText {
                required property var modelData
                width: table.roleWidth
                anchors.verticalCenter: parent.verticalCenter
                rightPadding: 8
                elide: Text.ElideRight
                textStyle: Theme.sans13Strong
                text: modelData.name
            }
        }
    }
    Repeater {
        model: RolesScreen.sentences
        Column {
            id: sentenceRow

            required property int index
            required property string modelData

            width: table.width

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.hairline
            }
            Row {
                VText {
                    id: sentence
                    width: table.sentenceWidth
                    topPadding: 10
                    bottomPadding: 10
                    rightPadding: 12
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13
                    text: sentenceRow.modelData
                }
                Repeater {
                    model: table.cards
                    Item {
                        required property var modelData
                        readonly property bool held: modelData.has[sentenceRow.index]

                        objectName: modelData.key + "-" + sentenceRow.index
                        width: table.roleWidth
                        height: sentence.height

                        AppIcon {
                            objectName: "role-check"
                            visible: parent.held
                            y: 11
                            name: "check"
                            size: 18
                            colour: Theme.tokens.good
                        }
                        VText {
                            visible: !parent.held
                            y: 12
                            textStyle: Theme.sans12Medium
                            color: Theme.muted
                            text: "\u2014"
                        }
                    }
                }
            }
        }
    }
}
