import QtQuick
import Vorda.Ui

// The avatar and its panel: who is signed in, the theme, privacy, signing out.
Item {
    id: menu

    readonly property var access: UiHooks.access
    signal signOutChosen

    objectName: "app-bar-person"
    width: 36
    height: 36
    Accessible.role: Accessible.Button
    Accessible.name: Shell.personTooltip(access.displayName, access.role)

    UserBadge {
        anchors.centerIn: parent
        name: menu.access.displayName
    }
    TapHandler {
        onTapped: drop.toggle()
    }
    AppTooltip {
        message: Shell.personTooltip(menu.access.displayName, menu.access.role)
    }

    DropPanel {
        id: drop
        button: menu
        panelWidth: 260

        Item {
            objectName: "app-bar-profile"
            width: parent.width
            height: 64
            Column {
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                VText {
                    objectName: "app-bar-name"
                    width: parent.width
                    textStyle: Theme.sans13Strong
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: menu.access.displayName
                }
                VText {
                    width: parent.width
                    textStyle: Theme.sans12Medium
                    color: Theme.muted
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    text: Shell.profileLine(menu.access.role, menu.access.place)
                }
            }
        }
        MenuDivider {}
        Repeater {
            model: UiHooks.themeModeRows
            MenuRow {
                required property var modelData
                objectName: "app-bar-theme-" + modelData.mode
                icon: modelData.icon
                label: modelData.label
                checked: modelData.checked
                onChosen: {
                    drop.open = false
                    UiHooks.chooseThemeMode(modelData.mode)
                }
            }
        }
        MenuDivider {
            visible: UiHooks.themeModeRows.length > 0
        }
        MenuRow {
            objectName: "app-bar-privacy"
            icon: "privacy"
            label: "Privacy policy"
            onChosen: {
                drop.open = false
                UiHooks.openSitePage("/privacy")
            }
        }
        MenuRow {
            objectName: "app-bar-sign-out"
            icon: "sign_out"
            label: "Sign out"
            onChosen: {
                drop.open = false
                menu.signOutChosen()
            }
        }
    }
}
