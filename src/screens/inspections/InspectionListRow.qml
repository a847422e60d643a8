import QtQuick
import Vorda.Ui
import Vorda.Screens

// One row of the inspections list: a stripe in the row's colour, the title block, the
// company block, the state block and the action, arranged by the row's width. The row
// is a map that InspectionsController made.
Item {
    id: item

    required property string key
    required property string stripe
    required property string title
    required property string underTitle
    required property string company
    required property string place
    required property string chip
    required property string chipColour
    required property string progress
    required property string actionKind
    required property string actionText
    required property string actionKey
    required property bool actionEnabled
    required property bool dimmed
    property QtObject controller
    readonly property int layout: InspectionsScreen.rowLayout(width)
    readonly property real contentWidth: width - 26
    // The action's column keeps one width, so that the blocks line up from row to row.
    readonly property real actionWidth: action.button ? Math.max(action.width, 140) : 0
    readonly property real middleWidth: contentWidth - 150 - 16 - (action.button ? actionWidth + 16 : 0)
    readonly property real contentHeight: layout === 1
        ? titleBlock.height + 8 + companyBlock.height + 8 + stateBlock.height + (action.button ? 12 + action.height : 0)
        : Math.max(titleBlock.height, layout === 2 ? companyBlock.height + 10 + stateBlock.height : Math.max(companyBlock.height, stateBlock.height),
                   action.height)

    objectName: item.key
    implicitHeight: contentHeight + 32 + 1
    opacity: item.dimmed ? 0.62 : 1

    Rectangle {
        objectName: "row-stripe"
        width: 6
        height: item.height - 1
        color: Tones.of(item.stripe)
    }

    Item {
        x: 26
        y: 16
        width: item.contentWidth
        height: item.contentHeight

        Column {
            id: titleBlock
            width: item.layout === 1 ? parent.width : 150
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.mono(Theme.ink, 15)
                font.weight: 600
                font.letterSpacing: 0.5
                text: item.title
            }
            VText {
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: item.underTitle
            }
        }

        Column {
            id: companyBlock
            x: item.layout === 1 ? 0 : 166
            y: item.layout === 1 ? titleBlock.height + 8 : 0
            width: item.layout === 1 ? parent.width : item.layout === 2 ? item.middleWidth : (item.middleWidth - 16) * 5 / 11
            VText {
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                font.weight: 600
                text: item.company
            }
            VText {
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.Wrap
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: item.place
            }
        }

        Column {
            id: stateBlock
            x: item.layout === 3 ? companyBlock.x + companyBlock.width + 16 : companyBlock.x
            y: item.layout === 1 ? companyBlock.y + companyBlock.height + 8 : item.layout === 2 ? companyBlock.height + 10 : 0
            width: item.layout === 3 ? (item.middleWidth - 16) * 6 / 11 : companyBlock.width
            spacing: 6
            StateChip {
                text: item.chip
                colour: Tones.of(item.chipColour)
            }
            VText {
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.Wrap
                textStyle: Theme.sans13
                color: Theme.muted
                text: item.progress
            }
        }

        Item {
            id: action
            readonly property Item button: item.actionKind === "primary" ? primary : item.actionKind === "quiet" ? quiet : null
            x: item.layout === 1 ? 0 : parent.width - width
            y: item.layout === 1 ? stateBlock.y + stateBlock.height + 12 : (parent.height - height) / 2
            width: button ? button.implicitWidth : 0
            height: button ? button.implicitHeight : 0

            PrimaryButton {
                id: primary
                objectName: action.button === primary ? item.actionKey : ""
                visible: action.button === primary
                text: item.actionText
                enabled: item.actionEnabled
                onClicked: item.controller.activate(item.key)
            }
            OutlineButton {
                id: quiet
                objectName: action.button === quiet ? item.actionKey : ""
                visible: action.button === quiet
                text: item.actionText
                enabled: item.actionEnabled
                onClicked: item.controller.activate(item.key)
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
    }
}
