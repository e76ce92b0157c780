// How many orders n cards have, and how many of them leave no card at its place, for 0 to
// StackSize cards, counted exactly.
#pragma once

#include "BigUnsigned.h"

// n!, every order of n cards.
const TBigUnsigned& Orders(int cards);

// D(n), the orders of n cards in which no card is at its own place: D(0) = 1 and
// D(n) = n * D(n - 1) + (-1)^n. Compared with a second stack, the runs that find no match.
const TBigUnsigned& NoMatchOrders(int cards);

// The orders in which exactly `matches` cards are at their places: choose those cards, and let
// none of the others be at its place: C(n, k) * D(n - k).
TBigUnsigned OrdersWithMatches(int cards, int matches);
