// The statistics window's two tables as text: the distribution of matches, which the window also
// copies for spreadsheets, and the summary beside the exact values.
#pragma once

#include "RunStatistics.h"

#include <string>
#include <vector>

// Rows of cells, UTF-8; the first row holds the column headers and the first column the row
// headers.
using TTextTable = std::vector<std::vector<std::string>>;

// For each row of DistributionRows: the runs and their share, shown and simulated, and the exact
// probability; four places after the comma.
TTextTable DistributionTable(const TRunStatistics& statistics);

// The number of runs, the mean number of matches and the share without a match, shown and
// simulated, beside the exact mean and P(0).
TTextTable SummaryTable(const TRunStatistics& statistics);

// One line a row, its cells separated by tabs, each line ended by "\n": what a spreadsheet pastes
// as a table.
std::string TabSeparatedText(const TTextTable& table);
