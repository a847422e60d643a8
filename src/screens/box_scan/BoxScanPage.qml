import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorda.Ui
import Vorda.Screens

// Counting boxes with the camera: the camera reads case labels while the hold button
// is pressed or "Keep scanning" is on, and every code it takes goes to the inspection's
// scan road, as the scan field's do. Around it the last scan, the counts, the codes that
// wait on the device, the lots to count and a field to type a code. A full page, without
// the shell, over the inspection page's controller.
Rectangle {
    id: page

    // The open inspection's controller, as its page registered it.
    property var controller: BoxScanScreen.controller()
    // What the page shows of it (the gallery hands in fixed values).
    property BoxScanPageModel model: BoxScanPageModel {
        controller: page.controller
    }
    // What the camera box shows once the camera may be used (the gallery shows a still).
    property Component cameraView: liveCamera
    readonly property bool hasController: !!controller
    readonly property alias scanState: scan

    function goBack() {
        if (page.hasController)
            page.controller.back()
    }

    objectName: "box-scan-page"
    color: Theme.pageBackground

    BoxScanState {
        id: scan
        controller: page.controller
    }

    Component {
        id: liveCamera
        LiveCameraView {
            active: page.visible
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: UiHooks.access.granted ? content : splash
    }

    Component {
        id: splash
        StartupSplash {}
    }

    Component {
        id: content

        ColumnLayout {
            spacing: 0

            // The head.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.topMargin: 4
                Layout.rightMargin: 16
                spacing: 4

                Item {
                    objectName: "scan-back"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    Accessible.role: Accessible.Button
                    Accessible.name: "Back"

                    Rectangle {
                        anchors.fill: parent
                        radius: 20
                        color: backHover.hovered ? Theme.raisedSurface : "transparent"
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        name: "arrow_back"
                        size: 24
                        colour: Theme.ink
                    }
                    HoverHandler {
                        id: backHover
                    }
                    TapHandler {
                        onTapped: page.goBack()
                    }
                }
                VText {
                    objectName: "scan-title"
                    Layout.fillWidth: true
                    textStyle: Theme.sans14
                    font.weight: 600
                    elide: Text.ElideRight
                    text: page.model ? page.model.title : ""
                }
                StateChip {
                    objectName: "scan-mode"
                    colour: Theme.accent
                    text: page.model ? page.model.modeChip : ""
                }
            }

            // The camera box.
            Item {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 10
                Layout.preferredHeight: 240

                CameraGatePanel {
                    id: cameraGate
                    anchors.fill: parent
                    reason: "VORDA Inspect reads the case labels with the camera. Nothing else is recorded."
                    child: cameraStack
                }

                // Rounds the box's corners over whatever it shows.
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -4
                    radius: 10
                    color: "transparent"
                    border.width: 4
                    border.color: page.color
                }
            }

            // The last scan.
            ScanHeardCard {
                visible: page.hasController && page.controller.lastScan !== undefined && page.controller.lastScan !== null
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 10
                stacked: true
                heard: visible ? page.controller.lastScan : undefined
            }

            // The counts.
            RowLayout {
                objectName: "scan-tiles"
                visible: tiles.count > 0
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 10
                spacing: 8

                Repeater {
                    id: tiles
                    model: page.model ? page.model.tiles : []

                    Rectangle {
                        required property var modelData
                        required property int index

                        objectName: "scan-tile-" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: tileColumn.implicitHeight + 20
                        radius: 4
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.hairline

                        Column {
                            id: tileColumn
                            x: 10
                            y: 10
                            width: parent.width - 20

                            VText {
                                width: parent.width
                                elide: Text.ElideRight
                                textStyle: Theme.serif24
                                color: Tones.of(modelData.tone)
                                text: modelData.number
                            }
                            MonoText {
                                width: parent.width
                                elide: Text.ElideRight
                                monoSize: 10
                                text: modelData.caption
                            }
                        }
                    }
                }
            }

            // The codes that wait on the device.
            VText {
                objectName: "scan-kept"
                visible: text.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                wrapMode: Text.Wrap
                textStyle: Theme.sans13
                color: Theme.tokens.pending
                text: page.model ? page.model.keptLine : ""
            }

            // The lots to count.
            ListView {
                objectName: "scan-lots"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                topMargin: 8
                bottomMargin: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: page.model ? page.model.lotRows : []

                delegate: Item {
                    required property var modelData

                    width: ListView.view.width
                    height: lotRow.implicitHeight + 12

                    RowLayout {
                        id: lotRow
                        y: 6
                        width: parent.width
                        spacing: 12

                        VText {
                            Layout.fillWidth: true
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            textStyle: Theme.sans13
                            text: modelData.name
                        }
                        MonoText {
                            monoSize: 13
                            monoColour: Tones.of(modelData.tone)
                            text: modelData.count
                        }
                    }
                }
            }

            // The hold button.
            Rectangle {
                objectName: "scan-hold"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 4
                Layout.preferredHeight: 64
                radius: 6
                color: scan.scanning ? Theme.brandOrange : Qt.rgba(Theme.brandOrange.r, Theme.brandOrange.g, Theme.brandOrange.b, 0.85)
                border.width: 2
                border.color: scan.scanning ? "white" : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: holdText.text

                Behavior on color {
                    ColorAnimation {
                        duration: 100
                    }
                }
                Behavior on border.color {
                    ColorAnimation {
                        duration: 100
                    }
                }

                VText {
                    id: holdText
                    anchors.fill: parent
                    anchors.margins: 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    textStyle: Theme.sans14
                    font.weight: 600
                    color: Theme.onBrandOrange
                    text: scan.holdText
                }
                MouseArea {
                    anchors.fill: parent
                    // Lifting the press and its cancellation both end holding.
                    onPressedChanged: scan.holding = pressed
                }
            }

            // Keep scanning, and Done.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 16
                Layout.topMargin: 4
                spacing: 8

                T.Switch {
                    id: keepSwitch
                    objectName: "scan-keep"
                    Layout.fillWidth: true
                    implicitHeight: 44
                    leftPadding: 8
                    rightPadding: 8
                    checked: scan.keepScanning
                    onToggled: scan.keepScanning = checked
                    text: "Keep scanning"

                    contentItem: VText {
                        leftPadding: keepSwitch.indicator.width + 12
                        verticalAlignment: Text.AlignVCenter
                        textStyle: Theme.sans14
                        text: keepSwitch.text
                    }
                    indicator: Rectangle {
                        x: keepSwitch.leftPadding
                        y: (keepSwitch.height - height) / 2
                        implicitWidth: 36
                        implicitHeight: 20
                        radius: 10
                        color: keepSwitch.checked ? Theme.accent : "transparent"
                        border.width: keepSwitch.checked ? 0 : 1.5
                        border.color: Theme.outline

                        Rectangle {
                            x: keepSwitch.checked ? parent.width - width - 3 : 3
                            y: 3
                            width: 14
                            height: 14
                            radius: 7
                            color: keepSwitch.checked ? Theme.onAccent : Theme.outline
                        }
                    }
                }
                VButton {
                    objectName: "scan-done"
                    foreground: Theme.accent
                    text: "Done"
                    onClicked: page.goBack()
                }
            }

            // A code typed by hand.
            T.TextField {
                id: typed
                objectName: "scan-typed"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 12
                Layout.topMargin: 4
                implicitHeight: 44
                leftPadding: 12
                rightPadding: 12
                verticalAlignment: TextInput.AlignVCenter
                color: Theme.ink
                selectionColor: Theme.accent
                selectedTextColor: Theme.onAccent
                placeholderTextColor: Theme.muted
                placeholderText: "Or type a case code"
                font.family: Theme.sansFamily
                font.pixelSize: 14
                selectByMouse: true
                EnterKey.type: Qt.EnterKeyDone
                text: page.hasController ? page.controller.scanText : ""
                onTextEdited: if (page.hasController)
                    page.controller.scanText = text
                onAccepted: if (page.hasController)
                    page.controller.submitScan(text)

                background: Rectangle {
                    radius: Theme.radius
                    color: Theme.surface
                    border.width: typed.activeFocus ? 2 : 1
                    border.color: typed.activeFocus ? Theme.accent : Theme.outline
                }

                VText {
                    x: typed.leftPadding
                    width: typed.width - typed.leftPadding - typed.rightPadding
                    height: typed.height
                    visible: typed.length === 0 && typed.preeditText.length === 0
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textStyle: Theme.sans14
                    color: typed.placeholderTextColor
                    text: typed.placeholderText
                }
            }
        }
    }

    Component {
        id: cameraStack

        Item {
            // The camera view, or the gallery's still in its place.
            Loader {
                id: viewLoader
                objectName: "scan-camera"
                anchors.fill: parent
                sourceComponent: page.cameraView
            }
            Connections {
                target: viewLoader.item
                ignoreUnknownSignals: true
                function onDetected(values) {
                    scan.onDetect(values)
                }
            }

            // The aiming frame.
            Rectangle {
                objectName: "scan-aim"
                anchors.centerIn: parent
                width: 260
                height: 110
                radius: 6
                color: "transparent"
                border.width: scan.scanning ? 4 : 2
                border.color: scan.scanning ? Theme.brandOrange : Qt.rgba(1, 1, 1, 0.38)

                Behavior on border.width {
                    NumberAnimation {
                        duration: 120
                    }
                }
                Behavior on border.color {
                    ColorAnimation {
                        duration: 120
                    }
                }
            }

            MonoText {
                objectName: "scan-state"
                x: 10
                y: 10
                monoColour: scan.scanning ? Theme.brandOrange : Qt.rgba(1, 1, 1, 0.7)
                text: scan.stateLine
            }

            Rectangle {
                objectName: "scan-torch"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                width: 40
                height: 40
                radius: 20
                readonly property bool lit: viewLoader.item && viewLoader.item.torchOn === true
                color: lit ? Theme.brandOrange : Theme.neutralSoft
                Accessible.role: Accessible.Button
                Accessible.name: "Torch"

                AppIcon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    name: "torch"
                    size: 20
                    colour: parent.lit ? Theme.onBrandOrange : Theme.onNeutralSoft
                }
                TapHandler {
                    onTapped: if (viewLoader.item && viewLoader.item.toggleTorch)
                        viewLoader.item.toggleTorch()
                }
                AppTooltip {
                    message: "Torch"
                }
            }
        }
    }
}
