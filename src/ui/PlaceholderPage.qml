import QtQuick

Rectangle {
    color: "#f6f5f2"
    Text {
        anchors.centerIn: parent
        text: "VORDA Inspect"
        textFormat: Text.PlainText
        font.pixelSize: 24
    }
}
