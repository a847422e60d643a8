/*
 * Answers the permission questions from the privacy settings in the Windows registry, and with
 * granted on other systems; a request reads the same values as a status check.
 */
#include "camera_permission.h"

#include "vorda_log.h"

#include <QDesktopServices>
#include <QSettings>
#include <QUrl>

namespace vorda {

namespace {

CameraPermission systemCameraStatus()
{
#ifdef Q_OS_WIN
    // The privacy switches "Camera access" and "Let desktop apps access your camera".
    const QString store = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\webcam");
    // A "Deny" under either key is enough to block. A missing key or value reads as an empty
    // string, which is not "Deny", so it counts as allowed.
    for (const QString &key : { store, store + QStringLiteral("\\NonPackaged") }) {
        const QSettings settings(key, QSettings::NativeFormat);
        if (settings.value(QStringLiteral("Value")).toString() == QLatin1String("Deny"))
            return CameraPermission::permanentlyDenied;
    }
#endif
    return CameraPermission::granted;
}

} // namespace

QCoro::Task<CameraPermission> desktopCameraStatus()
{
    co_return systemCameraStatus();
}

QCoro::Task<std::optional<CameraPermission>> desktopCameraRequest()
{
    co_return systemCameraStatus();
}

void openDesktopCameraSettings()
{
#ifdef Q_OS_WIN
    // When the system does not open the page, control falls through to the log line.
    if (QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy-webcam"))))
        return;
#endif
    vordaLog(QStringLiteral("camera settings"), QStringLiteral("this system has no settings page for the camera"));
}

} // namespace vorda
