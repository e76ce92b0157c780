// The orders the shared generator gives right after the program's start: the first shuffle,
// whichever stack gets it, and the second.
#pragma once

#include "CardStack.h"

#include <array>

using TOrder = std::array<CardCode, StackSize>;

inline constexpr TOrder FirstShuffle = {13, 27, 31, 4,  14, 7,  12, 18, 3,  28, 21,
                                        24, 17, 11, 29, 15, 25, 20, 16, 22, 23, 2,
                                        10, 30, 5,  9,  19, 8,  6,  26, 32, 1};
inline constexpr TOrder SecondShuffle = {15, 32, 18, 16, 22, 2,  7,  17, 30, 6,  13,
                                         3,  8,  10, 19, 25, 27, 20, 12, 26, 11, 29,
                                         4,  1,  21, 24, 14, 31, 23, 9,  28, 5};
