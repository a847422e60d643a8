#pragma once

#include "backend/backend_endpoint.h"
#include "clock.h"
#include "http/http_client.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

namespace vorda {

class HealthProbe;

// Whether the backend can be reached: a HEAD of its auth health address (3 s), after every
// connectivity event of the system and one interval after the previous check ended.
// Only changes of the answer are published (the first answer always is).
class ConnectionWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 foregroundIntervalMs = 5000;
    static constexpr qint64 backgroundIntervalMs = 120000;

    // probeHttp: the client the probe sends through (null: one of its own, so that a probe
    // never queues behind a sync run's pages). systemEvents: follow the system's
    // connectivity events where Qt has a backend for them. No check starts here.
    ConnectionWatcher(BackendEndpoint endpoint, Clock &clock, HttpClient *probeHttp = nullptr, bool systemEvents = true, QObject *parent = nullptr);
    ~ConnectionWatcher() override;

    // Probes and publishes; after close, the last answer (false when none) without asking.
    QCoro::Task<bool> checkConnection();
    void setCheckInterval(qint64 ms);
    [[nodiscard]] qint64 checkInterval() const
    {
        return m_intervalMs;
    }
    [[nodiscard]] std::optional<bool> lastOnline() const
    {
        return m_lastOnline;
    }
    [[nodiscard]] bool isCheckTimerActive() const
    {
        return m_checkTimer.isActive();
    }
    [[nodiscard]] QUrl healthAddress() const;
    void closeWatcher();

    // A connectivity event of the system (tests call it directly).
    void onConnectivityEvent();

Q_SIGNALS:
    // The online stream: every published answer.
    void onlineChanged(bool online);

private:
    void publishOnline(bool online);
    void restartCheckTimer();

    BackendEndpoint m_endpoint;
    Clock &m_clock;
    HttpClient *m_probeHttp;
    std::unique_ptr<HttpClient> m_ownHttp;
    std::unique_ptr<HealthProbe> m_probe;
    ClockTimer m_checkTimer;
    qint64 m_intervalMs = foregroundIntervalMs;
    std::optional<bool> m_lastOnline;
    bool m_closed = false;
    QMetaObject::Connection m_connectivity;
};

} // namespace vorda
