// A form's zoom and full screen over the recording backend: the steps and the keys and the wheel
// that take them, what grows with them, and the way back to the layout as designed.
#include "FakeNative.h"
#include "LayoutValues.h"
#include "PlainTest.h"
#include "ZoomSteps.h"

#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr TKey OemPlus = 0xBB, OemMinus = 0xBD, KeypadPlus = 0x6B, Keypad0 = 0x60;
// Relies on the function keys' codes being consecutive from F1.
constexpr TKey F11 = VirtualKey::F1 + 10;
constexpr TShiftState Ctrl{.Ctrl = true};

// A form that fits its client area to two controls: a button in the window's font and a label in
// one of its own, laid out with a margin of 20 left and 30 above, so 440 x 330 at 100 %.
struct TZoomedForm {
    // Reset clears what the fake backend recorded before, so that each row starts from an empty
    // record. The size of 0 x 0 is then grown by AutoSize to fit the controls. Loaded runs before
    // Show and any zoom, so the layout it records is the one at 100 %.
    TZoomedForm() {
        Fake::Reset();
        application = std::make_unique<TApplication>();
        form = std::make_unique<TForm>();
        form->SetCaption("Main");
        form->SetBounds(100, 80, 0, 0);
        form->AutoSize = true;
        button = form->AddControl<TButton>();
        button->Name = "Button1";
        button->SetBounds(20, 30, 200, 40);
        button->SetTabOrder(0);
        label = form->AddControl<TLabel>();
        label->Name = "Label1";
        label->SetFont({"Sans", 16});
        label->SetBounds(20, 280, 400, 20);
        label->SetCaption("Treffer");
        form->Loaded();
        form->Show();
    }
    // The form is destroyed before the application it was made under.
    ~TZoomedForm() {
        form.reset();
        application.reset();
    }
    TZoomedForm(const TZoomedForm&) = delete;
    TZoomedForm& operator=(const TZoomedForm&) = delete;

    // Reads the size from the outer rectangle the fake backend holds for the form's window.
    TSize Client() const {
        const TBoundsRect& outer = Fake::WindowOf(*form).Outer;
        return {outer.Width, outer.Height};
    }

    std::unique_ptr<TApplication> application;
    std::unique_ptr<TForm> form;
    // Owned by the form that added them, so they are valid only while form lives.
    TButton* button;
    TLabel* label;
};

struct TPress {
    TKey Key;
    TShiftState Shift;
};

// Each row starts at 100 % in a fresh window. lastUsed is whether the final press was taken by the
// form. At either limit a zoom key is still taken, although the zoom does not change, as the rows
// at 100 % and at 300 % show. AltGr arrives as Ctrl+Alt and is not taken.
void keysTakeTheSteps() {
    const TShiftState ctrlShift{.Shift = true, .Ctrl = true};
    const TShiftState altGr{.Alt = true, .Ctrl = true};
    struct {
        const char* name;
        std::vector<TPress> presses;
        int zoom;
        bool lastUsed;
    } const rows[] = {
        {"Ctrl+Plus", {{OemPlus, Ctrl}}, 125, true},
        {"Ctrl+Plus twice", {{OemPlus, Ctrl}, {OemPlus, Ctrl}}, 150, true},
        {"keypad Plus", {{KeypadPlus, Ctrl}}, 125, true},
        {"Plus with Shift, as some keyboards need", {{OemPlus, ctrlShift}}, 125, true},
        {"AltGr+Plus is no zoom", {{OemPlus, altGr}}, 100, false},
        {"Plus without Ctrl is no zoom", {{OemPlus, {}}}, 100, false},
        {"Ctrl+Minus at 100 % stays", {{OemMinus, Ctrl}}, 100, true},
        {"up to 300 % and no further", std::vector<TPress>(8, TPress{OemPlus, Ctrl}), 300, true},
        {"up and down again", {{OemPlus, Ctrl}, {OemPlus, Ctrl}, {OemMinus, Ctrl}}, 125, true},
        {"Ctrl+0 back to 100 %", {{OemPlus, Ctrl}, {OemPlus, Ctrl}, {'0', Ctrl}}, 100, true},
        {"keypad 0 back to 100 %", {{OemPlus, Ctrl}, {Keypad0, Ctrl}}, 100, true},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TZoomedForm window;
        bool used = false;
        // Only the result of the last press is kept for the comparison.
        for (const TPress& press : row.presses)
            used = Fake::PressKey(*window.form, press.Key, press.Shift);
        COMPARE(window.form->Zoom(), row.zoom);
        COMPARE(used, row.lastUsed);
    }
}

