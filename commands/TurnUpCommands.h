// Turning stacks up card by card, at the pace DelayMs sets.
#pragma once

#include "CardColumn.h"
#include "Command.h"

class TLabel;

// Shows each card of the column's stack in its face-up slot while the pile shrinks. The columns
// are copied: a command outlives the handler that started it where its pauses suspend.
TCommand<> TurnUpOneStack(TCardColumn column);

// Turns both stacks up in lock-step and counts in count's caption the positions at which both
// show the same card. Returns the positions this run found alike, which the caption no longer
// tells once another run has started inside one of this run's pauses.
TCommand<int> TurnUpBothStacks(TCardColumn left, TCardColumn right, TLabel* count);
