import QtQuick
import QtQuick.Controls
import Vorda.Ui

// The shell around an empty page (or the start-up splash while the access is not
// known): what the page tests put on the routes they do not open.
ShellPage {
    objectName: "pending-page"

    Component.onCompleted: {
        if (StackView.view && StackView.view.router)
            route = StackView.view.router.currentRoute
    }
}
