#include "TScrollBar.h"

#include "Win32Native.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Windows' scroll bar has a menu of its own, which offers nothing the keys don't; the form's menu
// does not open over it either.
LRESULT CALLBACK WithoutMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) noexcept {
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, WithoutMenu, 0);
    return message == WM_CONTEXTMENU ? 0 : DefSubclassProc(window, message, wParam, lParam);
}

// The standard scroll bar answers the mouse and, while it has the focus, the arrow keys, Page Up,
// Page Down, Home and End; it tells its parent what it was asked to do, and the position follows
// from that here.
class TScrollBarView : public TNativeControl {
public:
    TScrollBarView(TScrollBar& bar, const TForm& owner)
        : TNativeControl(
              CreateControlWindow(owner, WC_SCROLLBARW, WS_TABSTOP | SBS_VERT, 0, WithoutMenu)),
          bar(bar) {}

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_VSCROLL && message != WM_HSCROLL)
            return 0;
        const int position = bar.Position();
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            bar.SetPosition(position - SmallChange);
            break;
        case SB_LINEDOWN:
            bar.SetPosition(position + SmallChange);
            break;
        case SB_PAGEUP:
            bar.SetPosition(position - LargeChange);
            break;
        case SB_PAGEDOWN:
            bar.SetPosition(position + LargeChange);
            break;
        case SB_TOP:
            bar.SetPosition(bar.Min());
            break;
        case SB_BOTTOM:
            bar.SetPosition(bar.Max());
            break;
        // Dragging the thumb moves the position all along, not only where it is let go.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(Handle, SB_CTL, &info);
            bar.SetPosition(info.nTrackPos);
            break;
        }
        }
        return 0;
    }

    int SmallChange = 1;
    int LargeChange = 1;

private:
    TScrollBar& bar;
};

TScrollBarView& View(const TScrollBar& bar) {
    return static_cast<TScrollBarView&>(bar.Native());
}

} // namespace

TScrollBar::TScrollBar(TForm& owner) : TControl(std::make_unique<TScrollBarView>(*this, owner)) {}

TScrollBarKind TScrollBar::Kind() const {
    return GetWindowLongPtrW(HandleOf(*this), GWL_STYLE) & SBS_VERT ? TScrollBarKind::Vertical
                                                                    : TScrollBarKind::Horizontal;
}

void TScrollBar::SetKind(TScrollBarKind kind) {
    const HWND handle = HandleOf(*this);
    LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE) & ~LONG_PTR(SBS_VERT);
    if (kind == TScrollBarKind::Vertical)
        style |= SBS_VERT;
    SetWindowLongPtrW(handle, GWL_STYLE, style);
    InvalidateRect(handle, nullptr, TRUE);
}

int TScrollBar::Min() const {
    int min = 0, max = 0;
    GetScrollRange(HandleOf(*this), SB_CTL, &min, &max);
    return min;
}
int TScrollBar::Max() const {
    int min = 0, max = 0;
    GetScrollRange(HandleOf(*this), SB_CTL, &min, &max);
    return max;
}
void TScrollBar::SetRange(int min, int max) {
    SetScrollRange(HandleOf(*this), SB_CTL, min, max, TRUE);
}
int TScrollBar::SmallChange() const {
    return View(*this).SmallChange;
}
void TScrollBar::SetSmallChange(int change) {
    View(*this).SmallChange = change;
}
int TScrollBar::LargeChange() const {
    return View(*this).LargeChange;
}
void TScrollBar::SetLargeChange(int change) {
    View(*this).LargeChange = change;
}
int TScrollBar::Position() const {
    return GetScrollPos(HandleOf(*this), SB_CTL);
}

void TScrollBar::SetPosition(int position) {
    const HWND handle = HandleOf(*this);
    const int previous = Position();
    position = std::clamp(position, Min(), Max());
    if (position == previous)
        return;
    SetScrollPos(handle, SB_CTL, position, TRUE);
    const bool handled = Application->DispatchEvent(OnChange, this);
    // A change no handler saw must not show: the thumb goes back to where the handler left it.
    if (!handled)
        SetScrollPos(handle, SB_CTL, previous, TRUE);
}
