import QtQuick
import Vorda.Ui
import Vorda.Screens

// "/inspections/start": a routine inspection of any magazine of the section, counted
// box by box or as a spot check. A start puts the new inspection's page in this one's place.
ShellPage {
    id: page

    readonly property QtObject controller: StartInspectionScreen.controller()

    objectName: "start-inspection-page"
    route: "/inspections"

    MonoText {
        objectName: "start-breadcrumb"
        monoSize: 13
        font.letterSpacing: 0.3
        text: "Inspections  /  Start one"
        TapHandler {
            onTapped: page.controller.leave()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
    Item {
        width: 1
        height: 14
    }
    PageHeader {
        width: parent.width
        kicker: "A ROUTINE INSPECTION"
        title: "Start an inspection"
        description: "Choose the magazine. VORDA keeps what its register says each lot holds, now, for you to scan against."
    }
    Item {
        width: 1
        height: 22
    }
    MonoText {
        text: "HOW THE BOXES ARE COUNTED"
    }
    Item {
        width: 1
        height: 8
    }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: page.controller ? page.controller.modes : []
            ChoiceChip {
                required property var modelData
                objectName: modelData.key
                text: modelData.label
                selected: page.controller.mode === modelData.value
                onClicked: page.controller.chooseMode(modelData.value)
            }
        }
    }
    Item {
        width: 1
        height: 20
    }
    MonoText {
        text: "THE MAGAZINE"
    }
    Item {
        width: 1
        height: 8
    }
    SearchField {
        objectName: "start-find"
        width: Math.min(parent.width, 520)
        placeholderText: "Find by company, magazine number or place"
        onTextChanged: if (page.controller)
            page.controller.searchText = text
    }
    Item {
        width: 1
        height: 8
    }
    Column {
        width: parent.width
        Repeater {
            model: page.controller ? page.controller.rows : null
            MagazineChoiceRow {
                width: parent.width
                onPicked: id => page.controller.choose(id)
            }
        }
    }
    EmptyNote {
        objectName: "start-note"
        visible: !page.controller || page.controller.rows.count === 0
        width: parent.width
        text: "No magazine matches."
    }
    MessageLine {
        width: parent.width
        gap: 10
        problem: page.controller ? page.controller.problem : ""
    }
    Item {
        width: 1
        height: 16
    }
    PrimaryButton {
        objectName: "start-go"
        minimumHeight: 48
        enabled: page.controller !== null && !page.controller.starting
        text: page.controller ? page.controller.startText : ""
        onClicked: page.controller.startInspection()
    }
}
