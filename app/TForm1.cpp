#include "TForm1.h"

#include "FormBuilder.h"
#include "MainFormDefinition.h"
#include "ShuffleCommand.h"
#include "Speed.h"
#include "TApplication.h"
#include "TStatisticsForm.h"
#include "TurnUpCommands.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    BuildForm(*this, MainFormDefinition());
}

void TForm1::FormCreate(TObject*) {
    SetOrderedState(Stack1);
    SetOrderedState(Stack2);
    ScrollBar1->SetPosition(StartSpeedPosition);
    DelayMs = DelayForPosition(StartSpeedPosition);
}

void TForm1::ScrollBar1Change(TObject*) {
    DelayMs = DelayForPosition(ScrollBar1->Position());
}

void TForm1::Button1Click(TObject*) {
    // A run that fails on the way raises before it returns, and so adds nothing.
    const int matches =
        TurnUpBothStacks({Stack1, Image1, Image3}, {Stack2, Image2, Image4}, Label4);
    RunStatistics.Shown.Add(matches);
    if (StatisticsForm)
        StatisticsForm->ShowStatistics();
    // Said once the run is over, not at each match, which would drown the speech.
    Label4->Announce(Label4->Caption() + " Treffer");
}

void TForm1::Button4Click(TObject*) {
    TurnUpOneStack({Stack1, Image1, Image3});
}

void TForm1::Button5Click(TObject*) {
    TurnUpOneStack({Stack2, Image2, Image4});
}

void TForm1::Button2Click(TObject*) {
    ShuffleAndAnimate(Stack1, Image3);
}

void TForm1::Button3Click(TObject*) {
    ShuffleAndAnimate(Stack2, Image4);
}

// Made only when first asked for, which most starts never do.
void TForm1::Statistik1Click(TObject*) {
    if (!StatisticsForm)
        Application->CreateForm(StatisticsForm);
    StatisticsForm->Show();
}
