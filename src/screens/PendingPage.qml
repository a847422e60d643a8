import QtQuick
import QtQuick.Controls
import Vorda.Ui

// A page of the route table that is not built yet: the shell around an empty page,
// or the start-up splash while the access is not known.
ShellPage {
    objectName: "pending-page"

    Component.onCompleted: {
        if (StackView.view && StackView.view.router)
            route = StackView.view.router.currentRoute
    }
}
