import QtQuick
import QtQuick.Controls

// The router's page stack, without transitions: pages animate inside the shell.
StackView {
    id: stack
    objectName: "route-stack"

    required property QtObject router

    pushEnter: Transition {}
    pushExit: Transition {}
    popEnter: Transition {}
    popExit: Transition {}
    replaceEnter: Transition {}
    replaceExit: Transition {}

    Connections {
        target: stack.router
        function onPagePushed(page) {
            stack.push(page, {}, StackView.Immediate)
        }
        function onPageReplaced(page) {
            stack.replace(stack.currentItem, page, {}, StackView.Immediate)
        }
        function onStackReplaced(page) {
            stack.replace(null, page, {}, StackView.Immediate)
        }
        function onPagePopped() {
            stack.pop(StackView.Immediate)
        }
    }
}
