#pragma once

#include "CardStack.h"
#include "Command.h"

class TImage;

// Gives the stack a new order, then flickers its pile for a fixed 2.5 s, whatever the speed.
TCommand<> ShuffleAndAnimate(TStack& stack, TImage* pile);
