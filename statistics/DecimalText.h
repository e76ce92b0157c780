// Numbers as German text, as the statistics window shows and copies them: a decimal comma, and
// thousands set apart by a space, as in "1 000 Läufe". Never depends on the process's locale.
#pragma once

#include "BigUnsigned.h"

#include <cstdint>
#include <string>

// "0,37" for DecimalText(0.367879L, 2).
std::string DecimalText(long double value, int places);

// A share as a percentage with one place: "36,8 %" for 0.367879. For a share known only as a
// number, such as 1/e.
std::string PercentText(long double share);

// part of whole as a percentage with one place, rounded half up from the exact ratio, as a class
// rounds by hand: 1 of 16 is "6,3 %". whole > 0.
std::string PercentText(std::int64_t part, std::int64_t whole);
std::string PercentText(const TBigUnsigned& part, const TBigUnsigned& whole);

// The same share in tenths of a percent, the precision the windows show: 63 for 1 of 16.
std::int64_t PerMille(std::int64_t part, std::int64_t whole);
std::int64_t PerMille(const TBigUnsigned& part, const TBigUnsigned& whole);
// "6,3 %" for 63.
std::string PerMilleText(std::int64_t perMille);

// A count in groups of three digits: "10 000" for 10000.
std::string GroupedText(std::int64_t count);
std::string GroupedText(const TBigUnsigned& count);

// part / whole, at most 1, as a decimal with that many places, rounded half up from the exact
// ratio: "0,375000" for 9 / 24 with 6 places.
std::string FractionText(const TBigUnsigned& part, const TBigUnsigned& whole, int places);

// A signed number with one digit before the comma and a power of ten, as calculators and
// spreadsheets write it: "-3,7E-01" for -0.3679 with 1 place.
std::string PowerOfTenText(double value, int places);
