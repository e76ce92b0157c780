// The commands that have started and not ended, the last started on top. Only the pause that
// suspends, in the browser, looks inside.
#pragma once

#include "Coroutine.h"

struct TCommandRun {
    co::coroutine_handle<> Paused; // where it goes on; empty while it runs
    bool Due = false;              // its pause is over, but a command started later still runs
};

// The run of the command that is running now.
TCommandRun& RunningCommand();
// Resumes the command on top while its pause is over, and each below it that the end of the one
// above leaves on top with its pause over.
void ResumeDueCommands();
