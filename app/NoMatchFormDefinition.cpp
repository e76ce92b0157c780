#include "NoMatchFormDefinition.h"

#include "CardStack.h"
#include "TNoMatchForm.h"

namespace {

// The counts have up to 36 digits: in the window's font, grouped by threes, they fit their columns
// in the fonts of every backend, with a few pixels to spare in the widest, so that the window is
// less than 800 pixels wide. The table scrolls its rows, so it leaves room for a scroll bar beside
// its columns. The text says minus with a dash, which every backend's face has.
constexpr int TableWidth = 30 + 264 + 272 + 82 + 96 + 20;
constexpr int LineHeight = 20;
constexpr int TextTop = 52;
constexpr int TableTop = TextTop + 9 * LineHeight + 12;
constexpr int TableHeight = 10 * LineHeight; // a header and nine of the 32 rows
constexpr int ChartTop = TableTop + TableHeight + 12;

// A line of the derivation, in the order it is read.
constexpr TBoundsRect Line(int line) {
    return {12, TextTop + line * LineHeight, 40, LineHeight};
}

// Made on the first call: a grid's column widths take memory, which a static made before main
// could not report running out of.
std::span<const TControlDefinition<TNoMatchForm>> Controls() {
    static const TControlDefinition<TNoMatchForm> controls[] = {
        {.Field = &TNoMatchForm::Button1,
         .Name = "Button1",
         .Bounds = {12 + TableWidth - 130, 12, 130, 28},
         .Caption = "Kopieren",
         .BigFont = true,
         .TabOrder = 0,
         .Handler = &TNoMatchForm::Button1Click},
        {.Field = &TNoMatchForm::Label1,
         .Name = "Label1",
         .Bounds = Line(0),
         .Caption =
             "Im Mittel genau ein Treffer: An jeder der n Stellen zeigen beide Stapel mit der "
             "Chance 1/n",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label2,
         .Name = "Label2",
         .Bounds = Line(1),
         .Caption = "dieselbe Karte, zusammen also n · 1/n = 1 Treffer, bei jeder Zahl von Karten.",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label3,
         .Name = "Label3",
         .Bounds = Line(2),
         .Caption =
             "Kein Treffer: Dass k gewählte Karten im zweiten Stapel am selben Platz liegen wie "
             "im ersten,",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label4,
         .Name = "Label4",
         .Bounds = Line(3),
         .Caption =
             "erlauben (n – k)! Reihenfolgen, für alle Wahlen von k Karten zusammen n!/k!. Man "
             "zählt ein und",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label5,
         .Name = "Label5",
         .Bounds = Line(4),
         .Caption = "aus: alle n!, weniger die mit einem Treffer, dazu die mit zweien (sie wurden "
                    "doppelt abgezogen),",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label6,
         .Name = "Label6",
         .Bounds = Line(5),
         .Caption = "weniger die mit dreien und so fort. So bleiben D(n) = n! · (1 – 1/1! + 1/2! – "
                    "1/3! + … ± 1/n!).",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label7,
         .Name = "Label7",
         .Bounds = Line(6),
         .Caption =
             "Der Anteil D(n)/n! = 1 – 1 + 1/2 – 1/6 + 1/24 – … ± 1/n! ist die Reihe für 1/e = "
             "0,3679…,",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label8,
         .Name = "Label8",
         .Bounds = Line(7),
         .Caption =
             "abgebrochen beim Glied 1/n!. Die Glieder werden so schnell klein, dass der Anteil "
             "ab 6 Karten",
         .BigFont = true},
        {.Field = &TNoMatchForm::Label9,
         .Name = "Label9",
         .Bounds = Line(8),
         .Caption =
             "auf 0,1 % genau 1/e ist. Die Tabelle zählt exakt mit D(n) = n · D(n – 1) + (–1)^n "
             "und D(1) = 0.",
         .BigFont = true},
        {.Field = &TNoMatchForm::StringGrid1,
         .Name = "StringGrid1",
         .Bounds = {12, TableTop, TableWidth, TableHeight},
         .TabOrder = 1,
         .AccessibleName = "Reihenfolgen ohne Treffer",
         .Grid = TGridShape{.ColCount = 5,
                            .RowCount = StackSize + 1,
                            .FixedCols = 1,
                            .FixedRows = 1,
                            .RowHeight = LineHeight,
                            .ColWidths = {30, 264, 272, 82, 96},
                            .Alignment = TAlignment::RightJustify}},
        {.Field = &TNoMatchForm::PaintBox1,
         .Name = "PaintBox1",
         .Bounds = {12, ChartTop, TableWidth, 180},
         .BigFont = true,
         .Handler = &TNoMatchForm::PaintBox1Paint,
         .AccessibleName = "Diagramm des Anteils ohne Treffer je Kartenzahl"},
    };
    return controls;
}

} // namespace

const TFormDefinition<TNoMatchForm>& NoMatchFormDefinition() {
    static const TFormDefinition<TNoMatchForm> definition{
        .Caption = "Warum 1/e?",
        .Bounds = {280, 60, 796, 682},
        .Font = {"MS Sans Serif", 10},
        .BigFont = {"MS Sans Serif", 14},
        .OnCreate = &TNoMatchForm::FormCreate,
        .Controls = Controls(),
        // The zoom's entries alone.
        .PopupMenu = TPopupMenuDefinition<TNoMatchForm>{.Field = &TNoMatchForm::PopupMenu1,
                                                        .Name = "PopupMenu1",
                                                        .Items = {}},
        .KeyPreview = true,
        .OnKeyDown = &TNoMatchForm::FormKeyDown,
        .AutoSize = true,
    };
    return definition;
}
