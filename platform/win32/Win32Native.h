// What the Win32 backend's files share. A control is a child window in its form's client area,
// whose notifications the client area hands back to the control's native side.
//
// The layout counts in pixels at 96 dots per inch, and the process is aware of the system's
// resolution: every position, size and font is scaled to the screen here, and pictures are drawn
// at the screen's own pixels.
#pragma once

#include "Native.h"
#include "ScreenScale.h"
#include "TForm.h"
#include "WideText.h"
#include "Win32Font.h"

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class TMenuItem;

// Whether the top-level window that the window sits in is shown (or was, and is minimized).
bool FormShown(HWND window);

// A control's window, which goes with it.
class Win32Window {
public:
    explicit Win32Window(HWND handle);
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;
    virtual ~Win32Window();

    HWND Handle() const { return handle; }

    // A notification the parent window received from this control: WM_COMMAND with its
    // notification code, WM_VSCROLL / WM_HSCROLL with its scroll code, or WM_NOTIFY, whose
    // answer this returns.
    virtual LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam);
    // Its form is about to be shown: what was put off while nobody could see it is done now.
    virtual void Showing() {}

    // What screen readers are told of a control whose window class would tell them too little
    // (AccessibleObject.h): its role (ROLE_SYSTEM_...), none for the class's own, its name and
    // its description.
    virtual LONG AccessibleRole() const { return 0; }
    virtual std::string AccessibleName() const { return {}; }
    virtual std::string AccessibleDescription() const { return {}; }
    // What a client reads as the value and may set, where the control has one (empty: none); a
    // value set from outside goes to the control as a user's request. False where the control
    // takes no such value.
    virtual std::string AccessibleValue() const { return {}; }
    virtual bool SetAccessibleValue(const std::string&) { return false; }
    // A client's default action (a screen reader's "press"); false where the control has none.
    virtual bool DoAccessibleAction() { return false; }

private:
    HWND handle;
};

template <class Interface> class Win32Control : public Interface, public Win32Window {
public:
    using Win32Window::Win32Window;

    // What a control shows is laid out for its size: a zoomed control paints all of itself again
    // rather than keep a corner of what it showed before. Until its form is first shown, only the
    // last place counts, taken as the form is shown: a label that fits its text is placed several
    // times while its form loads, and every move is a round trip to Wine's server.
    void Place(const TBoundsRect& bounds) override {
        if (FormShown(Handle()))
            PlaceWindow(bounds);
        else
            pending = bounds;
    }

    void Showing() override {
        if (pending)
            PlaceWindow(*pending);
        pending.reset();
    }

    // A control that nobody can see is painted whole as it is shown: it is not redrawn now, which
    // costs round trips to Wine's server.
    void SetFont(const TFont& font) override {
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(font)),
                     IsWindowVisible(Handle()));
    }

    // Accessibility tools read a window's text as its name. A description follows the name there,
    // as a screen reader would say it after the name. Controls that show their window text
    // (buttons, labels) have their caption as their name instead.
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        std::string text = name;
        if (!description.empty())
            text += (text.empty() ? "" : ": ") + description;
        if (text == WindowTextUtf8(Handle()))
            return;
        SetWindowTextUtf8(Handle(), text);
        // A screen reader that holds the control's own object reads it anew.
        if (AccessibleRole()) {
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
        }
    }

private:
    void PlaceWindow(const TBoundsRect& bounds) {
        SetWindowPos(Handle(), nullptr, ToDevice(bounds.Left), ToDevice(bounds.Top),
                     ToDevice(bounds.Width), ToDevice(bounds.Height),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    std::optional<TBoundsRect> pending;
};

// A procedure in front of a window's own, as SetWindowSubclass puts one, which passes a message on
// with CallNextProc and goes with the window; put there again, it only takes the new data. The
// chain is kept in the process: Windows' own is a window property, which Wine's server is asked
// for on every message.
void SetSubclass(HWND window, SUBCLASSPROC procedure, DWORD_PTR data = 0);
LRESULT CallNextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A new child window of the form's client area, for a control of the given window class; with
// a procedure that sees its messages before the class does (SetSubclass).
HWND CreateControlWindow(const TForm& owner, const wchar_t* windowClass, DWORD style,
                         DWORD extendedStyle = 0, SUBCLASSPROC subclass = nullptr);
// The control whose window that is, or nullptr for any other window.
Win32Window* ControlOfWindow(HWND window);
// The controls whose windows are children of that window.
std::vector<Win32Window*> ControlsOn(HWND parent);

// A form's top-level window, and the client area its controls sit on, which the window scrolls
// once it is smaller than the layout.
class Win32Form : public TNativeForm {
public:
    explicit Win32Form(TForm& form);
    ~Win32Form() override;

    void SetCaption(const std::string& caption) override;
    void Place(const TBoundsRect& outer) override;
    void Show() override;
    void Hide() override;
    bool Active() const override;
    void Activate() override;
    int PixelsPerInch() const override;
    void SetFont(const TFont& font) override;
    void SetScrollExtent(int width, int height) override;
    void FitClient(int width, int height) override;
    TSize ClientSize() const override;
    void ResizeClient(int width, int height) override;
    void SetFullScreen(bool on) override;
    TSize ScreenSize() const override;
    void LockPainting(bool locked) override;
    void SetTabOrder(const std::vector<TNativeControl*>& tabStops) override;

    TForm& Form() const { return form; }
    HWND Window() const { return window; }
    // The controls' parent.
    HWND Client() const { return client; }

    // The items of the form's menus by their command ids, which the menus post when one is chosen.
    void AddMenuItem(WORD id, TMenuItem& item);
    void RemoveMenuItem(WORD id);

private:
    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Relayout();
    void Scroll(int bar, WORD request);
    void RestoreFocus();
    POINT KeyboardMenuPoint() const;
    MONITORINFO Monitor() const;
    void PlaceOnScreen(int clientWidth, int clientHeight, UINT flags);

    TForm& form;
    HWND window = nullptr;
    HWND client = nullptr;
    SIZE extent{};        // what the layout covers, in device pixels
    HWND focus = nullptr; // the control that has the focus whenever the window is active
    bool laying = false;  // inside Relayout, which resizes the window's client area itself
    bool paintingLocked = false;
    std::map<WORD, TMenuItem*> menuItems;
    // The window as it was before it went full screen.
    LONG_PTR normalStyle = 0;
    WINDOWPLACEMENT normalPlacement{};
};

inline Win32Form& NativeFormOf(const TForm& form) {
    return static_cast<Win32Form&>(form.Native());
}
// The form whose top-level window that is, or nullptr for any other window.
TForm* FormOfWindow(HWND window);
