// The rules a form and its controls follow on every backend, checked through the Qt widgets: the
// widget shows what the control holds, input reaches the control as a request, and the control
// decides what follows.
#include "ErrorBoxWatcher.h"
#include "QtNative.h"
#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TScrollBar.h"
#include "TestMain.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// A scroll bar as the speed control is one, with steps that tell the keys apart.
struct BarForm : TForm {
    TScrollBar* Bar = AddControl<TScrollBar>();
    std::vector<int> Seen; // the position each OnChange saw
    BarForm() {
        Bar->SetBounds(10, 10, 16, 150);
        Bar->SetKind(TScrollBarKind::Vertical);
        Bar->SetRange(0, 100);
        Bar->SetSmallChange(3);
        Bar->SetLargeChange(20);
        Bar->SetPosition(50);
        Bar->SetTabOrder(0);
        Bar->OnChange = [this](TObject*) { Seen.push_back(Bar->Position()); };
        Loaded();
        Show();
    }
};

// Records, as it goes, whether its form was still the main form.
class ProbeLabel : public TLabel {
public:
    explicit ProbeLabel(TForm& owner) : TLabel(owner) {}
    ~ProbeLabel() override { MainFormWhileDestroyed = Application->MainForm(); }
    static inline TForm* MainFormWhileDestroyed = nullptr;
};

} // namespace

class tst_Controls : public QObject {
    Q_OBJECT
private slots:
    void scrollBarKeysMoveByTheControlsSteps_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Down") << int(Qt::Key_Down) << 53;
        QTest::newRow("Up") << int(Qt::Key_Up) << 47;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 70;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 30;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 100;
    }
    void scrollBarKeysMoveByTheControlsSteps() {
        QFETCH(int, key);
        QFETCH(int, expected);
        BarForm form;
        auto* bar = static_cast<QScrollBar*>(WidgetOf(*form.Bar));
        QTest::keyClick(bar, Qt::Key(key));
        QCOMPARE(form.Bar->Position(), expected);
        QCOMPARE(form.Seen, std::vector<int>{expected});
        QCOMPARE(bar->value(), expected);
    }

    void scrollBarChangesFollowTheThumbWhileItIsDragged() {
        BarForm form;
        auto* bar = static_cast<QScrollBar*>(WidgetOf(*form.Bar));
        bar->setSliderDown(true);
        bar->setSliderPosition(60);
        QCOMPARE(form.Bar->Position(), 60);
        bar->setSliderPosition(75);
        QCOMPARE(form.Bar->Position(), 75);
        bar->setSliderDown(false);
        QCOMPARE(form.Seen, (std::vector<int>{60, 75}));
    }

    // A change asked for where no handler may nest any deeper is refused with a beep: the thumb,
    // and what a screen reader reads of it, go back to where the pace still is.
    void scrollBarRefusedAtTheNestingBoundShowsWhereItStays() {
        BarForm form;
        auto* bar = static_cast<QScrollBar*>(WidgetOf(*form.Bar));
        std::function<void()> nest = [&] {
            if (Application->DispatchDepth() < TApplication::MaxNestedHandlers &&
                Application->Dispatch(nest))
                return;
            QTest::keyClick(bar, Qt::Key_Down);
        };
        nest();
        QCOMPARE(form.Seen, std::vector<int>{});
        QCOMPARE(form.Bar->Position(), 50);
        QCOMPARE(bar->value(), 50);
    }

    void scrollBarPositionStaysInItsRange() {
        BarForm form;
        form.Bar->SetPosition(500);
        QCOMPARE(form.Bar->Position(), 100);
        form.Bar->SetRange(0, 40);
        QCOMPARE(form.Bar->Position(), 40);
        QCOMPARE(static_cast<QScrollBar*>(WidgetOf(*form.Bar))->value(), 40);
    }

    void labelSizesItselfToItsCaptionInTheWindowFont() {
        TForm form;
        auto* label = form.AddControl<TLabel>();
        label->SetBounds(5, 6, 1, 1);
        label->SetCaption("Geschwindigkeit");
        form.Loaded();
        const QFontMetrics metrics(WidgetOf(*label)->font());
        QCOMPARE(label->Width(), metrics.horizontalAdvance("Geschwindigkeit"));
        QCOMPARE(label->Height(), metrics.height());
        QCOMPARE(WidgetOf(*label)->geometry(),
                 QRect(label->Left(), label->Top(), label->Width(), label->Height()));
    }

    void aFormIsForgottenBeforeItsControlsGo() {
        auto form = std::make_unique<TForm>();
        QCOMPARE(Application->MainForm(), form.get());
        form->AddControl<ProbeLabel>();
        ProbeLabel::MainFormWhileDestroyed = form.get();
        form.reset();
        QCOMPARE(ProbeLabel::MainFormWhileDestroyed, nullptr);
        QCOMPARE(Application->MainForm(), nullptr);
    }

    void buttonClickRunsItsHandlerAsAnEvent() {
        TForm form;
        auto* button = form.AddControl<TButton>();
        button->SetBounds(0, 0, 100, 30);
        int clicks = 0;
        button->OnClick = [&](TObject*) {
            ++clicks;
            throw Exception("Datei x kann nicht geöffnet werden");
        };
        ErrorBoxWatcher watcher;
        QTest::mouseClick(WidgetOf(*button), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(watcher.Texts(), QStringList{"Datei x kann nicht geöffnet werden."});
    }

    // Last: the application stays terminating.
    void closingTheMainFormTerminatesAndClosingAnotherHidesIt() {
        // The first form made in this process is the main form, for as long as it lives.
        QVERIFY(!Application->MainForm());
        TForm main;
        TForm other;
        QCOMPARE(Application->MainForm(), &main);
        main.Show();
        other.Show();
        WindowOf(other)->close();
        QVERIFY(!other.Visible());
        QVERIFY(!WindowOf(other)->isVisible());
        QVERIFY(!Application->Terminated());
        WindowOf(main)->close();
        QVERIFY(Application->Terminated());
        QVERIFY2(main.Visible() && WindowOf(main)->isVisible(),
                 "the main window stays until the program ends");
    }
};

QUENDRAVO_TEST_MAIN(tst_Controls)
#include "tst_controls.moc"
