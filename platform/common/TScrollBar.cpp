/*
 * A scroll bar whose whole state lives in one record, which is sent again to the native side after
 * every change. Position is kept within Min and Max. A new position is shown, then dispatched as
 * OnChange, and it is put back and shown again when DispatchEvent returns false.
 */
#include "TScrollBar.h"

#include "Native.h"
#include "TApplication.h"

#include <algorithm>

TScrollBar::TScrollBar(TForm& owner) : TControl(NewNativeScrollBar(owner, *this)) {
    Show();
}

void TScrollBar::Show() const {
    static_cast<TNativeScrollBar&>(Native()).Show(state);
}

void TScrollBar::SetKind(TScrollBarKind kind) {
    state.Vertical = kind == TScrollBarKind::Vertical;
    Show();
}

void TScrollBar::SetRange(int min, int max) {
    state.Min = min;
    // A Max below Min is raised to Min, so SetRange(10, 5) gives 10..10 and moves the position to
    // 10.
    state.Max = std::max(min, max);
    state.Position = std::clamp(state.Position, state.Min, state.Max);
    Show();
}

void TScrollBar::SetSmallChange(int change) {
    state.SmallChange = change;
    Show();
}

void TScrollBar::SetLargeChange(int change) {
    state.LargeChange = change;
    Show();
}

void TScrollBar::SetPageSize(int size) {
    state.PageSize = size;
    Show();
}

void TScrollBar::SetPosition(int position) {
    position = std::clamp(position, state.Min, state.Max);
    // Clamped first, so scrolling past an end already reached changes nothing and fires no
    // OnChange.
    if (position == state.Position)
        return;
    const int previous = state.Position;
    state.Position = position;
    Show();
    if (!Application->DispatchEvent(OnChange, this)) {
        state.Position = previous;
        Show();
    }
}

void TScrollBar::Scroll(TScrollCode code, int track) {
    switch (code) {
    case TScrollCode::LineUp:
        // Every step goes through SetPosition's clamp: at Position 2 with SmallChange 5 and Min 0,
        // LineUp stops at 0.
        SetPosition(state.Position - state.SmallChange);
        break;
    case TScrollCode::LineDown:
        SetPosition(state.Position + state.SmallChange);
        break;
    case TScrollCode::PageUp:
        SetPosition(state.Position - state.LargeChange);
        break;
    case TScrollCode::PageDown:
        SetPosition(state.Position + state.LargeChange);
        break;
    case TScrollCode::Top:
        SetPosition(state.Min);
        break;
    case TScrollCode::Bottom:
        SetPosition(state.Max);
        break;
    case TScrollCode::Track:
        SetPosition(track);
        break;
    }
}