// A notch is 120 units of the wheel. Parts of a notch add up until they make a whole one, and a
// half notch with Ctrl is still taken. Without Ctrl, or with Alt as well, the turn is left to
// scroll.
void wheelStepsForEachWholeNotch() {
    struct {
        const char* name;
        std::vector<int> turns;
        TShiftState shift;
        int zoom;
        bool lastUsed;
    } const rows[] = {
        {"a notch up", {120}, Ctrl, 125, true},
        {"two notches at once", {240}, Ctrl, 150, true},
        {"half a notch is no step yet", {60}, Ctrl, 100, true},
        {"two halves make a step", {60, 60}, Ctrl, 125, true},
        {"a notch up and one down", {120, -120}, Ctrl, 100, true},
        {"without Ctrl the wheel scrolls", {120}, {}, 100, false},
        {"with Ctrl+Alt the wheel scrolls", {120}, {.Alt = true, .Ctrl = true}, 100, false},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        // A fresh window for each row, so that a half notch left over does not carry into the next
        // row.
        TZoomedForm window;
        bool used = false;
        for (const int turn : row.turns)
            used = Fake::TurnWheel(*window.form, turn, row.shift);
        COMPARE(window.form->Zoom(), row.zoom);
        COMPARE(used, row.lastUsed);
    }
}

// At 150 % every length grows by half: the button goes from 20, 30, 200, 40 to 30, 45, 300, 60,
// the fonts from 10 and 16 to 15 and 24, and the client from 440 x 330 to 660 x 495. Outline is
// set once the fonts are zoomed.
void everythingGrowsTogether() {
    TZoomedForm window;
    // Forgets the calls from building and showing the form, so that only those of the two steps
    // are counted.
    Fake::ClearCalls();
    Fake::PressKey(*window.form, OemPlus, Ctrl);
    Fake::PressKey(*window.form, OemPlus, Ctrl); // 150 %
    COMPARE(BoundsOf(*window.button), (TBoundsRect{30, 45, 300, 60}));
    COMPARE(window.form->Font().Height, 15);
    CHECK(window.form->Font().Outline);
    COMPARE(window.label->Font().Height, 24);
    CHECK(window.label->Font().Outline);
    // The label still fits its caption, in its larger font.
    COMPARE(window.label->Width(), Fake::TextSize(window.label->Font(), "Treffer").Width);
    COMPARE(window.Client(), (TSize{660, 495}));
    // Each step lays out with painting held, and paints once.
    COMPARE(Fake::WindowOf(*window.form).PaintingLocks, 0);
    const std::vector<std::string> calls = Fake::CallsTo("Main");
    COMPARE(std::count(calls.begin(), calls.end(), "LockPainting(on)"), 2);
    // A reverse iterator's base() points just past the element it found. The check therefore says
    // the button is placed after the last lock turns on and no later than the last lock turns off.
    const auto buttonPlaced =
        std::find(Fake::Calls().begin(), Fake::Calls().end(), "Button1.Place(30, 45, 300, 60)");
    const auto locked =
        std::find(Fake::Calls().rbegin(), Fake::Calls().rend(), "Main.LockPainting(on)");
    const auto unlocked =
        std::find(Fake::Calls().rbegin(), Fake::Calls().rend(), "Main.LockPainting(off)");
    CHECK(buttonPlaced != Fake::Calls().end());
    CHECK(locked.base() <= buttonPlaced && buttonPlaced < unlocked.base());
}

// Every row ends with Ctrl+0 and must give back exactly the bounds, fonts and sizes captured at
// 100 %. At 175 % some lengths are not whole (30 * 1.75 = 52.5), so shrinking them back is not
// enough to get the same bounds.
void backToTheLayoutAsDesigned() {
    struct {
        const char* name;
        std::vector<TPress> presses;
    } const rows[] = {
        {"from 125 %", {{OemPlus, Ctrl}}},
        {"from 175 %, whose lengths round", {{OemPlus, Ctrl}, {OemPlus, Ctrl}, {OemPlus, Ctrl}}},
        {"down again from 300 % step by step",
         {{OemPlus, Ctrl},
          {OemPlus, Ctrl},
          {OemPlus, Ctrl},
          {OemPlus, Ctrl},
          {OemPlus, Ctrl},
          {OemPlus, Ctrl},
          {OemMinus, Ctrl},
          {OemMinus, Ctrl},
          {OemMinus, Ctrl},
          {OemMinus, Ctrl},
          {OemMinus, Ctrl}}},
        {"from a full screen", {{OemPlus, Ctrl}, {F11, {}}}},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TZoomedForm window;
        const TBoundsRect button = BoundsOf(*window.button);
        const TBoundsRect label = BoundsOf(*window.label);
        for (const TPress& press : row.presses)
            Fake::PressKey(*window.form, press.Key, press.Shift);
        Fake::PressKey(*window.form, '0', Ctrl);
        COMPARE(window.form->Zoom(), 100);
        CHECK(!window.form->FullScreen());
        COMPARE(BoundsOf(*window.button), button);
        COMPARE(BoundsOf(*window.label), label);
        COMPARE(window.form->Font().Height, 10);
        CHECK(!window.form->Font().Outline);
        COMPARE(window.label->Font().Height, 16);
        CHECK(!window.label->Font().Outline);
        // Where a larger window had to move onto the screen, it stays.
        COMPARE(window.Client(), (TSize{440, 330}));
        // 420 x 300 are the far edges of the controls: the label reaches 20 + 400 across and 280 +
        // 20 down.
        COMPARE(Fake::WindowOf(*window.form).ScrollExtent, (TSize{420, 300}));
    }
}

