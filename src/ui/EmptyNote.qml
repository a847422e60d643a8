import QtQuick
import Vorda.Ui

// A quiet line where a list or a page has nothing to show.
VText {
    textStyle: Theme.sans14
    color: Theme.muted
    topPadding: 40
    bottomPadding: 40
    wrapMode: Text.Wrap
}
