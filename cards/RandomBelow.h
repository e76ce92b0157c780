// The one generator both stacks draw from. It starts at 0 on every run and is never seeded from
// the clock, so a run's sequence of shuffles is always the same.
#pragma once

#include <cassert>
#include <cstdint>

extern std::uint32_t ShuffleSeed;

// A number from 0 to n - 1 for n >= 1; advances ShuffleSeed.
std::int32_t RandomBelow(std::int32_t n);

// The same draw from a generator state of the caller's own, which it advances; ShuffleSeed stays.
// Inline, as the statistics window's simulation draws it some 600 000 times a click.
inline std::int32_t RandomBelow(std::uint32_t& seed, std::int32_t n) {
    assert(n >= 1);
    seed = seed * 134775813u + 1u; // unsigned arithmetic wraps modulo 2^32
    const std::uint64_t product = std::uint64_t(std::uint32_t(n)) * seed;
    return std::int32_t(product >> 32);
}
