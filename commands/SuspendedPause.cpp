#include "CommandRuns.h"
#include "Pause.h"

#include "ResumeLater.h"
#include "TickCounter.h"

namespace {

// Marks the run due once more than ms have passed since start, as the paced wait counts them.
void ResumeAfter(TCommandRun& run, std::uint32_t start, std::uint32_t ms) {
    const std::uint32_t elapsed = GetTickCount() - start;
    if (elapsed > ms) {
        run.Due = true;
        ResumeDueCommands();
        return;
    }
    ResumeLater(std::int32_t(ms + 1 - elapsed), [&run, start, ms] { ResumeAfter(run, start, ms); });
}

} // namespace

bool TPause::await_ready() {
    return false;
}

void TPause::await_suspend(co::coroutine_handle<> paused) {
    TCommandRun& run = RunningCommand();
    run.Paused = paused;
    const std::uint32_t start = GetTickCount();
    const std::uint32_t limit = std::uint32_t(ms);
    ResumeLater(0, [&run, start, limit] { ResumeAfter(run, start, limit); });
}
