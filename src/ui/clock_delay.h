#pragma once

#include "platform/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// A one-way flag for views: `fired` becomes true once `delay` ms have run while
// `running`, on the kit's clock, and stays true. Stopping or destroying it
// before then cancels it.
class ClockDelay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool fired READ fired NOTIFY firedChanged)

public:
    explicit ClockDelay(QObject *parent = nullptr);

    [[nodiscard]] int delay() const
    {
        return m_delay;
    }
    void setDelay(int ms);
    [[nodiscard]] bool running() const
    {
        return m_running;
    }
    void setRunning(bool running);
    [[nodiscard]] bool fired() const
    {
        return m_fired;
    }

signals:
    void delayChanged();
    void runningChanged();
    void firedChanged();

private:
    void restart();

    ClockTimer m_timer;
    int m_delay = 0;
    bool m_running = false;
    bool m_fired = false;
};

} // namespace vorda
