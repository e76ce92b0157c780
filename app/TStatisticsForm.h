// The statistics window: how many matches the two-stack runs found, shown and simulated runs
// apart, beside the exact distribution, as tables and as a bar chart. It is made at start and
// shown on request; closing it or pressing Escape hides it again.
#pragma once

#include "Keys.h"
#include "RunStatistics.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TPaintBox.h"
#include "TStringGrid.h"

#include <array>

class TStatisticsForm : public TForm {
public:
    TStatisticsForm();

    TComboBox* ComboBox1;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TStringGrid* StringGrid2;
    TStringGrid* StringGrid1;
    TPaintBox* PaintBox1;

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void PaintBox1Paint(TObject* Sender);

    // A two-stack run of the main window has ended, having found this many matches itself.
    void AddShownRun(int matches);

    const TRunStatistics& Statistics() const { return statistics; }

    // What ComboBox1 offers, in its order.
    static constexpr std::array<int, 4> SimulationSizes = {10, 100, 1000, 10000};

private:
    void ShowStatistics();

    TRunStatistics statistics;
};

extern TStatisticsForm* StatisticsForm;
