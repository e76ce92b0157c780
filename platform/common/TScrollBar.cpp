#include "TScrollBar.h"

#include "Native.h"
#include "TApplication.h"

#include <algorithm>

TScrollBar::TScrollBar(TForm& owner) : TControl(NewNativeScrollBar(owner, *this)) {
    Show();
}

void TScrollBar::Show() const {
    static_cast<TNativeScrollBar&>(Native()).Show({.Vertical = kind == TScrollBarKind::Vertical,
                                                   .Min = min,
                                                   .Max = max,
                                                   .Position = position,
                                                   .SmallChange = smallChange,
                                                   .LargeChange = largeChange,
                                                   .PageSize = pageSize});
}

void TScrollBar::SetKind(TScrollBarKind newKind) {
    kind = newKind;
    Show();
}

void TScrollBar::SetRange(int newMin, int newMax) {
    min = newMin;
    max = std::max(newMin, newMax);
    position = std::clamp(position, min, max);
    Show();
}

void TScrollBar::SetSmallChange(int change) {
    smallChange = change;
    Show();
}

void TScrollBar::SetLargeChange(int change) {
    largeChange = change;
    Show();
}

void TScrollBar::SetPageSize(int size) {
    pageSize = size;
    Show();
}

void TScrollBar::SetPosition(int newPosition) {
    newPosition = std::clamp(newPosition, min, max);
    if (newPosition == position)
        return;
    const int previous = position;
    position = newPosition;
    Show();
    if (!Application->DispatchEvent(OnChange, this)) {
        position = previous;
        Show();
    }
}

void TScrollBar::Scroll(TScrollCode code, int track) {
    switch (code) {
    case TScrollCode::LineUp:
        SetPosition(position - smallChange);
        break;
    case TScrollCode::LineDown:
        SetPosition(position + smallChange);
        break;
    case TScrollCode::PageUp:
        SetPosition(position - largeChange);
        break;
    case TScrollCode::PageDown:
        SetPosition(position + largeChange);
        break;
    case TScrollCode::Top:
        SetPosition(min);
        break;
    case TScrollCode::Bottom:
        SetPosition(max);
        break;
    case TScrollCode::Track:
        SetPosition(track);
        break;
    }
}
