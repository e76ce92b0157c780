#include "TApplication.h"
#include "TMenuItem.h"
#include "Win32Native.h"
#include "WorkArea.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t FormClass[] = L"TForm";
constexpr wchar_t ClientClass[] = L"TFormClient";

Win32Form* NativeFormOfWindow(HWND window) {
    return reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Sends what a control's window told its parent on to the control: the control's window is in
// lParam, or for WM_NOTIFY in the header lParam points to.
bool NotifyControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const HWND from = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom
                                           : reinterpret_cast<HWND>(lParam);
    Win32Window* control = ControlOfWindow(from);
    if (!control)
        return false;
    result = control->Notify(message, wParam, lParam);
    return true;
}

// A bar that scrolls extent pixels through a window of visible pixels; Windows hides it when
// everything is visible.
void SetScrollRange(HWND window, int bar, int extent, int visible, bool redraw) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = extent - 1;
    info.nPage = UINT(visible);
    SetScrollInfo(window, bar, &info, redraw);
}

// The controls' parent: what their windows tell it goes to their controls, and labels draw on the
// window's background.
LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_NOTIFY:
        if (NotifyControl(message, wParam, lParam, result))
            return result;
        break;
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses(WNDPROC formProc) {
    static const bool registered = [formProc] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW form{};
        form.lpfnWndProc = formProc;
        form.hInstance = instance;
        // The program's icon is its first icon resource, named as Windows programs name it.
        form.hIcon = LoadIconW(instance, L"MAINICON");
        if (!form.hIcon)
            form.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        form.lpszClassName = FormClass;
        RegisterClassW(&form);
        WNDCLASSW client = form;
        client.lpfnWndProc = ClientProc;
        client.hIcon = nullptr;
        client.lpszClassName = ClientClass;
        RegisterClassW(&client);
        return true;
    }();
    (void)registered;
}

} // namespace

Win32Form::Win32Form(TForm& form) : form(form) {
    RegisterClasses(FormProc);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    window = CreateWindowExW(0, FormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                             nullptr, instance, this);
    // Tab and Shift+Tab go through the controls inside it as if they were the window's own.
    client = CreateWindowExW(WS_EX_CONTROLPARENT, ClientClass, L"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, window, nullptr,
                             instance, nullptr);
}

Win32Form::~Win32Form() {
    if (IsWindow(window))
        DestroyWindow(window);
}

LRESULT CALLBACK Win32Form::FormProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* created = static_cast<Win32Form*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        // Messages come before CreateWindowExW returns the window.
        created->window = window;
    }
    Win32Form* form = NativeFormOfWindow(window);
    return form ? form->Message(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Form::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    case WM_CLOSE:
        form.Close();
        return 0;
    // The focus leaves with the window and comes back to the same control, as in a dialog.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focused = GetFocus();
            if (focused && IsChild(window, focused))
                focus = focused;
        } else if (focus && !HIWORD(wParam)) {
            SetFocus(focus);
            return 0;
        }
        break;
    case WM_SIZE:
        if (client)
            Relayout();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam == 0) {
            Scroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
            return 0;
        }
        break;
    // Return on the focused button comes from the dialog manager; IDOK and IDCANCEL from no
    // control (Return elsewhere, Escape) do nothing.
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) <= 1) {
            // An item chosen in a menu; the form matches the items' shortcuts itself.
            const auto found = menuItems.find(LOWORD(wParam));
            if (found != menuItems.end())
                found->second->Click();
        } else {
            NotifyControl(message, wParam, lParam, result);
        }
        return 0;
    // A right click, or the menu key, where no control has a menu of its own.
    case WM_CONTEXTMENU: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1)
            at = KeyboardMenuPoint();
        form.ContextPopup(at.x, at.y);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Where the menu key opens the form's menu: at the control with the focus, or else at the top
// left of the client area.
POINT Win32Form::KeyboardMenuPoint() const {
    if (const HWND focused = GetFocus(); focused && IsChild(window, focused)) {
        RECT place{};
        GetWindowRect(focused, &place);
        return {place.left + (place.right - place.left) / 2,
                place.top + (place.bottom - place.top) / 2};
    }
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

// The window shows scroll bars exactly when its client area is smaller than the layout's extent,
// and the controls' parent always covers the client area.
void Win32Form::Relayout() {
    if (laying)
        return;
    laying = true;
    // A bar that comes or goes narrows or widens the client area, which may decide the other bar.
    for (int pass = 0; pass < 2; ++pass) {
        RECT area;
        GetClientRect(window, &area);
        SetScrollRange(window, SB_HORZ, extent.cx, area.right, !paintingLocked);
        SetScrollRange(window, SB_VERT, extent.cy, area.bottom, !paintingLocked);
    }
    RECT area;
    GetClientRect(window, &area);
    SetWindowPos(client, nullptr, -GetScrollPos(window, SB_HORZ), -GetScrollPos(window, SB_VERT),
                 std::max<int>(extent.cx, area.right), std::max<int>(extent.cy, area.bottom),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    laying = false;
}

void Win32Form::Scroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    const int line = ToDevice(8);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    default:
        return;
    }
    SetScrollPos(window, bar, position, TRUE);
    Relayout();
}

void Win32Form::SetCaption(const std::string& caption) {
    SetWindowTextUtf8(window, caption);
}

