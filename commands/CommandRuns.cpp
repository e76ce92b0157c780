#include "CommandRuns.h"
#include "Command.h"

#include "TApplication.h"

#include <cassert>
#include <memory>
#include <vector>

namespace {

struct TRun : TCommandRun {
    explicit TRun(TCommand<> command) : Command(std::move(command)) {}
    TCommand<> Command;
};

std::vector<std::unique_ptr<TRun>> runs;

// Runs the top command from where it stands to its next pause or its end. At its end it leaves the
// stack, and its error, if any, is raised.
void Continue(co::coroutine_handle<> from) {
    from.resume();
    TRun& top = *runs.back();
    if (!top.Command.Done())
        return;
    const std::unique_ptr<TRun> ended = std::move(runs.back());
    runs.pop_back();
    ended->Command.Result();
}

} // namespace

void RunCommand(TCommand<> command) {
    runs.push_back(std::make_unique<TRun>(std::move(command)));
    Continue(runs.back()->Command.Handle());
}

TCommandRun& RunningCommand() {
    assert(!runs.empty());
    return *runs.back();
}

void ResumeDueCommands() {
    while (!runs.empty() && runs.back()->Due) {
        TRun& top = *runs.back();
        top.Due = false;
        const co::coroutine_handle<> from = std::exchange(top.Paused, {});
        Application->Dispatch([from] { Continue(from); });
    }
}
