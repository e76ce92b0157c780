// The real event loop: closing the window ends the program once the running command, if any, has
// returned, and what goes wrong while the program is idle still reaches the user. Each function
// runs in a process of its own, since a terminating application stays terminating.
#include "ErrorBoxWatcher.h"
#include "MainWindowFixture.h"
#include "PaintRecorder.h"
#include "QtNative.h"
#include "TestMain.h"
#include "WaitClock.h"

#include <QTimer>

class tst_Closing : public QObject {
    Q_OBJECT
private slots:
    void closingWhileIdleEndsTheLoop() {
        MainWindowFixture window;
        QWidget* w = WindowOf(window.Form());
        QTimer::singleShot(0, w, [w] { w->close(); });
        Application->Run();
        QVERIFY(Application->Terminated());
        QVERIFY2(w->isVisible(), "the window stays until the program destroys it");
    }

    void closingDuringARunLetsItFinish() {
        WaitClock clock;
        MainWindowFixture window;
        TForm1& form = window.Form();
        form.ScrollBar1->SetPosition(10); // 100 ms a pause
        PaintRecorder recorder({form.Image1});
        bool alwaysVisible = true;
        recorder.AfterPaint = [&](int) {
            alwaysVisible = alwaysVisible && WindowOf(form)->isVisible();
            if (recorder.Painted[0].size() == 2)
                QTimer::singleShot(0, &recorder, [&form] { WindowOf(form)->close(); });
        };
        std::uint32_t start = 0;
        QTimer::singleShot(0, &recorder, [&] {
            start = clock.now;
            MainWindowFixture::Click(form.Button1);
        });
        Application->Run();
        QVERIFY(Application->Terminated());
        QCOMPARE(window.Count(), QString("32"));
        QCOMPARE(recorder.Painted[0].size(), 32);
        QCOMPARE(PictureName(form.Image1), QString("leer1"));
        QVERIFY(alwaysVisible);
        // Every one of the 64 pauses kept its full length after the close request.
        QCOMPARE(clock.now - start, 64u * 101u);
    }

    void pictureFailingWhileIdleShowsOneBox() {
        // The shuffle ends by loading the full pile, which is painted only once the handler has
        // returned to the event loop; its decode error must still reach the user, once.
        WaitClock clock;
        MainWindowFixture window;
        window.EmptyPicture("stapel1.jpg");
        TForm1& form = window.Form();
        ErrorBoxWatcher watcher;
        QWidget* w = WindowOf(form);
        const auto close = [w] { QTimer::singleShot(0, w, [w] { w->close(); }); };
        watcher.WhileShown = close;
        // The box is due as soon as the failing pile has been painted: the loop shows what a
        // paint raised before it looks whether to end. Should the pile never be painted, the
        // loop must still end for the test to fail.
        PaintRecorder recorder({form.Image3});
        recorder.AfterPaint = [&](int) {
            if (recorder.Painted[0].constLast() == "stapel1")
                close();
        };
        QTimer::singleShot(5000, w, [w] { w->close(); });
        QTimer::singleShot(0, w, [&form] { MainWindowFixture::Click(form.Button2); });
        Application->Run();
        QCOMPARE(watcher.Texts(), QStringList{"JPEG-Fehler #42."});
        QCOMPARE(PictureName(form.Image3), QString("stapel1"));
    }
};

QUENDRAVO_TEST_MAIN(tst_Closing)
#include "tst_closing.moc"
