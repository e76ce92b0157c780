// The five commands as a user runs them: what each picture box shows at every step, the count,
// commands started inside another's pause, and failing pictures.
#include "ErrorBoxWatcher.h"
#include "GoldenShuffles.h"
#include "MainWindowFixture.h"
#include "PaintRecorder.h"
#include "QtNative.h"
#include "RandomBelow.h"
#include "TestMain.h"
#include "WaitClock.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

namespace {

QList<CardCode> List(const TOrder& order) {
    return QList<CardCode>(order.begin(), order.end());
}

QList<CardCode> Ordered() {
    QList<CardCode> codes;
    for (CardCode code = 1; code <= StackSize; ++code)
        codes << code;
    return codes;
}

QStringList Names(const QList<CardCode>& codes) {
    QStringList names;
    for (CardCode code : codes)
        names << CardName(code);
    return names;
}

QList<CardCode> Codes(const TStack& stack) {
    QList<CardCode> codes;
    for (int position = 1; position <= StackSize; ++position)
        codes << stack[position];
    return codes;
}

// What a pile shows at positions 1 to 32 and after the run, starting from the given view.
QStringList PileSequence(const QString& first, const QString& second) {
    QStringList piles;
    for (int position = 1; position <= 30; ++position)
        piles << (position % 2 ? first : second);
    return piles << "stapel2"
                 << "leer1" << first;
}

// Clicks a button from inside whatever pause is running when the event is dispatched; never once
// the window is gone.
void ClickLater(TButton* button) {
    QTimer::singleShot(0, WidgetOf(*button), [button] { MainWindowFixture::Click(button); });
}

// How many shuffles have drawn from the shared generator since the program's start: each draws
// 31 numbers.
int ShufflesDrawn() {
    std::uint32_t seed = 0;
    int draws = 0;
    while (seed != ShuffleSeed) {
        seed = seed * 134775813u + 1u;
        ++draws;
    }
    return draws / 31;
}

// How a test spoils the private copy of the picture folder.
enum class Spoil { RemoveFolder, RemoveFile, EmptyFile };

} // namespace

class tst_Commands : public QObject {
    Q_OBJECT

    std::unique_ptr<StepClock> clock;
    std::unique_ptr<MainWindowFixture> window;
    TForm1* form = nullptr;

    // The window is drawn as it is before each test's clicks, so paints record only what they do.
    void Settle() { Application->ProcessMessages(); }

private slots:
    void init() {
        clock = std::make_unique<StepClock>();
        window = std::make_unique<MainWindowFixture>();
        form = &window->Form();
        window->SetSpeedToFastest();
        Settle();
    }
    void cleanup() {
        window.reset();
        clock.reset();
    }

    void goldenCounts_data() {
        using Shuffles = QList<TButton * TForm1::*>; // buttons pressed first, in order
        QTest::addColumn<Shuffles>("shuffles");
        QTest::addColumn<QString>("count");
        QTest::newRow("no shuffle") << Shuffles{} << "32";
        QTest::newRow("stack 1, then stack 2") // position 18, kreuz_zehn
            << Shuffles{&TForm1::Button2, &TForm1::Button3} << "1";
        QTest::newRow("stack 1 only") << Shuffles{&TForm1::Button2} << "1"; // position 4
        QTest::newRow("stack 1 twice") // position 7, herz_sieben
            << Shuffles{&TForm1::Button2, &TForm1::Button2} << "1";
        QTest::newRow("stack 2 only") << Shuffles{&TForm1::Button3} << "1";
    }
    void goldenCounts() {
        QFETCH(QList<TButton * TForm1::*>, shuffles);
        QFETCH(QString, count);
        for (TButton* TForm1::*button : shuffles)
            MainWindowFixture::Click(form->*button);
        MainWindowFixture::Click(form->Button1);
        QCOMPARE(window->Count(), count);
    }

