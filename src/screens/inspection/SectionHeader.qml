import QtQuick
import Vorda.Ui

// One numbered part of the inspection page: a rule in ink, the number in the brand
// orange beside the title on one baseline, then the part.
Column {
    id: section

    property int number
    property string title
    default property alias child: slot.data

    width: parent ? parent.width : 0

    Rectangle {
        width: parent.width
        height: 2
        color: Theme.ink
    }
    Item {
        width: 1
        height: 16
    }
    Item {
        width: parent.width
        height: Math.max(numberText.height, titleText.y + titleText.height)

        VText {
            id: numberText
            textStyle: Theme.serif32
            color: Theme.brandOrange
            text: section.number
        }
        VText {
            id: titleText
            x: numberText.width + 14
            width: parent.width - x
            anchors.baseline: numberText.baseline
            wrapMode: Text.Wrap
            textStyle: Theme.serif24
            text: section.title
        }
    }
    Item {
        width: 1
        height: 12
    }
    Item {
        id: slot
        width: parent.width
        height: childrenRect.height
    }
    Item {
        width: 1
        height: 24
    }
}
