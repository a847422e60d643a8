import QtQuick
import QtQuick.Window
import Vorda.Ui

// The frame of every signed-in page: navigation by width, the top bar, the
// page's entry and its padding. The page gives its route and its children.
Item {
    id: shell

    property int edition: VordaMarkVariant.Inspect
    property string route
    // A page with a sign-out of its own sets it; otherwise the app's.
    property var signOut: null
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool wide: windowWidth >= 600
    default property alias body: padding.content

    function signOutNow() {
        if (signOut)
            signOut()
        else
            UiHooks.signOutToSignIn()
    }

    objectName: "app-shell"

    ShellNavigation {
        id: navigation
        route: shell.route
        access: UiHooks.access
        navigator: UiHooks.navigator
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }
    AppTopBar {
        id: bar
        width: parent.width
        narrow: !shell.wide
        navigation: navigation
        onSignOutChosen: shell.signOutNow()

        Item {
            objectName: "shell-menu"
            visible: !shell.wide
            width: visible ? 36 : 0
            height: 36
            Accessible.role: Accessible.Button
            Accessible.name: "Menu"
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: menuHover.hovered ? Theme.raisedSurface : "transparent"
            }
            AppIcon {
                anchors.centerIn: parent
                name: "menu"
                size: 20
                colour: Theme.muted
            }
            HoverHandler {
                id: menuHover
            }
            TapHandler {
                onTapped: drawer.open = true
            }
            AppTooltip {
                message: "Menu"
            }
        }
    }

    Item {
        id: area
        y: bar.height
        width: parent.width
        height: parent.height - bar.height

        ShellSidebar {
            id: sidebar
            visible: shell.wide
            height: parent.height
            edition: shell.edition
            navigation: navigation
        }

        PageTransition {
            x: shell.wide ? sidebar.width : 0
            width: parent.width - x
            height: parent.height

            PagePadding {
                id: padding
                anchors.fill: parent
            }
        }
    }

    ShellDrawer {
        id: drawer
        y: bar.height
        width: parent.width
        height: parent.height - bar.height
        edition: shell.edition
        navigation: navigation
        enabled: !shell.wide
    }
}