    void singleStackRun_data() {
        QTest::addColumn<int>("stack");
        QTest::newRow("Stapel 1 aufblättern") << 1;
        QTest::newRow("Stapel 2 aufblättern") << 2;
    }
    void singleStackRun() {
        QFETCH(int, stack);
        MainWindowFixture::Click(stack == 1 ? form->Button2 : form->Button3);
        TImage* faceUp = stack == 1 ? form->Image1 : form->Image2;
        TImage* pile = stack == 1 ? form->Image3 : form->Image4;
        TImage* otherFaceUp = stack == 1 ? form->Image2 : form->Image1;
        Settle();
        PaintRecorder recorder({faceUp, pile, otherFaceUp});
        const int loadsBefore = RecordingJPEG::Loads;

        MainWindowFixture::Click(stack == 1 ? form->Button4 : form->Button5);
        Settle();

        QCOMPARE(recorder.Painted[0], Names(List(FirstShuffle)) << "leer1");
        QCOMPARE(recorder.Painted[1], PileSequence("stapel1", "stapel3"));
        QCOMPARE(recorder.Painted[2], QStringList());
        QCOMPARE(RecordingJPEG::Loads - loadsBefore, 66);
        QCOMPARE(window->Count(), QString());
    }

    void twoStackRun() {
        MainWindowFixture::Click(form->Button2);
        MainWindowFixture::Click(form->Button3);
        Settle();
        PaintRecorder recorder({form->Image1, form->Image2, form->Image3, form->Image4});
        // When a face is painted, the piles still show the previous position's state.
        QStringList pileWhenFacePainted, countWhenFacePainted;
        recorder.AfterPaint = [&](int box) {
            if (box == 0) {
                pileWhenFacePainted << PictureName(form->Image3);
                countWhenFacePainted << window->Count();
            }
        };
        const int loadsBefore = RecordingJPEG::Loads;

        MainWindowFixture::Click(form->Button1);
        Settle();

        QCOMPARE(recorder.Painted[0], Names(List(FirstShuffle)) << "leer1");
        QCOMPARE(recorder.Painted[1], Names(List(SecondShuffle)) << "leer1");
        const QStringList left = PileSequence("stapel1", "stapel3");
        QCOMPARE(recorder.Painted[2], left);
        QCOMPARE(recorder.Painted[3], PileSequence("stapel3", "stapel1"));
        QCOMPARE(RecordingJPEG::Loads - loadsBefore, 132);
        QCOMPARE(window->Count(), QString("1"));

        QCOMPARE(pileWhenFacePainted.mid(0, 3), (QStringList{"stapel1", "stapel1", "stapel3"}));
        QCOMPARE(pileWhenFacePainted.mid(1, 31), left.mid(0, 31));
        QCOMPARE(countWhenFacePainted.mid(16, 2), (QStringList{"0", "1"})); // positions 17, 18
    }

    void shuffleAnimation_data() {
        QTest::addColumn<int>("stack");
        QTest::newRow("Stapel 1 mischen") << 1;
        QTest::newRow("Stapel 2 mischen") << 2;
    }
    void shuffleAnimation() {
        QFETCH(int, stack);
        MainWindowFixture::Click(form->Button1); // leaves a count and stapel3 in Image4
        Settle();
        TImage* pile = stack == 1 ? form->Image3 : form->Image4;
        PaintRecorder recorder({pile, form->Image1, form->Image2});
        const int loadsBefore = RecordingJPEG::Loads;

        MainWindowFixture::Click(stack == 1 ? form->Button2 : form->Button3);
        Settle();

        QCOMPARE(recorder.Painted[0], QStringList(10, "leer1") << "stapel1");
        QCOMPARE(recorder.Painted[1] + recorder.Painted[2], QStringList());
        QCOMPARE(RecordingJPEG::Loads - loadsBefore, 20);
        QCOMPARE(Codes(stack == 1 ? Stack1 : Stack2), List(FirstShuffle));
        QCOMPARE(Codes(stack == 1 ? Stack2 : Stack1), Ordered());
        QCOMPARE(window->Count(), QString("32"));
    }

    void shufflePausesAQuarterSecondWhateverTheSpeed() {
        clock.reset();
        WaitClock waits;
        QTest::keyClick(WidgetOf(*form->ScrollBar1), Qt::Key_End); // the slowest turn-up pace
        const std::uint32_t start = waits.now;
        MainWindowFixture::Click(form->Button2);
        QList<std::uint32_t> ends;
        for (std::uint32_t end : waits.WakeUps)
            if (ends.isEmpty() || ends.last() != end)
                ends << end;
        QList<std::uint32_t> lengths;
        for (std::uint32_t end : ends)
            lengths << end - (lengths.isEmpty() ? start : ends[lengths.size() - 1]) - 1;
        QCOMPARE(lengths, QList<std::uint32_t>(10, 250));
    }

