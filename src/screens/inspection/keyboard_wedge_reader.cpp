/*
 * Turns fast key presses seen by an application-wide event filter into scanned codes. eventFilter
 * passes window-level presses to onWedgeKey, which collects characters in m_buffer until Enter and
 * then calls the target. Only that finishing Enter is consumed; the characters travel on as usual.
 */
#include "keyboard_wedge_reader.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace vorda {

KeyboardWedgeReader::KeyboardWedgeReader(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

KeyboardWedgeReader::~KeyboardWedgeReader()
{
    // The application object may be gone before the reader, and then there is nothing to take the
    // filter from.
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void KeyboardWedgeReader::install(const void *owner, Target target)
{
    // Owner and target are replaced even when the filter is already in place, so the newest page
    // gets the codes.
    m_owner = owner;
    m_target = std::move(target);
    if (m_installed || !QCoreApplication::instance())
        return;
    m_installed = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void KeyboardWedgeReader::remove(const void *owner)
{
    if (owner != m_owner)
        return;
    m_owner = nullptr;
    m_target = nullptr;
    if (!m_installed)
        return;
    m_installed = false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyboardWedgeReader::textFieldHasFocus()
{
    const QObject *focused = QGuiApplication::focusObject();
    if (!focused || !(focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit")))
        return false;
    return !focused->property("readOnly").toBool();
}

bool KeyboardWedgeReader::eventFilter(QObject *watched, QEvent *event)
{
    // A key event reaches the window first, then the focused item and its parents: read
    // it at the window only, once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType())
        return onWedgeKey(static_cast<const QKeyEvent &>(*event));
    return false;
}

bool KeyboardWedgeReader::onWedgeKey(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    if (textFieldHasFocus())
        return false;
    const qint64 now = m_clock.monotonicMs();
    // A gap of 60 ms continues the code and 61 ms starts over. Enter is measured too: pressed
    // late, it finds an empty buffer and passes as an ordinary Enter.
    if (!m_lastKeyAt || now - *m_lastKeyAt > keyGapMs)
        m_buffer.clear();
    m_lastKeyAt = now;

    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) {
        const QString text = event.text();
        // Keys without text, such as Shift, and control characters add nothing, yet they have
        // already renewed m_lastKeyAt.
        if (text.size() == 1 && text.at(0).unicode() >= 32)
            m_buffer.append(text);
        return false;
    }
    const QString code = m_buffer.trimmed();
    m_buffer.clear();
    if (code.size() < minimumLength)
        return false;
    if (m_target)
        m_target(code);
    // Using up this Enter keeps it from also pressing a focused button.
    return true;
}

} // namespace vorda
