// A number of runs in words, as the statistics window shows it in its choice of simulation sizes
// and in the chart's description.
#pragma once

#include <cstdint>
#include <string>

// "keine Läufe", "1 Lauf", "100 Läufe", "1 000 Läufe": thousands set apart by a space. UTF-8.
std::string RunsText(std::int64_t runs);
