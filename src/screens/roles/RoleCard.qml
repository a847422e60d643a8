import QtQuick
import Vorda.Ui
import Vorda.Screens

// One role: what its holders may do, then what they may not.
Rectangle {
    id: card

    // A role card of C++ (roleCard): {key, title, may, mayNot}.
    property var role: null

    objectName: role ? role.key : ""
    implicitHeight: column.implicitHeight + 40
    color: Theme.surface
    border.width: 1
    border.color: Theme.hairline

    Rectangle {
        width: 4
        height: parent.height
        color: Theme.accent
    }

    Column {
        id: column
        x: 24
        y: 20
        width: card.width - 44

        MonoText {
            width: parent.width
            wrapMode: Text.Wrap
            monoColour: Theme.accent
            text: card.role ? card.role.title : ""
        }
        Repeater {
            model: card.role ? card.role.may : []
            VText {
                required property string modelData
                width: column.width
                topPadding: 8
                wrapMode: Text.Wrap
                textStyle: Theme.sans13
                color: Theme.tokens.good
                text: modelData
            }
        }
        Item {
            width: 1
            height: 12
        }
        MonoText {
            text: "AND MAY NOT"
        }
        Repeater {
            model: card.role ? card.role.mayNot : []
            VText {
                required property string modelData
                width: column.width
                topPadding: 8
                wrapMode: Text.Wrap
                textStyle: Theme.sans13
                color: Theme.muted
                text: modelData
            }
        }
    }
}
