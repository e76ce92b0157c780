#include "MatchSimulation.h"

#include "RandomBelow.h"

#include <cassert>
#include <utility>

namespace {

// As ShuffleStack shuffles, over the first `cards` places: from the ordered stack, each place from
// the last down to the second swaps with one drawn from those up to it. For 32 cards these are the
// very draws of the buttons' shuffle. Returns the advanced generator state, which is a local of
// its own here: through a reference, the compiler would store and load it at every draw, lest a
// swap had written to it.
std::uint32_t Shuffle(std::array<CardCode, StackSize>& codes, int cards, std::uint32_t seed) {
    for (int place = 0; place < cards; ++place)
        codes[std::size_t(place)] = place + 1;
    for (int k = cards; k >= 2; --k)
        std::swap(codes[std::size_t(k) - 1], codes[std::size_t(RandomBelow(seed, k))]);
    return seed;
}

} // namespace

TMatchSimulation::TMatchSimulation(int cards) : cards(cards) {
    assert(cards >= 1 && cards <= StackSize);
}

int TMatchSimulation::Run() {
    seed = Shuffle(first, cards, seed);
    seed = Shuffle(second, cards, seed);
    int matches = 0;
    for (int place = 0; place < cards; ++place)
        matches += first[std::size_t(place)] == second[std::size_t(place)];
    return matches;
}
