#include "TStatisticsForm.h"

#include "ChartDescription.h"
#include "DistributionRows.h"
#include "FormBuilder.h"
#include "MatchChart.h"
#include "RunsText.h"
#include "StatisticsFormDefinition.h"
#include "StatisticsTables.h"
#include "TClipboard.h"

TRunStatistics RunStatistics;
TStatisticsForm* StatisticsForm = nullptr;

namespace {

constexpr int StartSimulationSize = 1; // 100 runs

void ShowTable(TStringGrid& grid, const TTextTable& table) {
    grid.SetRowCount(int(table.size()));
    for (std::size_t row = 0; row < table.size(); ++row)
        for (std::size_t col = 0; col < table[row].size(); ++col)
            grid.SetCell(int(col), int(row), table[row][col]);
}

} // namespace

TStatisticsForm::TStatisticsForm() {
    BuildForm(*this, StatisticsFormDefinition());
}

void TStatisticsForm::FormCreate(TObject*) {
    for (int runs : SimulationSizes)
        ComboBox1->AddItem(RunsText(runs));
    ComboBox1->SetItemIndex(StartSimulationSize);
    ShowStatistics();
}

void TStatisticsForm::FormKeyDown(TObject*, TKey& Key, TShiftState) {
    if (Key == VirtualKey::Escape) {
        Key = 0;
        Close();
    }
}

void TStatisticsForm::Button1Click(TObject*) {
    RunStatistics.Simulate(SimulationSizes.at(std::size_t(ComboBox1->ItemIndex())));
    ShowStatistics();
}

void TStatisticsForm::Button2Click(TObject*) {
    RunStatistics.Clear();
    ShowStatistics();
}

void TStatisticsForm::Button3Click(TObject*) {
    // Both tables, an empty line apart, as a spreadsheet pastes two tables one below the other.
    Clipboard()->SetAsText(TabSeparatedText(SummaryTable(RunStatistics)) + "\n" +
                           TabSeparatedText(DistributionTable(RunStatistics)));
}

void TStatisticsForm::PaintBox1Paint(TObject*) {
    DrawMatchChart(*PaintBox1->Canvas, {0, 0, PaintBox1->Width(), PaintBox1->Height()},
                   DistributionRows(RunStatistics), RunStatistics.Shown.Runs() > 0,
                   RunStatistics.Simulated.Runs() > 0);
}

void TStatisticsForm::ShowStatistics() {
    ShowTable(*StringGrid2, SummaryTable(RunStatistics));
    ShowTable(*StringGrid1, DistributionTable(RunStatistics));
    PaintBox1->SetAccessibleDescription(ChartDescription(RunStatistics));
    PaintBox1->Invalidate();
}
