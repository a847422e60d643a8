import QtQuick
import Vorda.Ui
import Vorda.Screens

// "/today", the home page: what waits for the user in tiles that lead on, and the
// licences whose magazine takes no new stock.
ShellPage {
    id: page

    readonly property QtObject controller: TodayScreen.controller()

    objectName: "today-page"
    route: "/today"

    PageList {
        id: list
        objectName: "today-list"
        model: page.controller ? page.controller.stoppedRows : null

        header: Column {
            width: list.width

            PageHeader {
                width: parent.width
                kicker: page.controller ? page.controller.kicker : ""
                title: "Today"
                description: page.controller ? page.controller.description : ""
            }
            Item {
                width: 1
                height: 24
            }
            TodayTileGrid {
                width: parent.width
                tiles: page.controller ? page.controller.tileRows : null
                onOpened: name => page.controller.openTile(name)
            }
            Item {
                visible: stoppedHead.visible
                width: 1
                height: 28
            }
            MonoText {
                id: stoppedHead
                objectName: "today-stopped"
                visible: list.count > 0
                monoColour: Theme.tokens.bad
                text: "NEW STOCK STOPPED"
            }
        }

        delegate: StoppedLicenceRow {
            width: list.width
            onOpened: index => page.controller.openStopped(index)
        }
    }
}
