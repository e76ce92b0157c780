/*
 * Multiplies and divides in 64 bits, so value * numerator cannot overflow an int.
 */
#include "MulDiv.h"

#include <cstdint>
#include <cstdlib>

int MulDiv(int value, int numerator, int denominator) {
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t half = std::abs(std::int64_t(denominator)) / 2;
    // This rounds away from zero: 5 * 1 / 2 gives 3, and -5 * 1 / 2 gives -3.
    const std::int64_t rounded = product >= 0 ? product + half : product - half;
    return int(rounded / denominator);
}
