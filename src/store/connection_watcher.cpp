/*
 * Turns health probes into an online signal. A system event or the check timer starts
 * checkConnection(), which awaits one probe and passes the answer to publishOnline(); that arms
 * the timer again, so one check leads to the next. No timer runs before the first check or
 * setCheckInterval(). closeWatcher() ends the cycle for good.
 */
#include "connection_watcher.h"

#include "backend/health_probe.h"
#include "detach.h"
#include "http/nam_http_client.h"

#include <QNetworkInformation>
#include <QPointer>

namespace vorda {

ConnectionWatcher::ConnectionWatcher(BackendEndpoint endpoint, Clock &clock, HttpClient *probeHttp, bool systemEvents, QObject *parent)
    : QObject(parent)
    , m_endpoint(std::move(endpoint))
    , m_clock(clock)
    , m_probeHttp(probeHttp)
    , m_checkTimer(clock)
{
    // Where Qt has no backend for the system's events (a headless machine) there are none.
    if (systemEvents && QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance()) {
        m_connectivity = connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this, [this]() {
            onConnectivityEvent();
        });
    }
}

ConnectionWatcher::~ConnectionWatcher() = default;

QUrl ConnectionWatcher::healthAddress() const
{
    return m_endpoint.url(QStringLiteral("/auth/v1/health"));
}

void ConnectionWatcher::onConnectivityEvent()
{
    detach(QStringLiteral("connection check"), checkConnection());
}

QCoro::Task<bool> ConnectionWatcher::checkConnection()
{
    if (m_closed)
        co_return m_lastOnline.value_or(false);
    if (!m_probe) {
        if (!m_probeHttp) {
            m_ownHttp = std::make_unique<NamHttpClient>();
            m_probeHttp = m_ownHttp.get();
        }
        m_probe = std::make_unique<HealthProbe>(*m_probeHttp, m_endpoint);
    }
    // The watcher can be destroyed while the probe is under way; the members may be touched
    // afterwards only if this pointer still stands.
    QPointer<ConnectionWatcher> self(this);
    auto step1 = m_probe->check();
    const bool online = co_await std::move(step1);
    if (!self)
        co_return online;
    publishOnline(online);
    co_return online;
}

void ConnectionWatcher::publishOnline(bool online)
{
    // A probe still under way at closeWatcher() ends here: its caller gets the answer, but no
    // signal goes out and no timer starts.
    if (m_closed)
        return;
    // Comes before the comparison, since an unchanged answer must keep the checks going too.
    restartCheckTimer();
    // An empty optional equals neither true nor false, so a first answer of false is published as
    // well.
    if (m_lastOnline == online)
        return;
    m_lastOnline = online;
    Q_EMIT onlineChanged(online);
}

void ConnectionWatcher::restartCheckTimer()
{
    m_checkTimer.stop();
    if (m_closed)
        return;
    m_checkTimer.start(m_intervalMs, [this]() {
        detach(QStringLiteral("connection check"), checkConnection());
    });
}

void ConnectionWatcher::setCheckInterval(qint64 ms)
{
    m_intervalMs = ms;
    restartCheckTimer();
}

void ConnectionWatcher::closeWatcher()
{
    m_closed = true;
    m_checkTimer.stop();
    disconnect(m_connectivity);
}

} // namespace vorda
