#pragma once

#include "app/update_outcome.h"
#include "clock.h"
#include "desktop/app_lifecycle.h"
#include "shared_task.h"
#include "updates/update_framework.h"

#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

namespace vorda {

// The app-wide desktop-update settings, made once at start.
struct DesktopUpdates {
    bool available = false;
    std::optional<QString> installedVersion;
    std::shared_ptr<UpdateFramework> framework;
};

// The feed of an edition: base + "/" + edition + "/win"; empty when the base is.
[[nodiscard]] QString updateFeedUrl(const QString &updateBase, const QString &edition);
// The same for the selected environment's update base.
[[nodiscard]] QString updateFeedUrl(const QString &edition);

// Sets the framework up with the edition's feed. Never fails: with no feed nothing
// happens; a framework that cannot start is logged and updates stay off.
[[nodiscard]] DesktopUpdates setUpDesktopUpdates(const QString &feed, std::shared_ptr<UpdateFramework> framework);

// Checks for a new desktop version at start, every hour and on resume after at
// least an hour, and applies a ready one when the user asks.
class UpdateService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(QString availableVersion READ availableVersionText NOTIFY availableVersionChanged)
    Q_PROPERTY(QString currentVersion READ currentVersionText NOTIFY currentVersionChanged)
    Q_PROPERTY(bool checking READ isChecking NOTIFY checkingChanged)
    Q_PROPERTY(bool applying READ isApplying NOTIFY applyingChanged)
    Q_PROPERTY(QString message READ messageText NOTIFY messageChanged)
    Q_PROPERTY(QDateTime lastChecked READ lastCheckedTime NOTIFY lastCheckedChanged)

public:
    static constexpr qint64 checkIntervalMs = 3600 * 1000;
    static inline const QString applyFailedMessage = QStringLiteral("The update could not be applied. Try again later.");

    explicit UpdateService(DesktopUpdates updates, Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~UpdateService() override;

    // The service's start: checks at once (not awaited), then hourly and on resume.
    QCoro::Task<> startUpdates();
    QCoro::Task<UpdateOutcome> checkForUpdate();
    // The strip's "Install and restart".
    QCoro::Task<> applyUpdate();
    Q_INVOKABLE void installAndRestart();
    void onResumeUpdateCheck();
    [[nodiscard]] bool updateCheckIsDue() const;
    void closeUpdateService();

    [[nodiscard]] bool isReady() const
    {
        return m_ready;
    }
    [[nodiscard]] const std::optional<QString> &availableVersion() const
    {
        return m_availableVersion;
    }
    [[nodiscard]] const std::optional<QString> &currentVersion() const
    {
        return m_currentVersion;
    }
    [[nodiscard]] bool isChecking() const
    {
        return m_checking;
    }
    [[nodiscard]] bool isApplying() const
    {
        return m_applying;
    }
    [[nodiscard]] const std::optional<QString> &message() const
    {
        return m_message;
    }
    [[nodiscard]] const std::optional<UpdateOutcome> &lastOutcome() const
    {
        return m_lastOutcome;
    }
    [[nodiscard]] const std::optional<QDateTime> &lastChecked() const
    {
        return m_lastChecked;
    }
    // The resume listener while updates run; none otherwise.
    [[nodiscard]] AppLifecycle *lifecycle() const
    {
        return m_lifecycle.get();
    }
    [[nodiscard]] bool hasHourlyTimer() const
    {
        return m_hourly.isActive();
    }

signals:
    void readyChanged();
    void availableVersionChanged();
    void currentVersionChanged();
    void checkingChanged();
    void applyingChanged();
    void messageChanged();
    void lastOutcomeChanged();
    void lastCheckedChanged();

private:
    QCoro::Task<UpdateOutcome> runUpdateCheck();
    void armHourly();
    [[nodiscard]] QString availableVersionText() const
    {
        return m_availableVersion.value_or(QString());
    }
    [[nodiscard]] QString currentVersionText() const
    {
        return m_currentVersion.value_or(QString());
    }
    [[nodiscard]] QString messageText() const
    {
        return m_message.value_or(QString());
    }
    [[nodiscard]] QDateTime lastCheckedTime() const
    {
        return m_lastChecked.value_or(QDateTime());
    }
    void setReady(bool ready);
    void setAvailableVersion(const std::optional<QString> &version);
    void setChecking(bool checking);
    void setApplying(bool applying);
    void setMessage(const std::optional<QString> &message);

    DesktopUpdates m_updates;
    Clock &m_clock;
    bool m_ready = false;
    std::optional<QString> m_availableVersion;
    std::optional<QString> m_currentVersion;
    bool m_checking = false;
    bool m_applying = false;
    std::optional<QString> m_message;
    std::optional<UpdateOutcome> m_lastOutcome;
    std::optional<QDateTime> m_lastChecked;
    SharedTask<UpdateOutcome> m_inFlight;
    ClockTimer m_hourly;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::optional<qint64> m_checkStartMs;
};

} // namespace vorda
