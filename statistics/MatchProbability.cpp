#include "MatchProbability.h"

#include "CardStack.h"

#include <array>

namespace {

// Each sum adds its terms from the smallest up, so that the alternating signs cancel at the last
// digits of long double only.
std::array<long double, StackSize + 1> Distribution() {
    std::array<long double, StackSize + 1> inverseFactorial{};
    inverseFactorial[0] = 1;
    for (int j = 1; j <= StackSize; ++j)
        inverseFactorial[std::size_t(j)] = inverseFactorial[std::size_t(j) - 1] / j;

    std::array<long double, StackSize + 1> p{};
    for (int k = 0; k <= StackSize; ++k) {
        long double sum = 0;
        for (int j = StackSize - k; j >= 0; --j)
            sum += (j % 2 ? -1 : 1) * inverseFactorial[std::size_t(j)];
        p[std::size_t(k)] = sum * inverseFactorial[std::size_t(k)];
    }
    return p;
}

const std::array<long double, StackSize + 1>& Exact() {
    static const std::array<long double, StackSize + 1> p = Distribution();
    return p;
}

} // namespace

long double MatchProbability(int matches) {
    return matches >= 0 && matches <= StackSize ? Exact()[std::size_t(matches)] : 0;
}

long double MatchProbabilityAbove(int matches) {
    long double sum = 0;
    for (int k = StackSize; k > matches && k >= 0; --k)
        sum += MatchProbability(k);
    return sum;
}

long double ExpectedMatches() {
    long double sum = 0;
    for (int k = StackSize; k >= 1; --k)
        sum += k * MatchProbability(k);
    return sum;
}
