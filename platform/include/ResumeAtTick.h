// Where a handler may not wait in a loop of its own, as in a browser: a pause hands control back
// to the event loop, which resumes it later. Links only where the platform gives a timer
// (StartTimer), that is where its pause suspends.
#pragma once

#include <cstdint>
#include <functional>

// Calls resume from the event loop once the tick counter (GetTickCount) has reached tick, after
// every pause that fell due before it, and not while an error box is open; never from inside this
// call, also when tick has passed.
void ResumeAtTick(std::uint32_t tick, std::function<void()> resume);
