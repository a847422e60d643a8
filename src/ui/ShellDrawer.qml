import QtQuick
import QtQuick.Layouts
import Vorda.Ui

// The navigation of narrow windows: slides in from the left over a dim.
Item {
    id: drawer

    property int edition: VordaMarkVariant.Inspect
    property ShellNavigation navigation
    property bool open: false
    readonly property var topItems: navigation ? navigation.topItems : []
    readonly property var bottomItems: navigation ? navigation.bottomItems : []

    // The drawer closes first; the entry opens after.
    function openEntry(route) {
        open = false
        Qt.callLater(() => navigation.openEntry(route))
    }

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
                model: drawer.topItems
                NavEntry {
                    compact: true
                    route: drawer.navigation.route
                    onTapped: drawer.openEntry(modelData.route)
                }
            }
            Item {
                Layout.fillHeight: true
            }
            Rectangle {
                objectName: "drawer-divider"
                visible: drawer.bottomItems.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                color: Theme.hairline
            }
            Repeater {
                model: drawer.bottomItems
                NavEntry {
                    compact: true
                    route: drawer.navigation.route
                    onTapped: drawer.openEntry(modelData.route)
                }
            }
        }
    }
}
