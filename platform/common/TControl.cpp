/*
 * Keeps a control's requested and actual bounds, font and accessible text, and passes each change
 * to its native control. Bounds from SetBounds are kept as requested, so scaling starts from them.
 * RecordLoadedLayout snapshots the layout once loading ends. Zoom restores that snapshot before
 * scaling, so repeated zooms do not pile up rounding.
 */
#include "TControl.h"

#include "MulDiv.h"
#include "Native.h"

TControl::TControl(std::unique_ptr<TNativeControl> n) : native(std::move(n)) {}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    requestedBounds = {left, top, width, height};
    SetActualBounds(requestedBounds);
}

void TControl::SetActualBounds(const TBoundsRect& actual) {
    bounds = actual;
    native->Place(bounds);
}

void TControl::SetFont(const TFont& newFont) {
    font = newFont;
    // From here on the control keeps its own font, and SetParentFont leaves it alone.
    parentFont = false;
    native->SetFont(font);
    FontChanged();
}

void TControl::SetParentFont(const TFont& windowFont) {
    if (!parentFont)
        return;
    font = windowFont;
    native->SetFont(font);
    FontChanged();
}

void TControl::SetAccessibleName(const std::string& name) {
    accessibleName = name;
    native->SetAccessibleText(accessibleName, accessibleDescription);
}

void TControl::SetAccessibleDescription(const std::string& description) {
    accessibleDescription = description;
    native->SetAccessibleText(accessibleName, accessibleDescription);
}

void TControl::ChangeScale(int numerator, int denominator) {
    // At 3/2, a requested left of 40 becomes 60 and a width of 100 becomes 150.
    const auto scale = [=](int value) { return MulDiv(value, numerator, denominator); };
    const TBoundsRect requested = requestedBounds;
    SetBounds(scale(requested.Left), scale(requested.Top), scale(requested.Width),
              scale(requested.Height));
    // Only a control's own font is scaled; a parent font comes from the form.
    if (!ParentFont())
        SetFont(TFont{Font().Name, scale(Font().Height), Font().Outline});
}

int TZoomFactor::Scale(int length) const {
    return MulDiv(length, Numerator, Denominator);
}

void TControl::RecordLoadedLayout() {
    loadedLayout = {requestedBounds, font.Height};
}

void TControl::Zoom(const TZoomFactor& zoom) {
    // Back to 100 % without placing anything: ChangeScale places the control once, at its new size.
    bounds = requestedBounds = loadedLayout.Bounds;
    if (!parentFont) {
        font.Height = loadedLayout.FontHeight;
        font.Outline = zoom.Numerator != zoom.Denominator;
    }
    ChangeScale(zoom.Numerator, zoom.Denominator);
    // The offsets are added after scaling, so they move the control without being scaled
    // themselves.
    if (zoom.OffsetX || zoom.OffsetY)
        SetBounds(requestedBounds.Left + zoom.OffsetX, requestedBounds.Top + zoom.OffsetY,
                  requestedBounds.Width, requestedBounds.Height);
}
