/*
 * Holds one message and its visibility, emitting changed() when either changes and hiding it
 * through a timer.
 */
#include "toast.h"

#include "ui_clock.h"

namespace vorda {

Toast::Toast(QObject *parent)
    : Toast(uiClock(), parent)
{
}

Toast::Toast(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_timer(clock)
{
}

void Toast::show(const QString &title, const QString &text, int durationMs)
{
    // Compared before the fields are overwritten; an identical message emits nothing but still
    // starts its time again.
    const bool same = m_shown && m_title == title && m_text == text;
    m_title = title;
    m_text = text;
    m_shown = true;
    if (!same)
        emit changed();
    m_timer.start(durationMs, [this] {
        hide();
    });
}

void Toast::hide()
{
    m_timer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

} // namespace vorda
