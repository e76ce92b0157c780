#include "RandomBelow.h"

std::uint32_t ShuffleSeed = 0;

std::int32_t RandomBelow(std::int32_t n) {
    return RandomBelow(ShuffleSeed, n);
}
