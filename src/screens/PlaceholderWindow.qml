import QtQuick
import QtQuick.Window
import Vorda.Ui

Window {
    width: 1024
    height: 700
    visible: true
    title: "VORDA Inspect"
    PlaceholderPage {
        anchors.fill: parent
    }
}
