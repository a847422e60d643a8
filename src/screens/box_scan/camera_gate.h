#pragma once

#include "camera_permission.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace vorda {

class AppLifecycle;

// Stands between a page and the camera: the camera shows only once the system's camera
// permission is granted; until then the gate explains, and offers to ask for it or to open
// the system's settings. It checks at creation and again whenever the application comes
// back to the foreground without the permission. An answer that comes after the gate is
// gone changes nothing.
class CameraGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Shown while the permission is not given.
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY changed)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(bool granted READ granted NOTIFY changed)
    Q_PROPERTY(bool deniedOnce READ deniedOnce NOTIFY changed)
    // "camera-" and the status's name.
    Q_PROPERTY(QString panelKey READ panelKey NOTIFY changed)
    // Empty while checking (and once granted: the camera shows).
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(QString buttonKey READ buttonKey NOTIFY changed)

public:
    enum class Status { checking, ask, granted, blocked };
    Q_ENUM(Status)

    // The platform calls, one static slot each, filled with this desktop's on first use;
    // tests put their own in. A request without an answer counts as a denial.
    using StatusSeam = std::function<QCoro::Task<CameraPermission>()>;
    using RequestSeam = std::function<QCoro::Task<std::optional<CameraPermission>>()>;
    using SettingsSeam = std::function<void()>;
    static StatusSeam &cameraStatusSeam();
    static RequestSeam &cameraRequestSeam();
    static SettingsSeam &openSettingsSeam();

    [[nodiscard]] static Status statusOf(CameraPermission answer);

    // Follows the application's own lifecycle.
    explicit CameraGate(QObject *parent = nullptr);
    // Follows the given one (tests).
    explicit CameraGate(AppLifecycle &lifecycle, QObject *parent = nullptr);
    ~CameraGate() override;

    [[nodiscard]] const QString &reason() const
    {
        return m_reason;
    }
    void setReason(const QString &reason);
    [[nodiscard]] Status status() const
    {
        return m_status;
    }
    [[nodiscard]] bool granted() const
    {
        return m_status == Status::granted;
    }
    [[nodiscard]] bool deniedOnce() const
    {
        return m_deniedOnce;
    }
    [[nodiscard]] QString panelKey() const;
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString buttonText() const
    {
        return button().text;
    }
    [[nodiscard]] QString buttonKey() const
    {
        return button().key;
    }

    // The panel's button: asks in the ask state, opens the settings when blocked.
    Q_INVOKABLE void pressButton();

    // The runs themselves, for whoever needs to await them.
    QCoro::Task<> checkCameraPermission();
    QCoro::Task<> request();

signals:
    void changed();

private:
    // The panel's one button; none while checking or granted.
    struct Button {
        QString text;
        QString key;
    };
    [[nodiscard]] Button button() const;
    void requestCameraPermission();
    void openSettings();
    void follow(AppLifecycle &lifecycle);
    void startCheck();
    void apply(Status status, bool deniedOnce);

    std::unique_ptr<AppLifecycle> m_ownLifecycle;
    QString m_reason;
    Status m_status = Status::checking;
    bool m_deniedOnce = false;
};

} // namespace vorda
