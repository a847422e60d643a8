import QtQuick
import Vorda.Ui

// The head of a page: kicker (and tag), title, description and actions, laid
// out by the width the header is given.
Item {
    id: header

    property string kicker
    property string title
    property string description
    property Item actions: null
    property Item tag: null

    readonly property bool bigTitle: width >= 560
    readonly property bool actionsBeside: width >= 640
    readonly property real columnWidth: actions && actionsBeside ? width - actions.width - 20 : width

    implicitHeight: actions && !actionsBeside ? column.height + 14 + actions.height : Math.max(column.height, actions ? actions.height : 0)

    onActionsChanged: if (actions)
        actions.parent = header
    onTagChanged: if (tag)
        tag.parent = kickerRow

    Column {
        id: column
        width: header.columnWidth

        Item {
            id: kickerRow
            readonly property bool fits: !header.tag || kickerText.implicitWidth + 12 + header.tag.width <= width
            width: parent.width
            height: fits ? Math.max(kickerText.height, header.tag ? header.tag.height : 0) : kickerText.height + 6 + (header.tag ? header.tag.height : 0)

            MonoText {
                id: kickerText
                objectName: "page-header-kicker"
                y: kickerRow.fits && header.tag ? (kickerRow.height - height) / 2 : 0
                text: header.kicker
            }
            Binding {
                target: header.tag
                property: "x"
                value: kickerRow.fits ? kickerText.implicitWidth + 12 : 0
                when: header.tag !== null
            }
            Binding {
                target: header.tag
                property: "y"
                value: kickerRow.fits && header.tag ? (kickerRow.height - header.tag.height) / 2 : kickerText.height + 6
                when: header.tag !== null
            }
        }
        Item {
            width: 1
            height: 6
        }
        VText {
            objectName: "page-header-title"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: header.bigTitle ? Theme.serif40 : Theme.serif28
            text: header.title
        }
        Item {
            visible: header.description.length > 0
            width: 1
            height: 8
        }
        VText {
            objectName: "page-header-description"
            visible: header.description.length > 0
            width: Math.min(760, parent.width)
            wrapMode: Text.Wrap
            textStyle: Theme.sans14
            color: Theme.muted
            text: header.description
        }
    }

    Binding {
        target: header.actions
        property: "x"
        value: header.actionsBeside ? header.columnWidth + 20 : 0
        when: header.actions !== null
    }
    Binding {
        target: header.actions
        property: "y"
        value: header.actionsBeside ? 0 : column.height + 14
        when: header.actions !== null
    }
}
