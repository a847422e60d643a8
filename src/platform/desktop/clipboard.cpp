/*
 * Puts text on the desktop clipboard and reads it back, throwing when no QGuiApplication runs or
 * when the text read back differs.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

namespace vorda {

void SystemClipboard::copyText(const QString &text)
{
    QClipboard *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        throw std::runtime_error("no clipboard");
    clipboard->setText(text);
    if (clipboard->text() != text)
        throw std::runtime_error("the clipboard did not take the text");
}

} // namespace vorda
