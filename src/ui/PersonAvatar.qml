import QtQuick
import Vorda.Ui

// A person's round picture, or their initials while there is none to show (no path, the
// fetch pending or failed, a file that is no picture). A name without initials leaves the
// circle empty.
Item {
    id: avatar

    property string name
    // The picture's own path: set again, even to the same path, the picture asks again.
    property alias picturePath: picture.path
    property real size: 32

    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.raisedSurface
    }
    VText {
        objectName: "avatar-initials"
        anchors.centerIn: parent
        visible: !picture.shown
        textStyle: Theme.sans13Strong
        font.pixelSize: avatar.size * 0.34
        lineHeight: avatar.size * 0.34 * 20 / 13
        text: Fmt.initialsOf(avatar.name)
    }
    PersonPicture {
        id: picture
        objectName: "avatar-picture"
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.hairline
    }
}
