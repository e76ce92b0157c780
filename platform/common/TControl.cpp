#include "TControl.h"

#include "FormScaling.h"

void TControl::ChangeScale(int numerator, int denominator) {
    const auto scale = [=](int value) { return MulDiv(value, numerator, denominator); };
    SetBounds(scale(Left()), scale(Top()), scale(Width()), scale(Height()));
    if (!ParentFont())
        SetFont(TFont{Font().Name, scale(Font().Height)});
}
