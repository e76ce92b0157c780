#include "TForm.h"

#include "Backend.h"
#include "TApplication.h"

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

    if (scaling.Numerator != scaling.Denominator)
        for (const auto& control : controls)
            control->ChangeScale(scaling.Numerator, scaling.Denominator);
    // The window scrolls once its client area is smaller than what the layout covers as designed,
    // whatever size the labels took for their text.
    int right = 0, bottom = 0;
    for (const auto& control : controls) {
        const TBoundsRect& designed = control->DesignBounds();
        right = std::max(right, designed.Left + designed.Width);
        bottom = std::max(bottom, designed.Top + designed.Height);
    }
    SetScrollExtent(*this, right, bottom);

    std::vector<TControl*> tabStops;
    for (const auto& control : controls)
        if (control->CanFocus() && control->TabOrder() >= 0)
            tabStops.push_back(control.get());
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    ChainTabOrder(tabStops);
}

void TForm::Close() {
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

bool TForm::PreviewKeyDown(TKey key, TShiftState shift) {
    if (!KeyPreview || !OnKeyDown || !key)
        return false;
    Application->Dispatch([this, &key, shift] { OnKeyDown(this, key, shift); });
    return key == 0;
}

void TForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}
