#include "TForm.h"

#include "Backend.h"
#include "ScreenScale.h"
#include "WideText.h"
#include "Win32Font.h"
#include "Win32Native.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t FormClass[] = L"TForm";
constexpr wchar_t ClientClass[] = L"TFormClient";

TNativeForm* FormOf(HWND window) {
    return reinterpret_cast<TNativeForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Sends what a control's window told its parent on to the control: the control's window is in
// lParam, or for WM_NOTIFY in the header lParam points to.
bool NotifyControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const HWND from = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom
                                           : reinterpret_cast<HWND>(lParam);
    TNativeControl* control = NativeControlOf(from);
    if (!control)
        return false;
    result = control->Notify(message, wParam, lParam);
    return true;
}

// A command from a menu or from a shortcut of one: the item's handler runs as an event of its
// own.
void RunMenuCommand(TNativeForm& form, WORD id) {
    const auto found = form.MenuItems.find(id);
    if (found == form.MenuItems.end())
        return;
    TMenuItem* item = found->second;
    Application->DispatchEvent(item->OnClick, item);
}

// Where the menu key opens the form's menu: at the control with the focus, or else at the top
// left of the client area.
POINT KeyboardMenuPoint(const TNativeForm& form) {
    if (const HWND focus = GetFocus(); focus && IsChild(form.Window, focus)) {
        RECT place{};
        GetWindowRect(focus, &place);
        return {place.left + (place.right - place.left) / 2,
                place.top + (place.bottom - place.top) / 2};
    }
    POINT origin{0, 0};
    ClientToScreen(form.Window, &origin);
    return origin;
}

// A bar that scrolls extent pixels through a window of visible pixels; Windows hides it when
// everything is visible.
void SetScrollRange(TNativeForm& form, int bar, int extent, int visible) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = extent - 1;
    info.nPage = UINT(visible);
    SetScrollInfo(form.Window, bar, &info, TRUE);
}

// The window shows scroll bars exactly when its client area is smaller than the layout's extent,
// and the controls' parent always covers the client area.
void Relayout(TNativeForm& form) {
    if (form.Laying)
        return;
    form.Laying = true;
    // A bar that comes or goes narrows or widens the client area, which may decide the other bar.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client;
        GetClientRect(form.Window, &client);
        SetScrollRange(form, SB_HORZ, form.Extent.cx, client.right);
        SetScrollRange(form, SB_VERT, form.Extent.cy, client.bottom);
    }
    RECT client;
    GetClientRect(form.Window, &client);
    SetWindowPos(form.Client, nullptr, -GetScrollPos(form.Window, SB_HORZ),
                 -GetScrollPos(form.Window, SB_VERT), std::max<int>(form.Extent.cx, client.right),
                 std::max<int>(form.Extent.cy, client.bottom), SWP_NOZORDER | SWP_NOACTIVATE);
    form.Laying = false;
}

