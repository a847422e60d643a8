import QtQuick
import Vorda.Ui
import Vorda.Screens

// "/inspections": what waits and what was done, under three tabs, with the requests
// before an import permit first. The list makes only the rows on screen.
ShellPage {
    id: page

    readonly property QtObject controller: InspectionsScreen.controller()

    objectName: "inspections-page"
    route: "/inspections"

    PageList {
        id: list
        objectName: "inspections-list"
        model: page.controller ? page.controller.rows : null

        header: Column {
            width: list.width

            PrimaryButton {
                id: startButton
                objectName: "inspection-start"
                visible: page.controller !== null && page.controller.mayInspect
                minimumHeight: 44
                text: "+ Start an inspection"
                onClicked: page.controller.openStart()
            }
            PageHeader {
                width: parent.width
                kicker: "THE EXPLOSIVES SECTION"
                title: "Inspections"
                description: page.controller ? page.controller.description : ""
                actions: page.controller && page.controller.mayInspect ? startButton : null
            }
            Item {
                width: 1
                height: 24
            }
            TabStrip {
                width: parent.width
                tabs: page.controller ? page.controller.tabs : []
                selected: page.controller ? page.controller.statusFilter : ""
                onSelect: key => page.controller.statusFilter = key
            }
            MessageLine {
                width: parent.width
                problem: page.controller ? page.controller.problem : ""
            }
            Item {
                visible: note.visible
                width: 1
                height: 16
            }
            EmptyNote {
                id: note
                objectName: "inspections-note"
                visible: text.length > 0
                width: parent.width
                text: page.controller ? page.controller.emptyNote : ""
            }
        }

        delegate: InspectionListRow {
            width: list.width
            controller: page.controller
        }
    }
}
