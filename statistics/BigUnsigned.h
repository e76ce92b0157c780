// A natural number of any size, for counting the orders of a stack: 32! has 36 digits, more than
// 64 bits hold. It does what those counts need and no more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TBigUnsigned {
public:
    TBigUnsigned(std::uint64_t value = 0);

    TBigUnsigned& operator*=(std::uint32_t factor);
    TBigUnsigned& operator+=(const TBigUnsigned& other);
    // other must not be larger.
    TBigUnsigned& operator-=(const TBigUnsigned& other);

    friend bool operator==(const TBigUnsigned& a, const TBigUnsigned& b) = default;
    friend bool operator<(const TBigUnsigned& a, const TBigUnsigned& b);
    friend bool operator>=(const TBigUnsigned& a, const TBigUnsigned& b) { return !(a < b); }
    friend bool operator<=(const TBigUnsigned& a, const TBigUnsigned& b) { return !(b < a); }

    bool IsZero() const { return limbs.empty(); }
    // The digits, without grouping: "263130836933693530167218012160000000" for 32!.
    std::string DecimalText() const;

    friend double Ratio(const TBigUnsigned& numerator, const TBigUnsigned& denominator);

private:
    int BitLength() const;
    void ShiftLeft(int bits);
    std::uint32_t DivideBy(std::uint32_t divisor); // returns the remainder
    void Trim();

    std::vector<std::uint32_t> limbs; // least significant first, no zero at the top
};

// numerator / denominator rounded to the nearest double, ties to even; denominator > 0.
double Ratio(const TBigUnsigned& numerator, const TBigUnsigned& denominator);
