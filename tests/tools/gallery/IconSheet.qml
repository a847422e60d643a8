import QtQuick
import Vorda.Ui

// The icons large enough to judge their drawing, with their names.
Rectangle {
    color: Theme.pageBackground
    implicitHeight: flow.implicitHeight + 48

    Flow {
        id: flow
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 16

        Repeater {
            model: Icons.names.concat(["window_minimise", "window_maximise", "window_restore", "window_close", "theme_system", "theme_light", "theme_dark", "privacy", "sign_out", "check", "update"])
            Column {
                required property string modelData
                width: 96
                spacing: 6
                Row {
                    spacing: 8
                    AppIcon {
                        name: modelData
                        size: 48
                        colour: Theme.ink
                    }
                    AppIcon {
                        name: modelData
                        size: 20
                        colour: Theme.muted
                    }
                }
                VText {
                    width: 96
                    elide: Text.ElideRight
                    textStyle: Theme.sans12Medium
                    color: Theme.muted
                    text: modelData
                }
            }
        }
    }
}
