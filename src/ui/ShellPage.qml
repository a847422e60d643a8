import QtQuick
import Vorda.Ui

// What a page's builder returns: the start-up splash while the access is
// unknown or refused, else the page's children inside the shell.
Item {
    id: page

    property string route
    default property alias content: holder.data

    Column {
        id: holder
        objectName: "shell-page-content"
        visible: loader.item !== null && UiHooks.access.granted
        width: parent ? parent.width : 0
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: UiHooks.access.granted ? shellComponent : splashComponent
    }

    Component {
        id: splashComponent
        StartupSplash {
            Component.onCompleted: holder.parent = page
        }
    }
    Component {
        id: shellComponent
        AppShell {
            route: page.route
            Item {
                id: slot
                width: parent.width
                height: holder.implicitHeight
                Component.onCompleted: holder.parent = slot
            }
        }
    }
}
