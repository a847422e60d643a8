#include "ui_clock.h"

namespace vorda {

namespace {
Clock *s_clock = nullptr;
}

Clock &uiClock()
{
    return s_clock ? *s_clock : Clock::system();
}

void setUiClock(Clock *clock)
{
    s_clock = clock;
}

} // namespace vorda