void Win32Form::Place(const TBoundsRect& outer) {
    SetWindowPos(window, nullptr, ToDevice(outer.Left), ToDevice(outer.Top), ToDevice(outer.Width),
                 ToDevice(outer.Height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::Show() {
    // The main window's first showing follows the launcher's show command, but only as far as
    // maximised and minimised go; shown normally for every other command.
    int show = IsIconic(window) ? SW_RESTORE : SW_SHOW;
    if (!IsWindowVisible(window) && Application && Application->MainForm() == &form) {
        STARTUPINFOW startup{};
        GetStartupInfoW(&startup);
        show = SW_SHOWNORMAL;
        if (startup.dwFlags & STARTF_USESHOWWINDOW &&
            (startup.wShowWindow == SW_SHOWMAXIMIZED || startup.wShowWindow == SW_SHOWMINNOACTIVE))
            show = startup.wShowWindow;
    }
    for (Win32Window* control : ControlsOn(client))
        control->Showing();
    ShowWindow(window, show);
    if (show != SW_SHOWMINNOACTIVE) {
        SetForegroundWindow(window);
        RestoreFocus();
    }
    UpdateWindow(window);
}

void Win32Form::Hide() {
    ShowWindow(window, SW_HIDE);
}

bool Win32Form::Active() const {
    return GetActiveWindow() == window;
}

void Win32Form::Activate() {
    SetForegroundWindow(window);
    RestoreFocus();
}

// Gives the focus back to the control that had it, when the window is the active one.
void Win32Form::RestoreFocus() {
    if (focus && GetActiveWindow() == window)
        SetFocus(focus);
}

int Win32Form::PixelsPerInch() const {
    // Positions, sizes and fonts are scaled to the screen here, so the layout sees its own
    // resolution.
    return DesignPixelsPerInch;
}

void Win32Form::SetFont(const TFont&) {
    // Windows hands a parent's font to no child: each control that follows the form's font is
    // given it on its own.
}

void Win32Form::SetScrollExtent(int width, int height) {
    extent = {ToDevice(width), ToDevice(height)};
    Relayout();
}

void Win32Form::FitClient(int width, int height) {
    // A frame that cannot be dragged, and no maximise box: the window keeps the size that fits.
    const auto style =
        GetWindowLongPtrW(window, GWL_STYLE) & ~LONG_PTR(WS_THICKFRAME | WS_MAXIMIZEBOX);
    SetWindowLongPtrW(window, GWL_STYLE, style);
    PlaceOnScreen(width, height, SWP_FRAMECHANGED);
    // Scroll bars that the window's first size needed would narrow the client area that now fits;
    // without them, it lays itself out again and needs none.
    ShowScrollBar(window, SB_BOTH, FALSE);
}

TSize Win32Form::ClientSize() const {
    RECT area{};
    GetClientRect(window, &area);
    return {ToLogical(area.right), ToLogical(area.bottom)};
}

void Win32Form::ResizeClient(int width, int height) {
    PlaceOnScreen(width, height, 0);
}

MONITORINFO Win32Form::Monitor() const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor;
}

// The client area at the size asked for, as far as the work area allows, and the window moved
// onto that area as far as it needs to be, its frame included.
void Win32Form::PlaceOnScreen(int clientWidth, int clientHeight, UINT flags) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    const RECT area = Monitor().rcWork;
    RECT now{};
    GetWindowRect(window, &now);
    const TBoundsRect outer = KeptOnWorkArea(
        {int(now.left), int(now.top), ToDevice(clientWidth) + int(frame.right - frame.left),
         ToDevice(clientHeight) + int(frame.bottom - frame.top)},
        {int(area.left), int(area.top), int(area.right - area.left), int(area.bottom - area.top)});
    SetWindowPos(window, nullptr, outer.Left, outer.Top, outer.Width, outer.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

void Win32Form::SetFullScreen(bool on) {
    if (on) {
        normalStyle = GetWindowLongPtrW(window, GWL_STYLE);
        normalPlacement.length = sizeof normalPlacement;
        GetWindowPlacement(window, &normalPlacement);
        SetWindowLongPtrW(window, GWL_STYLE, normalStyle & ~LONG_PTR(WS_OVERLAPPEDWINDOW));
        const RECT screen = Monitor().rcMonitor;
        SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(window, GWL_STYLE, normalStyle);
        SetWindowPlacement(window, &normalPlacement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

TSize Win32Form::ScreenSize() const {
    const RECT screen = Monitor().rcMonitor;
    return {ToLogical(screen.right - screen.left), ToLogical(screen.bottom - screen.top)};
}

void Win32Form::LockPainting(bool locked) {
    paintingLocked = locked;
    SendMessageW(client, WM_SETREDRAW, locked ? FALSE : TRUE, 0);
    // The scroll bars, in the frame, were not drawn meanwhile either.
    if (!locked)
        RedrawWindow(window, nullptr, nullptr,
                     RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Win32Form::SetTabOrder(const std::vector<TNativeControl*>& tabStops) {
    // The dialog manager tabs through the windows in their z-order.
    HWND previous = HWND_TOP;
    for (TNativeControl* control : tabStops) {
        const HWND handle = dynamic_cast<Win32Window&>(*control).Handle();
        SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = handle;
    }
    if (!tabStops.empty()) {
        focus = dynamic_cast<Win32Window&>(*tabStops.front()).Handle();
        RestoreFocus();
    }
}

void Win32Form::AddMenuItem(WORD id, TMenuItem& item) {
    menuItems[id] = &item;
}

void Win32Form::RemoveMenuItem(WORD id) {
    menuItems.erase(id);
}

TForm* FormOfWindow(HWND window) {
    wchar_t name[16];
    if (!window || !GetClassNameW(window, name, 16) || std::wstring_view(name) != FormClass)
        return nullptr;
    const Win32Form* form = NativeFormOfWindow(window);
    return form ? &form->Form() : nullptr;
}

std::unique_ptr<TNativeForm> NewNativeForm(TForm& form) {
    return std::make_unique<Win32Form>(form);
}
