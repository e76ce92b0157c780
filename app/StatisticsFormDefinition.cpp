#include "StatisticsFormDefinition.h"

#include "TStatisticsForm.h"

namespace {

// Both tables are as wide as their columns, and as high as their rows. Every column is wide enough
// for its header in the fonts of both backends, with room to spare; the numbers are far narrower.
const int SummaryColWidths[] = {204, 172, 172, 172};
const int DistributionColWidths[] = {70, 130, 130, 130, 130, 130};
constexpr int TableWidth = 720;
constexpr int RowHeight = 24;

const TControlDefinition<TStatisticsForm> Controls[] = {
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
     .Bounds = {12, 52, TableWidth, 4 * RowHeight},
     .BigFont = true,
     .TabOrder = 4,
     .AccessibleName = "Übersicht",
     .Grid = TGridSettings{.ColCount = 4,
                           .RowCount = 4,
                           .DefaultRowHeight = RowHeight,
                           .ColWidths = SummaryColWidths,
                           .Alignment = TAlignment::RightJustify}},
    {.Field = &TStatisticsForm::StringGrid1,
     .Name = "StringGrid1",
     .Bounds = {12, 160, TableWidth, 8 * RowHeight},
     .BigFont = true,
     .TabOrder = 5,
     .AccessibleName = "Verteilung der Treffer",
     .Grid = TGridSettings{.ColCount = 6,
                           .RowCount = 8,
                           .DefaultRowHeight = RowHeight,
                           .ColWidths = DistributionColWidths,
                           .Alignment = TAlignment::RightJustify}},
    {.Field = &TStatisticsForm::PaintBox1,
     .Name = "PaintBox1",
     .Bounds = {12, 364, TableWidth, 270},
     .BigFont = true,
     .Handler = &TStatisticsForm::PaintBox1Paint,
     .AccessibleName = "Diagramm der Anteile"},
};

} // namespace

const TFormDefinition<TStatisticsForm>& StatisticsFormDefinition() {
    static const TFormDefinition<TStatisticsForm> definition{
        .Caption = "Statistik",
        .Bounds = {260, 40, 744, 646},
        .Font = {"MS Sans Serif", 10},
        .BigFont = {"MS Sans Serif", 14},
        .OnCreate = &TStatisticsForm::FormCreate,
        .Controls = Controls,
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
