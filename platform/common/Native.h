// The one thing a window backend implements. For each kind of control it has a native side that
// creates the toolkit's object, places it, shows text, invalidates, measures text and reports the
// user's input to the public object it belongs to. Every rule of what follows (positions, steps,
// closing, focus, what a picture box paints, which error box opens) lives in the public classes in
// platform/common/, once for all backends.
#pragma once

#include "Keys.h"
#include "TCanvas.h"
#include "TControl.h"
#include "TFont.h"
#include "TScrollBar.h"
#include "TStringGrid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TApplication;
class TButton;
class TComboBox;
class TForm;
class TImage;
class TLabel;
class TMenuItem;
class TPaintBox;
class TPopupMenu;
// Declared, not included: TickCounter.h declares a GetTickCount of our own, which a backend file
// that also sees the system's headers could not compile beside the system's function.
class TTickSource;

// Every native control. Positions and sizes count in the layout's pixels; the backend maps them to
// the screen's.
class TNativeControl {
public:
    TNativeControl() = default;
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;
    virtual ~TNativeControl() = default;

    virtual void Place(const TBoundsRect& bounds) = 0;
    virtual void SetFont(const TFont& font) = 0;
    // What a screen reader says of the control: its name, then its description.
    virtual void SetAccessibleText(const std::string& name, const std::string& description) = 0;
};

// Reports a click with TButton::Click.
class TNativeButton : public TNativeControl {
public:
    virtual void SetCaption(const std::string& caption) = 0;
};

class TNativeLabel : public TNativeControl {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // One line of text in the label's font as it now is.
    virtual TSize MeasureText(const std::string& text) const = 0;
    virtual void Announce(const std::string& text) = 0;
};

// Reports what the user asks of the bar (an arrow, a click in the trough, a key, the thumb dragged
// to a position) with TScrollBar::Scroll, and moves nothing by itself.
class TNativeScrollBar : public TNativeControl {
public:
    virtual void Show(const TScrollBarState& state) = 0;
};

// Paints with PaintedPicture at its size in device pixels.
class TNativeImage : public TNativeControl {
public:
    virtual void Invalidate() = 0;
};

// What a paint box draws on, while it paints; colours may be the system's.
class TNativeCanvas {
public:
    virtual ~TNativeCanvas() = default;
    virtual void FillRect(const TRect& rect, TColor color) = 0;
    virtual void Line(int fromX, int fromY, int toX, int toY, TColor color) = 0;
    // Top left corner at x, y, cut off at the edges of clip.
    virtual void Text(const TRect& clip, int x, int y, const std::string& text, TColor color) = 0;
};

// Paints through TPaintBox::Paint with a canvas of its own.
class TNativePaintBox : public TNativeControl {
public:
    virtual void Invalidate() = 0;
    virtual TSize MeasureText(const std::string& text) const = 0;
};

// Reports the item the user picks with TComboBox::Select.
class TNativeComboBox : public TNativeControl {
public:
    virtual void AddItem(const std::string& item) = 0;
    virtual void SetItemIndex(int index) = 0;
};

// Shows the grid's cells, which it may ask for (TStringGrid::Cell) whenever it draws.
class TNativeStringGrid : public TNativeControl {
public:
    virtual void SetShape(const TGridShape& shape) = 0;
    virtual void CellChanged(int col, int row) = 0;
};

// Reports a choice with TMenuItem::Click, also by its shortcut while the menu's form is active.
class TNativeMenuItem {
public:
    virtual ~TNativeMenuItem() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetShortCut(TShortCut key) = 0;
};

class TNativePopupMenu {
public:
    virtual ~TNativePopupMenu() = default;
    // Opens without a loop of its own: the item chosen runs later, from the event loop.
    virtual void Popup(int screenX, int screenY) = 0;
};

