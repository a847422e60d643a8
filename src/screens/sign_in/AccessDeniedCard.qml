import QtQuick
import Vorda.Ui

// Why a signed-in person may not use the app: the refusal's title above its text.
SignInNotice {
    objectName: "sign-in-denied"
    fill: Theme.tokens.badBackground
    titleColour: Theme.tokens.badText
}
