// A quick 64-bit hash of a picture file's bytes, to find the pictures decoded before from the
// same bytes. Not a proof of sameness: anyone can make two files with the same value, so the
// picture cache compares the bytes themselves before it reuses a picture.
#pragma once

#include <cstdint>
#include <span>

std::uint64_t HashContent(std::span<const unsigned char> data);
