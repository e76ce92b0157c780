#include "ZoomSteps.h"

#include <algorithm>
#include <array>

namespace {

// Finer steps near 100 %, where a window still fits a small screen.
constexpr std::array<int, 7> Steps = {100, 125, 150, 175, 200, 250, 300};

// The system's codes of the keys that zoom. Plus is on a key of its own on German keyboards, and
// on the equals key on English ones; either way Windows names that key "OEM plus".
constexpr TKey OemPlus = 0xBB;
constexpr TKey OemMinus = 0xBD;
constexpr TKey KeypadPlus = 0x6B;
constexpr TKey KeypadMinus = 0x6D;
constexpr TKey Keypad0 = 0x60;
constexpr TKey F11 = VirtualKey::F1 + 10;

} // namespace

TZoomCommand ZoomCommandOf(TKey key, TShiftState shift) {
    if (key == F11 && !shift.Ctrl && !shift.Alt && !shift.Shift)
        return TZoomCommand::FullScreen;
    // Shift may be down: Plus needs it on some keyboards. Alt may not: Ctrl+Alt is AltGr.
    if (!shift.Ctrl || shift.Alt)
        return TZoomCommand::None;
    switch (key) {
    case OemPlus:
    case KeypadPlus:
        return TZoomCommand::In;
    case OemMinus:
    case KeypadMinus:
        return TZoomCommand::Out;
    case '0':
    case Keypad0:
        return TZoomCommand::Reset;
    default:
        return TZoomCommand::None;
    }
}

int NextZoomStep(int percent) {
    const auto next = std::upper_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.end() ? Steps.back() : *next;
}

int PreviousZoomStep(int percent) {
    const auto below = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return below == Steps.begin() ? Steps.front() : *(below - 1);
}

TZoomFactor ZoomFactorOf(int percent, TSize layout, bool fullScreen, TSize screen) {
    if (!fullScreen)
        return {percent, 100};
    // The side that meets the screen's edge first sets the factor, compared without a division.
    TZoomFactor factor = screen.Width * layout.Height <= screen.Height * layout.Width
                             ? TZoomFactor{screen.Width, layout.Width}
                             : TZoomFactor{screen.Height, layout.Height};
    factor.OffsetX = (screen.Width - factor.Scale(layout.Width)) / 2;
    factor.OffsetY = (screen.Height - factor.Scale(layout.Height)) / 2;
    return factor;
}
