// The initial pictures of the main window, stored in the program itself.
#pragma once

#include <span>

struct TStoredPicture {
    const char* Name; // its extension picks the picture class
    std::span<const unsigned char> Bytes;
};

namespace InitialPicture {
extern const TStoredPicture Blank;    // pale blank of the two face-up places
extern const TStoredPicture FanRight; // fan of backs, top card at the right
extern const TStoredPicture FanLeft;  // the same fan mirrored
} // namespace InitialPicture
