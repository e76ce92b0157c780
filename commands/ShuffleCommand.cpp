#include "ShuffleCommand.h"

#include "CardPictures.h"
#include "ShuffleStack.h"
#include "WaitPumping.h"

namespace {
constexpr int ShuffleFlickers = 10;
constexpr int ShuffleFlickerMs = 250;
} // namespace

void ShuffleAndAnimate(TStack& stack, TImage* pile) {
    ShuffleStack(stack);
    // Only the empty picture is painted during the pauses; the full one shows again at the end.
    for (int cycle = 0; cycle < ShuffleFlickers; ++cycle) {
        ShowPile(pile, TPileState::Empty);
        WaitPumping(ShuffleFlickerMs);
        ShowPile(pile, TPileState::WithCards);
    }
}
