#include "ShuffleStack.h"

#include "RandomBelow.h"

#include <utility>

void ShuffleStack(TStack& stack) {
    ShuffleStack(stack, ShuffleSeed);
}

void ShuffleStack(TStack& stack, std::uint32_t& seed) {
    SetOrderedState(stack);
    for (int k = StackSize; k >= 2; --k) {
        const int j = RandomBelow(seed, k) + 1;
        std::swap(stack[k], stack[j]);
    }
}
