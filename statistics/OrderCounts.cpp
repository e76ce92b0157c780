#include "OrderCounts.h"

#include "CardStack.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace {

using TCounts = std::array<TBigUnsigned, StackSize + 1>;

const TCounts& Factorials() {
    static const TCounts factorials = [] {
        TCounts f;
        f[0] = 1;
        for (int n = 1; n <= StackSize; ++n)
            (f[std::size_t(n)] = f[std::size_t(n) - 1]) *= std::uint32_t(n);
        return f;
    }();
    return factorials;
}

const TCounts& Derangements() {
    static const TCounts derangements = [] {
        TCounts d;
        d[0] = 1;
        for (int n = 1; n <= StackSize; ++n) {
            TBigUnsigned& count = d[std::size_t(n)];
            (count = d[std::size_t(n) - 1]) *= std::uint32_t(n);
            if (n % 2)
                count -= 1;
            else
                count += 1;
        }
        return d;
    }();
    return derangements;
}

// C(n, k) for n up to 32 is at most C(32, 16) = 601 080 390, well within 32 bits.
std::uint32_t Binomial(int n, int k) {
    std::uint64_t c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * std::uint64_t(n - k + i) / std::uint64_t(i);
    return std::uint32_t(c);
}

} // namespace

const TBigUnsigned& Orders(int cards) {
    assert(cards >= 0 && cards <= StackSize);
    return Factorials()[std::size_t(cards)];
}

const TBigUnsigned& NoMatchOrders(int cards) {
    assert(cards >= 0 && cards <= StackSize);
    return Derangements()[std::size_t(cards)];
}

TBigUnsigned OrdersWithMatches(int cards, int matches) {
    if (matches < 0 || matches > cards)
        return 0;
    TBigUnsigned count = NoMatchOrders(cards - matches);
    count *= Binomial(cards, matches);
    return count;
}
