import QtQuick
import Vorda.Ui
import Vorda.Screens

// The edition's mark and name above the form of the one-column layout.
Row {
    property int variant: SignInScreen.edition

    objectName: "sign-in-brand-row"
    spacing: 12

    BrandMark {
        objectName: "sign-in-brand-mark"
        anchors.verticalCenter: parent.verticalCenter
        variant: parent.variant
        size: 40
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        VText {
            textStyle: Theme.sans20
            font.weight: Font.Bold
            font.letterSpacing: 4
            lineHeight: 24
            text: "VORDA"
        }
        MonoText {
            objectName: "sign-in-edition-caption"
            text: SignInScreen.captionOf(parent.parent.variant)
        }
    }
}
