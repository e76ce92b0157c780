#include "StepClock.h"

std::uint32_t StepClock::ticks = 0;

StepClock::StepClock() {
    SetTickSource(this);
}

StepClock::~StepClock() {
    SetTickSource(nullptr);
}

std::uint32_t StepClock::Now() {
    return ++ticks;
}

void StepClock::WaitForEvents(std::uint32_t) {}
