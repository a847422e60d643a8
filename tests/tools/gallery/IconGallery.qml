import QtQuick
import Vorda.Ui

// All sixteen icons in their order, 20 px in black. No page shows it.
Row {
    Repeater {
        model: Icons.names
        AppIcon {
            required property string modelData
            objectName: "icon-" + modelData
            name: modelData
            size: 20
            colour: "#000000"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        }
    }
}
