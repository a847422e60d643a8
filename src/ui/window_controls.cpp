#include "window_controls.h"

#include "platform/vorda_log.h"
#include "shell_rules.h"

#include <exception>

namespace vorda {

void runWindowAction(WindowControls *window, const QString &label, void (WindowControls::*action)())
{
    if (!window)
        return;
    try {
        (window->*action)();
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("window ") + label, QString::fromUtf8(e.what()));
    }
}

void startWindowMove(WindowControls *window)
{
    if (window && !window->fullScreen())
        runWindowAction(window, QStringLiteral("Move"), &WindowControls::startMove);
}

void toggleMaximised(WindowControls *window)
{
    if (!window)
        return;
    const bool maximised = window->maximised();
    runWindowAction(window, middleCaption(maximised).label, maximised ? &WindowControls::restore : &WindowControls::maximise);
}

} // namespace vorda
