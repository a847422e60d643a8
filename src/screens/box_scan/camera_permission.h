#pragma once

#include <QCoro/QCoroTask>
#include <optional>

namespace vorda {

// The system's answers about the camera permission, as the platforms give them.
enum class CameraPermission {
    granted,
    limited,
    denied, // may be asked again
    permanentlyDenied, // only the system's settings can give it now
    restricted,
    provisional,
};

// What this desktop tells. The toolkit has no permission prompt here, so the status is
// what the system's privacy settings allow (granted where the system has none for the
// camera); asking can only read it again.
QCoro::Task<CameraPermission> desktopCameraStatus();
QCoro::Task<std::optional<CameraPermission>> desktopCameraRequest();
// The system's settings page for the camera; on a system without one, a log line.
void openDesktopCameraSettings();

} // namespace vorda
