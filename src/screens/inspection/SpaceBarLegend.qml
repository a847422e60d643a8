import QtQuick
import Vorda.Ui
import Vorda.Screens

// What the three colours of the space bars stand for.
WrapRow {
    id: legend

    objectName: "licence-key"
    width: parent ? parent.width : 0
    spacing: 16
    lineSpacing: 4

    Repeater {
        model: [{
                "label": "In the magazine now",
                "role": "outline"
            }, {
                "label": "Comes with this import",
                "role": "accent"
            }, {
                "label": "Free",
                "role": "raisedSurface"
            }]

        Row {
            spacing: 6

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 2
                color: Theme[modelData.role]
            }
            VText {
                textStyle: Theme.sans12Medium
                color: Theme.muted
                text: modelData.label
            }
        }
    }
}
