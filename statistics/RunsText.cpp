#include "RunsText.h"

#include "DecimalText.h"

std::string RunsText(std::int64_t runs) {
    if (runs == 0)
        return "keine Läufe";
    return GroupedText(runs) + (runs == 1 ? " Lauf" : " Läufe");
}
