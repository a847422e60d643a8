import QtQuick
import QtQuick.Controls

// One inspection's scan road, laid out plainly for trying it by hand.
Rectangle {
    id: root

    required property QtObject controller
    required property QtObject sync

    width: 900
    height: 640
    color: "#ffffff"
    focus: true

    // A click beside the field takes the focus away from it, so that a scanner is read.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    Column {
        x: 32
        y: 28
        width: parent.width - 64
        spacing: 14

        Text {
            objectName: "harness-title"
            textFormat: Text.PlainText
            font.pixelSize: 24
            text: root.controller.inspection
                  ? root.controller.inspection.code + " · " + root.controller.inspection.magazine + " · " + root.controller.inspection.mode
                  : (root.controller.loaded ? "No such inspection" : "Looking...")
        }
        Text {
            objectName: "harness-connection"
            textFormat: Text.PlainText
            font.pixelSize: 16
            text: "Connection: " + (root.sync.state === 0 ? "offline" : "online")
        }
        Text {
            objectName: "harness-counts"
            textFormat: Text.PlainText
            font.pixelSize: 16
            text: root.controller.inspection
                  ? "Found " + root.controller.inspection.boxesFound + " of " + root.controller.inspection.boxesExpected
                    + " · extra " + root.controller.inspection.boxesExtra + " · elsewhere " + root.controller.inspection.boxesElsewhere
                    + " · unknown " + root.controller.inspection.boxesUnknown
                  : ""
        }
        Row {
            spacing: 8
            TextField {
                objectName: "scan-typed"
                width: 360
                placeholderText: "Case code"
                text: root.controller.scanText
                onTextEdited: root.controller.scanText = text
                onAccepted: root.controller.submitScan(text)
            }
            Button {
                text: "Scan"
                onClicked: root.controller.submitScan(root.controller.scanText)
            }
        }
        Rectangle {
            objectName: "scan-heard"
            width: 480
            height: 92
            radius: 6
            border.color: "#888888"
            color: !root.controller.lastScan ? "#f4f4f4"
                   : root.controller.lastScan.result === "found" && !root.controller.lastScan.again ? "#dff3e4"
                   : root.controller.lastScan.result === "waiting" ? "#fff4d6" : "#fbe0e0"
            Column {
                x: 14
                y: 10
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    text: root.controller.lastScan
                          ? root.controller.lastScan.result.toUpperCase() + (root.controller.lastScan.again ? " AGAIN" : "")
                          : "No scan yet"
                }
                Text {
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    text: root.controller.lastScan ? root.controller.lastScan.code : ""
                }
                Text {
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    text: root.controller.lastScan && root.controller.lastScan.lot ? root.controller.lastScan.lot : ""
                }
            }
        }
        Text {
            objectName: "harness-waiting"
            textFormat: Text.PlainText
            font.pixelSize: 16
            text: "Waiting on this device: " + root.controller.waitingCodes.length
                  + (root.controller.waitingCodes.length > 0 ? " (" + root.controller.waitingCodes.join(", ") + ")" : "")
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "harness-problem"
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: "#a01010"
            text: root.controller.problem
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "harness-scans"
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "#555555"
            text: "Scans at the server: " + root.controller.scans.length
        }
    }
}
