import QtQuick
import Vorda.Ui

// The place the user works in; with several places, the switch between them.
Item {
    id: switcher

    readonly property var access: UiHooks.access
    readonly property bool several: access.severalPlaces
    readonly property string tip: Shell.companyTooltip(access.displayName, access.place, access.role, several)
    property real available: 240

    implicitWidth: several ? Math.min(available, place.implicitWidth + 46) : Math.min(available, place.implicitWidth)
    implicitHeight: 36
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        objectName: switcher.several ? "app-bar-switch" : ""
        anchors.fill: parent
        visible: switcher.several
        color: "transparent"
        border.width: 1
        border.color: Theme.hairline
        radius: 8
    }

    VText {
        id: place
        objectName: "app-bar-place"
        x: switcher.several ? 12 : 0
        width: switcher.width - (switcher.several ? 46 : 0)
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.sans13Strong
        elide: Text.ElideRight
        maximumLineCount: 1
        text: switcher.access.place
    }
    AppIcon {
        visible: switcher.several
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_down"
        size: 16
        colour: Theme.muted
    }
    TapHandler {
        enabled: switcher.several
        onTapped: drop.toggle()
    }
    AppTooltip {
        message: switcher.tip
    }
    CompanySwitchShortcut {
        active: switcher.several
        onTriggered: drop.open = true
    }

    DropPanel {
        id: drop
        button: switcher
        towardLeft: false
        panelWidth: 280

        Item {
            width: parent.width
            height: 32
            MonoText {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                font.weight: 600
                font.letterSpacing: 0.8
                text: "SWITCH COMPANY"
            }
        }
        Repeater {
            model: switcher.several ? switcher.access.places : []
            MenuRow {
                required property var modelData
                objectName: "app-bar-switch-" + modelData.id
                rowHeight: 56
                label: modelData.name
                detail: modelData.role
                checked: modelData.id === switcher.access.placeId
                onChosen: {
                    drop.open = false
                    UiHooks.switchCompany(modelData.id)
                }
            }
        }
    }
}