// A top-level window and the client area its controls sit on. Reports the close box and Alt+F4
// with TForm::Close, each key pressed in it first to TForm::PreviewKeyDown, each turn of the mouse
// wheel over it first to TForm::MouseWheel, and a request for a menu on the client area with
// TForm::ContextPopup.
class TNativeForm {
public:
    TNativeForm() = default;
    TNativeForm(const TNativeForm&) = delete;
    TNativeForm& operator=(const TNativeForm&) = delete;
    virtual ~TNativeForm() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    // The outer rectangle, frame included.
    virtual void Place(const TBoundsRect& outer) = 0;
    // Shows the window, or raises it where it is shown already, and activates it.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Active() const = 0;
    // Takes the keyboard back, to the control that had the focus.
    virtual void Activate() = 0;
    virtual int PixelsPerInch() const = 0;
    // The window font; each control that follows it is also given it on its own.
    virtual void SetFont(const TFont& font) = 0;
    // The client area scrolls once it is smaller than this.
    virtual void SetScrollExtent(int width, int height) = 0;
    // The client area takes this size and keeps it, whatever frame the window gets: the user does
    // not resize the window. Like ResizeClient, it keeps the window on its screen.
    virtual void FitClient(int width, int height) = 0;
    virtual TSize ClientSize() const = 0;
    // The client area takes this size. The window moves as far as it must to stay on its screen's
    // work area, and is cut to that area where it is larger; the client area then scrolls.
    virtual void ResizeClient(int width, int height) = 0;
    // Covers the whole screen the window is on, without a frame; or gives back the window as it
    // was. The form places its controls on it.
    virtual void SetFullScreen(bool on) = 0;
    // The size of the screen the window is on.
    virtual TSize ScreenSize() const = 0;
    // While locked, the client area shows nothing new; unlocking paints all of it once. Around a
    // new layout, so that it is not painted control by control.
    virtual void LockPainting(bool locked) = 0;
    // The keyboard's order through the controls; the focus goes to the first.
    virtual void SetTabOrder(const std::vector<TNativeControl*>& tabStops) = 0;
};

// The event loop. Reports a quit request from the system with TApplication::Terminate.
class TNativeApplication {
public:
    TNativeApplication() = default;
    TNativeApplication(const TNativeApplication&) = delete;
    TNativeApplication& operator=(const TNativeApplication&) = delete;
    virtual ~TNativeApplication() = default;

    // Dispatches every pending event; with wait, first sleeps until there is one.
    virtual void ProcessEvents(bool wait) = 0;
    virtual std::string ExecutablePath() const = 0;
    // Whether ShowErrorBox returns only once its box is closed, as a modal box does. A page has
    // no modal loop: its box is still open when ShowErrorBox returns, and the backend reports
    // each box's closing with TApplication::ErrorBoxClosed.
    virtual bool ErrorBoxBlocks() const { return true; }
};

// The native sides, each made for its public object, which outlives it.
std::unique_ptr<TNativeApplication> NewNativeApplication(TApplication& application);
std::unique_ptr<TNativeForm> NewNativeForm(TForm& form);
std::unique_ptr<TNativeButton> NewNativeButton(TForm& owner, TButton& button);
std::unique_ptr<TNativeLabel> NewNativeLabel(TForm& owner, TLabel& label);
std::unique_ptr<TNativeScrollBar> NewNativeScrollBar(TForm& owner, TScrollBar& bar);
std::unique_ptr<TNativeImage> NewNativeImage(TForm& owner, TImage& image);
std::unique_ptr<TNativePaintBox> NewNativePaintBox(TForm& owner, TPaintBox& box);
std::unique_ptr<TNativeComboBox> NewNativeComboBox(TForm& owner, TComboBox& box);
std::unique_ptr<TNativeStringGrid> NewNativeStringGrid(TForm& owner, TStringGrid& grid);
std::unique_ptr<TNativePopupMenu> NewNativePopupMenu(TPopupMenu& menu);
std::unique_ptr<TNativeMenuItem> NewNativeMenuItem(TPopupMenu& menu, TMenuItem& item);

// The system's services.
// The system's clock, and a sleep in the toolkit's own event wait.
TTickSource& SystemTickSource();
void Beep();
// A modal box with the stop icon, the title, the text and an OK button, owned by owner (none:
// null) and written in font; the program's windows take no input while it is up.
void ShowErrorBox(const TForm* owner, const TFont& font, const std::string& title,
                  const std::string& text);
// The timer of the pauses that suspend: calls elapsed from the event loop once the tick counter
// (GetTickCount) has reached tick. Only a platform whose pause suspends defines it; when elapsed
// may run and what it resumes is decided by ResumeAtTick.
void StartTimer(std::uint32_t tick, std::function<void()> elapsed);
// The height of a line of text in font, measured on "0".
int TextHeight(const TFont& font);
void SetClipboardText(const std::string& text);
