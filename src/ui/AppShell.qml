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
    readonly property var items: Shell.visibleItems(UiHooks.access.permissions)
    default property alias body: padding.content

    function openNavItem(item) {
        if (item.route === route)
            return
        if (UiHooks.navigator)
            UiHooks.navigator.replaceAll(item.route)
    }
    function signOutNow() {
        if (signOut)
            signOut()
        else
            UiHooks.signOutToSignIn()
    }
    function checkRedirect() {
        const target = Shell.redirectFor(route, UiHooks.access.permissions)
        if (target.length > 0)
            Qt.callLater(() => {
                if (UiHooks.navigator)
                    UiHooks.navigator.replaceAll(target)
            })
    }

    objectName: "app-shell"
    Component.onCompleted: checkRedirect()

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }
    Connections {
        target: UiHooks.access
        function onChanged() {
            shell.checkRedirect()
        }
    }

    AppTopBar {
        id: bar
        width: parent.width
        narrow: !shell.wide
        route: shell.route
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
            items: shell.items
            route: shell.route
            onOpen: item => shell.openNavItem(item)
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
        items: shell.items
        route: shell.route
        enabled: !shell.wide
        onOpenItem: item => shell.openNavItem(item)
    }
}
