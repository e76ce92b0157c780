#pragma once

#include "CardStack.h"

#include <cstdint>

// Gives the stack a new order that depends only on the generator state, never on the stack's
// previous order. Draws exactly 31 numbers from ShuffleSeed.
void ShuffleStack(TStack& stack);

// The same shuffle, drawing from a generator state of the caller's own.
void ShuffleStack(TStack& stack, std::uint32_t& seed);
