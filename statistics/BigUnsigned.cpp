#include "BigUnsigned.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

TBigUnsigned::TBigUnsigned(std::uint64_t value) {
    for (; value; value >>= 32)
        limbs.push_back(std::uint32_t(value));
}

void TBigUnsigned::Trim() {
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
}

TBigUnsigned& TBigUnsigned::operator*=(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(product);
        carry = product >> 32;
    }
    if (carry)
        limbs.push_back(std::uint32_t(carry));
    Trim();
    return *this;
}

TBigUnsigned& TBigUnsigned::operator+=(const TBigUnsigned& other) {
    limbs.resize(std::max(limbs.size(), other.limbs.size()), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const std::uint64_t sum =
            std::uint64_t(limbs[i]) + (i < other.limbs.size() ? other.limbs[i] : 0) + carry;
        limbs[i] = std::uint32_t(sum);
        carry = sum >> 32;
    }
    if (carry)
        limbs.push_back(std::uint32_t(carry));
    return *this;
}

TBigUnsigned& TBigUnsigned::operator-=(const TBigUnsigned& other) {
    assert(*this >= other);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        std::int64_t difference = std::int64_t(limbs[i]) - borrow -
                                  std::int64_t(i < other.limbs.size() ? other.limbs[i] : 0);
        borrow = difference < 0;
        if (borrow)
            difference += std::int64_t(1) << 32;
        limbs[i] = std::uint32_t(difference);
    }
    Trim();
    return *this;
}

bool operator<(const TBigUnsigned& a, const TBigUnsigned& b) {
    if (a.limbs.size() != b.limbs.size())
        return a.limbs.size() < b.limbs.size();
    for (std::size_t i = a.limbs.size(); i-- > 0;)
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i];
    return false;
}

int TBigUnsigned::BitLength() const {
    return limbs.empty() ? 0 : int(32 * (limbs.size() - 1) + std::bit_width(limbs.back()));
}

void TBigUnsigned::ShiftLeft(int bits) {
    if (limbs.empty())
        return;
    limbs.insert(limbs.begin(), std::size_t(bits / 32), 0);
    if (const int within = bits % 32) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint32_t shifted = limb << within | carry;
            carry = limb >> (32 - within);
            limb = shifted;
        }
        if (carry)
            limbs.push_back(carry);
    }
}

std::uint32_t TBigUnsigned::DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs.size(); i-- > 0;) {
        const std::uint64_t part = remainder << 32 | limbs[i];
        limbs[i] = std::uint32_t(part / divisor);
        remainder = part % divisor;
    }
    Trim();
    return std::uint32_t(remainder);
}

std::string TBigUnsigned::DecimalText() const {
    if (limbs.empty())
        return "0";
    TBigUnsigned rest = *this;
    std::string digits;
    while (!rest.IsZero()) {
        std::uint32_t chunk = rest.DivideBy(1000000000);
        for (int i = 0; i < 9 && (chunk || !rest.IsZero()); ++i, chunk /= 10)
            digits += char('0' + chunk % 10);
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Long division, one bit at a time, to 64 bits of quotient: the largest counts here have about 120
// bits, so this takes a few microseconds. What is left over rounds the last bit like the bits
// that were not worked out, so that converting the 64 bits to a double rounds as the exact
// quotient would.
double Ratio(const TBigUnsigned& numerator, const TBigUnsigned& denominator) {
    assert(!denominator.IsZero());
    if (numerator.IsZero())
        return 0;
    TBigUnsigned rest = numerator;
    TBigUnsigned divisor = denominator;
    // 2^exponent * denominator <= numerator < 2^(exponent + 1) * denominator.
    int exponent = numerator.BitLength() - denominator.BitLength();
    if (exponent >= 0)
        divisor.ShiftLeft(exponent);
    else
        rest.ShiftLeft(-exponent);
    if (rest < divisor) {
        rest.ShiftLeft(1);
        --exponent;
    }
    std::uint64_t quotient = 0;
    for (int bit = 0; bit < 64; ++bit) {
        quotient <<= 1;
        if (rest >= divisor) {
            rest -= divisor;
            quotient |= 1;
        }
        rest.ShiftLeft(1);
    }
    if (!rest.IsZero())
        quotient |= 1;
    return std::ldexp(double(quotient), exponent - 63);
}
