import QtQuick
import QtQuick.Layouts
import Vorda.Ui

// The fixed navigation of wide windows.
Rectangle {
    id: sidebar

    property int edition: VordaMarkVariant.Inspect
    property var items: []
    property string route
    signal open(var item)

    objectName: "sidebar"
    width: 248
    color: Theme.panelSurface

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.hairline
    }

    component Entry: Rectangle {
        id: entry

        required property var modelData
        readonly property bool selected: modelData.route === sidebar.route

        objectName: "sidebar-" + modelData.icon
        Layout.fillWidth: true
        height: 44
        Layout.preferredHeight: 44
        radius: 4
        color: selected ? Theme.selectedTint : hover.hovered ? Theme.hoverTint : "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: modelData.label
        Accessible.selectable: true
        Accessible.selected: selected

        Rectangle {
            visible: entry.selected
            width: 4
            height: parent.height
            color: Theme.brandOrange
        }
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            spacing: 12
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.modelData.icon
                size: 18
                colour: entry.selected ? Theme.ink : Theme.muted
            }
            VText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 30
                textStyle: Theme.sans14
                font.weight: entry.selected ? 600 : 400
                color: entry.selected ? Theme.ink : Theme.muted
                elide: Text.ElideRight
                maximumLineCount: 1
                text: entry.modelData.label
            }
        }
        HoverHandler {
            id: hover
        }
        TapHandler {
            onTapped: sidebar.open(entry.modelData)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 13
        spacing: 2

        Row {
            Layout.topMargin: 8
            Layout.leftMargin: 4
            spacing: 10
            BrandMark {
                anchors.verticalCenter: parent.verticalCenter
                variant: sidebar.edition
                size: 28
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                MonoText {
                    font.weight: 600
                    font.letterSpacing: 2.4
                    color: Theme.ink
                    text: "VORDA"
                }
                MonoText {
                    font.weight: 600
                    font.letterSpacing: 2.4
                    color: Theme.brandOrange
                    text: "INSPECT"
                }
            }
        }
        VText {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.topMargin: 10
            Layout.bottomMargin: 14
            textStyle: Theme.sans12Medium
            color: Theme.muted
            elide: Text.ElideRight
            text: UiHooks.access.place
        }
        Repeater {
            model: sidebar.items.filter(item => !item.bottom)
            Entry {}
        }
        Item {
            Layout.fillHeight: true
        }
        Repeater {
            model: sidebar.items.filter(item => item.bottom)
            Entry {}
        }
        Rectangle {
            objectName: "sidebar-who"
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.preferredHeight: who.implicitHeight + 20
            color: "transparent"
            border.width: 1
            border.color: Theme.hairline
            radius: 4
            Column {
                id: who
                x: 12
                y: 10
                width: parent.width - 24
                spacing: 2
                VText {
                    width: parent.width
                    textStyle: Theme.sans14
                    font.weight: 600
                    elide: Text.ElideRight
                    text: UiHooks.access.displayName
                }
                MonoText {
                    width: parent.width
                    font.weight: 600
                    font.letterSpacing: 0.8
                    elide: Text.ElideRight
                    text: Shell.upper(UiHooks.access.role)
                }
            }
        }
    }
}
