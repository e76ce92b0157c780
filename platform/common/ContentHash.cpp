#include "ContentHash.h"

#include <cstring>

// Four independent lanes of multiply-and-rotate over 8-byte words, so that the multiplications
// overlap: a card's 50 KB in a few microseconds, where the file read alone takes more.

namespace {

constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Rotate(std::uint64_t value, int bits) {
    return value << bits | value >> (64 - bits);
}

std::uint64_t Word(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
    return Rotate(lane + word * Prime2, 31) * Prime1;
}

} // namespace

std::uint64_t HashContent(std::span<const unsigned char> data) {
    const unsigned char* p = data.data();
    std::size_t left = data.size();
    std::uint64_t lanes[4] = {Prime1 + Prime2, Prime2, 0, 0 - Prime1};
    for (; left >= 32; p += 32, left -= 32)
        for (int i = 0; i < 4; ++i)
            lanes[i] = Mix(lanes[i], Word(p + 8 * i));
    std::uint64_t hash = data.size() * Prime1;
    for (std::uint64_t lane : lanes)
        hash = Rotate(hash ^ Mix(0, lane), 27) * Prime1 + Prime2;
    for (; left >= 8; p += 8, left -= 8)
        hash = Rotate(hash ^ Mix(0, Word(p)), 27) * Prime1 + Prime2;
    for (; left > 0; ++p, --left)
        hash = Rotate(hash ^ (*p * Prime2), 23) * Prime1;
    hash ^= hash >> 33;
    hash *= Prime2;
    return hash ^ hash >> 29;
}
