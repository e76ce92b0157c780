// A tick counter stepped by hand: it advances by one on every read, so a pause takes a fixed
// number of dispatch rounds instead of real time, and its waits never sleep.
#pragma once

#include "TickCounter.h"

class StepClock : public TTickSource {
public:
    StepClock();
    ~StepClock() override;

    std::uint32_t Now() override;
    void WaitForEvents(std::uint32_t tick) override;

    static std::uint32_t ticks;
};
