#include "DuePauses.h"

#include "TApplication.h"

#include <deque>
#include <utility>

namespace {

std::deque<std::function<void()>>& Due() {
    static std::deque<std::function<void()>> due;
    return due;
}

int startingTimers = 0;

bool Held() {
    return startingTimers > 0 || (Application && Application->ErrorBoxOpen());
}

} // namespace

void PauseDue(std::function<void()> resume) {
    Due().push_back(std::move(resume));
    ResumeDuePauses();
}

void ResumeDuePauses() {
    // Checked before each: a command that goes on may open an error box or start its next pause.
    std::deque<std::function<void()>>& due = Due();
    while (!due.empty() && !Held()) {
        const std::function<void()> resume = std::move(due.front());
        due.pop_front();
        resume();
    }
}

void ForgetDuePauses() {
    Due().clear();
}

TStartingTimer::TStartingTimer() {
    ++startingTimers;
}

TStartingTimer::~TStartingTimer() {
    --startingTimers;
}
