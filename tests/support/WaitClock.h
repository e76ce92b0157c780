// A tick counter whose time passes only while the program waits for events: every wait advances
// it by one millisecond and records the tick it was asked to wake up at. A pause of ms then takes
// a known number of waits, whatever the machine is doing, and every event dispatched during it
// happens at a known tick.
#pragma once

#include "TickCounter.h"

#include <QList>

class WaitClock : public TTickSource {
public:
    explicit WaitClock(std::uint32_t start = 1000);
    ~WaitClock() override;

    std::uint32_t Now() override { return now; }
    void WaitForEvents(std::uint32_t tick) override;

    std::uint32_t now;
    // The tick each wait was asked to wake up at, in order.
    QList<std::uint32_t> WakeUps;
};
