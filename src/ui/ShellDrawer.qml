import QtQuick
import QtQuick.Layouts
import Vorda.Ui

// The navigation of narrow windows: slides in from the left over a dim.
Item {
    id: drawer

    property int edition: VordaMarkVariant.Inspect
    property var items: []
    property string route
    property bool open: false
    readonly property bool hasBottom: items.some(item => item.bottom)
    signal openItem(var item)

    visible: open || panel.x > -panel.width
    z: 40000

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: drawer.open ? 1 : 0
        Behavior on opacity {
            enabled: !Motion.reduced
            NumberAnimation {
                duration: 200
            }
        }
        MouseArea {
            anchors.fill: parent
            onPressed: drawer.open = false
        }
    }

    component Entry: Rectangle {
        id: entry

        required property var modelData
        readonly property bool selected: modelData.route === drawer.route

        objectName: "drawer-" + modelData.icon
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        radius: 4
        color: selected ? Theme.selectedTint : "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: modelData.label
        Accessible.selectable: true
        Accessible.selected: selected

        Row {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.modelData.icon
                size: 20
                colour: entry.selected ? Theme.accent : Theme.muted
            }
            VText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.sans14
                font.weight: entry.selected ? 600 : 400
                text: entry.modelData.label
            }
        }
        TapHandler {
            onTapped: {
                drawer.open = false
                const item = entry.modelData
                Qt.callLater(() => drawer.openItem(item))
            }
        }
    }

    Rectangle {
        id: panel
        objectName: "shell-drawer"
        x: drawer.open ? 0 : -width
        width: 280
        height: parent.height
        color: Theme.surface
        Behavior on x {
            enabled: !Motion.reduced
            NumberAnimation {
                duration: 200
                easing.type: Easing.OutCubic
            }
        }
        MouseArea {
            anchors.fill: parent
        }
        Keys.onEscapePressed: drawer.open = false
        focus: drawer.open

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 2

            Row {
                Layout.topMargin: 8
                Layout.bottomMargin: 16
                Layout.leftMargin: 4
                spacing: 10
                BrandMark {
                    anchors.verticalCenter: parent.verticalCenter
                    variant: drawer.edition
                    size: 22
                }
                VText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.sans13Strong
                    font.letterSpacing: 2.0
                    text: "VORDA"
                }
            }
            Repeater {
                model: drawer.items.filter(item => !item.bottom)
                Entry {}
            }
            Item {
                Layout.fillHeight: true
            }
            Rectangle {
                objectName: "drawer-divider"
                visible: drawer.hasBottom
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                color: Theme.hairline
            }
            Repeater {
                model: drawer.items.filter(item => item.bottom)
                Entry {}
            }
        }
    }
}
