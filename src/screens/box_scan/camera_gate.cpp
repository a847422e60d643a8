/*
 * Keeps one status for the system's camera permission and derives the panel's key, text and button
 * from it at each read, so the single changed() signal covers them all. A check or a request
 * awaits its answer through a replaceable seam, statusOf() turns the answer into a status, and
 * apply() stores it. The first check starts at construction, later ones on the lifecycle's resumed
 * signal while the permission is missing.
 */
#include "camera_gate.h"

#include "desktop/app_lifecycle.h"
#include "detach.h"

#include <QPointer>

namespace vorda {

namespace {

const QString area = QStringLiteral("camera permission");

template<typename Seam> Seam &filled(Seam &slot, Seam desktop)
{
    // An empty std::function tests false, so a function put into the slot before the first use
    // stays and the desktop's is dropped.
    if (!slot)
        slot = std::move(desktop);
    return slot;
}

} // namespace

CameraGate::StatusSeam &CameraGate::cameraStatusSeam()
{
    static StatusSeam slot;
    return slot;
}

CameraGate::RequestSeam &CameraGate::cameraRequestSeam()
{
    static RequestSeam slot;
    return slot;
}

CameraGate::SettingsSeam &CameraGate::openSettingsSeam()
{
    static SettingsSeam slot;
    return slot;
}

CameraGate::Status CameraGate::statusOf(CameraPermission answer)
{
    // Limited access is enough to show the camera. Only answers that a new request cannot change
    // lead to blocked; denied and provisional fall through to ask.
    switch (answer) {
    case CameraPermission::granted:
    case CameraPermission::limited:
        return Status::granted;
    case CameraPermission::permanentlyDenied:
    case CameraPermission::restricted:
        return Status::blocked;
    case CameraPermission::denied:
    case CameraPermission::provisional:
        break;
    }
    return Status::ask;
}

CameraGate::CameraGate(QObject *parent)
    : QObject(parent)
    , m_ownLifecycle(std::make_unique<AppLifecycle>())
{
    follow(*m_ownLifecycle);
}

CameraGate::CameraGate(AppLifecycle &lifecycle, QObject *parent)
    : QObject(parent)
{
    follow(lifecycle);
}

CameraGate::~CameraGate() = default;

void CameraGate::follow(AppLifecycle &lifecycle)
{
    // Back from the system's settings, the answer may have changed.
    connect(&lifecycle, &AppLifecycle::resumed, this, [this] {
        if (!granted())
            startCheck();
    });
    // The status stays at checking, with no text and no button, until this first answer arrives.
    startCheck();
}

void CameraGate::startCheck()
{
    detach(area, checkCameraPermission());
}

void CameraGate::setReason(const QString &reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    emit changed();
}

QString CameraGate::panelKey() const
{
    switch (m_status) {
    case Status::checking:
        return QStringLiteral("camera-checking");
    case Status::ask:
        return QStringLiteral("camera-ask");
    case Status::granted:
        return QStringLiteral("camera-granted");
    case Status::blocked:
        return QStringLiteral("camera-blocked");
    }
    return {};
}

QString CameraGate::text() const
{
    switch (m_status) {
    case Status::ask:
        // The lead sentence appears only after a refused request; before that the page's reason
        // stands alone.
        return m_deniedOnce ? QStringLiteral("Without the camera, type the codes below. ") + m_reason : m_reason;
    case Status::blocked:
        return QStringLiteral("The camera is blocked for this app. Allow it in the phone's settings, then come back. Or type the codes below.");
    case Status::checking:
    case Status::granted:
        break;
    }
    return {};
}

CameraGate::Button CameraGate::button() const
{
    switch (m_status) {
    case Status::ask:
        return { QStringLiteral("Allow the camera"), QStringLiteral("camera-allow") };
    case Status::blocked:
        return { QStringLiteral("Open settings"), QStringLiteral("camera-settings") };
    case Status::checking:
    case Status::granted:
        break;
    }
    return {};
}

void CameraGate::pressButton()
{
    if (m_status == Status::ask)
        requestCameraPermission();
    else if (m_status == Status::blocked)
        openSettings();
}

void CameraGate::requestCameraPermission()
{
    detach(area, request());
}

void CameraGate::openSettings()
{
    filled(openSettingsSeam(), SettingsSeam(openDesktopCameraSettings))();
}

QCoro::Task<> CameraGate::checkCameraPermission()
{
    // The gate may be destroyed while the coroutine is suspended, so the guard is taken before the
    // wait and members are touched afterwards only if it still holds.
    const QPointer<CameraGate> self(this);
    auto asked = filled(cameraStatusSeam(), StatusSeam(desktopCameraStatus))();
    const CameraPermission answer = co_await std::move(asked);
    // A check passes the old flag on, so coming back to the application does not wipe out an
    // earlier refusal.
    if (self)
        apply(statusOf(answer), m_deniedOnce);
}

QCoro::Task<> CameraGate::request()
{
    const QPointer<CameraGate> self(this);
    auto asked = filled(cameraRequestSeam(), RequestSeam(desktopCameraRequest))();
    const CameraPermission answer = (co_await std::move(asked)).value_or(CameraPermission::denied);
    // Denied gives ask with the flag set; permanentlyDenied gives blocked with the flag cleared,
    // as its text does not use it.
    if (self)
        apply(statusOf(answer), answer == CameraPermission::denied);
}

void CameraGate::apply(Status status, bool deniedOnce)
{
    if (status == m_status && deniedOnce == m_deniedOnce)
        return;
    m_status = status;
    m_deniedOnce = deniedOnce;
    emit changed();
}

} // namespace vorda
