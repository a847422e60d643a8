import QtQuick
import QtQuick.Window
import Vorda.Ui

// Until the start-up sequence builds the real root, the window frames one page.
Window {
    width: 1024
    height: 700
    visible: true
    title: "VORDA Inspect"
    color: Theme.pageBackground

    PageFrame {
        anchors.fill: parent

        ShellPage {
            anchors.fill: parent
            route: "/today"

            EmptyNote {
                width: parent.width
                text: "VORDA Inspect"
            }
        }
    }
}
