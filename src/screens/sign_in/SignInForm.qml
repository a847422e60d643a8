import QtQuick
import Vorda.Ui
import Vorda.Screens

// The form of the sign-in page, or in its place the company choice or the two-step
// page while the controller asks for them.
FocusScope {
    id: form

    property QtObject controller
    property string heading
    property var headingStyle: Theme.serif32
    property bool compact: false

    readonly property bool choosing: controller !== null && controller.companyChoice !== undefined && controller.companyChoice !== null
    readonly property bool secondStep: controller !== null && controller.secondStep

    implicitHeight: body.item ? body.item.implicitHeight : 0

    Loader {
        id: body
        width: form.width
        focus: true
        sourceComponent: form.choosing ? choiceView : form.secondStep ? secondStepView : signInFields
    }

    Component {
        id: choiceView
        CompanyChoiceView {
            width: form.width
            controller: form.controller
        }
    }

    Component {
        id: secondStepView
        SecondStepView {
            width: form.width
            controller: form.controller
        }
    }

    Component {
        id: signInFields

        FocusScope {
            id: fields

            readonly property string refusalTitle: SignInScreen.refusalTitle(form.controller.refusal)

            width: form.width
            implicitHeight: column.implicitHeight
            Component.onCompleted: Qt.callLater(email.forceActiveFocus)

            Column {
                id: column
                width: fields.width
                spacing: form.compact ? 12 : 16

                Column {
                    width: column.width
                    spacing: 6

                    MonoText {
                        text: "SIGN IN"
                    }
                    VText {
                        objectName: "sign-in-heading"
                        width: column.width
                        textStyle: form.headingStyle
                        wrapMode: Text.Wrap
                        text: form.heading
                    }
                }

                AccessDeniedCard {
                    visible: fields.refusalTitle.length > 0
                    width: column.width
                    title: fields.refusalTitle
                    text: SignInScreen.refusalText(form.controller.refusal)
                }

                SignInNotice {
                    objectName: "sign-in-message"
                    visible: form.controller.formMessage.length > 0
                    width: column.width
                    text: form.controller.formMessage
                }

                LabeledField {
                    bottomPadding: 0
                    messageGap: 6
                    width: column.width
                    label: SignInScreen.emailLabel
                    error: form.controller.emailError
                    errorKey: "sign-in-email-error"

                    SignInTextField {
                        id: email
                        objectName: "sign-in-email"
                        width: column.width
                        focus: true
                        refused: form.controller.emailError.length > 0
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        text: form.controller.email
                        onTextEdited: form.controller.email = text
                        onAccepted: password.forceActiveFocus()
                        // Tab goes on to the password too, past "Forgot it?" in its label row.
                        KeyNavigation.tab: password
                        Accessible.name: SignInScreen.emailLabel
                    }
                }

                LabeledField {
                    bottomPadding: 0
                    messageGap: 6
                    width: column.width
                    label: "Password"
                    error: form.controller.passwordError
                    errorKey: "sign-in-password-error"
                    labelEnd: SignInTextButton {
                        objectName: "sign-in-forgot"
                        text: "Forgot it?"
                        onClicked: SignInScreen.openSitePage("/register/forgot")
                    }

                    SignInTextField {
                        id: password
                        objectName: "sign-in-password"
                        width: column.width
                        rightPadding: 44
                        refused: form.controller.passwordError.length > 0
                        echoMode: form.controller.obscured ? TextInput.Password : TextInput.Normal
                        passwordCharacter: "•"
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        text: form.controller.password
                        onTextEdited: form.controller.password = text
                        onAccepted: form.controller.submit()
                        KeyNavigation.backtab: email
                        Accessible.name: "Password"

                        // Taps go through a handler, as on every control with the app's
                        // tooltip: the tooltip watches the same presses.
                        Rectangle {
                            id: show

                            readonly property string hint: form.controller.obscured ? "Show password" : "Hide password"

                            objectName: "sign-in-show"
                            anchors.right: parent.right
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            radius: Theme.radius
                            color: showHover.hovered ? Theme.hoverTint : "transparent"
                            border.width: activeFocus ? 2 : 0
                            border.color: Theme.accent
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Button
                            Accessible.name: hint
                            Accessible.onPressAction: form.controller.toggleObscured()
                            Keys.onSpacePressed: form.controller.toggleObscured()

                            AppIcon {
                                anchors.centerIn: parent
                                name: form.controller.obscured ? "eye" : "eye_off"
                                size: 20
                                colour: Theme.muted
                            }
                            HoverHandler {
                                id: showHover
                                cursorShape: Qt.PointingHandCursor
                            }
                            TapHandler {
                                onTapped: form.controller.toggleObscured()
                            }
                            AppTooltip {
                                objectName: "sign-in-show-tip"
                                message: show.hint
                                side: VordaTipSide.Below
                                wait: 500
                            }
                        }
                    }
                }

                SignInSubmitButton {
                    objectName: "sign-in-submit"
                    width: column.width
                    text: "Sign in"
                    busy: form.controller.busy
                    onClicked: form.controller.submit()
                }

                Flow {
                    objectName: "sign-in-foot"
                    width: column.width
                    spacing: 12

                    VText {
                        objectName: "sign-in-enter-hint"
                        visible: SignInScreen.enterHintShown
                        height: 20
                        verticalAlignment: Text.AlignVCenter
                        textStyle: Theme.sans12Medium
                        color: Theme.muted
                        text: "Enter to sign in"
                    }
                    VText {
                        height: 20
                        verticalAlignment: Text.AlignVCenter
                        textStyle: Theme.sans12Medium
                        color: Theme.muted
                        text: "Works offline after your first sign-in"
                    }
                    SignInTextButton {
                        objectName: "sign-in-privacy"
                        textStyle: Theme.sans12Strong
                        minimumHeight: 20
                        text: "Privacy policy"
                        onClicked: SignInScreen.openSitePage("/privacy")
                    }
                }
            }
        }
    }
}
