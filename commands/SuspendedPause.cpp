#include "CommandRuns.h"
#include "Pause.h"

#include "ResumeAtTick.h"
#include "TickCounter.h"

bool TPause::await_ready() {
    return false;
}

// Over at the first tick at which the paced wait would return: more than ms after the start.
void TPause::await_suspend(co::coroutine_handle<> paused) {
    TCommandRun& run = RunningCommand();
    run.Paused = paused;
    ResumeAtTick(GetTickCount() + std::uint32_t(ms) + 1, [&run] {
        run.Due = true;
        ResumeDueCommands();
    });
}
