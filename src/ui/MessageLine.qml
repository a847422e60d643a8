import QtQuick
import Vorda.Ui

// The page's message line: the problem in red, else the notice in green, else nothing;
// gap px (12 unless the page says) above a shown line.
Item {
    id: line

    property string problem
    property string notice
    property real gap: 12
    readonly property bool showing: problem.length > 0 || notice.length > 0

    implicitHeight: showing ? gap + message.implicitHeight : 0
    visible: showing

    VText {
        id: message
        objectName: line.problem.length > 0 ? "page-problem" : "page-said"
        y: line.gap
        width: line.width
        wrapMode: Text.Wrap
        textStyle: Theme.sans13
        color: line.problem.length > 0 ? Theme.red : Theme.tokens.good
        text: line.problem.length > 0 ? line.problem : line.notice
    }
}
