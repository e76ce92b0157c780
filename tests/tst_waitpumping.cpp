// The paced wait: how long it lasts by the tick counter, and what it dispatches meanwhile.
#include "ErrorBoxWatcher.h"
#include "MainWindowFixture.h"
#include "TestMain.h"
#include "TickCounter.h"
#include "WaitClock.h"
#include "WaitPumping.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <functional>

class tst_WaitPumping : public QObject {
    Q_OBJECT
private slots:
    void lastsMoreThanItsTicks_data() {
        QTest::addColumn<quint32>("startTick");
        QTest::addColumn<int>("ms");
        QTest::newRow("zero: only once the counter advances") << quint32(1000) << 0;
        QTest::newRow("one") << quint32(1000) << 1;
        QTest::newRow("shuffle pause") << quint32(1000) << 250;
        QTest::newRow("slowest") << quint32(1000) << 1000;
        QTest::newRow("across the wrap") << quint32(0xFFFFFF00u) << 500;
    }
    void lastsMoreThanItsTicks() {
        QFETCH(quint32, startTick);
        QFETCH(int, ms);
        WaitClock clock(startTick);
        WaitPumping(ms);
        // Strictly more than ms, and it returns at the first tick where that holds.
        QCOMPARE(clock.now - startTick, quint32(ms) + 1);
    }

    void deadlineStaysWhereThePauseStarted() {
        // Events keep arriving while the pause waits, as when the mouse moves or the scroll
        // bar is dragged; none of them may move the end of the pause.
        WaitClock clock(5000);
        QObject context;
        int dispatched = 0;
        std::function<void()> arrive = [&] {
            if (++dispatched < 40)
                QTimer::singleShot(0, &context, arrive);
        };
        QTimer::singleShot(0, &context, arrive);
        WaitPumping(100);
        QCOMPARE(clock.now, 5101u);
        QVERIFY(dispatched > 1);
        QCOMPARE(QSet<quint32>(clock.WakeUps.begin(), clock.WakeUps.end()), QSet<quint32>{5101});
    }

    void realPauseLastsAtLeastItsTime_data() {
        QTest::addColumn<int>("ms");
        QTest::newRow("0") << 0;
        QTest::newRow("30") << 30;
    }
    void realPauseLastsAtLeastItsTime() {
        QFETCH(int, ms);
        const std::uint32_t start = GetTickCount();
        QElapsedTimer timer;
        timer.start();
        WaitPumping(ms);
        QVERIFY(GetTickCount() - start > std::uint32_t(ms));
        QVERIFY(timer.elapsed() >= ms);
    }

    void dispatchesWhatArrivesDuringThePause() {
        int dispatched = 0;
        QObject context;
        QTimer::singleShot(0, &context, [&] { ++dispatched; });
        QTimer::singleShot(15, &context, [&] { ++dispatched; }); // arrives while the pause sleeps
        WaitPumping(40);
        QCOMPARE(dispatched, 2);
    }

    void paintErrorIsShownBeforeThePauseEnds() {
        MainWindowFixture window;
        window.EmptyPicture("leer1.jpg");
        ErrorBoxWatcher watcher;
        window.Form().Image1->Picture->LoadFromFile("Tamselspiel\\leer1.jpg");
        WaitPumping(0);
        QCOMPARE(watcher.Seen.size(), 1);
    }
};

QUENDRAVO_TEST_MAIN(tst_WaitPumping)
#include "tst_waitpumping.moc"
