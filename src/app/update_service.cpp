/*
 * Finds, tracks and applies desktop updates. setUpDesktopUpdates decides whether updates are on,
 * and the service acts on that result. The start, the hourly timer and the resumes lead to
 * checkForUpdate, which guards runUpdateCheck; a found version sets ready, and applyUpdate does
 * nothing without it. The check and the apply can both outlast the service, so they watch it
 * through a QPointer and hold the framework themselves.
 */
#include "update_service.h"

#include "app/env.h"
#include "detach.h"
#include "vorda_log.h"

#include <QPointer>

namespace vorda {

QString updateFeedUrl(const QString &updateBase, const QString &edition)
{
    if (updateBase.isEmpty())
        return QString();
    QString base = updateBase;
    // With edition "inspect", a base of "updates//" loses both slashes and gives
    // "updates/inspect/win".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + edition + QStringLiteral("/win");
}

QString updateFeedUrl(const QString &edition)
{
    return updateFeedUrl(Env::updateBase(), edition);
}

DesktopUpdates setUpDesktopUpdates(const QString &feed, std::shared_ptr<UpdateFramework> framework)
{
    DesktopUpdates updates;
    if (feed.isEmpty())
        return updates;
    try {
        if (!framework)
            throw std::runtime_error("no update framework in this build");
        framework->setUp(feed);
        updates.installedVersion = framework->runningVersion();
        updates.framework = std::move(framework);
        // Set last, after the calls that can throw, so that available also means there is a
        // framework to call.
        updates.available = true;
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("velopack unavailable"), QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0));
        updates = DesktopUpdates {};
    }
    return updates;
}

UpdateService::UpdateService(DesktopUpdates updates, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_updates(std::move(updates))
    , m_clock(clock)
    , m_hourly(clock)
{
}

UpdateService::~UpdateService()
{
    closeUpdateService();
}

QCoro::Task<> UpdateService::startUpdates()
{
    if (m_currentVersion != m_updates.installedVersion) {
        m_currentVersion = m_updates.installedVersion;
        emit currentVersionChanged();
    }
    if (m_updates.available) {
        detach(QStringLiteral("update check"), checkForUpdate());
        armHourly();
        m_lifecycle = std::make_unique<AppLifecycle>();
        connect(m_lifecycle.get(), &AppLifecycle::resumed, this, &UpdateService::onResumeUpdateCheck);
    }
    co_return;
}

void UpdateService::armHourly()
{
    // Each run arms the next one; closeUpdateService ends the chain by stopping the timer.
    m_hourly.start(checkIntervalMs, [this] {
        detach(QStringLiteral("update check"), checkForUpdate());
        armHourly();
    });
}

QCoro::Task<UpdateOutcome> UpdateService::checkForUpdate()
{
    if (!m_updates.available)
        co_return UpdateOutcome::notInstalled;
    // A ready update needs no new check, and none starts while one is being applied.
    if (m_ready || m_applying)
        co_return UpdateOutcome::ready;
    // A timer and a resume that overlap share one run and its outcome.
    co_return co_await m_inFlight.joinOrStart([this] {
        return runUpdateCheck();
    });
}

QCoro::Task<UpdateOutcome> UpdateService::runUpdateCheck()
{
    // Started by timers and resumes, awaited by nobody in particular: the service may be
    // gone when the check ends. The framework stays for as long as its check runs.
    QPointer<UpdateService> self(this);
    const std::shared_ptr<UpdateFramework> framework = m_updates.framework;
    setChecking(true);
    // The start counts, not the end, and it counts for a check that fails too: the next resume
    // check is then also an hour off.
    m_checkStartMs = m_clock.nowMs();
    UpdateOutcome outcome;
    std::optional<QString> found;
    try {
        found = co_await framework->checkForUpdate();
        outcome = found ? UpdateOutcome::ready : UpdateOutcome::upToDate;
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("update check skipped"), QString::fromUtf8(e.what()));
        outcome = UpdateOutcome::failed;
    }
    if (!self)
        co_return outcome;
    // A failed check leaves the last known state and its time as they were; only the outcome below
    // tells of it.
    if (outcome != UpdateOutcome::failed) {
        setReady(found.has_value());
        setAvailableVersion(found);
        m_lastChecked = m_clock.now();
        emit lastCheckedChanged();
    }
    setChecking(false);
    m_lastOutcome = outcome;
    emit lastOutcomeChanged();
    co_return outcome;
}

bool UpdateService::updateCheckIsDue() const
{
    // Due when no check has run yet, or from 3,600,000 ms on: after a start at 10:00, a resume at
    // 10:59 (3,540,000 ms) is skipped and one at 11:00 checks.
    return !m_checkStartMs || m_clock.nowMs() - *m_checkStartMs >= checkIntervalMs;
}

void UpdateService::onResumeUpdateCheck()
{
    if (updateCheckIsDue())
        detach(QStringLiteral("update check"), checkForUpdate());
}

QCoro::Task<> UpdateService::applyUpdate()
{
    if (!m_updates.available || !m_ready || m_applying)
        co_return;
    QPointer<UpdateService> self(this);
    const std::shared_ptr<UpdateFramework> framework = m_updates.framework;
    // Set before the await, so a second request returns at the guard above. Only a throw clears
    // it, which lets the user try again.
    setApplying(true);
    setMessage(std::nullopt);
    try {
        co_await framework->applyAndRestart();
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("update not applied"), QString::fromUtf8(e.what()));
        if (self) {
            setApplying(false);
            setMessage(applyFailedMessage);
        }
    }
}

void UpdateService::installAndRestart()
{
    detach(QStringLiteral("update not applied"), applyUpdate());
}

// Stops both sources of new checks and leaves a running one to end by itself. The destructor calls
// it too; a repeat finds nothing left to stop.
void UpdateService::closeUpdateService()
{
    m_hourly.stop();
    m_lifecycle.reset();
}

void UpdateService::setReady(bool ready)
{
    // Here and in the setters below an unchanged value emits nothing, so hourly checks with the
    // same result do not stir the views.
    if (m_ready == ready)
        return;
    m_ready = ready;
    emit readyChanged();
}

void UpdateService::setAvailableVersion(const std::optional<QString> &version)
{
    if (m_availableVersion == version)
        return;
    m_availableVersion = version;
    emit availableVersionChanged();
}

void UpdateService::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    m_checking = checking;
    emit checkingChanged();
}

void UpdateService::setApplying(bool applying)
{
    if (m_applying == applying)
        return;
    m_applying = applying;
    emit applyingChanged();
}

void UpdateService::setMessage(const std::optional<QString> &message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit messageChanged();
}

} // namespace vorda
