// A digest of a picture file's bytes that two different files never share in practice, so that a
// picture decoded before can be reused for a file with the same size and digest without comparing
// the bytes. Cryptographic on purpose: with a non-cryptographic hash anyone can make two
// different files with the same value, and a picture folder holds whatever files users put there.
#pragma once

#include <array>
#include <span>

using TContentDigest = std::array<unsigned char, 32>;

// BLAKE2b (RFC 7693) with a 32-byte digest and no key.
TContentDigest HashContent(std::span<const unsigned char> data);
