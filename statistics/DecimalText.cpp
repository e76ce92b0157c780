#include "DecimalText.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

std::string Grouped(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

std::string DecimalText(long double value, int places) {
    char digits[64];
#if __cpp_lib_to_chars >= 201611L
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    std::string text(digits, written.ptr);
#else
    // A library without floating-point to_chars (emscripten's): its snprintf rounds the same, and
    // a browser's program never leaves the "C" locale, so the point is a point.
    const int length = std::snprintf(digits, sizeof digits, "%.*Lf", places, value);
    std::string text(digits, std::size_t(std::clamp(length, 0, int(sizeof digits) - 1)));
#endif
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string PercentText(long double share) {
    return DecimalText(share * 100, 1) + " %";
}

std::int64_t PerMille(std::int64_t part, std::int64_t whole) {
    assert(whole > 0);
    return (2000 * part + whole) / (2 * whole);
}

std::int64_t PerMille(const TBigUnsigned& part, const TBigUnsigned& whole) {
    std::string digits = FractionText(part, whole, 3);
    digits.erase(1, 1);
    return std::stoll(digits);
}

std::string PerMilleText(std::int64_t perMille) {
    return std::to_string(perMille / 10) + "," + std::to_string(perMille % 10) + " %";
}

std::string PercentText(std::int64_t part, std::int64_t whole) {
    return PerMilleText(PerMille(part, whole));
}

std::string PercentText(const TBigUnsigned& part, const TBigUnsigned& whole) {
    return PerMilleText(PerMille(part, whole));
}

std::string GroupedText(std::int64_t count) {
    return Grouped(std::to_string(count));
}

std::string GroupedText(const TBigUnsigned& count) {
    return Grouped(count.DecimalText());
}

// Long division by hand, a digit at a time: each digit is how often the whole goes into ten times
// what is left.
std::string FractionText(const TBigUnsigned& part, const TBigUnsigned& whole, int places) {
    assert(part <= whole && !whole.IsZero());
    TBigUnsigned rest = part;
    std::string digits(1, rest == whole ? '1' : '0');
    if (rest == whole)
        rest = 0;
    for (int place = 0; place < places; ++place) {
        rest *= 10;
        char digit = '0';
        for (; rest >= whole; ++digit)
            rest -= whole;
        digits += digit;
    }
    // Half or more of the next place rounds up, carrying leftwards.
    rest *= 2;
    if (rest >= whole) {
        std::size_t i = digits.size();
        while (i-- > 0 && digits[i] == '9')
            digits[i] = '0';
        ++digits[i];
    }
    if (places)
        digits.insert(1, 1, ',');
    return digits;
}

std::string PowerOfTenText(double value, int places) {
    char digits[64];
#if __cpp_lib_to_chars >= 201611L
    const auto written = std::to_chars(digits + 1, digits + sizeof digits, value,
                                       std::chars_format::scientific, places);
    std::string text(digits + 1, written.ptr);
#else
    const int length = std::snprintf(digits + 1, sizeof digits - 1, "%.*e", places, value);
    std::string text(digits + 1, std::size_t(std::clamp(length, 0, int(sizeof digits) - 2)));
#endif
    if (text.front() != '-')
        text.insert(text.begin(), '+');
    std::replace(text.begin(), text.end(), '.', ',');
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}
