#include "MatchTally.h"

#include <cassert>

void TMatchTally::Add(int matches) {
    assert(matches >= 0 && matches <= StackSize);
    ++byMatches[std::size_t(matches)];
    ++runs;
    matchesAdded += matches;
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
