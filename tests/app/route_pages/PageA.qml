import QtQuick

Item {
    objectName: "page-a"
}
