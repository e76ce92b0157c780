#include "WaitClock.h"

WaitClock::WaitClock(std::uint32_t start) : now(start) {
    SetTickSource(this);
}

WaitClock::~WaitClock() {
    SetTickSource(nullptr);
}

void WaitClock::WaitForEvents(std::uint32_t tick) {
    WakeUps.append(tick);
    ++now;
}
