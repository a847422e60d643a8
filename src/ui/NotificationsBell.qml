import QtQuick
import Vorda.Ui

// The bell: how many things wait on the user, and their list.
Item {
    id: bell

    property ShellNavigation navigation
    readonly property int count: Notifications.count

    objectName: "app-bar-notifications"
    width: 36
    height: 36
    Accessible.role: Accessible.Button
    Accessible.name: Shell.bellTooltip(count)

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: hover.hovered || drop.open ? Theme.raisedSurface : "transparent"
    }
    AppIcon {
        anchors.centerIn: parent
        name: "bell"
        size: 20
        colour: Theme.muted
    }
    Rectangle {
        objectName: "app-bar-turns"
        visible: bell.count > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 2
        anchors.rightMargin: 2
        height: 16
        width: Math.max(16, turns.implicitWidth + 8)
        radius: 8
        color: Theme.red
        VText {
            id: turns
            anchors.centerIn: parent
            textStyle: Theme.sans11Strong
            font.pixelSize: 10
            font.weight: 700
            lineHeight: 16
            color: Theme.onRed
            text: String(bell.count)
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: drop.toggle()
    }
    AppTooltip {
        message: Shell.bellTooltip(bell.count)
    }

    DropPanel {
        id: drop
        button: bell
        panelWidth: 300

        Item {
            width: parent.width
            height: 36
            MonoText {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                font.weight: 600
                font.letterSpacing: 1.0
                text: Shell.bellHeader(bell.count)
            }
        }
        Item {
            objectName: "app-bar-nothing-new"
            visible: bell.count === 0
            width: parent.width
            height: visible ? 56 : 0
            VText {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.sans13
                text: "Nothing new."
            }
        }
        Repeater {
            model: Notifications.items
            MenuRow {
                required property var modelData
                required property int index
                objectName: "app-bar-notification-" + index
                label: modelData.label
                onChosen: {
                    drop.open = false
                    if (bell.navigation)
                        bell.navigation.openNotification(modelData.route)
                }
            }
        }
    }
}
