// Numbers as German text: a decimal comma and no grouping, so that a spreadsheet set to German
// reads them back as numbers. Never depends on the process's locale.
#pragma once

#include <string>

// "0,3679" for DecimalText(0.367879L, 4).
std::string DecimalText(long double value, int places);

// A share as a percentage with one place: "36,8 %" for 0.367879.
std::string PercentText(long double share);
