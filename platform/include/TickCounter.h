// The millisecond tick counter: a monotonic clock truncated to 32 bits, so it wraps after about
// 49.7 days and intervals must be taken as unsigned differences.
#pragma once

#include <cstdint>

std::uint32_t GetTickCount();

// Where the ticks come from, and how to sleep until one of them. The system's source sleeps in
// the toolkit's event wait; a source that tests step by hand cannot tell when its counter will
// advance, so its wait returns at once and the paced wait polls it instead.
class TTickSource {
public:
    virtual ~TTickSource() = default;
    virtual std::uint32_t Now() = 0;
    // Returns once an event has been dispatched or Now() has reached tick; may return earlier.
    virtual void WaitForEvents(std::uint32_t tick) = 0;
};

// The source in use; SetTickSource(nullptr) restores the system's.
TTickSource& TickSource();
void SetTickSource(TTickSource* source);
