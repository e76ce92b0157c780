// The exact distribution of the number of positions at which two well-shuffled stacks of
// StackSize cards show the same card: P(k) = (1/k!) * sum of (-1)^j / j! for j = 0 to 32 - k.
#pragma once

// P(k) for k matches; 0 outside 0 to StackSize.
long double MatchProbability(int matches);

// The chance of more than that many matches: the sum of P(k) for every larger k.
long double MatchProbabilityAbove(int matches);

// The mean number of matches, the sum of k * P(k): 1 for every size of stack.
long double ExpectedMatches();
