import QtQuick
import Vorda.Ui
import Vorda.Screens

// The sign-in page's two layouts: brand panel and form side by side when there is
// room, else one scrolled column with the brand row above the form's card.
Item {
    id: view

    property QtObject controller
    readonly property bool twoColumns: SignInScreen.twoColumns(width, height)
    readonly property bool narrow: SignInScreen.narrow(width)

    objectName: "sign-in-view"

    Loader {
        anchors.fill: parent
        sourceComponent: view.twoColumns ? twoColumnLayout : oneColumnLayout
    }

    Component {
        id: twoColumnLayout

        Item {
            objectName: "sign-in-two-columns"

            SignInBrandPanel {
                id: panel
                width: 480
                height: parent.height
            }

            Flickable {
                id: formScroll
                x: panel.width
                width: parent.width - panel.width
                height: parent.height
                clip: true
                contentWidth: width
                contentHeight: formHolder.height
                boundsBehavior: Flickable.StopAtBounds

                Item {
                    id: formHolder
                    width: formScroll.width
                    height: Math.max(formScroll.height, wideForm.implicitHeight + 96)

                    SignInForm {
                        id: wideForm
                        anchors.centerIn: parent
                        width: Math.min(420, formHolder.width - 64)
                        controller: view.controller
                        heading: "Welcome back."
                        headingStyle: Theme.serif40
                    }
                }
            }
        }
    }

    Component {
        id: oneColumnLayout

        Flickable {
            id: columnScroll

            readonly property real margin: view.narrow ? 16 : 32

            objectName: "sign-in-one-column"
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + 2 * margin)
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: Math.min(440, columnScroll.width - 2 * columnScroll.margin)
                x: (columnScroll.width - width) / 2
                y: Math.max(columnScroll.margin, (columnScroll.height - implicitHeight) / 2)
                spacing: view.narrow ? 16 : 24

                SignInBrandRow {
                    variant: SignInScreen.edition
                }

                Rectangle {
                    id: card

                    readonly property real padding: view.narrow ? 20 : 32

                    objectName: "sign-in-card"
                    width: column.width
                    height: narrowForm.implicitHeight + 2 * padding
                    radius: 16
                    color: Theme.surface
                    border.width: 1
                    border.color: Theme.hairline

                    SignInForm {
                        id: narrowForm
                        x: card.padding
                        y: card.padding
                        width: card.width - 2 * card.padding
                        controller: view.controller
                        compact: view.narrow
                        heading: SignInScreen.tagline
                        headingStyle: Theme.serif24
                    }
                }
            }
        }
    }
}
