import QtQuick
import Vorda.Ui
import Vorda.Screens

// "/licences": the licences that name the user as the inspector who signed them, or all
// of the section's for who may see them; "Inspect" opens the start page on a licence's
// magazine. The list makes only the rows on screen.
ShellPage {
    id: page

    readonly property QtObject controller: LicencesScreen.controller()

    objectName: "licences-page"
    route: "/licences"

    PageList {
        id: list
        objectName: "licences-list"
        model: page.controller ? page.controller.rows : null

        header: Column {
            width: list.width

            PageHeader {
                width: parent.width
                kicker: "THE EXPLOSIVES SECTION"
                title: "Licences"
                description: "Each magazine licence as signed, what is in it now, and when it was last inspected."
            }
            Item {
                width: 1
                height: 20
            }
            TabStrip {
                visible: page.controller !== null && page.controller.maySeeAllLicences
                width: parent.width
                tabs: page.controller ? page.controller.tabs : []
                selected: page.controller ? page.controller.licenceFilter : ""
                onSelect: key => page.controller.licenceFilter = key
            }
            Item {
                width: 1
                height: 12
            }
            SearchField {
                objectName: "licences-find"
                width: Math.min(parent.width, 520)
                placeholderText: "Find by magazine, company, place or reference"
                onTextChanged: if (page.controller)
                    page.controller.searchText = text
            }
            Item {
                width: 1
                height: 8
            }
            EmptyNote {
                objectName: "licences-note"
                visible: text.length > 0
                width: parent.width
                text: page.controller ? page.controller.emptyNote : ""
            }
        }

        delegate: LicenceRow {
            width: list.width
            onInspect: id => page.controller.inspect(id)
        }
    }
}
