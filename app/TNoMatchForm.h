// "Warum 1/e?": why two shuffled stacks agree nowhere in about 37 % of runs, however many cards
// they hold. A short derivation in words, the exact counts for 1 to 32 cards as a table, and the
// share without a match over the number of cards as a chart. It is made when first asked for from
// the statistics window; closing it or pressing Escape hides it again.
#pragma once

#include "Keys.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPopupMenu.h"
#include "TStringGrid.h"

class TNoMatchForm : public TForm {
public:
    TNoMatchForm();

    TButton* Button1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TStringGrid* StringGrid1;
    TPaintBox* PaintBox1;
    TPopupMenu* PopupMenu1;

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
    void Button1Click(TObject* Sender);
    void PaintBox1Paint(TObject* Sender);
};

extern TNoMatchForm* NoMatchForm;
