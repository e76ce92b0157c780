// The Win32 side of the platform's classes. Only the Win32 backend includes this.
//
// The layout counts in pixels at 96 dots per inch, and the process is aware of the system's
// resolution: every position, size and font is scaled to the screen here, and pictures are drawn
// at the screen's own pixels.
#pragma once

#include "TApplication.h"
#include "TColor.h"
#include "TControl.h"
#include "TForm.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>

struct TDeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TDeleteGdiObject>;

// Windows keeps the message queue per thread; the application needs no state of its own.
struct TNativeApplication {};

// A control's child window in its form's client area. Each kind of control extends it with what
// it needs to answer its window's notifications.
struct TNativeControl {
    explicit TNativeControl(HWND handle);
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;
    virtual ~TNativeControl();

    // A notification the parent window received from this control: WM_COMMAND with its
    // notification code, WM_VSCROLL / WM_HSCROLL with its scroll code, or WM_NOTIFY, whose
    // answer this returns.
    virtual LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam);
    // Puts the window at its bounds, in device pixels.
    virtual void Place(int left, int top, int width, int height);
    // Buttons and labels show their window text; for the other controls it is only the name that
    // accessibility tools read.
    virtual bool ShowsWindowText() const { return false; }
    // Its form is about to be shown: what was put off while nobody could see it is done now.
    virtual void Showing() {}

    HWND Handle;
    TControl* Owner = nullptr;
    TBoundsRect Bounds; // as the layout sees them, at 96 dots per inch
    // What accessibility tools read as the window text of a control that shows none.
    std::string AccessibleName;
    std::string AccessibleDescription;
};

struct TNativeForm {
    TNativeForm() = default;
    TNativeForm(const TNativeForm&) = delete;
    TNativeForm& operator=(const TNativeForm&) = delete;
    ~TNativeForm();

    TForm* Owner = nullptr;
    HWND Window = nullptr; // the top-level window, frame included
    HWND Client = nullptr; // the controls' parent, moved about when the window scrolls
    SIZE Extent{};         // what the layout covers, in device pixels
    HWND Focus = nullptr;  // the control that has the focus whenever the window is active
    bool Laying = false;   // inside Relayout, which resizes the window's client area itself
    // The items of the form's menus by their command ids, and their shortcuts as an accelerator
    // table, which works while the form is the active window.
    std::map<WORD, TMenuItem*> MenuItems;
    HACCEL ShortCuts = nullptr;
};

// A menu and its items belong to the form that owns the menu.
struct TNativePopupMenu {
    HMENU Menu = nullptr;
    ~TNativePopupMenu();
};

struct TNativeMenuItem {
    WORD Id = 0;
    TPopupMenu* Menu = nullptr;
    std::string Caption; // without the shortcut the menu shows beside it
};

// What a canvas draws on while its control paints.
struct TNativeCanvas {
    HWND Window = nullptr;
    HDC Dc = nullptr; // while the control paints
};

inline HWND HandleOf(const TControl& control) {
    return control.Native().Handle;
}
inline HWND WindowOf(const TForm& form) {
    return form.Native().Window;
}
inline HWND ClientOf(const TForm& form) {
    return form.Native().Client;
}

// A new child window of the form's client area, for a control of the given window class; with
// a procedure that sees its messages before the class does, which removes itself when the window
// goes (WM_NCDESTROY).
HWND CreateControlWindow(const TForm& owner, const wchar_t* windowClass, DWORD style,
                         DWORD extendedStyle = 0, SUBCLASSPROC subclass = nullptr);
// The control whose window that is, or nullptr for any other window.
TNativeControl* NativeControlOf(HWND window);

// The form whose top-level window that is, or nullptr for any other window.
TForm* FormOfWindow(HWND window);
// Gives the focus back to the control that had it, when the form's window is the active one.
void RestoreFocus(const TForm& form);
// The form's menu items with shortcuts, made anew into its accelerator table.
void UpdateShortCuts(TForm& form);
// Opens the menu at a point of the screen, in device pixels; the item chosen runs later, from
// the event loop.
void OpenPopupMenu(TPopupMenu& menu, POINT screen);
// The system's colour for one of the system's colours, or the colour itself.
COLORREF ColorRefOf(TColor color);
