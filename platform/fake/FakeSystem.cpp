// The fake's application, clock, timers and services of the system.
#include "FakeNative.h"
#include "FakeRecord.h"

#include "MulDiv.h"
#include "TApplication.h"
#include "TickCounter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Fake {

namespace {

// Not 0, so that a test that ticks across the counter's wrap has to mean it.
constexpr std::uint32_t StartTick = 1000;

struct TTimer {
    std::uint32_t Tick;
    std::uint64_t Order; // among timers of the same tick, the first asked for runs first
    std::function<void()> Elapsed;
};

struct TSystem {
    TScreen Screen;
    std::vector<TErrorBox> Boxes;
    std::function<void()> WhileBoxOpen;
    int OpenBoxes = 0;
    int Beeps = 0;
    std::string Clipboard;
    std::uint32_t Now = StartTick;
    std::vector<TTimer> Timers;
    std::uint64_t TimersAskedFor = 0;
    bool FireWhenStarted = false;
    const TForm* ActiveForm = nullptr;
};

TSystem& System() {
    static TSystem system;
    return system;
}

// How long ago tick came, negative for one still to come, taken so that the counter's wrap changes
// nothing.
std::int32_t Since(std::uint32_t tick) {
    return static_cast<std::int32_t>(System().Now - tick);
}

bool Reached(std::uint32_t tick) {
    return Since(tick) >= 0;
}

// Whatever else is going on: holding a pause back is not the timer's business.
void RunDueTimers() {
    TSystem& system = System();
    for (;;) {
        const auto due = std::min_element(
            system.Timers.begin(), system.Timers.end(), [](const TTimer& a, const TTimer& b) {
                // The longest due first.
                return Since(a.Tick) != Since(b.Tick) ? Since(a.Tick) > Since(b.Tick)
                                                      : a.Order < b.Order;
            });
        if (due == system.Timers.end() || !Reached(due->Tick))
            return;
        // Taken out first: what it calls may start the next timer.
        const std::function<void()> elapsed = std::move(due->Elapsed);
        system.Timers.erase(due);
        elapsed();
    }
}

class FakeClock : public TTickSource {
public:
    std::uint32_t Now() override { return System().Now; }
    // Nothing else happens meanwhile, so a sleep until tick ends at tick.
    void WaitForEvents(std::uint32_t tick) override {
        if (!Reached(tick))
            System().Now = tick;
    }
};

class FakeApplication : public TNativeApplication {
public:
    void ProcessEvents(bool wait) override {
        Record("Application", wait ? "ProcessEvents(wait)" : "ProcessEvents()");
        RunDueTimers();
    }
    std::string ExecutablePath() const override {
        Record("Application", "ExecutablePath()");
        return "/opt/quendravo/quendravo";
    }
};

} // namespace

void Reset() {
    System() = TSystem{};
    ClearCalls();
}

TScreen& Screen() {
    return System().Screen;
}

TSize TextSize(const TFont& font, const std::string& text) {
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return {static_cast<int>(characters) * MulDiv(font.Height, 6, 10), MulDiv(font.Height, 13, 10)};
}

const TForm* ActiveForm() {
    return System().ActiveForm;
}

void SetActiveForm(const TForm* form) {
    System().ActiveForm = form;
}

const std::vector<TErrorBox>& ErrorBoxes() {
    return System().Boxes;
}

void WhileErrorBoxOpen(std::function<void()> user) {
    System().WhileBoxOpen = std::move(user);
}

bool ErrorBoxOpen() {
    return System().OpenBoxes > 0;
}

int Beeps() {
    return System().Beeps;
}

const std::string& ClipboardText() {
    return System().Clipboard;
}

std::uint32_t Now() {
    return System().Now;
}

void Tick(std::uint32_t ms) {
    System().Now += ms;
    RecordInput(std::to_string(ms) + " ms passed");
    if (Application)
        Application->ProcessMessages();
    else
        RunDueTimers();
}

int PendingTimers() {
    return static_cast<int>(System().Timers.size());
}

void FireTimersWhenStarted(bool atOnce) {
    System().FireWhenStarted = atOnce;
}

} // namespace Fake

using Fake::Quoted;
using Fake::Record;

std::unique_ptr<TNativeApplication> NewNativeApplication(TApplication&) {
    Record("System", "NewNativeApplication()");
    return std::make_unique<Fake::FakeApplication>();
}

TTickSource& SystemTickSource() {
    static Fake::FakeClock clock;
    return clock;
}

void Beep() {
    Record("System", "Beep()");
    ++Fake::System().Beeps;
}

// Modal as on the desktop: it returns once the user has closed it.
void ShowErrorBox(const TForm* owner, const TFont& font, const std::string& title,
                  const std::string& text) {
    Fake::TSystem& system = Fake::System();
    Record("System", "ShowErrorBox(" + Fake::NameOf(owner) + ", " + Quoted(title) + ", " +
                         Quoted(text) + ")");
    system.Boxes.push_back({owner, font, title, text});
    ++system.OpenBoxes;
    // A copy: the user may open another box meanwhile, or set another reader.
    const std::function<void()> user = system.WhileBoxOpen;
    if (user)
        user();
    --system.OpenBoxes;
}

int TextHeight(const TFont& font) {
    Record("System", "TextHeight(" + std::to_string(font.Height) + ")");
    return Fake::TextSize(font, "0").Height;
}

void SetClipboardText(const std::string& text) {
    Record("System", "SetClipboardText(" + Quoted(text) + ")");
    Fake::System().Clipboard = text;
}

void StartTimer(std::uint32_t tick, std::function<void()> elapsed) {
    Fake::TSystem& system = Fake::System();
    Record("System", "StartTimer(" + std::to_string(tick) + ")");
    if (system.FireWhenStarted) {
        if (!Fake::Reached(tick))
            system.Now = tick;
        elapsed();
        return;
    }
    system.Timers.push_back({tick, system.TimersAskedFor++, std::move(elapsed)});
}
