#include "TButton.h"

#include "WideText.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

// The focused button is the default button, which Return presses, and looks it, however the focus
// came to it: the dialog manager, which resets the default look when Tab moves the focus, cannot
// take it from the focused button.
LRESULT CALLBACK DefaultWhileFocused(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR) noexcept {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        SendMessageW(window, BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                     TRUE);
        return result;
    }
    case BM_SETSTYLE:
        if (GetFocus() == window)
            wParam = (wParam & ~WPARAM(BS_TYPEMASK)) | BS_DEFPUSHBUTTON;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, DefaultWhileFocused, 0);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

class TButtonView : public TNativeControl {
public:
    TButtonView(TButton& button, const TForm& owner)
        : TNativeControl(CreateControlWindow(owner, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0,
                                             DefaultWhileFocused)),
          button(button) {}

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            Application->DispatchEvent(button.OnClick, &button);
        return 0;
    }

    bool ShowsWindowText() const override { return true; }

private:
    TButton& button;
};

} // namespace

TButton::TButton(TForm& owner) : TControl(std::make_unique<TButtonView>(*this, owner)) {}

std::string TButton::Caption() const {
    return WindowTextUtf8(HandleOf(*this));
}

void TButton::SetCaption(const std::string& caption) {
    SetWindowTextUtf8(HandleOf(*this), caption);
}
