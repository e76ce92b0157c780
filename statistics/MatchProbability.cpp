#include "MatchProbability.h"

#include "OrderCounts.h"

#include <cmath>
#include <cstdint>

namespace {

// The sum of k^power times the orders with k matches, over every k above `above`, as a share of
// all orders.
double Moment(int cards, int power, int above = -1) {
    TBigUnsigned sum;
    for (int k = above + 1; k <= cards; ++k) {
        TBigUnsigned term = OrdersWithMatches(cards, k);
        for (int i = 0; i < power; ++i)
            term *= std::uint32_t(k);
        sum += term;
    }
    return Ratio(sum, Orders(cards));
}

} // namespace

double MatchProbability(int cards, int matches) {
    return Ratio(OrdersWithMatches(cards, matches), Orders(cards));
}

double MatchProbabilityAbove(int cards, int matches) {
    return Moment(cards, 0, matches);
}

double ExpectedMatches(int cards) {
    return Moment(cards, 1);
}

double MatchesStandardDeviation(int cards) {
    const double mean = ExpectedMatches(cards);
    return std::sqrt(Moment(cards, 2) - mean * mean);
}

// The terms shrink faster than by a factor of the number of cards each, so 40 of them reach far
// below the first one's precision. Added from the smallest up.
double NoMatchDistanceFromInverseE(int cards) {
    constexpr int Terms = 40;
    long double term = 1; // 1 / j!
    for (int j = 1; j <= cards + Terms; ++j)
        term /= j;
    long double sum = 0;
    for (int j = cards + Terms; j > cards; --j) {
        sum += j % 2 ? term : -term;
        term *= j;
    }
    return double(sum);
}
