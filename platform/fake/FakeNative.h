// A backend without a toolkit, for tests of the rules the public classes keep. Every call a native
// side receives is written to a log a test reads, one line a call, and a test plays the user's
// input back by calling what a real backend would call. Nothing is drawn, and no time passes unless
// a test lets it.
#pragma once

#include "Keys.h"
#include "Native.h"
#include "TFont.h"
#include "TScrollBar.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TButton;
class TComboBox;
class TForm;
class TMenuItem;

namespace Fake {

// Forgets every call, box and timer, and puts the screen, the clock and the clipboard back to
// where a test starts: a screen of 1280 x 1024 at 96 pixels per inch, with a work area that leaves
// 40 pixels at the bottom to a panel. Call it before the application is made.
void Reset();

// --- The log --------------------------------------------------------------------------------

// Every call, in order, as "Who.Call(arguments)": a control by its Name (its kind while it has
// none), a form by its caption ("Form" while it has none), the system's services as "System".
// Text arguments are quoted; the user's input played back is logged as "> what happened".
const std::vector<std::string>& Calls();
void ClearCalls();
// The calls that one object received, each without the name: "SetCaption(\"Mischen\")".
std::vector<std::string> CallsTo(const std::string& who);

// --- The screen -----------------------------------------------------------------------------

struct TScreen {
    TSize Size{1280, 1024};
    TBoundsRect WorkArea{0, 0, 1280, 984};
    int PixelsPerInch = 96;
};
// Takes effect for what the forms do from then on.
TScreen& Screen();

// A line of text in a font is its Height * 13 / 10 pixels high, as the common faces measure it,
// and each character (not byte) is Height * 6 / 10 pixels wide: enough for a test to compute
// what a label that sizes itself should take.
TSize TextSize(const TFont& font, const std::string& text);

// --- What a form's window shows ----------------------------------------------------------------

struct TFormWindow {
    TBoundsRect Outer;  // the window on the screen; the fake has no frame, so this is the client
    TSize ScrollExtent; // the client area scrolls once it is smaller than this
    TFont Font;
    bool Shown = false;
    bool FullScreen = false;
    int PaintingLocks = 0;             // how many LockPainting(true) are not yet undone
    std::vector<std::string> TabOrder; // the tab stops' names
};
const TFormWindow& WindowOf(const TForm& form);
// The form that has the keyboard, or null.
const TForm* ActiveForm();

// --- The system's services --------------------------------------------------------------------

struct TErrorBox {
    const TForm* Owner;
    TFont Font;
    std::string Title;
    std::string Text;
};
// Every error box opened so far, the first first.
const std::vector<TErrorBox>& ErrorBoxes();
// Runs while each error box is open from then on, as the user who reads it before pressing OK;
// nothing by default, so that a box closes at once. The box is modal: ShowErrorBox returns once
// this has.
void WhileErrorBoxOpen(std::function<void()> user);
bool ErrorBoxOpen();
int Beeps();
const std::string& ClipboardText();

// --- The clock and the pauses ------------------------------------------------------------------

// The tick counter, which moves only when a test ticks it or a wait sleeps until a tick.
std::uint32_t Now();
// Lets ms milliseconds pass, then runs a round of the event loop: every timer (StartTimer) whose
// tick has come fires, in the order of its tick, also while an error box is open; what that
// resumes is the platform's rule (ResumeAtTick).
void Tick(std::uint32_t ms);
// How many timers wait for their tick.
int PendingTimers();
// From then on, while atOnce, a timer fires inside the call that starts it, the clock moved on to
// its tick, as a backend's timer might for a tick that has passed.
void FireTimersWhenStarted(bool atOnce);

// --- The user's input, played back ---------------------------------------------------------------

void Click(TButton& button);
// Offers the key to the form first, as every backend does; true when the form used it up.
bool PressKey(TForm& form, TKey key, TShiftState shift = {});
void Scroll(TScrollBar& bar, TScrollCode code, int track = 0);
// In the system's units of 120 a notch; true when the form used the turn.
bool TurnWheel(TForm& form, int delta, TShiftState shift = {});
void Pick(TComboBox& box, int index);
void Choose(TMenuItem& item);
// The close box.
void CloseBox(TForm& form);
// Ctrl+C in the error box that is open, as a backend whose box does not copy itself handles it.
void CopyErrorBox();

} // namespace Fake
