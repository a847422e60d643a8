import QtQuick
import Vorda.Ui

// The finished mark of an edition, dark on the light theme and light on the dark.
BrandMarkPainter {
    property real size: 28

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    outlineProgress: 1
    glyphProgress: 1
    mainColour: Theme.ink
}
