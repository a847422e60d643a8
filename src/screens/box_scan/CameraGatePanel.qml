import QtQuick
import Vorda.Ui
import Vorda.Screens

// The camera behind its permission: the child once the system lets the app use the
// camera; until then a black panel that says why and offers to ask or to open the
// system's settings.
Item {
    id: root

    property alias reason: gate.reason
    // Made only once the permission is granted.
    property Component child
    readonly property alias gate: gate

    CameraGate {
        id: gate
    }

    Loader {
        anchors.fill: parent
        active: gate.granted
        sourceComponent: root.child
    }

    Rectangle {
        objectName: gate.panelKey
        visible: !gate.granted
        anchors.fill: parent
        color: "black"

        Flickable {
            id: flick
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + 40)
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                visible: gate.text.length > 0
                x: 20
                y: Math.max(20, (flick.height - implicitHeight) / 2)
                width: flick.width - 40

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32
                    height: 32
                    name: "camera"
                    size: 32
                    colour: Qt.rgba(1, 1, 1, 0.7)
                }
                Item {
                    width: 1
                    height: 10
                }
                VText {
                    objectName: "camera-text"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans13
                    color: "white"
                    text: gate.text
                }
                Item {
                    width: 1
                    height: 14
                }
                VButton {
                    objectName: gate.buttonKey
                    anchors.horizontalCenter: parent.horizontalCenter
                    background_: Theme.accent
                    foreground: Theme.onAccent
                    text: gate.buttonText
                    onClicked: gate.pressButton()
                }
            }
        }
    }
}
