import QtQuick
import Vorda.Ui

// Every piece of the kit on one sheet, for people to look at.
Rectangle {
    id: sheet

    property bool narrow: width < 600

    color: Theme.pageBackground
    implicitHeight: column.implicitHeight + 48

    component Section: Column {
        property string title
        default property alias body: holder.data

        width: column.width
        spacing: 10

        MonoText {
            text: title.toUpperCase()
        }
        Flow {
            id: holder
            width: parent.width
            spacing: 12
        }
    }

    component Swatch: Column {
        property string name
        property color colour

        width: 92
        spacing: 4

        Rectangle {
            width: 92
            height: 36
            radius: 4
            color: colour
            border.width: 1
            border.color: Theme.hairline
        }
        VText {
            width: 92
            textStyle: Theme.sans12Medium
            color: Theme.muted
            elide: Text.ElideRight
            text: name
        }
    }

    Column {
        id: column
        x: 24
        y: 24
        width: sheet.width - 48
        spacing: 28

        Section {
            title: "Palette"
            Repeater {
                model: ["accent", "onAccent", "neutral", "neutralSoft", "amber", "amberSoft", "red", "redSoft", "pageBackground", "ink", "surface", "panelSurface", "raisedSurface", "greySurface", "muted", "outline", "hairline", "inverseSurface", "onInverse", "border", "brandOrange", "accentColour"]
                Swatch {
                    required property string modelData
                    name: modelData
                    colour: Theme[modelData]
                }
            }
        }

        Section {
            title: "Status tokens"
            Repeater {
                model: ["good", "goodBackground", "goodText", "pending", "cautionBackground", "cautionText", "bad", "badBackground", "badText", "muted", "raisedSurface", "ink"]
                Swatch {
                    required property string modelData
                    name: modelData
                    colour: Theme.tokens[modelData]
                }
            }
        }

        Section {
            title: "Text styles"
            Column {
                width: column.width
                spacing: 2
                Repeater {
                    model: 15
                    VText {
                        required property int index
                        width: column.width
                        elide: Text.ElideRight
                        textStyle: Theme.style(index + 1)
                        text: (index + 1) + "  " + Theme.style(index + 1).size + "/" + Theme.style(index + 1).weight + "  Inspection of magazine 12"
                    }
                }
                MonoText {
                    text: "MONO 11 · CASE 0042 · " + Fmt.groupDigits(1234567) + " · " + Fmt.formatDay(new Date(2026, 2, 5))
                }
            }
        }

        Section {
            title: "Chips and buttons"
            StateChip {
                text: "ROUTINE"
                colour: Theme.tokens.good
            }
            StateChip {
                text: "BEFORE AN IMPORT PERMIT"
                colour: Theme.tokens.pending
            }
            StateChip {
                text: "NEW STOCK STOPPED"
                colour: Theme.tokens.bad
            }
            StateChip {
                text: "SPOT CHECK"
                colour: Theme.accentColour
            }
            PrimaryButton {
                text: "Start an inspection"
            }
            VButton {
                text: "Cancel"
                outline: Theme.border
            }
        }

        Section {
            title: "Icons"
            Rectangle {
                width: gallery.width + 16
                height: 36
                color: "white"
                radius: 4
                IconGallery {
                    id: gallery
                    anchors.centerIn: parent
                }
            }
            Row {
                spacing: 8
                Repeater {
                    model: Icons.names.concat(["window_minimise", "window_maximise", "window_restore", "window_close", "theme_system", "theme_light", "theme_dark", "privacy", "sign_out", "check", "update"])
                    AppIcon {
                        required property string modelData
                        name: modelData
                        size: sheet.narrow ? 14 : 20
                        colour: Theme.muted
                    }
                }
            }
        }

        Section {
            title: "Brand mark"
            Repeater {
                model: [VordaMarkVariant.Registry, VordaMarkVariant.Inspect, VordaMarkVariant.Field]
                Row {
                    required property int modelData
                    spacing: 12
                    BrandMark {
                        variant: modelData
                        size: 14
                    }
                    BrandMark {
                        variant: modelData
                        size: 28
                    }
                    BrandMark {
                        variant: modelData
                        size: 96
                    }
                }
            }
        }

        Section {
            title: "Launch intro at 100, 300, 500, 820 ms"
            Repeater {
                model: [100, 300, 500, 820]
                IntroPainter {
                    required property int modelData
                    width: sheet.narrow ? 150 : 260
                    height: sheet.narrow ? 110 : 170
                    background: Theme.pageBackground
                    progress: modelData / 820
                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.hairline
                    }
                }
            }
        }

        Section {
            title: "Tooltip"
            Item {
                width: column.width
                height: 90
                Rectangle {
                    id: anchorA
                    x: 20
                    width: 36
                    height: 36
                    radius: 4
                    color: Theme.raisedSurface
                    AppIcon {
                        anchors.centerIn: parent
                        name: "bell"
                        colour: Theme.muted
                    }
                    AppTooltip {
                        id: tipA
                        message: "3 waiting on you"
                    }
                }
                Rectangle {
                    x: parent.width - 36
                    width: 36
                    height: 36
                    radius: 4
                    color: Theme.raisedSurface
                    AppIcon {
                        anchors.centerIn: parent
                        name: "menu"
                        colour: Theme.muted
                    }
                    AppTooltip {
                        id: tipB
                        message: "Near the window's edge the bubble moves in and its arrow keeps pointing here"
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

        Section {
            title: "Start-up splash: slow, and refused"
            StartupSplash {
                width: sheet.narrow ? column.width : (column.width - 12) / 2
                height: 300
                variant: VordaMarkVariant.Inspect
                refusalTitle: ""
            }
            StartupSplash {
                width: sheet.narrow ? column.width : (column.width - 12) / 2
                height: 300
                variant: VordaMarkVariant.Inspect
                refusalTitle: "Not part of an Explosives Section"
                refusalText: "VORDA Inspect is for the Explosives Section's people. Your section's admin invites you by email."
            }
        }
    }
}
