/*
 * Keeps one timer in step with the properties: a change of either stops it, and it starts again
 * with the full delay only while running and not yet fired.
 */
#include "clock_delay.h"

#include "ui_clock.h"

namespace vorda {

ClockDelay::ClockDelay(QObject *parent)
    : QObject(parent)
    , m_timer(uiClock())
{
}

void ClockDelay::setDelay(int ms)
{
    if (m_delay == ms)
        return;
    m_delay = ms;
    emit delayChanged();
    restart();
}

void ClockDelay::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
    restart();
}

void ClockDelay::restart()
{
    m_timer.stop();
    if (!m_running || m_fired)
        return;
    m_timer.start(m_delay, [this] {
        m_fired = true;
        emit firedChanged();
    });
}

} // namespace vorda
