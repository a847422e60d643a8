import QtQuick
import QtQuick.Layouts
import Vorda.Ui

// The fixed navigation of wide windows.
Rectangle {
    id: sidebar

    property int edition: VordaMarkVariant.Inspect
    property ShellNavigation navigation

    objectName: "sidebar"
    width: 248
    color: Theme.panelSurface

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.hairline
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 13
        spacing: 2

        Row {
            Layout.topMargin: 8
            Layout.leftMargin: 4
            spacing: 10
            BrandMark {
                anchors.verticalCenter: parent.verticalCenter
                variant: sidebar.edition
                size: 28
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                MonoText {
                    font.weight: 600
                    font.letterSpacing: 2.4
                    color: Theme.ink
                    text: "VORDA"
                }
                MonoText {
                    font.weight: 600
                    font.letterSpacing: 2.4
                    color: Theme.brandOrange
                    text: "INSPECT"
                }
            }
        }
        VText {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.topMargin: 10
            Layout.bottomMargin: 14
            textStyle: Theme.sans12Medium
            color: Theme.muted
            elide: Text.ElideRight
            text: UiHooks.access.place
        }
        Repeater {
            model: sidebar.navigation ? sidebar.navigation.topItems : []
            NavEntry {
                route: sidebar.navigation.route
                onTapped: sidebar.navigation.openEntry(modelData.route)
            }
        }
        Item {
            Layout.fillHeight: true
        }
        Repeater {
            model: sidebar.navigation ? sidebar.navigation.bottomItems : []
            NavEntry {
                route: sidebar.navigation.route
                onTapped: sidebar.navigation.openEntry(modelData.route)
            }
        }
        Rectangle {
            objectName: "sidebar-who"
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.preferredHeight: who.implicitHeight + 20
            color: "transparent"
            border.width: 1
            border.color: Theme.hairline
            radius: 4
            Column {
                id: who
                x: 12
                y: 10
                width: parent.width - 24
                spacing: 2
                VText {
                    width: parent.width
                    textStyle: Theme.sans14
                    font.weight: 600
                    elide: Text.ElideRight
                    text: UiHooks.access.displayName
                }
                // A long rank and role ("WARRANT OFFICER · SENIOR INSPECTOR") wraps:
                // cut short it would hide the role itself.
                MonoText {
                    width: parent.width
                    font.weight: 600
                    font.letterSpacing: 0.8
                    wrapMode: Text.Wrap
                    text: Shell.upper(UiHooks.access.role)
                }
            }
        }
    }
}
