#include "TurnUpCommands.h"

#include "CardPictures.h"
#include "Pause.h"
#include "Speed.h"
#include "TLabel.h"

#include <string>
#include <utility>

namespace {

// The pile's pictures during one run. A and B swap at every position, so a pile with cards left
// alternates between its two views; C is the last card.
struct TPileCycle {
    TPileState A = TPileState::WithCards;
    TPileState B = TPileState::WithCardsAlt;
    TPileState C = TPileState::LastCard;
};

// What a pile shows once the card at position has been turned up from it.
TPileState PileAfter(int position, const TPileCycle& pile, TPileState cardsLeft) {
    if (position == StackSize - 1)
        return pile.C;
    if (position == StackSize)
        return TPileState::Empty;
    return cardsLeft;
}

void AddMatch(TLabel* count) {
    count->SetCaption(std::to_string(std::stoi(count->Caption()) + 1));
}

} // namespace

TCommand<> TurnUpOneStack(TCardColumn column) {
    TPileCycle pile;
    for (int i = 1; i <= StackSize; ++i) {
        ShowCard(column.FaceUp, column.Stack[i]);
        ShowPile(column.Pile, PileAfter(i, pile, pile.A));
        std::swap(pile.A, pile.B);
        co_await Pause(DelayMs);
    }
    ShowPile(column.FaceUp, TPileState::Empty);
    ShowPile(column.Pile, pile.A);
}

TCommand<int> TurnUpBothStacks(TCardColumn left, TCardColumn right, TLabel* count) {
    count->SetCaption("0");
    // The label is shared with runs started inside our pauses; this run's own count is not.
    int matches = 0;
    TPileCycle pile;
    for (int i = 1; i <= StackSize; ++i) {
        ShowCard(left.FaceUp, left.Stack[i]);
        ShowCard(right.FaceUp, right.Stack[i]);
        if (right.Stack[i] == left.Stack[i]) {
            AddMatch(count);
            ++matches;
        }
        co_await Pause(DelayMs);
        ShowPile(left.Pile, PileAfter(i, pile, pile.A));
        ShowPile(right.Pile, PileAfter(i, pile, pile.B));
        std::swap(pile.A, pile.B);
        co_await Pause(DelayMs);
    }
    ShowPile(left.FaceUp, TPileState::Empty);
    ShowPile(right.FaceUp, TPileState::Empty);
    ShowPile(left.Pile, pile.A);
    ShowPile(right.Pile, pile.B);
    co_return matches;
}
