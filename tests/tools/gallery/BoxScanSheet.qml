import QtQuick
import Vorda.Ui
import Vorda.Screens

// The camera page over a controller of fixed values and, where the camera would show, a
// still of a case label.
Rectangle {
    id: sheet

    // Publishes what the inspection controller does, with fixed values.
    property QtObject controller
    // What the page shows of the inspection, with fixed values.
    property BoxScanPageModel model
    // A still where the camera would show; without it the camera itself (there is none).
    property url still
    readonly property alias page: page

    color: Theme.pageBackground

    Component {
        id: stillView
        Image {
            source: sheet.still
            fillMode: Image.PreserveAspectCrop
        }
    }
    Component {
        id: liveView
        LiveCameraView {}
    }

    BoxScanPage {
        id: page
        anchors.fill: parent
        controller: sheet.controller
        model: sheet.model
        cameraView: sheet.still.toString().length > 0 ? stillView : liveView
    }
}
