import QtQuick
import Vorda.Ui
import Vorda.Screens

// The roles tab: the table of all roles from 900 px, narrower one card a role.
Item {
    id: view

    property var cards: []
    readonly property bool asTable: RolesScreen.asTable(width)

    objectName: "roles-table"
    implicitHeight: asTable ? table.implicitHeight : list.implicitHeight

    RolesTable {
        id: table
        visible: view.asTable
        width: view.width
        cards: view.cards
    }
    Column {
        id: list
        visible: !view.asTable
        width: view.width
        spacing: 12
        Repeater {
            model: view.cards
            RoleCard {
                required property var modelData
                width: list.width
                role: modelData
            }
        }
    }
}
