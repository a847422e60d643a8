import QtQuick

// Lays its children out left to right, onto further lines when they do not fit, the
// items of a line centred on each other. Spread: on a single line the last item stands
// at the end. Centred: each line is centred across the width. As in Qt's positioners, a
// child without width or height takes no place (a Repeater is one such child).
Item {
    id: wrap

    property real spacing: 0
    property real lineSpacing: 0
    property bool spread: false
    property bool centred: false
    property real contentHeight: 0

    implicitHeight: contentHeight

    function layout() {
        const items = []
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.visible && child.width > 0 && child.height > 0)
                items.push(child)
        }
        const lines = []
        let line = []
        let x = 0
        for (const item of items) {
            if (line.length > 0 && x + spacing + item.width > width) {
                lines.push(line)
                line = []
                x = 0
            }
            x += (line.length > 0 ? spacing : 0) + item.width
            line.push(item)
        }
        if (line.length > 0)
            lines.push(line)
        let y = 0
        for (let l = 0; l < lines.length; ++l) {
            const items = lines[l]
            let height = 0
            let used = spacing * (items.length - 1)
            for (const item of items) {
                height = Math.max(height, item.height)
                used += item.width
            }
            let at = centred ? Math.max(0, (width - used) / 2) : 0
            for (let k = 0; k < items.length; ++k) {
                const item = items[k]
                if (spread && lines.length === 1 && items.length > 1 && k === items.length - 1)
                    at = Math.max(at, width - item.width)
                item.x = at
                item.y = y + (height - item.height) / 2
                at += item.width + spacing
            }
            y += height + (l < lines.length - 1 ? lineSpacing : 0)
        }
        contentHeight = y
    }

    // Every size and visibility of the children, so that a change of any lays them out again.
    readonly property var childSizes: {
        const sizes = []
        for (let i = 0; i < children.length; ++i)
            sizes.push(children[i].width, children[i].height, children[i].visible)
        return sizes
    }

    onChildSizesChanged: layout()
    onWidthChanged: layout()
    onSpacingChanged: layout()
    onLineSpacingChanged: layout()
    Component.onCompleted: layout()
}