void loadedLayoutStaysThroughZooms() {
    TZoomedForm window;
    Fake::PressKey(*window.form, OemPlus, Ctrl);
    Fake::PressKey(*window.form, OemPlus, Ctrl); // 150 %
    COMPARE(window.button->RequestedBounds(), (TBoundsRect{30, 45, 300, 60}));
    // What the form's loading recorded is the layout at 100 %, whatever zoom came since.
    COMPARE(window.button->LoadedLayout().Bounds, (TBoundsRect{20, 30, 200, 40}));
    COMPARE(window.label->LoadedLayout().Bounds, (TBoundsRect{20, 280, 400, 20}));
    COMPARE(window.label->LoadedLayout().FontHeight, 16);
}

// Full screen fits the layout as designed to the 1280 x 1024 screen of the fake backend, while
// Zoom still reports the 125 % the form had. The expected factor comes from ZoomFactorOf itself,
// so the test pins down where the controls go rather than how the factor rounds.
void fullScreenScalesTheLayoutToTheScreen() {
    TZoomedForm window;
    Fake::PressKey(*window.form, OemPlus, Ctrl);
    // F11 needs no Ctrl and is taken by the form.
    CHECK(Fake::PressKey(*window.form, F11, {}));
    CHECK(window.form->FullScreen());
    COMPARE(window.form->Zoom(), 125);
    COMPARE(Fake::WindowOf(*window.form).Outer, (TBoundsRect{0, 0, 1280, 1024}));
    // 440 x 330 becomes 1280 x 960 on 1280 x 1024: 32 pixels above and below.
    const TZoomFactor factor = ZoomFactorOf(0, {440, 330}, true, {1280, 1024});
    COMPARE(BoundsOf(*window.button),
            (TBoundsRect{factor.OffsetX + factor.Scale(20), factor.OffsetY + factor.Scale(30),
                         factor.Scale(200), factor.Scale(40)}));
    COMPARE(factor.OffsetY, 32);
}

// From full screen, Ctrl+Plus and Ctrl+Minus only give the window back and leave the zoom as it
// was. Ctrl+0 also resets the zoom to 100 %. At 125 % the window returns to the outer rectangle it
// had before F11, with the button at the 125 % layout.
void keysGiveTheWindowBackFromFullScreen() {
    struct {
        const char* name;
        TPress press;
        int zoom;
    } const rows[] = {
        {"F11 again", {F11, {}}, 125},
        {"Ctrl+Plus keeps the zoom it had", {OemPlus, Ctrl}, 125},
        {"Ctrl+Minus keeps the zoom it had", {OemMinus, Ctrl}, 125},
        {"Ctrl+0 comes back at 100 %", {'0', Ctrl}, 100},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TZoomedForm window;
        Fake::PressKey(*window.form, OemPlus, Ctrl);
        const TBoundsRect outer = Fake::WindowOf(*window.form).Outer;
        Fake::PressKey(*window.form, F11, {});
        CHECK(Fake::PressKey(*window.form, row.press.Key, row.press.Shift));
        CHECK(!window.form->FullScreen());
        CHECK(!Fake::WindowOf(*window.form).FullScreen);
        COMPARE(window.form->Zoom(), row.zoom);
        if (row.zoom == 125) {
            COMPARE(Fake::WindowOf(*window.form).Outer, outer);
            // A factor of 125 / 100 gives the button's expected bounds at 125 % outside full
            // screen.
            const TZoomFactor zoom{125, 100};
            COMPARE(BoundsOf(*window.button),
                    (TBoundsRect{zoom.Scale(20), zoom.Scale(30), zoom.Scale(200), zoom.Scale(40)}));
        }
    }
}

} // namespace

// Runs the named test functions through PlainTest and returns its result as the exit code.
int main(int argc, char** argv) {
    return PlainTest::Run(
        argc, argv,
        {{"keysTakeTheSteps", keysTakeTheSteps},
         {"wheelStepsForEachWholeNotch", wheelStepsForEachWholeNotch},
         {"everythingGrowsTogether", everythingGrowsTogether},
         {"backToTheLayoutAsDesigned", backToTheLayoutAsDesigned},
         {"loadedLayoutStaysThroughZooms", loadedLayoutStaysThroughZooms},
         {"fullScreenScalesTheLayoutToTheScreen", fullScreenScalesTheLayoutToTheScreen},
         {"keysGiveTheWindowBackFromFullScreen", keysGiveTheWindowBackFromFullScreen}});
}
