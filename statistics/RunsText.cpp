#include "RunsText.h"

std::string RunsText(std::int64_t runs) {
    if (runs == 0)
        return "keine Läufe";
    if (runs == 1)
        return "1 Lauf";
    const std::string digits = std::to_string(runs);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped + " Läufe";
}
