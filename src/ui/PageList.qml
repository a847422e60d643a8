import QtQuick
import Vorda.Ui

// A page's long list: a ListView that takes the page body's whole height and scrolls the
// page's head (its header) with the rows, so that only the rows on screen are made. It
// draws into the body's padding above and below, where the page would scroll too.
ListView {
    id: list

    // The page padding this list stands in, found up its parents (they change as the
    // shell takes the page in).
    readonly property Item pagePadding: {
        let p = list.parent
        while (p && p.objectName !== "page-padding")
            p = p.parent
        return p
    }
    readonly property real marginTop: pagePadding ? pagePadding.margins.top : 0
    readonly property real marginBottom: pagePadding ? pagePadding.margins.bottom : 0

    width: parent ? parent.width : 0
    height: pagePadding ? Math.max(0, pagePadding.height - marginTop - marginBottom) : 0
    clip: false
    displayMarginBeginning: marginTop
    displayMarginEnd: marginBottom
    boundsBehavior: Flickable.StopAtBounds
    // No row is current: the view stays at the page's head when the rows arrive.
    currentIndex: -1
    // Rows that scroll away are used again for those that scroll in: a long scroll makes
    // next to nothing new for the collector to clear.
    reuseItems: true

    // A head that grows (its texts and notes arrive) pushes the rows down while the list
    // stands at its head, rather than scrolling itself out of sight.
    property bool staysAtHead: true
    onContentYChanged: staysAtHead = contentY <= originY
    onOriginYChanged: if (staysAtHead)
        positionViewAtBeginning()
}
