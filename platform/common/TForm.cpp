#include "TForm.h"

#include "Backend.h"

#include <algorithm>

TControl* TForm::FindControl(const std::string& name) const {
    for (const auto& control : controls)
        if (control->Name == name)
            return control.get();
    return nullptr;
}

void TForm::Loaded() {
    scaling = ComputeFormScaling(ScreenPixelsPerInch(*this), font.Height, [this](int height) {
        return TextHeight(TFont{font.Name, height});
    });
    font.Height = scaling.WindowFontHeight;
    ApplyClientFont(*this, font);

    const auto scale = [this](int value) {
        return MulDiv(value, scaling.Numerator, scaling.Denominator);
    };
    if (scaling.Numerator != scaling.Denominator) {
        for (const auto& control : controls) {
            control->SetBounds(scale(control->Left()), scale(control->Top()),
                               scale(control->Width()), scale(control->Height()));
            if (!control->ParentFont())
                control->SetFont(TFont{control->Font().Name, scale(control->Font().Height)});
        }
    }

    std::vector<TControl*> tabStops;
    for (const auto& control : controls)
        if (control->CanFocus() && control->TabOrder() >= 0)
            tabStops.push_back(control.get());
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    ChainTabOrder(tabStops);
}

void TForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}
