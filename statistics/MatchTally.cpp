#include "MatchTally.h"

#include <algorithm>
#include <cassert>
#include <cmath>

void TMatchTally::Add(int matches) {
    assert(matches >= 0 && matches <= StackSize);
    ++byMatches[std::size_t(matches)];
    ++runs;
    matchesAdded += matches;
    squaresAdded += matches * matches;
    noMatchShare.Add(matches == 0);
}

void TMatchTally::Clear() {
    *this = TMatchTally();
}

std::int64_t TMatchTally::RunsWith(int matches) const {
    return matches >= 0 && matches <= StackSize ? byMatches[std::size_t(matches)] : 0;
}

long double TMatchTally::Share(int matches) const {
    return runs ? (long double)RunsWith(matches) / runs : 0;
}

long double TMatchTally::MeanMatches() const {
    return runs ? (long double)matchesAdded / runs : 0;
}

// From the whole-number sums: runs * (sum of squares) - (sum of matches)^2 is exact for any tally
// below 2^64, so runs that all found the same number spread by exactly 0.
long double TMatchTally::StandardDeviation() const {
    if (!runs)
        return 0;
    const long double spread =
        (long double)runs * squaresAdded - (long double)matchesAdded * matchesAdded;
    return std::sqrt(std::max(spread, 0.0L)) / runs;
}
