// The pauses whose timers have fired, waiting for their turn to resume. A timer only says that a
// pause's time has come; whether its command may go on now is decided here, the same for every
// backend: in the order their timers fired, never while an error box is open, and never inside
// the call that starts a timer, where the command that asked for it has not suspended yet.
#pragma once

#include <functional>

// Resumes at once where nothing holds it back, else at the next chance.
void PauseDue(std::function<void()> resume);
// The next chance: each round of the event loop (TApplication::ProcessMessages).
void ResumeDuePauses();
// Drops what still waits, with the application that would have run it.
void ForgetDuePauses();

// Held while a timer is being started: a backend's timer that fires inside that call only marks
// its pause due.
class TStartingTimer {
public:
    TStartingTimer();
    ~TStartingTimer();
    TStartingTimer(const TStartingTimer&) = delete;
    TStartingTimer& operator=(const TStartingTimer&) = delete;
};
