// The exact distribution of the number of positions at which two well-shuffled stacks of the same
// cards show the same card: for n cards, P(k) = C(n, k) * D(n - k) / n!. The counts are exact
// integers (OrderCounts.h), and each value is their ratio rounded once, so every digit shown is
// right.
#pragma once

// P(k) for k matches with 1 to StackSize cards; 0 outside 0 to cards.
double MatchProbability(int cards, int matches);

// The chance of more than that many matches: the sum of P(k) for every larger k.
double MatchProbabilityAbove(int cards, int matches);

// The mean number of matches, the sum of k * P(k): 1 for every number of cards.
double ExpectedMatches(int cards);

// The standard deviation of the number of matches: 1 from two cards on, 0 for a single card,
// which always matches.
double MatchesStandardDeviation(int cards);

// How far P(0) lies from 1/e, the share of runs without a match that very large stacks tend to:
// P(0) - 1/e = the sum of (-1)^(j + 1) / j! for every j above the number of cards, worked out from
// that sum, as a difference of the two would lose every digit from 18 cards on.
double NoMatchDistanceFromInverseE(int cards);
