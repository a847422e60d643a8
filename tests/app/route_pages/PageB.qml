import QtQuick

Item {
    objectName: "page-b"
}
