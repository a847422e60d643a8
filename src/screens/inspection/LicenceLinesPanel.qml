import QtQuick
import Vorda.Ui
import Vorda.Screens

// The licence: the licence lines of the import application, each with what stays free once
// the import is in and, for the lines that can be counted, its space bar.
Column {
    id: panel

    property InspectionPageModel model
    readonly property var licence: model ? model.licence : ({})

    objectName: "licence-lines"
    width: parent ? parent.width : 0

    VText {
        objectName: "licence-note"
        visible: text.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: Theme.muted
        text: panel.licence.note || ""
    }

    Repeater {
        model: panel.licence.rows || []

        Column {
            objectName: "licence-line-" + index
            width: panel.width
            topPadding: 8
            bottomPadding: 8

            Item {
                width: parent.width
                height: Math.max(title.height, room.height)

                VText {
                    id: title
                    width: parent.width - room.width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans14
                    font.weight: 500
                    text: modelData.title
                }
                MonoText {
                    id: room
                    objectName: "licence-headroom"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    monoSize: 13
                    monoColour: Tones.of(modelData.tone)
                    text: modelData.headroom
                }
            }
            Item {
                visible: modelData.countable
                width: 1
                height: 6
            }
            SpaceBar {
                objectName: "licence-bar"
                visible: modelData.countable
                width: parent.width
                height: 10
                now: modelData.now
                comes: modelData.comes
                free: modelData.free
                nowColour: Theme.outline
                comesColour: Theme.accent
                freeColour: Theme.raisedSurface
            }
        }
    }

    Item {
        visible: legend.visible
        width: 1
        height: 4
    }
    SpaceBarLegend {
        id: legend
        visible: panel.licence.legend === true
    }
}
