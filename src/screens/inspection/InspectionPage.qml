import QtQuick
import Vorda.Ui
import Vorda.Screens

// The page of "/inspections/inspection": one inspection of one magazine, its licence,
// its boxes, the register's rules and the site checks, and the verdict. It reads the
// route's controller; the shell marks the inspections.
ShellPage {
    id: page

    property var controller: InspectionScreen.controller()
    readonly property bool loaded: controller ? controller.loaded : true
    readonly property bool found: controller !== null && controller.inspection !== undefined && controller.inspection !== null
    readonly property string problem: controller ? controller.problem : ""

    objectName: "inspection-page"
    route: "/inspections"

    InspectionPageModel {
        id: pageModel
        controller: page.controller
        access: UiHooks.access
    }

    EmptyNote {
        objectName: "inspection-looking"
        visible: !page.loaded
        width: parent.width
        text: "Looking…"
    }
    EmptyNote {
        objectName: "inspection-missing"
        visible: page.loaded && !page.found
        width: parent.width
        text: "This inspection is not on this device yet."
    }

    Item {
        id: body

        readonly property bool sideBySide: InspectionScreen.sideBySide(width)
        readonly property var head: pageModel.head

        objectName: sideBySide ? "inspection-side-by-side" : "inspection-stacked"
        visible: page.loaded && page.found
        width: parent.width
        height: sideBySide ? headColumn.height + Math.max(parts.height, verdictForm.height) : headColumn.height + parts.height + 8 + verdictForm.height

        Column {
            id: headColumn
            width: parent.width

            Row {
                objectName: "inspection-back"
                Accessible.role: Accessible.Link
                Accessible.name: "Inspections"

                MonoText {
                    monoSize: 13
                    font.letterSpacing: 0.3
                    text: "Inspections  /  "
                }
                MonoText {
                    objectName: "inspection-back-tail"
                    monoSize: 13
                    monoColour: Theme.ink
                    font.letterSpacing: 0.3
                    text: body.head.breadcrumbTail || ""
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: page.controller.back()
                }
            }
            Item {
                width: 1
                height: 14
            }
            PageHeader {
                objectName: "inspection-header"
                width: parent.width
                height: implicitHeight
                kicker: body.head.kicker || ""
                title: body.head.title || ""
                description: body.head.description || ""
                tag: StateChip {
                    objectName: "inspection-reason"
                    text: body.head.reasonText || ""
                    colour: Tones.of(body.head.reasonTone || "accent")
                }
            }
            Item {
                width: 1
                height: 24
            }
            VerdictStrip {
                visible: !pageModel.open
                width: parent.width
                height: implicitHeight
                verdict: pageModel.signedVerdict
            }
            Item {
                visible: !pageModel.open
                width: 1
                height: 24
            }
        }

        Column {
            id: parts
            y: headColumn.height
            width: body.sideBySide ? body.width - 40 - 420 : body.width

            SectionHeader {
                number: 1
                title: "The licence"
                LicenceLinesPanel {
                    model: pageModel
                }
            }
            SectionHeader {
                objectName: "part-boxes"
                number: 2
                title: "The boxes"
                CountingPanel {
                    model: pageModel
                    controller: page.controller
                }
            }
            SectionHeader {
                objectName: "part-rules"
                number: 3
                title: "The rules"
                RulesSection {
                    model: pageModel
                    controller: page.controller
                }
            }
        }

        VerdictForm {
            id: verdictForm
            x: body.sideBySide ? parts.width + 40 : 0
            y: body.sideBySide ? headColumn.height : headColumn.height + parts.height + 8
            width: body.sideBySide ? 420 : body.width
            height: implicitHeight
            model: pageModel
            controller: page.controller
        }
    }

    Item {
        visible: problemLine.visible
        width: 1
        height: 12
    }
    VText {
        id: problemLine
        objectName: "inspection-problem"
        visible: page.problem.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: Theme.tokens.bad
        text: page.problem
    }
}
