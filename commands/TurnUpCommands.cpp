#include "TurnUpCommands.h"

#include "CardImages.h"
#include "Pause.h"
#include "Speed.h"
#include "TImage.h"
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

void Show(TImage* box, const std::string& path) {
    box->Picture->LoadFromFile(path);
}

void AddMatch(TLabel* count) {
    count->SetCaption(std::to_string(std::stoi(count->Caption()) + 1));
}

} // namespace

TCommand<> TurnUpOneStack(TCardColumn column) {
    TPileCycle pile;
    for (int i = 1; i <= StackSize; ++i) {
        Show(column.FaceUp, CardImagePath(column.Stack[i]));
        Show(column.Pile, PileImagePath(PileAfter(i, pile, pile.A)));
        std::swap(pile.A, pile.B);
        co_await Pause(DelayMs);
    }
    Show(column.FaceUp, PileImagePath(TPileState::Empty));
    Show(column.Pile, PileImagePath(pile.A));
}

TCommand<int> TurnUpBothStacks(TCardColumn left, TCardColumn right, TLabel* count) {
    count->SetCaption("0");
    // The label is shared with runs started inside our pauses; this run's own count is not.
    int matches = 0;
    TPileCycle pile;
    for (int i = 1; i <= StackSize; ++i) {
        Show(left.FaceUp, CardImagePath(left.Stack[i]));
        Show(right.FaceUp, CardImagePath(right.Stack[i]));
        if (right.Stack[i] == left.Stack[i]) {
            AddMatch(count);
            ++matches;
        }
        co_await Pause(DelayMs);
        Show(left.Pile, PileImagePath(PileAfter(i, pile, pile.A)));
        Show(right.Pile, PileImagePath(PileAfter(i, pile, pile.B)));
        std::swap(pile.A, pile.B);
        co_await Pause(DelayMs);
    }
    Show(left.FaceUp, PileImagePath(TPileState::Empty));
    Show(right.FaceUp, PileImagePath(TPileState::Empty));
    Show(left.Pile, PileImagePath(pile.A));
    Show(right.Pile, PileImagePath(pile.B));
    co_return matches;
}
