#include "ShuffleCommand.h"

#include "CardPictures.h"
#include "Pause.h"
#include "ShuffleStack.h"

namespace {
constexpr int ShuffleFlickers = 10;
constexpr int ShuffleFlickerMs = 250;
} // namespace

TCommand<> ShuffleAndAnimate(TStack& stack, TImage* pile) {
    ShuffleStack(stack);
    // Only the empty picture is painted during the pauses; the full one shows again at the end.
    for (int cycle = 0; cycle < ShuffleFlickers; ++cycle) {
        ShowPile(pile, TPileState::Empty);
        co_await Pause(ShuffleFlickerMs);
        ShowPile(pile, TPileState::WithCards);
    }
}
