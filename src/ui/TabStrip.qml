import QtQuick
import Vorda.Ui

// A row of tabs over a 2 px rule; scrolls sideways when wider than the page.
// tabs: [{key, label, count}]; select(key) also for the selected tab.
Item {
    id: strip

    property var tabs: []
    property string selected
    signal select(string key)

    implicitHeight: 44

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Theme.ink
    }

    Flickable {
        objectName: "tab-strip-scroll"
        anchors.fill: parent
        anchors.bottomMargin: 2
        clip: true
        contentWidth: row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: row
            height: parent.height
            spacing: 28

            // By count, so that a new tabs list of the same length (a badge's count
            // changed) updates the tabs in place: a tap under way is not lost to a rebuild.
            Repeater {
                model: strip.tabs.length
                Item {
                    id: tab

                    required property int index
                    readonly property var modelData: strip.tabs[index]
                    readonly property bool isSelected: modelData.key === strip.selected
                    readonly property int count: modelData.count !== undefined && modelData.count !== null ? modelData.count : 0

                    objectName: "tab-" + modelData.key
                    width: content.width
                    height: row.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData.label
                    Accessible.selected: isSelected

                    Row {
                        id: content
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: -1
                        spacing: 8
                        VText {
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: Theme.sans14
                            font.weight: tab.isSelected ? 600 : 400
                            color: tab.isSelected ? Theme.ink : Theme.muted
                            text: tab.modelData.label
                        }
                        Rectangle {
                            objectName: "tab-badge-" + tab.modelData.key
                            visible: tab.count > 0
                            anchors.verticalCenter: parent.verticalCenter
                            height: 18
                            width: Math.max(18, countText.implicitWidth + 12)
                            radius: 9
                            color: Theme.brandOrange
                            VText {
                                id: countText
                                anchors.centerIn: parent
                                textStyle: Theme.sans11Strong
                                color: Theme.onBrandOrange
                                text: String(tab.count)
                            }
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        color: tab.isSelected ? Theme.brandOrange : "transparent"
                    }
                    TapHandler {
                        onTapped: strip.select(tab.modelData.key)
                    }
                }
            }
        }
    }
}
