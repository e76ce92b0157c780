#include "Win32Native.h"

namespace {

// The layout pixels that cover at least the device pixels: a label one pixel narrower than its
// text would break the text onto a second line.
int CoveringLogical(int device) {
    return (device * DesignPixelsPerInch + ScreenDpi() - 1) / ScreenDpi();
}

class Win32Label : public Win32Control<TNativeLabel> {
public:
    explicit Win32Label(TForm& owner)
        // Plain text: an "&" is shown, not taken as the mark of a shortcut key.
        : Win32Control(CreateControlWindow(owner, WC_STATICW, SS_LEFT | SS_NOPREFIX)) {}

    void SetCaption(const std::string& caption) override { SetWindowTextUtf8(Handle(), caption); }

    TSize MeasureText(const std::string& text) const override {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
        const SIZE extent =
            TextExtent(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), Wide(text));
        return {CoveringLogical(extent.cx), CoveringLogical(extent.cy)};
    }

    // The caption is the name.
    void SetAccessibleText(const std::string&, const std::string&) override {}

    void Announce(const std::string&) override {}
};

} // namespace

std::unique_ptr<TNativeLabel> NewNativeLabel(TForm& owner, TLabel&) {
    return std::make_unique<Win32Label>(owner);
}
