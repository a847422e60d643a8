import QtQuick
import Vorda.Ui

// The app's route stack alone: the camera page shows in it as the route opens.
RouteStack {
    router: harnessRouter
}
