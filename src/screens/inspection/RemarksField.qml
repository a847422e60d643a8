import QtQuick
import QtQuick.Templates as T
import Vorda.Ui

// The verdict's remarks: four lines high, scrolling past them. The controller holds the
// text and keeps it to the length a signature takes; the field follows what it keeps.
Rectangle {
    id: box

    property var controller
    property alias placeholderText: hint.text
    readonly property alias area: area

    implicitHeight: 4 * 20 + 20
    radius: Theme.radius
    color: Theme.surface
    border.width: area.activeFocus ? 2 : 1
    border.color: area.activeFocus ? Theme.accent : Theme.outline

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        contentWidth: width
        contentHeight: area.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        T.TextArea.flickable: T.TextArea {
            id: area
            objectName: "verdict-remarks-text"
            leftPadding: 11
            rightPadding: 11
            topPadding: 9
            bottomPadding: 9
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: Theme.ink
            selectionColor: Theme.accent
            selectedTextColor: Theme.onAccent
            font.family: Theme.sansFamily
            font.pixelSize: 14
            selectByMouse: true
            Component.onCompleted: text = box.controller ? box.controller.remarksText : ""
            onTextChanged: {
                if (!box.controller || text === box.controller.remarksText)
                    return
                const at = box.controller.editRemarks(text, cursorPosition)
                if (text !== box.controller.remarksText)
                    text = box.controller.remarksText
                cursorPosition = at
            }

            VText {
                id: hint
                x: area.leftPadding
                y: area.topPadding
                width: area.width - area.leftPadding - area.rightPadding
                visible: area.length === 0 && !area.preeditText
                wrapMode: Text.Wrap
                textStyle: Theme.sans14
                color: Theme.muted
            }
        }
    }

    Connections {
        target: box.controller
        function onRemarksTextChanged() {
            if (area.text !== box.controller.remarksText)
                area.text = box.controller.remarksText
        }
    }
}
