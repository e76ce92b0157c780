#include "StatisticsFormDefinition.h"

#include "TStatisticsForm.h"

namespace {

const int SummaryColWidths[] = {200};
const int DistributionColWidths[] = {70};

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
     .Bounds = {410, 12, 130, 28},
     .Caption = "Zurücksetzen",
     .BigFont = true,
     .TabOrder = 2,
     .Handler = &TStatisticsForm::Button2Click},
    {.Field = &TStatisticsForm::Button3,
     .Name = "Button3",
     .Bounds = {548, 12, 130, 28},
     .Caption = "Kopieren",
     .BigFont = true,
     .TabOrder = 3,
     .Handler = &TStatisticsForm::Button3Click},
    {.Field = &TStatisticsForm::StringGrid2,
     .Name = "StringGrid2",
     .Bounds = {12, 52, 666, 98},
     .BigFont = true,
     .TabOrder = 4,
     .AccessibleName = "Übersicht",
     .Grid =
         TGridSettings{
             .ColCount = 4, .RowCount = 4, .DefaultColWidth = 154, .ColWidths = SummaryColWidths}},
    {.Field = &TStatisticsForm::StringGrid1,
     .Name = "StringGrid1",
     .Bounds = {12, 162, 666, 218},
     .BigFont = true,
     .TabOrder = 5,
     .AccessibleName = "Verteilung der Treffer",
     .Grid = TGridSettings{.ColCount = 6,
                           .RowCount = 8,
                           .DefaultColWidth = 115,
                           .ColWidths = DistributionColWidths}},
    {.Field = &TStatisticsForm::PaintBox1,
     .Name = "PaintBox1",
     .Bounds = {12, 392, 666, 250},
     .BigFont = true,
     .Handler = &TStatisticsForm::PaintBox1Paint,
     .AccessibleName = "Diagramm der Anteile"},
};

} // namespace

const TFormDefinition<TStatisticsForm>& StatisticsFormDefinition() {
    static const TFormDefinition<TStatisticsForm> definition{
        .Caption = "Statistik",
        .Bounds = {280, 40, 720, 690},
        .Font = {"MS Sans Serif", 10},
        .BigFont = {"MS Sans Serif", 14},
        .OnCreate = &TStatisticsForm::FormCreate,
        .Controls = Controls,
        .KeyPreview = true,
        .OnKeyDown = &TStatisticsForm::FormKeyDown,
    };
    return definition;
}
