#include "AccessibleObject.h"
#include "TScrollBar.h"
#include "Win32Native.h"

#include <oleacc.h>

#include <charconv>

namespace {

// Windows' scroll bar has a menu of its own, which offers nothing the keys don't; the form's menu
// does not open over it either.
// Screen readers read its position as its value, and may set it (AccessibleObject.h).
LRESULT CALLBACK WithoutMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) noexcept {
    if (message == WM_GETOBJECT)
        if (const LRESULT result = AccessibleObjectResult(window, wParam, lParam))
            return result;
    return message == WM_CONTEXTMENU ? 0 : CallNextProc(window, message, wParam, lParam);
}

// The standard scroll bar answers the mouse and, while it has the focus, the arrow keys, Page Up,
// Page Down, Home and End. It tells its parent what it was asked to do and moves nothing by
// itself: the bar decides, and this shows where it settles.
class Win32ScrollBar : public Win32Control<TNativeScrollBar> {
public:
    Win32ScrollBar(TForm& owner, TScrollBar& bar)
        : Win32Control(
              CreateControlWindow(owner, WC_SCROLLBARW, WS_TABSTOP | SBS_VERT, 0, WithoutMenu)),
          bar(bar) {}

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_VSCROLL && message != WM_HSCROLL)
            return 0;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            bar.Scroll(TScrollCode::LineUp);
            break;
        case SB_LINEDOWN:
            bar.Scroll(TScrollCode::LineDown);
            break;
        case SB_PAGEUP:
            bar.Scroll(TScrollCode::PageUp);
            break;
        case SB_PAGEDOWN:
            bar.Scroll(TScrollCode::PageDown);
            break;
        case SB_TOP:
            bar.Scroll(TScrollCode::Top);
            break;
        case SB_BOTTOM:
            bar.Scroll(TScrollCode::Bottom);
            break;
        // Dragging the thumb moves the position all along, not only where it is let go, so the
        // pace follows the thumb.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(Handle(), SB_CTL, &info);
            bar.Scroll(TScrollCode::Track, info.nTrackPos);
            break;
        }
        }
        return 0;
    }

    // A bar that nobody can see is drawn whole as it is shown, and not before: drawing it costs
    // round trips to Wine's server, and a form sets its bars up while it is hidden.
    void Show(const TScrollBarState& state) override {
        const bool shown = IsWindowVisible(Handle());
        const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
        const LONG_PTR wanted = state.Vertical ? style | SBS_VERT : style & ~LONG_PTR(SBS_VERT);
        if (wanted != style) {
            SetWindowLongPtrW(Handle(), GWL_STYLE, wanted);
            if (shown)
                InvalidateRect(Handle(), nullptr, TRUE);
        }
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = state.Min;
        // Windows stops a proportional thumb a page before the end of the range; the bar's last
        // position is Max all the same.
        info.nMax = state.PageSize ? state.Max + state.PageSize - 1 : state.Max;
        info.nPage = UINT(state.PageSize);
        info.nPos = state.Position;
        SetScrollInfo(Handle(), SB_CTL, &info, shown);
    }

    // The system's own object for a scroll bar offers no value to set, and under some systems
    // none to read. A value set from outside is the user's request, as a dragged thumb is.
    LONG AccessibleRole() const override { return ROLE_SYSTEM_SLIDER; }
    std::string AccessibleName() const override { return WindowTextUtf8(Handle()); }
    std::string AccessibleValue() const override { return std::to_string(bar.Position()); }
    bool SetAccessibleValue(const std::string& text) override {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return false;
        bar.Scroll(TScrollCode::Track, value);
        return true;
    }

private:
    TScrollBar& bar;
};

} // namespace

std::unique_ptr<TNativeScrollBar> NewNativeScrollBar(TForm& owner, TScrollBar& bar) {
    return std::make_unique<Win32ScrollBar>(owner, bar);
}
