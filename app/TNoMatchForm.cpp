#include "TNoMatchForm.h"

#include "ChartDescription.h"
#include "FormBuilder.h"
#include "NoMatchChart.h"
#include "NoMatchFormDefinition.h"
#include "StatisticsTables.h"
#include "TClipboard.h"

TNoMatchForm* NoMatchForm = nullptr;

TNoMatchForm::TNoMatchForm() {
    BuildForm(*this, NoMatchFormDefinition());
}

void TNoMatchForm::FormCreate(TObject*) {
    const TTextTable table = NoMatchTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        for (std::size_t col = 0; col < table[row].size(); ++col)
            StringGrid1->SetCell(int(col), int(row), table[row][col]);
    PaintBox1->SetAccessibleDescription(NoMatchChartDescription());
}

void TNoMatchForm::FormKeyDown(TObject*, TKey& Key, TShiftState) {
    if (Key == VirtualKey::Escape) {
        Key = 0;
        Close();
    }
}

void TNoMatchForm::Button1Click(TObject*) {
    Clipboard()->SetAsText(TabSeparatedText(NoMatchTable()));
}

void TNoMatchForm::PaintBox1Paint(TObject*) {
    DrawNoMatchChart(*PaintBox1->Canvas, {0, 0, PaintBox1->Width(), PaintBox1->Height()});
}
