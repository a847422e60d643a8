#pragma once

#include "platform/clock.h"

namespace vorda {

// The clock every timer of the kit runs on (the intro, the splash, tooltips): the
// system clock unless a test installs its own.
[[nodiscard]] Clock &uiClock();
void setUiClock(Clock *clock); // nullptr restores the system clock

} // namespace vorda
