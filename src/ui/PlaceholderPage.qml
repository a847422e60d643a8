import QtQuick
import Vorda.Ui

// Stands in for a page until it is built.
Rectangle {
    property string title: "VORDA Inspect"

    color: Theme.pageBackground

    VText {
        anchors.centerIn: parent
        textStyle: Theme.serif28
        text: parent.title
    }
}
