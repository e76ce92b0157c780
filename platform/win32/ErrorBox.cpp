#include "Win32Native.h"

namespace {

// Windows centres a message box on the screen. Ours opens centred on the window it belongs to, as
// on the other systems, so the eye need not leave the window: a hook moves the box once it is laid
// out and about to be activated.
class Win32CentreOnOwner {
public:
    explicit Win32CentreOnOwner(HWND window) {
        if (!window)
            return;
        owner = window;
        hook = SetWindowsHookExW(WH_CBT, Activating, nullptr, GetCurrentThreadId());
    }
    Win32CentreOnOwner(const Win32CentreOnOwner&) = delete;
    Win32CentreOnOwner& operator=(const Win32CentreOnOwner&) = delete;
    ~Win32CentreOnOwner() {
        if (hook)
            UnhookWindowsHookEx(hook);
        hook = nullptr;
    }

private:
    static LRESULT CALLBACK Activating(int code, WPARAM wParam, LPARAM lParam) noexcept {
        if (code == HCBT_ACTIVATE && hook) {
            const auto box = reinterpret_cast<HWND>(wParam);
            RECT outer, own;
            GetWindowRect(owner, &outer);
            GetWindowRect(box, &own);
            const int width = own.right - own.left, height = own.bottom - own.top;
            SetWindowPos(box, nullptr, (outer.left + outer.right - width) / 2,
                         (outer.top + outer.bottom - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND owner = nullptr;
    static inline HHOOK hook = nullptr;
};

} // namespace

void ShowErrorBox(const TForm* owner, const TFont&, const std::string& title,
                  const std::string& text) {
    // Windows disables the owner while the box is up and keeps the box above it. The box is
    // written in the system's message font, which the program cannot choose.
    const HWND window = owner ? NativeFormOf(*owner).Window() : nullptr;
    const Win32CentreOnOwner centred(window);
    // The texts are UTF-8, the process's code page by its manifest.
    MessageBoxA(window, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}