    void shuffleDuringTurnUpReordersTheRest() {
        PaintRecorder recorder({form->Image1});
        recorder.AfterPaint = [&](int) {
            if (recorder.Painted[0].size() == 3)
                ClickLater(form->Button2);
        };
        MainWindowFixture::Click(form->Button4);
        Settle();
        QCOMPARE(recorder.Painted[0], Names(Ordered().mid(0, 3) + List(FirstShuffle).mid(3))
                                          << "leer1");
    }

    void secondTwoStackRunInsideTheFirstAddsToItsCount() {
        PaintRecorder recorder({form->Image1});
        recorder.AfterPaint = [&](int) {
            if (recorder.Painted[0].size() == 5)
                ClickLater(form->Button1);
        };
        MainWindowFixture::Click(form->Button1);
        // The inner run resets the count and leaves 32; the outer adds positions 6 to 32.
        QCOMPARE(window->Count(), QString("59"));
    }

    void movingTheScrollBarChangesTheNextPause() {
        form->ScrollBar1->SetPosition(10); // 100 ms
        QList<quint32> paintedAt;
        PaintRecorder recorder({form->Image1});
        recorder.AfterPaint = [&](int) {
            paintedAt << StepClock::ticks;
            if (paintedAt.size() == 1)
                QTimer::singleShot(0, &recorder, [this] {
                    QTest::keyClick(WidgetOf(*form->ScrollBar1), Qt::Key_Home);
                });
        };
        MainWindowFixture::Click(form->Button4);
        QVERIFY(paintedAt.size() >= 3);
        QVERIFY2(paintedAt[1] - paintedAt[0] > 100, "the pause under way keeps its length");
        QVERIFY2(paintedAt[2] - paintedAt[1] < 20, "the next pause has the new one");
    }

    void failingPictures_data() {
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<QString>("file"); // the picture spoilt, for a file
        QTest::addColumn<TButton * TForm1::*>("button");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<TImage * TForm1::*>("box"); // the picture box to look at afterwards
        QTest::addColumn<QStringList>("painted");
        QTest::addColumn<QString>("count");
        const QString cannotOpen = "Datei Tamselspiel\\%1.jpg kann nicht geöffnet werden.";
        QTest::newRow("no folder, Stapel 1 mischen")
            << Spoil::RemoveFolder << "" << &TForm1::Button2 << QStringList{cannotOpen.arg("leer1")}
            << &TForm1::Image3 << QStringList() << "";
        QTest::newRow("no folder, Beide Stapel aufblättern")
            << Spoil::RemoveFolder << "" << &TForm1::Button1
            << QStringList{cannotOpen.arg("herz_koenig")} << &TForm1::Image1 << QStringList()
            << "0";
        QTest::newRow("missing stapel1, Stapel 1 mischen")
            << Spoil::RemoveFile << "stapel1.jpg" << &TForm1::Button2
            << QStringList{cannotOpen.arg("stapel1")} << &TForm1::Image3 << QStringList{"leer1"}
            << "";
        QTest::newRow("missing card, Stapel 1 aufblättern")
            << Spoil::RemoveFile << "herz_neun.jpg" << &TForm1::Button4
            << QStringList{cannotOpen.arg("herz_neun")} << &TForm1::Image1 << Names({1, 2, 3, 4})
            << "";
        QTest::newRow("missing card, Beide Stapel aufblättern")
            << Spoil::RemoveFile << "herz_neun.jpg" << &TForm1::Button1
            << QStringList{cannotOpen.arg("herz_neun")} << &TForm1::Image1 << Names({1, 2, 3, 4})
            << "4";
        QTest::newRow("zero-byte card, Stapel 1 aufblättern")
            << Spoil::EmptyFile << "herz_neun.jpg" << &TForm1::Button4
            << QStringList{"JPEG-Fehler #42."} << &TForm1::Image1 << (Names(Ordered()) << "leer1")
            << "";
    }
    void failingPictures() {
        QFETCH(Spoil, spoil);
        QFETCH(QString, file);
        QFETCH(TButton * TForm1::*, button);
        QFETCH(QStringList, errors);
        QFETCH(TImage * TForm1::*, box);
        QFETCH(QStringList, painted);
        QFETCH(QString, count);
        switch (spoil) {
        case Spoil::RemoveFolder:
            QDir(window->PictureFile("")).removeRecursively();
            break;
        case Spoil::RemoveFile:
            window->RemovePicture(file);
            break;
        case Spoil::EmptyFile:
            window->EmptyPicture(file);
            break;
        }
        TImage* image = form->*box;
        const QString before = PictureName(image);
        PaintRecorder recorder({image});
        ErrorBoxWatcher watcher;
        MainWindowFixture::Click(form->*button);
        Settle();

        QCOMPARE(watcher.Texts(), errors);
        QCOMPARE(recorder.Painted[0], painted);
        QCOMPARE(window->Count(), count);
        // A failed load leaves the box with what it showed; a decode failure leaves the picture.
        QCOMPARE(PictureName(image), painted.isEmpty() ? before : painted.last());
        if (button == &TForm1::Button2)
            QCOMPARE(Codes(Stack1), List(FirstShuffle)); // shuffled before the animation failed
    }

