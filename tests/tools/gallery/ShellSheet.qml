import QtQuick
import Vorda.Ui

// A framed page with fixture data: title bar, update strip, shell and the
// shared page pieces.
PageFrame {
    id: frame

    implicitHeight: 860

    ShellPage {
        anchors.fill: parent
        route: "/inspections"

        PageHeader {
            width: parent.width
            kicker: "THE EXPLOSIVES SECTION"
            title: "Inspections"
            description: "Every inspection of the section's magazines, newest first. Open one to count its boxes, answer the site checks and sign the verdict."
            tag: StateChip {
                text: "ROUTINE"
                colour: Theme.tokens.good
            }
            actions: PrimaryButton {
                text: "Start an inspection"
            }
        }
        Item {
            width: 1
            height: 24
        }
        TabStrip {
            width: parent.width
            tabs: [{
                    "key": "open",
                    "label": "Open",
                    "count": 3
                }, {
                    "key": "signed",
                    "label": "Signed",
                    "count": 0
                }, {
                    "key": "all",
                    "label": "All inspections"
                }]
            selected: "open"
        }
        EmptyNote {
            width: parent.width
            text: "No inspection is open."
        }
        LabeledField {
            width: Math.min(parent.width, 420)
            label: "Magazine"
            hint: "The magazine's code, as on its door."
            Rectangle {
                width: parent.width
                height: 36
                radius: 4
                color: Theme.surface
                border.width: 1
                border.color: Theme.outline
                VText {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "MAG-0042"
                }
            }
        }
        LabeledField {
            width: Math.min(parent.width, 420)
            label: "Boxes counted"
            hint: "Not shown while there is an error."
            error: "Count the boxes before signing."
            Rectangle {
                width: parent.width
                height: 36
                radius: 4
                color: Theme.surface
                border.width: 1
                border.color: Theme.red
            }
        }
    }
}
