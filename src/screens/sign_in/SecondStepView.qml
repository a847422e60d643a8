import QtQuick
import Vorda.Ui

// The second step: the six digits of the authenticator app.
FocusScope {
    id: step

    property QtObject controller

    objectName: "sign-in-second-step"
    implicitHeight: column.implicitHeight
    Component.onCompleted: Qt.callLater(code.forceActiveFocus)

    Column {
        id: column
        width: step.width
        spacing: 16

        MonoText {
            text: "TWO-STEP SIGN-IN"
        }
        VText {
            width: column.width
            textStyle: Theme.sans14
            wrapMode: Text.Wrap
            text: "Open your authenticator app and enter the 6 digits it shows for VORDA."
        }

        LabeledField {
            bottomPadding: 0
            messageGap: 6
            width: column.width
            error: step.controller.codeError
            errorKey: "sign-in-code-error"

            SignInTextField {
                id: code
                objectName: "sign-in-code"
                width: column.width
                implicitHeight: 52
                focus: true
                horizontalAlignment: TextInput.AlignHCenter
                font.family: Theme.monoFamily
                font.pixelSize: 22
                font.letterSpacing: 8
                // Room for six digits typed in two groups of three.
                maximumLength: 7
                refused: step.controller.codeError.length > 0
                inputMethodHints: Qt.ImhDigitsOnly
                text: step.controller.code
                onTextEdited: step.controller.code = text
                onAccepted: step.controller.continueWithCode()
                Accessible.name: "Code"
            }
        }

        SignInSubmitButton {
            objectName: "sign-in-code-submit"
            width: column.width
            text: "Continue"
            busy: step.controller.busy
            onClicked: step.controller.continueWithCode()
        }

        SignInTextButton {
            objectName: "sign-in-code-not-me"
            text: "Not you? Sign in as someone else"
            onClicked: step.controller.signInAsSomeoneElse()
        }

        VText {
            width: column.width
            textStyle: Theme.sans12Medium
            color: Theme.muted
            wrapMode: Text.Wrap
            text: "Lost your phone? Call VORDA: we check it is you, then turn two-step off."
        }
    }
}
