import QtQuick
import Vorda.Ui

// Small pieces drawn three times larger: the tooltip bubbles and small marks.
Rectangle {
    color: Theme.pageBackground
    implicitHeight: 3 * 150

    Item {
        width: parent.width / 3
        height: 150
        transform: Scale {
            xScale: 3
            yScale: 3
        }

        Row {
            x: 8
            y: 90
            spacing: 8
            BrandMark {
                variant: VordaMarkVariant.Inspect
                size: 14
            }
            BrandMark {
                variant: VordaMarkVariant.Inspect
                size: 22
            }
            BrandMark {
                variant: VordaMarkVariant.Registry
                size: 14
            }
            StateChip {
                text: "ROUTINE"
                colour: Theme.tokens.good
            }
            MonoText {
                text: Fmt.groupDigits(-1234567)
            }
        }

        Rectangle {
            x: 12
            y: 8
            width: 28
            height: 28
            radius: 4
            color: Theme.raisedSurface
            AppTooltip {
                id: tipA
                message: "Menu"
            }
        }
        Rectangle {
            x: parent.width - 36
            y: 8
            width: 28
            height: 28
            radius: 4
            color: Theme.raisedSurface
            AppTooltip {
                id: tipB
                message: "Notifications"
            }
        }
        Timer {
            interval: 100
            running: true
            onTriggered: {
                tipA.showBriefly()
                tipB.showBriefly()
            }
        }
    }
}