void Scroll(TNativeForm& form, int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(form.Window, bar, &info);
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
    SetScrollPos(form.Window, bar, position, TRUE);
    Relayout(form);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    TNativeForm* form = FormOf(window);
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    switch (message) {
    // Closing the main form asks the application to terminate: the quit request this posts ends
    // the event loop once the handler that is running, if any, has returned, and the window stays
    // until then. Closing another form hides it.
    case WM_CLOSE:
        if (Application && Application->MainForm() == form->Owner)
            PostQuitMessage(0);
        else
            form->Owner->Close();
        return 0;
    // The focus leaves with the window and comes back to the same control, as in a dialog.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                form->Focus = focus;
        } else if (form->Focus && !HIWORD(wParam)) {
            SetFocus(form->Focus);
            return 0;
        }
        break;
    case WM_SIZE:
        if (form->Client)
            Relayout(*form);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam == 0) {
            Scroll(*form, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
            return 0;
        }
        break;
    // Return on the focused button comes from the dialog manager; IDOK and IDCANCEL from no
    // control (Return elsewhere, Escape) do nothing.
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) <= 1)
            RunMenuCommand(*form, LOWORD(wParam));
        else
            NotifyControl(message, wParam, lParam, result);
        return 0;
    // A right click, or the menu key, where no control has a menu of its own.
    case WM_CONTEXTMENU:
        if (form->Owner->PopupMenu) {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (at.x == -1 && at.y == -1)
                at = KeyboardMenuPoint(*form);
            OpenPopupMenu(*form->Owner->PopupMenu, at);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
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

void RegisterClasses() {
    static const bool registered = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW form{};
        form.lpfnWndProc = FormProc;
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

TNativeForm::~TNativeForm() {
    if (ShortCuts)
        DestroyAcceleratorTable(ShortCuts);
    if (IsWindow(Window))
        DestroyWindow(Window);
}

TForm* FormOfWindow(HWND window) {
    wchar_t name[16];
    if (!window || !GetClassNameW(window, name, 16) || std::wstring_view(name) != FormClass)
        return nullptr;
    const TNativeForm* form = FormOf(window);
    return form ? form->Owner : nullptr;
}

void UpdateShortCuts(TForm& form) {
    TNativeForm& native = form.Native();
    std::vector<ACCEL> table;
    for (const auto& [id, item] : native.MenuItems) {
        const TShortCut key = item->ShortCut();
        if (!key.Key)
            continue;
        BYTE flags = FVIRTKEY;
        flags |= key.Shift.Shift ? FSHIFT : 0;
        flags |= key.Shift.Ctrl ? FCONTROL : 0;
        flags |= key.Shift.Alt ? FALT : 0;
        table.push_back({flags, key.Key, id});
    }
    if (native.ShortCuts)
        DestroyAcceleratorTable(native.ShortCuts);
    native.ShortCuts =
        table.empty() ? nullptr : CreateAcceleratorTableW(table.data(), int(table.size()));
}

void RestoreFocus(const TForm& form) {
    const TNativeForm& native = form.Native();
    if (native.Focus && GetActiveWindow() == native.Window)
        SetFocus(native.Focus);
}

TForm::TForm() : native(std::make_unique<TNativeForm>()) {
    if (Application)
        Application->FormCreated(*this);
    RegisterClasses();
    native->Owner = this;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    native->Window = CreateWindowExW(0, FormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                     nullptr, nullptr, instance, native.get());
    // Tab and Shift+Tab go through the controls inside it as if they were the window's own.
    native->Client = CreateWindowExW(WS_EX_CONTROLPARENT, ClientClass, L"",
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                     native->Window, nullptr, instance, nullptr);
}

TForm::~TForm() {
    // Forgotten first, so that nothing that runs while its windows go takes it for the main form.
    if (Application)
        Application->FormDestroyed(*this);
    components.clear();
    controls.clear();
    native.reset();
}

std::string TForm::Caption() const {
    return WindowTextUtf8(native->Window);
}

void TForm::SetCaption(const std::string& caption) {
    SetWindowTextUtf8(native->Window, caption);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    SetWindowPos(native->Window, nullptr, ToDevice(left), ToDevice(top), ToDevice(width),
                 ToDevice(height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
    const HWND window = native->Window;
    // The main window's first showing follows the launcher's show command, but only as far as
    // maximised and minimised go; shown normally for every other command.
    int show = IsIconic(window) ? SW_RESTORE : SW_SHOW;
    if (!IsWindowVisible(window) && Application && Application->MainForm() == this) {
        STARTUPINFOW startup{};
        GetStartupInfoW(&startup);
        show = SW_SHOWNORMAL;
        if (startup.dwFlags & STARTF_USESHOWWINDOW &&
            (startup.wShowWindow == SW_SHOWMAXIMIZED || startup.wShowWindow == SW_SHOWMINNOACTIVE))
            show = startup.wShowWindow;
    }
    for (const auto& control : controls)
        control->Native().Showing();
    ShowWindow(window, show);
    if (show != SW_SHOWMINNOACTIVE) {
        SetForegroundWindow(window);
        RestoreFocus(*this);
    }
    UpdateWindow(window);
}

void TForm::Hide() {
    const HWND window = native->Window;
    const bool wasActive = GetActiveWindow() == window;
    ShowWindow(window, SW_HIDE);
    // Where no window manager hands the keyboard on, the main window takes it back.
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (wasActive && main && main != this && main->Visible())
        SetForegroundWindow(WindowOf(*main));
}

bool TForm::Visible() const {
    return IsWindowVisible(native->Window);
}

int ScreenPixelsPerInch(const TForm&) {
    // The backend scales the whole window to the screen, so the layout sees its own resolution.
    return DesignPixelsPerInch;
}

void ApplyClientFont(TForm& form, const TFont& font) {
    const HFONT shared = SharedFont(font);
    for (HWND child = GetWindow(ClientOf(form), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const TNativeControl* control = NativeControlOf(child);
        if (control && control->Owner->ParentFont())
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(shared), TRUE);
    }
}

void ChainTabOrder(const std::vector<TControl*>& tabStops) {
    // The dialog manager tabs through the windows in their z-order.
    HWND previous = HWND_TOP;
    for (TControl* control : tabStops) {
        SetWindowPos(HandleOf(*control), previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = HandleOf(*control);
    }
    if (!tabStops.empty()) {
        const HWND first = HandleOf(*tabStops.front());
        TNativeForm& form = *FormOf(GetAncestor(first, GA_ROOT));
        form.Focus = first;
        RestoreFocus(*form.Owner);
    }
}

void SetScrollExtent(TForm& form, int width, int height) {
    TNativeForm& native = form.Native();
    native.Extent = {ToDevice(width), ToDevice(height)};
    Relayout(native);
}
