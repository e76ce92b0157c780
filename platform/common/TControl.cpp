#include "TControl.h"

#include "MulDiv.h"

void TControl::ChangeScale(int numerator, int denominator) {
    const auto scale = [=](int value) { return MulDiv(value, numerator, denominator); };
    const TBoundsRect designed = DesignBounds();
    SetBounds(scale(designed.Left), scale(designed.Top), scale(designed.Width),
              scale(designed.Height));
    if (!ParentFont())
        SetFont(TFont{Font().Name, scale(Font().Height)});
}
