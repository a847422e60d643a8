/*
 * Decides which detected codes count as scans and passes those to the controller. Holding the
 * button and "Keep scanning" are two separate switches; detections go through take, which drops
 * empty values and quick repeats, and what remains is submitted in order.
 */
#include "box_scan_state.h"

#include "ui/ui_clock.h"

namespace vorda {

BoxScanState::BoxScanState(QObject *parent)
    : BoxScanState(uiClock(), parent)
{
}

BoxScanState::BoxScanState(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

void BoxScanState::setController(QObject *controller)
{
    if (controller == m_controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void BoxScanState::setHolding(bool holding)
{
    if (holding == m_holding)
        return;
    m_holding = holding;
    // Forgets the last code when a new hold begins, so the same box can be scanned again at once
    // without waiting for the repeat time.
    if (holding)
        m_lastTakenValue.reset();
    emit scanningChanged();
}

void BoxScanState::setKeepScanning(bool on)
{
    if (on == m_keepScanning)
        return;
    m_keepScanning = on;
    if (on)
        m_lastTakenValue.reset();
    emit scanningChanged();
}

QString BoxScanState::holdText() const
{
    // Checked first, so this text wins when the button is held as well.
    if (m_keepScanning)
        return QStringLiteral("Scanning: tap \"Keep scanning\" to stop");
    return m_holding ? QStringLiteral("Scanning…") : QStringLiteral("Hold to scan");
}

QString BoxScanState::stateLine() const
{
    return scanning() ? QStringLiteral("SCANNING") : QStringLiteral("AIM, THEN HOLD THE BUTTON");
}

QStringList BoxScanState::take(const QStringList &values)
{
    QStringList taken;
    if (!scanning())
        return taken;
    for (const QString &value : values) {
        if (value.isEmpty())
            continue;
        const qint64 now = m_clock.monotonicMs();
        const bool again = value == m_lastTakenValue;
        // A skipped repeat does not move m_lastTakenAt, so a code that stays in view is taken
        // again once repeatAfterMs has passed since it was last taken. Only the latest code is
        // remembered: within that time A, A, B, A gives A, B, A.
        if (again && now - m_lastTakenAt < repeatAfterMs)
            continue;
        m_lastTakenValue = value;
        m_lastTakenAt = now;
        taken.append(value);
    }
    return taken;
}

void BoxScanState::onDetect(const QStringList &values)
{
    // Without an open inspection nothing is scannable; nothing is remembered either.
    if (!m_controller)
        return;
    const QStringList taken = take(values);
    // The method is found by name at run time, so renaming submitScan or changing its QString
    // parameter would still compile here.
    for (const QString &code : taken)
        QMetaObject::invokeMethod(m_controller, "submitScan", Q_ARG(QString, code));
}

} // namespace vorda
