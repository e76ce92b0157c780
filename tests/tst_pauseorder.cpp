// The pause that suspends a command until a timer resumes it, as in a browser, with the recording
// backend giving only the timer: only the command started last goes on after a pause, one below
// it waits for it to end, nothing goes on while an error box is open, and no command goes on from
// inside its own pause, whenever the timer fires.
#include "Command.h"
#include "FakeSession.h"
#include "Pause.h"
#include "PlainTest.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> steps;

// Steps "name1", "name2", … with a pause of ms between them.
TCommand<> Stepping(std::string name, int count, int ms) {
    for (int step = 1; step <= count; ++step) {
        if (step > 1)
            co_await Pause(ms);
        steps.push_back(name + std::to_string(step));
    }
}

TCommand<> FailingAfterPause(int ms) {
    steps.push_back("F1");
    co_await Pause(ms);
    throw Exception("Kaputt");
}

// As a button's handler starts a command.
void Start(TCommand<> command) {
    Application->Dispatch([&] { RunCommand(std::move(command)); });
}

using TSteps = std::vector<std::string>;

void onlyTheLastStartedGoesOn() {
    struct {
        const char* name;
        int laterPause;    // of B, started 50 ms into A's pause of 100
        int firstTick;     // then this much time passes
        TSteps afterFirst; // with these steps made
        int secondTick;
        TSteps afterSecond;
    } const rows[] = {
        {"the later command's pause ends last: the first waits for it",
         300,
         60,
         {"A1", "B1"},
         250,
         {"A1", "B1", "B2", "A2"}},
        {"the later command's pause ends first",
         20,
         30,
         {"A1", "B1", "B2"},
         30,
         {"A1", "B1", "B2", "A2"}},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TFakeSession session;
        steps.clear();
        Start(Stepping("A", 2, 100));
        Fake::Tick(50);
        Start(Stepping("B", 2, row.laterPause));
        Fake::Tick(static_cast<std::uint32_t>(row.firstTick));
        COMPARE(steps, row.afterFirst);
        Fake::Tick(static_cast<std::uint32_t>(row.secondTick));
        COMPARE(steps, row.afterSecond);
        COMPARE(Fake::PendingTimers(), 0);
    }
}

void pauseLastsLongerThanAsked() {
    TFakeSession session;
    steps.clear();
    Start(Stepping("A", 2, 100));
    Fake::Tick(100);
    COMPARE(steps, TSteps{"A1"});
    Fake::Tick(1);
    COMPARE(steps, (TSteps{"A1", "A2"}));
}

void nothingGoesOnWhileAnErrorBoxIsOpen() {
    TFakeSession session;
    steps.clear();
    Start(Stepping("A", 2, 100));
    Start(FailingAfterPause(10));
    TSteps whileOpen;
    Fake::WhileErrorBoxOpen([&] {
        // The reader takes long over it: A's pause ends meanwhile.
        Fake::Tick(500);
        whileOpen = steps;
    });
    Fake::Tick(11);
    COMPARE(Fake::ErrorBoxes().size(), std::size_t(1));
    COMPARE(Fake::ErrorBoxes().front().Text, std::string("Kaputt."));
    COMPARE(whileOpen, (TSteps{"A1", "F1"}));
    // Closed, the next round of the loop goes on with A.
    Fake::Tick(0);
    COMPARE(steps, (TSteps{"A1", "F1", "A2"}));
}

void neverGoesOnInsideItsOwnPause() {
    TFakeSession session;
    steps.clear();
    // A timer that fires while the command is still on its way to suspending.
    Fake::FireTimersWhenStarted(true);
    Start(Stepping("A", 3, 100));
    COMPARE(steps, TSteps{"A1"});
    // The next round of the loop goes on with it, and with each pause after that.
    Fake::Tick(0);
    COMPARE(steps, (TSteps{"A1", "A2", "A3"}));
}

} // namespace

int main(int argc, char** argv) {
    return PlainTest::Run(
        argc, argv,
        {{"onlyTheLastStartedGoesOn", onlyTheLastStartedGoesOn},
         {"pauseLastsLongerThanAsked", pauseLastsLongerThanAsked},
         {"nothingGoesOnWhileAnErrorBoxIsOpen", nothingGoesOnWhileAnErrorBoxIsOpen},
         {"neverGoesOnInsideItsOwnPause", neverGoesOnInsideItsOwnPause}});
}
