import QtQuick
import QtMultimedia
import Vorda.Ui
import Vorda.Screens

// The back camera filling its box, its pictures read for case labels; when the camera
// cannot start, a sentence that sends the inspector to the typed field.
Rectangle {
    id: view

    property bool active: true
    readonly property bool torchOn: scanner.torchOn

    signal detected(var values)

    function toggleTorch() {
        scanner.toggleTorch()
    }

    color: "black"

    CameraScanner {
        id: scanner
        videoOutput: output
        active: view.active
        onDetected: values => view.detected(values)
    }

    VideoOutput {
        id: output
        objectName: "scan-camera-output"
        anchors.fill: parent
        visible: !scanner.failed
        fillMode: VideoOutput.PreserveAspectCrop
    }

    VText {
        objectName: "scan-camera-failed"
        visible: scanner.failed
        // Inside the aiming frame that the page draws over the box.
        anchors.centerIn: parent
        width: Math.min(parent.width, 260)
        padding: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: "white"
        text: "The camera did not start. Type the codes below."
    }
}
