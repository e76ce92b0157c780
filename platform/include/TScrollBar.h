#pragma once

#include "TControl.h"

class TForm;

enum class TScrollBarKind { Horizontal, Vertical };

// What the user asks of a scroll bar: a step either way, a jump to an end, or the thumb dragged
// to a position.
enum class TScrollCode { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Track };

struct TScrollBarState;

class TScrollBar : public TControl {
public:
    explicit TScrollBar(TForm& owner);

    TScrollBarKind Kind() const { return kind; }
    void SetKind(TScrollBarKind kind);
    int Min() const { return min; }
    int Max() const { return max; }
    void SetRange(int min, int max);
    // Moved by the arrow buttons and arrow keys.
    int SmallChange() const { return smallChange; }
    void SetSmallChange(int change);
    // Moved by a click in the trough and by Page Up / Page Down.
    int LargeChange() const { return largeChange; }
    void SetLargeChange(int change);
    // The proportional thumb's share of the range; 0 for a thumb of fixed size.
    int PageSize() const { return pageSize; }
    void SetPageSize(int size);

    int Position() const { return position; }
    // Runs OnChange when, and only when, the position actually changes. When OnChange cannot run
    // (see TApplication::Dispatch), the position goes back: a change no handler saw must not show.
    void SetPosition(int position);
    // Moves the position as the user asked; track is where the thumb was dragged to.
    void Scroll(TScrollCode code, int track = 0);

    bool CanFocus() const override { return true; }

    TNotifyEvent OnChange;

private:
    void Show() const;

    TScrollBarKind kind = TScrollBarKind::Horizontal;
    int min = 0;
    int max = 100;
    int position = 0;
    int smallChange = 1;
    int largeChange = 1;
    int pageSize = 0;
};
