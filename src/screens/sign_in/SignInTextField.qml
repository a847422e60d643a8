import QtQuick
import Vorda.Ui

// A text field of the sign-in pages: the form's field, taller.
FormTextField {
    implicitWidth: 280
    implicitHeight: 44
}
