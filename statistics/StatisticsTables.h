// The tables of the statistics window and of "Warum 1/e?" as text, as the windows show them and
// copy them for spreadsheets. Shares are percentages with one place, as in the charts.
#pragma once

#include "RunStatistics.h"

#include <string>
#include <vector>

// Rows of cells, UTF-8; the first row holds the column headers and the first column the row
// headers.
using TTextTable = std::vector<std::vector<std::string>>;

// For each row of DistributionRows: the runs and their share, played and simulated, and the exact
// probability as a share. The played cells are empty where the played runs are not shown.
TTextTable DistributionTable(const TRunStatistics& statistics);

// The number of cards, the number of runs, the mean number of matches, their standard deviation
// and the share without a match, played and simulated, beside the exact values. The played cells
// but the number of cards are empty where the played runs are not shown.
TTextTable SummaryTable(const TRunStatistics& statistics);

// The share of runs without a match after 1, 10, 100, ... runs and after the last run, played
// and simulated, beside the exact share: what the running-share chart draws, in numbers.
TTextTable RunningShareTable(const TRunStatistics& statistics);

// For each number of cards from 1 to 32: the orders without a match, D(n), all orders, n!, to the
// last digit, their ratio, P(0), to ten places, and how far it lies from 1/e.
TTextTable NoMatchTable();

// One line a row, its cells separated by tabs, each line ended by "\n": what a spreadsheet pastes
// as a table.
std::string TabSeparatedText(const TTextTable& table);
