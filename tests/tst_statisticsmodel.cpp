// The statistics without a window: the exact distribution of the matches, and the words for a
// number of runs.
#include "CardStack.h"
#include "MatchProbability.h"
#include "RunsText.h"

#include <QTest>

#include <cmath>

class tst_StatisticsModel : public QObject {
    Q_OBJECT

private slots:
    void exactDistribution_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("exact");
        QTest::addColumn<double>("tolerance");
        long double sum = 0, inverseFactorial = 1;
        for (int k = 0; k <= StackSize; ++k)
            sum += MatchProbability(k);
        for (int j = 2; j <= StackSize; ++j)
            inverseFactorial /= j;
        QTest::newRow("the probabilities add up to 1") << double(sum) << 1.0 << 1e-15;
        QTest::newRow("P(0) is 1/e to the last digit")
            << double(MatchProbability(0)) << double(std::exp(-1.0L)) << 1e-16;
        QTest::newRow("no stack agrees at exactly 31 positions")
            << double(MatchProbability(31)) << 0.0 << 0.0;
        QTest::newRow("P(32) is 1/32!")
            << double(MatchProbability(32)) << double(inverseFactorial) << 1e-50;
        QTest::newRow("the mean is 1") << double(ExpectedMatches()) << 1.0 << 1e-15;
        QTest::newRow("nothing above 32") << double(MatchProbabilityAbove(StackSize)) << 0.0 << 0.0;
        QTest::newRow("the rest above 5")
            << double(MatchProbabilityAbove(5)) << 0.000594184817581693 << 1e-17;
    }
    void exactDistribution() {
        QFETCH(double, value);
        QFETCH(double, exact);
        QFETCH(double, tolerance);
        QVERIFY2(
            std::abs(value - exact) <= tolerance,
            qPrintable(QString("%1 against %2").arg(value, 0, 'g', 20).arg(exact, 0, 'g', 20)));
    }

    void runsInWords_data() {
        QTest::addColumn<qint64>("runs");
        QTest::addColumn<QString>("words");
        QTest::newRow("none") << 0LL << "keine Läufe";
        QTest::newRow("one") << 1LL << "1 Lauf";
        QTest::newRow("two") << 2LL << "2 Läufe";
        QTest::newRow("three digits") << 100LL << "100 Läufe";
        QTest::newRow("four digits") << 1000LL << "1 000 Läufe";
        QTest::newRow("five digits") << 10000LL << "10 000 Läufe";
        QTest::newRow("seven digits") << 1234567LL << "1 234 567 Läufe";
    }
    void runsInWords() {
        QFETCH(qint64, runs);
        QFETCH(QString, words);
        QCOMPARE(QString::fromStdString(RunsText(runs)), words);
    }
};

QTEST_APPLESS_MAIN(tst_StatisticsModel)
#include "tst_statisticsmodel.moc"
