#include "DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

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

std::string GroupedText(std::int64_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}
