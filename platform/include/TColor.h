// Colours as the classic framework stores them: 0x00BBGGRR for a colour of the program's own, or
// one of the system's colours, which follow the desktop's colour scheme.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor ColorFromRgb(int red, int green, int blue) {
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

// The system's colours: a flag and the system's own number for each.
namespace Colors {
inline constexpr TColor SystemFlag = 0x80000000;
inline constexpr TColor Window = SystemFlag | 5;     // the background of text and lists
inline constexpr TColor WindowText = SystemFlag | 8; // the text on it
} // namespace Colors
