#include "ScreenScale.h"
#include "WideText.h"
#include "Win32Font.h"
#include "Win32Native.h"

namespace {

// Marks our controls' windows and leads from one to its control.
constexpr wchar_t ControlProperty[] = L"TNativeControl";

} // namespace

TNativeControl::TNativeControl(HWND handle) : Handle(handle) {
    SetPropW(Handle, ControlProperty, this);
}

TNativeControl::~TNativeControl() {
    if (IsWindow(Handle)) {
        RemovePropW(Handle, ControlProperty);
        DestroyWindow(Handle);
    }
}

LRESULT TNativeControl::Notify(UINT, WPARAM, LPARAM) {
    return 0;
}

void TNativeControl::Place(int left, int top, int width, int height) {
    SetWindowPos(Handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateControlWindow(const TForm& owner, const wchar_t* windowClass, DWORD style,
                         DWORD extendedStyle, SUBCLASSPROC subclass) {
    // Ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Return and Escape
    // when no button takes them, and of the menus' command ids.
    static int nextId = 100;
    const HWND window = CreateWindowExW(
        extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, ClientOf(owner),
        reinterpret_cast<HMENU>(INT_PTR(nextId++)), GetModuleHandleW(nullptr), nullptr);
    if (subclass)
        SetWindowSubclass(window, subclass, 0, 0);
    return window;
}

TNativeControl* NativeControlOf(HWND window) {
    return window ? static_cast<TNativeControl*>(GetPropW(window, ControlProperty)) : nullptr;
}

TControl::TControl(std::unique_ptr<TNativeControl> n) : native(std::move(n)) {
    native->Owner = this;
}

TControl::~TControl() = default;

int TControl::Left() const {
    return native->Bounds.Left;
}
int TControl::Top() const {
    return native->Bounds.Top;
}
int TControl::Width() const {
    return native->Bounds.Width;
}
int TControl::Height() const {
    return native->Bounds.Height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    designBounds = native->Bounds = {left, top, width, height};
    native->Place(ToDevice(left), ToDevice(top), ToDevice(width), ToDevice(height));
}

void TControl::SetFont(const TFont& newFont) {
    font = newFont;
    parentFont = false;
    SendMessageW(native->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(font)), TRUE);
    FontChanged();
}

namespace {

// Accessibility tools read a window's text as its name; a caption already is one. A description
// follows the name there, as a screen reader would say it after the name.
void ShowAccessibleText(TNativeControl& control) {
    if (control.ShowsWindowText())
        return;
    std::string text = control.AccessibleName;
    if (!control.AccessibleDescription.empty())
        text += (text.empty() ? "" : ": ") + control.AccessibleDescription;
    SetWindowTextUtf8(control.Handle, text);
}

} // namespace

void TControl::SetAccessibleName(const std::string& name) {
    native->AccessibleName = name;
    ShowAccessibleText(*native);
}

void TControl::SetAccessibleDescription(const std::string& description) {
    native->AccessibleDescription = description;
    ShowAccessibleText(*native);
}
