#include "DecimalText.h"

#include <algorithm>
#include <charconv>

std::string DecimalText(long double value, int places) {
    char digits[64];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    std::string text(digits, written.ptr);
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
