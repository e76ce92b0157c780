// Numbers as German text, as the statistics window shows and copies them: a decimal comma, and
// thousands set apart by a space, as in "1 000 Läufe". Never depends on the process's locale.
#pragma once

#include <cstdint>
#include <string>

// "0,37" for DecimalText(0.367879L, 2).
std::string DecimalText(long double value, int places);

// A share as a percentage with one place: "36,8 %" for 0.367879.
std::string PercentText(long double share);

// A count in groups of three digits: "10 000" for 10000.
std::string GroupedText(std::int64_t count);
