#pragma once

#include "clock.h"

#include <QCoro/QCoroTask>

class QWindow;

namespace vorda {

// Resumes once the window's next frame is out, or after fallbackMs when none comes:
// a minimised window draws nothing, and nothing draws while nothing changes. A
// frame is asked for. The window may be a Qt Quick window or any window with a
// frameSwapped() signal; other windows only have the fallback. The clock may go
// before the wait ends.
QCoro::Task<> afterNextFrame(QWindow *window, Clock &clock, qint64 fallbackMs = 100);

} // namespace vorda
