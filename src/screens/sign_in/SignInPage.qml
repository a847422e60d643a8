import QtQuick
import Vorda.Ui
import Vorda.Screens

// The page of "/sign-in": the view over the route's controller.
Rectangle {
    objectName: "sign-in-page"
    color: Theme.pageBackground

    SignInView {
        anchors.fill: parent
        controller: SignInScreen.controller()
    }
}
