#include "AccessibleObject.h"
#include "TButton.h"
#include "Win32Native.h"

#include <oleacc.h>

namespace {

// The focused button is the default button, which Return presses, and looks it, however the focus
// came to it: the dialog manager, which resets the default look when Tab moves the focus, cannot
// take it from the focused button.
LRESULT CALLBACK DefaultWhileFocused(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR) noexcept {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = CallNextProc(window, message, wParam, lParam);
        SendMessageW(window, BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                     TRUE);
        return result;
    }
    case BM_SETSTYLE:
        if (GetFocus() == window)
            wParam = (wParam & ~WPARAM(BS_TYPEMASK)) | BS_DEFPUSHBUTTON;
        break;
    }
    return CallNextProc(window, message, wParam, lParam);
}

class Win32Button : public Win32Control<TNativeButton> {
public:
    Win32Button(TForm& owner, TButton& button)
        : Win32Control(CreateControlWindow(owner, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0,
                                           DefaultWhileFocused)),
          button(button) {
        SetSubclass(Handle(), AnswerAccessibility);
    }

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            button.Click();
        return 0;
    }

    void SetCaption(const std::string& caption) override { SetWindowTextUtf8(Handle(), caption); }

    // The caption is the name.
    void SetAccessibleText(const std::string&, const std::string&) override {}

    // A client's press clicks the button once the client's call has returned, as a click that
    // starts a run must not hold the client until the run ends.
    LONG AccessibleRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
    std::string AccessibleName() const override { return WindowTextUtf8(Handle()); }
    bool DoAccessibleAction() override { return PostMessageW(Handle(), BM_CLICK, 0, 0); }

private:
    TButton& button;
};

} // namespace

std::unique_ptr<TNativeButton> NewNativeButton(TForm& owner, TButton& button) {
    return std::make_unique<Win32Button>(owner, button);
}