    void heldDownKeyCannotNestCommandsWithoutBound() {
        // Each key repeat starts another shuffle inside the pause of the one before. Tiny piles
        // keep the thousands of paints cheap. The suite also runs this under a small stack
        // limit, where the stack must bound the nesting before it overflows.
        for (const char* pile : {"leer1.jpg", "stapel1.jpg"}) {
            QFile::remove(window->PictureFile(pile));
            QVERIFY(QFile::copy(SMALL_JPEG, window->PictureFile(pile)));
        }
        const int pressed = TApplication::MaxNestedHandlers + 20;
        int repeats = 0, deepest = 0;
        PaintRecorder recorder({form->Image3});
        recorder.AfterPaint = [&](int) {
            deepest = std::max(deepest, Application->DispatchDepth());
            if (repeats < pressed - 1) {
                ++repeats;
                QTimer::singleShot(0, WidgetOf(*form->Button2), [this] {
                    QTest::keyClick(WidgetOf(*form->Button2), Qt::Key_Return);
                });
            }
        };
        WidgetOf(*form->Button2)->setFocus();
        QTest::keyClick(WidgetOf(*form->Button2), Qt::Key_Return);
        Settle();

        QCOMPARE(repeats + 1, pressed);
        QVERIFY2(ShufflesDrawn() < pressed, "the presses past the bound were refused");
        rlimit stack{};
        QVERIFY(::getrlimit(RLIMIT_STACK, &stack) == 0);
        if (stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < (4u << 20))
            QVERIFY2(deepest < TApplication::MaxNestedHandlers, "the stack set the bound");
        else
            QCOMPARE(deepest, TApplication::MaxNestedHandlers);
        QCOMPARE(PictureName(form->Image3), QString("stapel1"));
    }

    void failingCommandInsideAPauseEndsAlone() {
        // Stapel 2, shuffled, holds herz_koenig only at its last position; the ordered Stapel 1
        // needs it first.
        MainWindowFixture::Click(form->Button3);
        Settle();
        window->RemovePicture("herz_koenig.jpg");
        PaintRecorder recorder({form->Image2, form->Image1});
        ErrorBoxWatcher watcher;
        QString outerWhenStarted;
        QStringList outerWhileBoxShown;
        watcher.WhileShown = [&] { outerWhileBoxShown << PictureName(form->Image2); };
        recorder.AfterPaint = [&](int box) {
            if (box == 0 && recorder.Painted[0].size() == 2)
                QTimer::singleShot(0, &recorder, [&] {
                    outerWhenStarted = PictureName(form->Image2);
                    MainWindowFixture::Click(form->Button4);
                });
        };
        MainWindowFixture::Click(form->Button5);
        Settle();

        const QString cannotOpen = "Datei Tamselspiel\\herz_koenig.jpg kann nicht geöffnet werden.";
        QCOMPARE(watcher.Texts(), (QStringList{cannotOpen, cannotOpen}));
        QCOMPARE(outerWhileBoxShown.first(), outerWhenStarted); // paused underneath
        QCOMPARE(recorder.Painted[0], Names(List(FirstShuffle).mid(0, 31)));
        QCOMPARE(recorder.Painted[1], QStringList()); // the inner run failed at its first card
    }
};

QUENDRAVO_TEST_MAIN(tst_Commands)
#include "tst_commands.moc"
