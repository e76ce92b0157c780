/*
 * Shows a caption as a Windows static text control. When AutoSize is on, setting the caption also
 * resizes the control to fit its text. The window text is the caption itself, so an accessible
 * name never replaces it.
 */
#include "TLabel.h"

#include "ScreenScale.h"
#include "WideText.h"
#include "Win32Font.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

class TLabelView : public TNativeControl {
public:
    explicit TLabelView(const TForm& owner)
        // Plain text: an "&" is shown, not taken as the mark of a shortcut key.
        : TNativeControl(CreateControlWindow(owner, WC_STATICW, SS_LEFT | SS_NOPREFIX)) {}

    // Makes ShowAccessibleText leave the window text alone, so the caption stays as set.
    bool ShowsWindowText() const override { return true; }
};

} // namespace

TLabel::TLabel(TForm& owner) : TControl(std::make_unique<TLabelView>(owner)) {}

std::string TLabel::Caption() const {
    return WindowTextUtf8(HandleOf(*this));
}

void TLabel::SetCaption(const std::string& caption) {
    SetWindowTextUtf8(HandleOf(*this), caption);
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!AutoSize)
        return;
    TNativeControl& view = Native();
    // With no font set, WM_GETFONT returns null and the stock system font measures the text.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(view.Handle, WM_GETFONT, 0, 0));
    const SIZE extent =
        TextExtent(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), Wide(Caption()));
    // Bounds keep logical units while the window takes device pixels; only the size changes.
    view.Bounds.Width = ToLogical(extent.cx);
    view.Bounds.Height = ToLogical(extent.cy);
    SetWindowPos(view.Handle, nullptr, 0, 0, extent.cx, extent.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
