// The Win32 side of the platform's classes. Only the Win32 backend includes this.
//
// The layout counts in pixels at 96 dots per inch, and the process is aware of the system's
// resolution: every position, size and font is scaled to the screen here, and pictures are drawn
// at the screen's own pixels.
#pragma once

#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"

#include <windows.h>

#include <memory>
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
    // notification code, or WM_VSCROLL / WM_HSCROLL with its scroll code.
    virtual void Notify(UINT message, WPARAM wParam);
    // Buttons and labels show their window text; for the other controls it is only the name that
    // accessibility tools read.
    virtual bool ShowsWindowText() const { return false; }

    HWND Handle;
    TControl* Owner = nullptr;
    TBoundsRect Bounds; // as the layout sees them, at 96 dots per inch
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

// A new child window of the form's client area, for a control of the given window class.
HWND CreateControlWindow(const TForm& owner, const wchar_t* windowClass, DWORD style);
// The control whose window that is, or nullptr for any other window.
TNativeControl* NativeControlOf(HWND window);

// Whether window is one of our forms' top-level windows, whose keyboard navigation the dialog
// manager handles.
bool IsFormWindow(HWND window);
// Gives the focus back to the control that had it, when the form's window is the active one.
void RestoreFocus(const TForm& form);
