// The Win32 side of the application object: the common controls, and the thread's message loop.
#include "TApplication.h"

#include "ApplicationTitle.h"
#include "Backend.h"
#include "SystemClock.h"
#include "TForm.h"
#include "WideText.h"
#include "Win32Native.h"

#include <commctrl.h>

#include <cassert>

namespace {

std::string ExecutablePath() {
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

// True when the form's key preview used the key up.
bool PreviewKey(TForm& form, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    // Windows' virtual-key codes are the program's key codes.
    return form.PreviewKeyDown(TKey(message.wParam), {.Shift = GetKeyState(VK_SHIFT) < 0,
                                                      .Alt = GetKeyState(VK_MENU) < 0,
                                                      .Ctrl = GetKeyState(VK_CONTROL) < 0});
}

// A message for one of our forms goes past its key preview and its menus' shortcuts first; its
// keyboard navigation (Tab, Shift+Tab, Return and Space on buttons, the arrow keys on the scroll
// bar) is the dialog manager's. The queue is read with the A functions: the manifest makes UTF-8
// the process's code page, so Windows hands our Unicode windows their characters unchanged.
void DispatchOne(MSG& message) {
    const HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (TForm* form = FormOfWindow(top)) {
        if (PreviewKey(*form, message))
            return;
        const HACCEL shortCuts = form->Native().ShortCuts;
        if (shortCuts && TranslateAcceleratorA(top, shortCuts, &message))
            return;
        if (IsDialogMessageA(top, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

} // namespace

TApplication::TApplication() : native(std::make_unique<TNativeApplication>()) {
    assert(!Application);
    const INITCOMMONCONTROLSEX classes{.dwSize = sizeof(INITCOMMONCONTROLSEX),
                                       .dwICC = ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    Application = this;
    title = ApplicationTitle(ExecutablePath());
}

TApplication::~TApplication() {
    forms.clear();
    native.reset();
    Application = nullptr;
}

void TApplication::ProcessMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit request that closing the window posted is not dispatched: it only marks the
        // application as terminating.
        if (message.message == WM_QUIT) {
            Terminate();
            continue;
        }
        DispatchOne(message);
    }
    ShowQueuedExceptions();
}

void TApplication::Run() {
    if (TForm* main = MainForm())
        main->Show();
    for (ProcessMessages(); !terminated; ProcessMessages())
        WaitForMessage(WaitForever);
}

void Beep() {
    MessageBeep(MB_OK);
}
