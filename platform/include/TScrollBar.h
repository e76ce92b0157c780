#pragma once

#include "TControl.h"

class TForm;

enum class TScrollBarKind { Horizontal, Vertical };

// What the user asks of a scroll bar: a step either way, a jump to an end, or the thumb dragged
// to a position.
enum class TScrollCode { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Track };

// Everything a scroll bar shows and how far the user moves it, which its native side is shown
// whole.
struct TScrollBarState {
    bool Vertical = false;
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int SmallChange = 1; // moved by the arrow buttons and arrow keys
    int LargeChange = 1; // moved by a click in the trough and by Page Up / Page Down
    int PageSize = 0;    // the proportional thumb's share of the range; 0 for a fixed thumb
};

class TScrollBar : public TControl {
public:
    explicit TScrollBar(TForm& owner);

    const TScrollBarState& State() const { return state; }

    TScrollBarKind Kind() const {
        return state.Vertical ? TScrollBarKind::Vertical : TScrollBarKind::Horizontal;
    }
    void SetKind(TScrollBarKind kind);
    int Min() const { return state.Min; }
    int Max() const { return state.Max; }
    void SetRange(int min, int max);
    int SmallChange() const { return state.SmallChange; }
    void SetSmallChange(int change);
    int LargeChange() const { return state.LargeChange; }
    void SetLargeChange(int change);
    int PageSize() const { return state.PageSize; }
    void SetPageSize(int size);

    int Position() const { return state.Position; }
    // Runs OnChange when, and only when, the position actually changes. When OnChange cannot run
    // (see TApplication::Dispatch), the position goes back: a change no handler saw must not show.
    void SetPosition(int position);
    // Moves the position as the user asked; track is where the thumb was dragged to.
    void Scroll(TScrollCode code, int track = 0);

    bool CanFocus() const override { return true; }

    TNotifyEvent OnChange;

private:
    void Show() const;

    TScrollBarState state;
};
