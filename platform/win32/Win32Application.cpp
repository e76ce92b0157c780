// The common controls, the thread's message loop, and the system's services that need no window.
#include "SystemClock.h"
#include "TApplication.h"
#include "Win32Native.h"

namespace {

// Whether the key goes to a drop-down list that is open, which takes the keys itself: Escape there
// closes the list, not the window.
bool ForOpenList(const MSG& message) {
    wchar_t name[16] = {};
    return GetClassNameW(message.hwnd, name, 16) && lstrcmpiW(name, WC_COMBOBOXW) == 0 &&
           SendMessageW(message.hwnd, CB_GETDROPPEDSTATE, 0, 0);
}

// True when the form's key preview used the key up.
bool PreviewKey(TForm& form, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    if (ForOpenList(message))
        return false;
    // Windows' virtual-key codes are the program's key codes.
    return form.PreviewKeyDown(TKey(message.wParam), {.Shift = GetKeyState(VK_SHIFT) < 0,
                                                      .Alt = GetKeyState(VK_MENU) < 0,
                                                      .Ctrl = GetKeyState(VK_CONTROL) < 0});
}

// True when the form zoomed with the wheel turned.
bool PreviewWheel(TForm& form, const MSG& message) {
    if (message.message != WM_MOUSEWHEEL)
        return false;
    const WORD keys = GET_KEYSTATE_WPARAM(message.wParam);
    return form.MouseWheel(GET_WHEEL_DELTA_WPARAM(message.wParam),
                           {.Shift = (keys & MK_SHIFT) != 0,
                            .Alt = GetKeyState(VK_MENU) < 0,
                            .Ctrl = (keys & MK_CONTROL) != 0});
}

// A message for one of our forms goes past its key preview first, which takes its menus' shortcuts
// too; its keyboard navigation (Tab, Shift+Tab, Return and Space on buttons, the arrow keys on the
// scroll bar) is the dialog manager's. The queue is read with the A functions: the manifest makes
// UTF-8 the process's code page, so Windows hands our Unicode windows their characters unchanged.
void DispatchOne(MSG& message) {
    const HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (TForm* form = FormOfWindow(top)) {
        if (PreviewKey(*form, message) || PreviewWheel(*form, message))
            return;
        if (IsDialogMessageA(top, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// Windows keeps the message queue per thread; the application only starts the common controls.
class Win32Application : public TNativeApplication {
public:
    explicit Win32Application(TApplication& application) : application(application) {
        const INITCOMMONCONTROLSEX classes{.dwSize = sizeof(INITCOMMONCONTROLSEX),
                                           .dwICC = ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&classes);
    }

    void ProcessEvents(bool wait) override {
        if (wait)
            WaitForMessage(WaitForever);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A quit request is not dispatched: it only marks the application as terminating.
            if (message.message == WM_QUIT) {
                application.Terminate();
                continue;
            }
            DispatchOne(message);
        }
    }

    std::string ExecutablePath() const override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
            if (length < path.size()) {
                path.resize(length);
                return Utf8(path);
            }
            path.resize(path.size() * 2);
        }
    }

private:
    TApplication& application;
};

} // namespace

std::unique_ptr<TNativeApplication> NewNativeApplication(TApplication& application) {
    return std::make_unique<Win32Application>(application);
}

void Beep() {
    MessageBeep(MB_OK);
}
