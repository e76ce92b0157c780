#include "ContentHash.h"

#include <bit>
#include <cstdint>
#include <cstring>

// Written out here so that the picture code needs no crypto library on any platform. Portable
// C++; on x86-64 it hashes a card's 50 KB in well under 0.1 ms.

namespace {

constexpr std::uint64_t InitialState[8] = {
    0x6a09e667f3bcc908ull, 0xbb67ae8584caa73bull, 0x3c6ef372fe94f82bull, 0xa54ff53a5f1d36f1ull,
    0x510e527fade682d1ull, 0x9b05688c2b3e6c1full, 0x1f83d9abfb41bd6bull, 0x5be0cd19137e2179ull,
};

constexpr unsigned char Sigma[12][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4},
    {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13},
    {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11},
    {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5},
    {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
};

constexpr std::uint64_t RotateRight(std::uint64_t x, int n) {
    return (x >> n) | (x << (64 - n));
}

std::uint64_t LoadLittleEndian(const unsigned char* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, sizeof v);
    } else {
        for (int i = 7; i >= 0; --i)
            v = v << 8 | p[i];
    }
    return v;
}

// The mixing function on four words of the work vector.
inline void Mix(std::uint64_t* v, int a, int b, int c, int d, std::uint64_t x, std::uint64_t y) {
    v[a] = v[a] + v[b] + x;
    v[d] = RotateRight(v[d] ^ v[a], 32);
    v[c] = v[c] + v[d];
    v[b] = RotateRight(v[b] ^ v[c], 24);
    v[a] = v[a] + v[b] + y;
    v[d] = RotateRight(v[d] ^ v[a], 16);
    v[c] = v[c] + v[d];
    v[b] = RotateRight(v[b] ^ v[c], 63);
}

// One 128-byte block into the state; counter is the bytes hashed so far including this block.
void Compress(std::uint64_t h[8], const unsigned char* block, std::uint64_t counter, bool last) {
    std::uint64_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = LoadLittleEndian(block + 8 * i);
    std::uint64_t v[16];
    for (int i = 0; i < 8; ++i) {
        v[i] = h[i];
        v[i + 8] = InitialState[i];
    }
    v[12] ^= counter; // the high word of the 128-bit counter stays 0 below 2^64 bytes
    if (last)
        v[14] = ~v[14];
    for (const auto& s : Sigma) {
        Mix(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
        Mix(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
        Mix(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
        Mix(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
        Mix(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
        Mix(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
        Mix(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
        Mix(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
    }
    for (int i = 0; i < 8; ++i)
        h[i] ^= v[i] ^ v[i + 8];
}

} // namespace

TContentDigest HashContent(std::span<const unsigned char> bytes) {
    const unsigned char* data = bytes.data();
    const std::size_t size = bytes.size();
    constexpr std::size_t Block = 128;
    std::uint64_t h[8];
    std::memcpy(h, InitialState, sizeof h);
    h[0] ^= 0x01010000u ^ sizeof(TContentDigest); // parameter block: fan-out 1, depth 1, no key

    // Every block but the last is compressed as it comes; the last, even when full, is flagged.
    std::size_t done = 0;
    while (size - done > Block) {
        Compress(h, data + done, done + Block, false);
        done += Block;
    }
    unsigned char last[Block] = {};
    if (size > done)
        std::memcpy(last, data + done, size - done);
    Compress(h, last, size, true);

    TContentDigest digest;
    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<unsigned char>(h[i / 8] >> (8 * (i % 8)));
    return digest;
}
