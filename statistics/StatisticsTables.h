// The statistics window's two tables as text, as it shows them and copies them for spreadsheets:
// the summary beside the exact values, and the distribution of matches. Shares are percentages
// with one place, as in the chart.
#pragma once

#include "RunStatistics.h"

#include <string>
#include <vector>

// Rows of cells, UTF-8; the first row holds the column headers and the first column the row
// headers.
using TTextTable = std::vector<std::vector<std::string>>;

// For each row of DistributionRows: the runs and their share, played and simulated, and the exact
// probability as a share.
TTextTable DistributionTable(const TRunStatistics& statistics);

// The number of runs, the mean number of matches and the share without a match, played and
// simulated, beside the exact mean and P(0).
TTextTable SummaryTable(const TRunStatistics& statistics);

// One line a row, its cells separated by tabs, each line ended by "\n": what a spreadsheet pastes
// as a table.
std::string TabSeparatedText(const TTextTable& table);
