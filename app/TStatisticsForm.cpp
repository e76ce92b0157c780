#include "TStatisticsForm.h"

#include "CardsText.h"
#include "ChartDescription.h"
#include "FormBuilder.h"
#include "MatchChart.h"
#include "RunningShareChart.h"
#include "RunsText.h"
#include "StatisticsFormDefinition.h"
#include "StatisticsTables.h"
#include "TApplication.h"
#include "TClipboard.h"
#include "TNoMatchForm.h"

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
    for (int cards = 1; cards <= StackSize; ++cards)
        ComboBox2->AddItem(CardsText(cards));
    ComboBox2->SetItemIndex(RunStatistics.Cards() - 1);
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
    // The tables an empty line apart, as a spreadsheet pastes tables one below the other; the last
    // is the running share in numbers.
    Clipboard()->SetAsText(TabSeparatedText(SummaryTable(RunStatistics)) + "\n" +
                           TabSeparatedText(DistributionTable(RunStatistics)) + "\n" +
                           TabSeparatedText(RunningShareTable(RunStatistics)));
}

void TStatisticsForm::ComboBox2Change(TObject*) {
    RunStatistics.SetCards(ComboBox2->ItemIndex() + 1);
    ShowStatistics();
}

// Made only when first asked for, as this window is.
void TStatisticsForm::Button4Click(TObject*) {
    if (!NoMatchForm)
        Application->CreateForm(NoMatchForm);
    NoMatchForm->Show();
}

void TStatisticsForm::PaintBox1Paint(TObject*) {
    DrawMatchChart(*PaintBox1->Canvas, {0, 0, PaintBox1->Width(), PaintBox1->Height()},
                   RunStatistics);
}

void TStatisticsForm::PaintBox2Paint(TObject*) {
    DrawRunningShareChart(*PaintBox2->Canvas, {0, 0, PaintBox2->Width(), PaintBox2->Height()},
                          RunStatistics);
}

void TStatisticsForm::ShowStatistics() {
    ShowTable(*StringGrid2, SummaryTable(RunStatistics));
    ShowTable(*StringGrid1, DistributionTable(RunStatistics));
    PaintBox1->SetAccessibleDescription(ChartDescription(RunStatistics));
    PaintBox1->Invalidate();
    PaintBox2->SetAccessibleDescription(RunningShareDescription(RunStatistics));
    PaintBox2->Invalidate();
}
