// Keys as handlers of the classic framework receive them: the system's virtual-key codes, with
// the state of the shift keys beside them.
#pragma once

#include <cstdint>
#include <functional>

class TObject;

using TKey = std::uint16_t;

// The codes the program names. Letters and digits are their upper-case ASCII codes.
namespace VirtualKey {
inline constexpr TKey Return = 0x0D;
inline constexpr TKey Escape = 0x1B;
inline constexpr TKey Space = 0x20;
inline constexpr TKey F1 = 0x70; // F2 to F12 follow in order
inline constexpr TKey F2 = 0x71;
} // namespace VirtualKey

struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
};

// A key that runs a command wherever the focus is in its form, such as F2 or Ctrl+C.
struct TShortCut {
    TKey Key = 0; // 0: none
    TShiftState Shift = {};
};

// A key press. A handler that sets Key to 0 has used the key, and the control with the focus no
// longer sees it.
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
