// The statistics window: how many matches the two-stack runs found, shown and simulated runs
// apart, beside the exact distribution, as tables, as a bar chart and as the running share of runs
// without a match. The simulated runs and the exact values are for a number of cards the class
// chooses; "Warum 1/e?" opens the window that explains the share without a match. It is made when
// first asked for; closing it or pressing Escape hides it again. The tallies live from the
// program's start.
#pragma once

#include "Keys.h"
#include "RunStatistics.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPopupMenu.h"
#include "TStringGrid.h"

#include <array>

class TStatisticsForm;

// Every run counts from the program's start, whether or not the window was ever made.
extern TRunStatistics RunStatistics;
extern TStatisticsForm* StatisticsForm;

class TStatisticsForm : public TForm {
public:
    TStatisticsForm();

    TComboBox* ComboBox1;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TStringGrid* StringGrid2;
    TLabel* Label1;
    TComboBox* ComboBox2;
    TButton* Button4;
    TStringGrid* StringGrid1;
    TPaintBox* PaintBox1;
    TPaintBox* PaintBox2;
    TPopupMenu* PopupMenu1;

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void ComboBox2Change(TObject* Sender);
    void Button4Click(TObject* Sender);
    void PaintBox1Paint(TObject* Sender);
    void PaintBox2Paint(TObject* Sender);

    // Brings the tables and the charts up to date with RunStatistics.
    void ShowStatistics();

    const TRunStatistics& Statistics() const { return RunStatistics; }

    // What ComboBox1 offers, in its order.
    static constexpr std::array<int, 4> SimulationSizes = {10, 100, 1000, 10000};
};
