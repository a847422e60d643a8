import QtQuick
import QtQuick.Layouts
import Vorda.Ui

// The bar above every shell page's body.
Rectangle {
    id: bar

    property bool narrow: false
    // The shell's navigation, which the bell's rows open through.
    property ShellNavigation navigation
    default property alias leading: leadingSlot.data
    signal signOutChosen

    objectName: "app-bar"
    height: 60
    color: Theme.pageBackground

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 0

        Item {
            id: leadingSlot
            visible: children.length > 0
            Layout.preferredWidth: childrenRect.width
            Layout.preferredHeight: childrenRect.height
            Layout.rightMargin: 8
        }
        Item {
            id: flexible
            Layout.fillWidth: true
            Layout.fillHeight: true
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                CompanySwitcher {
                    visible: bar.narrow
                    available: Math.max(0, flexible.width - (badge.visible ? badge.implicitWidth + 12 : 0))
                }
                StateBadge {
                    id: badge
                    anchors.verticalCenter: parent.verticalCenter
                    placeState: UiHooks.access.placeState
                    available: flexible.width
                }
            }
        }
        NotificationsBell {
            Layout.leftMargin: 16
            navigation: bar.navigation
        }
        PersonMenu {
            Layout.leftMargin: 8
            onSignOutChosen: bar.signOutChosen()
        }
    }
}
