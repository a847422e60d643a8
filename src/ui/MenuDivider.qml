import QtQuick
import Vorda.Ui

Item {
    width: parent ? parent.width : 200
    height: 9

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: Theme.hairline
    }
}
