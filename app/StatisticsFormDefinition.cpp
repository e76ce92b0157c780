#include "StatisticsFormDefinition.h"

#include "TStatisticsForm.h"

namespace {

// Both tables are as wide as their columns, and as high as their rows. Every column is wide enough
// for its header in the fonts of both backends, with room to spare; the numbers are far narrower.
// The summary leaves room at its right for the choice of cards and the way to "Warum 1/e?"; the
// two charts share the width of the distribution.
constexpr int TableWidth = 720;
constexpr int SummaryWidth = 562;
constexpr int RowHeight = 24;
constexpr int SideLeft = 12 + SummaryWidth + 8;
constexpr int ChartWidth = (TableWidth - 12) / 2;

// Made on the first call: a grid's column widths take memory, which a static made before main
// could not report running out of.
std::span<const TControlDefinition<TStatisticsForm>> Controls() {
    static const TControlDefinition<TStatisticsForm> controls[] = {
        {.Field = &TStatisticsForm::ComboBox1,
         .Name = "ComboBox1",
         .Bounds = {12, 12, 150, 28},
         .BigFont = true,
         .TabOrder = 0,
         .AccessibleName = "Anzahl simulierter Läufe"},
        {.Field = &TStatisticsForm::Button1,
         .Name = "Button1",
         .Bounds = {170, 12, 130, 28},
         .Caption = "Simulieren",
         .BigFont = true,
         .TabOrder = 1,
         .Handler = &TStatisticsForm::Button1Click},
        {.Field = &TStatisticsForm::Button2,
         .Name = "Button2",
         .Bounds = {464, 12, 130, 28},
         .Caption = "Zurücksetzen",
         .BigFont = true,
         .TabOrder = 2,
         .Handler = &TStatisticsForm::Button2Click},
        {.Field = &TStatisticsForm::Button3,
         .Name = "Button3",
         .Bounds = {602, 12, 130, 28},
         .Caption = "Kopieren",
         .BigFont = true,
         .TabOrder = 3,
         .Handler = &TStatisticsForm::Button3Click},
        {.Field = &TStatisticsForm::StringGrid2,
         .Name = "StringGrid2",
         .Bounds = {12, 52, SummaryWidth, 6 * RowHeight},
         .BigFont = true,
         .TabOrder = 4,
         .AccessibleName = "Übersicht",
         .Grid = TGridShape{.ColCount = 4,
                            .RowCount = 6,
                            .FixedCols = 1,
                            .FixedRows = 1,
                            .RowHeight = RowHeight,
                            .ColWidths = {190, 124, 124, 124},
                            .Alignment = TAlignment::RightJustify}},
        {.Field = &TStatisticsForm::Label1,
         .Name = "Label1",
         .Bounds = {SideLeft, 56, 150, 16},
         .Caption = "Simuliert und exakt mit"},
        {.Field = &TStatisticsForm::ComboBox2,
         .Name = "ComboBox2",
         .Bounds = {SideLeft, 76, 150, 28},
         .BigFont = true,
         .TabOrder = 5,
         .Handler = &TStatisticsForm::ComboBox2Change,
         .AccessibleName = "Karten je Stapel, simuliert und exakt"},
        {.Field = &TStatisticsForm::Button4,
         .Name = "Button4",
         .Bounds = {SideLeft, 52 + 6 * RowHeight - 28, 150, 28},
         .Caption = "Warum 1/e?",
         .BigFont = true,
         .TabOrder = 6,
         .Handler = &TStatisticsForm::Button4Click},
        {.Field = &TStatisticsForm::StringGrid1,
         .Name = "StringGrid1",
         .Bounds = {12, 208, TableWidth, 8 * RowHeight},
         .BigFont = true,
         .TabOrder = 7,
         .AccessibleName = "Verteilung der Treffer",
         .Grid = TGridShape{.ColCount = 6,
                            .RowCount = 8,
                            .FixedCols = 1,
                            .FixedRows = 1,
                            .RowHeight = RowHeight,
                            .ColWidths = {70, 130, 130, 130, 130, 130},
                            .Alignment = TAlignment::RightJustify}},
        {.Field = &TStatisticsForm::PaintBox1,
         .Name = "PaintBox1",
         .Bounds = {12, 412, ChartWidth, 222},
         .BigFont = true,
         .Handler = &TStatisticsForm::PaintBox1Paint,
         .AccessibleName = "Diagramm der Anteile"},
        {.Field = &TStatisticsForm::PaintBox2,
         .Name = "PaintBox2",
         .Bounds = {12 + ChartWidth + 12, 412, ChartWidth, 222},
         .BigFont = true,
         .Handler = &TStatisticsForm::PaintBox2Paint,
         .AccessibleName = "Diagramm des Anteils ohne Treffer"},
    };
    return controls;
}

} // namespace

const TFormDefinition<TStatisticsForm>& StatisticsFormDefinition() {
    static const TFormDefinition<TStatisticsForm> definition{
        .Caption = "Statistik",
        .Bounds = {260, 40, 744, 646},
        .Font = {"MS Sans Serif", 10},
        .BigFont = {"MS Sans Serif", 14},
        .OnCreate = &TStatisticsForm::FormCreate,
        .Controls = Controls(),
        // The zoom's entries alone.
        .PopupMenu = TPopupMenuDefinition<TStatisticsForm>{.Field = &TStatisticsForm::PopupMenu1,
                                                           .Name = "PopupMenu1",
                                                           .Items = {}},
        .KeyPreview = true,
        .OnKeyDown = &TStatisticsForm::FormKeyDown,
        .AutoSize = true,
    };
    return definition;
}
