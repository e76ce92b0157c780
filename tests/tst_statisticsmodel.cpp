// The statistics without a window: the exact counts and distribution of the matches for every
// number of cards, the tallies and the simulation, the running share, and the words and numbers
// the windows show. Exact values are checked against values worked out here another way: by
// enumerating every order for small stacks, and with 128-bit integers and the other recursion,
// D(n) = (n - 1) * (D(n - 1) + D(n - 2)), for all of them.
#include "BigUnsigned.h"
#include "CardStack.h"
#include "ChartDescription.h"
#include "DecimalText.h"
#include "DistributionRows.h"
#include "MatchProbability.h"
#include "OrderCounts.h"
#include "RunStatistics.h"
#include "RunsText.h"
#include "ShuffleStack.h"
#include "StatisticsTables.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using TWide = unsigned __int128;

QString WideText(TWide value) {
    QString digits;
    do {
        digits.prepend(QChar('0' + int(value % 10)));
        value /= 10;
    } while (value);
    return digits;
}

// D(n) by the other recursion, and n!, for 0 to 32 cards: 32! < 2^118.
std::vector<TWide> Derangements() {
    std::vector<TWide> d = {1, 0};
    for (int n = 2; n <= StackSize; ++n)
        d.push_back(TWide(n - 1) * (d[std::size_t(n) - 1] + d[std::size_t(n) - 2]));
    return d;
}

TWide Factorial(int n) {
    TWide f = 1;
    for (int i = 2; i <= n; ++i)
        f *= TWide(i);
    return f;
}

TWide Binomial(int n, int k) {
    return Factorial(n) / Factorial(k) / Factorial(n - k);
}

// How many orders of n cards leave exactly k cards at their places, by trying every order.
std::vector<qint64> EnumeratedMatches(int n) {
    std::vector<int> order(std::size_t(n), 0);
    std::iota(order.begin(), order.end(), 0);
    std::vector<qint64> byMatches(std::size_t(n) + 1, 0);
    do {
        int matches = 0;
        for (int place = 0; place < n; ++place)
            matches += order[std::size_t(place)] == place;
        ++byMatches[std::size_t(matches)];
    } while (std::next_permutation(order.begin(), order.end()));
    return byMatches;
}

// part / whole to that many places, rounded half up, worked out digit by digit with 128 bits.
QString DecimalDigits(TWide part, TWide whole, int places) {
    QString text = QString::number(int(part / whole)) + ",";
    TWide rest = part % whole;
    for (int place = 0; place < places; ++place) {
        rest *= 10;
        text += QChar('0' + int(rest / whole));
        rest %= whole;
    }
    if (2 * rest >= whole) {
        int i = int(text.size());
        while (text[--i] == '9' || text[i] == ',')
            if (text[i] == '9')
                text[i] = '0';
        text[i] = QChar(text[i].unicode() + 1);
    }
    return places ? text : text.chopped(1);
}

QString Grouped(const QString& digits) {
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

// The matches of each row of the distribution table, top to bottom.
QStringList RowLabels(const TTextTable& table) {
    QStringList labels;
    for (std::size_t row = 1; row < table.size(); ++row)
        labels << QString::fromStdString(table[row][0]);
    return labels;
}

TBigUnsigned PowerOfTwo(int exponent) {
    TBigUnsigned power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 2;
    return power;
}

} // namespace

class tst_StatisticsModel : public QObject {
    Q_OBJECT

private slots:
    void exactDistribution_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("exact");
        QTest::addColumn<double>("tolerance");
        long double sum = 0, inverseFactorial = 1;
        for (int k = 0; k <= StackSize; ++k)
            sum += MatchProbability(StackSize, k);
        for (int j = 2; j <= StackSize; ++j)
            inverseFactorial /= j;
        QTest::newRow("the probabilities add up to 1") << double(sum) << 1.0 << 1e-15;
        QTest::newRow("P(0) is 1/e to the last digit")
            << double(MatchProbability(StackSize, 0)) << double(std::exp(-1.0L)) << 1e-16;
        QTest::newRow("no stack agrees at exactly 31 positions")
            << double(MatchProbability(StackSize, 31)) << 0.0 << 0.0;
        QTest::newRow("P(32) is 1/32!")
            << double(MatchProbability(StackSize, 32)) << double(inverseFactorial) << 1e-50;
        QTest::newRow("the mean is 1") << double(ExpectedMatches(StackSize)) << 1.0 << 1e-15;
        QTest::newRow("nothing above 32")
            << double(MatchProbabilityAbove(StackSize, StackSize)) << 0.0 << 0.0;
        QTest::newRow("the rest above 5")
            << double(MatchProbabilityAbove(StackSize, 5)) << 0.000594184817581693 << 1e-17;
    }
    void exactDistribution() {
        QFETCH(double, value);
        QFETCH(double, exact);
        QFETCH(double, tolerance);
        QVERIFY2(
            std::abs(value - exact) <= tolerance,
            qPrintable(QString("%1 against %2").arg(value, 0, 'g', 20).arg(exact, 0, 'g', 20)));
    }

    void ordersToTheLastDigit_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("noMatch");
        QTest::addColumn<QString>("all");
        QTest::addColumn<qint64>("enumerated"); // -1 where there are too many orders to try
        const std::vector<TWide> d = Derangements();
        for (int n = 1; n <= StackSize; ++n)
            QTest::newRow(qPrintable(QString::number(n)))
                << n << WideText(d[std::size_t(n)]) << WideText(Factorial(n))
                << (n <= 9 ? EnumeratedMatches(n)[0] : -1);
    }
    void ordersToTheLastDigit() {
        QFETCH(int, cards);
        QFETCH(QString, noMatch);
        QFETCH(QString, all);
        QFETCH(qint64, enumerated);
        if (enumerated >= 0)
            QCOMPARE(QString::number(enumerated), noMatch);
        QCOMPARE(QString::fromStdString(NoMatchOrders(cards).DecimalText()), noMatch);
        QCOMPARE(QString::fromStdString(Orders(cards).DecimalText()), all);
        // The table of "Warum 1/e?" shows them grouped, with P(0) exact to ten places.
        const TTextTable table = NoMatchTable();
        const std::vector<std::string>& row = table.at(std::size_t(cards));
        const std::vector<TWide> d = Derangements();
        QCOMPARE(QString::fromStdString(row[1]), Grouped(noMatch));
        QCOMPARE(QString::fromStdString(row[2]), Grouped(all));
        QCOMPARE(QString::fromStdString(row[3]),
                 DecimalDigits(d[std::size_t(cards)], Factorial(cards), 10));
    }

    // Every P(k) with every number of cards is the exact ratio rounded once: equal to the quotient
    // of the enumerated counts, which a double division rounds once too, and within a hair of the
    // 128-bit ratio; and the percentage shown has the digits of the exact ratio.
    void everyProbabilityToTheLastDigit_data() {
        QTest::addColumn<int>("cards");
        for (int n = 1; n <= StackSize; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void everyProbabilityToTheLastDigit() {
        QFETCH(int, cards);
        const std::vector<TWide> d = Derangements();
        const TWide all = Factorial(cards);
        const std::vector<qint64> enumerated =
            cards <= 9 ? EnumeratedMatches(cards) : std::vector<qint64>();
        for (int k = 0; k <= cards; ++k) {
            const TWide count = Binomial(cards, k) * d[std::size_t(cards - k)];
            const double p = MatchProbability(cards, k);
            if (!enumerated.empty())
                QCOMPARE(p, double(enumerated[std::size_t(k)]) / double(all));
            const long double wide = (long double)count / (long double)all;
            QVERIFY2(std::abs(p - wide) <= wide * 0x1p-53L + 1e-300L,
                     qPrintable(QString("P(%1) = %2").arg(k).arg(p, 0, 'g', 20)));
            QCOMPARE(
                QString::fromStdString(PercentText(OrdersWithMatches(cards, k), Orders(cards))),
                DecimalDigits(count * 100, all, 1) + " %");
        }
    }

    void meanAndSpread_data() {
        QTest::addColumn<int>("cards");
        for (int n = 1; n <= StackSize; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void meanAndSpread() {
        QFETCH(int, cards);
        QCOMPARE(ExpectedMatches(cards), 1.0);
        // A single card always matches: it spreads by nothing.
        QCOMPARE(MatchesStandardDeviation(cards), cards == 1 ? 0.0 : 1.0);
    }

    // P(0) - 1/e, against P(0) less 1/e where their difference keeps its digits, and where it
    // does not, against the next number's distance and the term between them.
    void distanceFromInverseE_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << 1 << "-3,7E-01";
        QTest::newRow("2") << 2 << "+1,3E-01";
        QTest::newRow("7") << 7 << "-2,2E-05";
        QTest::newRow("32") << 32 << "+1,1E-37";
    }
    void distanceFromInverseE() {
        QFETCH(int, cards);
        QFETCH(QString, shown);
        const std::vector<TWide> d = Derangements();
        for (int n = 1; n <= 12; ++n) {
            const long double direct =
                (long double)d[std::size_t(n)] / (long double)Factorial(n) - std::exp(-1.0L);
            QVERIFY(std::abs(NoMatchDistanceFromInverseE(n) - direct) <= 1e-9L * std::abs(direct));
        }
        for (int n = 12; n < StackSize; ++n) {
            const long double term = (n % 2 ? -1.0L : 1.0L) / (long double)Factorial(n + 1);
            const long double step =
                NoMatchDistanceFromInverseE(n) - NoMatchDistanceFromInverseE(n + 1);
            QVERIFY(std::abs(step - term) <= 1e-14L * std::abs(term));
        }
        QCOMPARE(QString::fromStdString(NoMatchTable().at(std::size_t(cards))[4]), shown);
    }

    void bigUnsignedArithmetic_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        TBigUnsigned difference = PowerOfTwo(96);
        difference -= 1;
        TBigUnsigned sum = difference;
        sum += 1;
        QTest::newRow("a borrow through every limb")
            << "2^96 - 1" << QString::fromStdString(difference.DecimalText())
            << "79228162514264337593543950335";
        QTest::newRow("a carry through every limb")
            << "2^96" << QString::fromStdString(sum.DecimalText())
            << "79228162514264337593543950336";
        QTest::newRow("zeros inside a chunk of nine digits")
            << "10^18" << QString::fromStdString(TBigUnsigned(1000000000000000000).DecimalText())
            << "1000000000000000000";
        QTest::newRow("zero") << "0" << QString::fromStdString(TBigUnsigned().DecimalText()) << "0";
        QTest::newRow("a share rounding up into the ones")
            << "999/1000" << QString::fromStdString(FractionText(999, 1000, 2)) << "1,00";
        QTest::newRow("a share of a third")
            << "2/3" << QString::fromStdString(FractionText(2, 3, 3)) << "0,667";
        QTest::newRow("a whole") << "1/1" << QString::fromStdString(FractionText(7, 7, 2))
                                 << "1,00";
        QTest::newRow("a power of ten")
            << "-0.3679" << QString::fromStdString(PowerOfTenText(-0.3679, 1)) << "-3,7E-01";
    }
    void bigUnsignedArithmetic() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(value, expected);
    }

    // The ratio is the quotient rounded once to the nearest double, ties to even, also where the
    // tie shows only far below the 64 bits worked out.
    void ratioRoundsOnce_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("expected");
        QTest::newRow("a third") << Ratio(1, 3) << 1.0 / 3;
        QTest::newRow("small counts") << Ratio(265, 720) << 265.0 / 720;
        QTest::newRow("a larger denominator") << Ratio(7, 1000000007) << 7.0 / 1000000007;
        QTest::newRow("zero") << Ratio(0, 5) << 0.0;
        QTest::newRow("a tie, to even below") << Ratio((1ULL << 53) + 1, 1) << 0x1p53;
        QTest::newRow("a tie, to even above") << Ratio((1ULL << 53) + 3, 1) << 0x1p53 + 4;
        TBigUnsigned aboveTie = PowerOfTwo(123); // (2^53 + 1) * 2^70 + 1
        aboveTie += PowerOfTwo(70);
        aboveTie += 1;
        QTest::newRow("just above a tie, 70 bits further down")
            << Ratio(aboveTie, PowerOfTwo(70)) << 0x1p53 + 2;
    }
    void ratioRoundsOnce() {
        QFETCH(double, ratio);
        QFETCH(double, expected);
        QCOMPARE(ratio, expected);
    }

    // Only the numbers of matches n cards can reach get a row, 0 to 5, and "ab 6" for the rest.
    void rowsForEachNumberOfCards_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("1") << 1 << QStringList{"1"};
        QTest::newRow("2") << 2 << QStringList{"0", "2"};
        QTest::newRow("3") << 3 << QStringList{"0", "1", "3"};
        QTest::newRow("5") << 5 << QStringList{"0", "1", "2", "3", "5"};
        QTest::newRow("6") << 6 << QStringList{"0", "1", "2", "3", "4", "6"};
        QTest::newRow("7") << 7 << QStringList{"0", "1", "2", "3", "4", "5", "ab 6"};
        QTest::newRow("32") << 32 << QStringList{"0", "1", "2", "3", "4", "5", "ab 6"};
    }
    void rowsForEachNumberOfCards() {
        QFETCH(int, cards);
        QFETCH(QStringList, rows);
        TRunStatistics statistics;
        statistics.SetCards(cards);
        QCOMPARE(RowLabels(DistributionTable(statistics)), rows);
        statistics.Simulate(1000);
        QCOMPARE(RowLabels(DistributionTable(statistics)), rows);
        // Every simulated run falls in a row, and the exact shares shown add up to about 100 %.
        std::int64_t runs = 0;
        long double exact = 0;
        for (const TDistributionRow& row : DistributionRows(statistics)) {
            runs += row.SimulatedRuns;
            exact += row.Exact;
        }
        QCOMPARE(runs, std::int64_t(1000));
        QVERIFY(std::abs(exact - 1) < 1e-15L);
    }

    // Each number of cards keeps its own tally and its own simulation, which starts on every start
    // of the program where the stacks' generator starts, whatever was simulated before.
    void aTallyForEachNumberOfCards() {
        TRunStatistics alone;
        alone.SetCards(5);
        alone.Simulate(100);
        TRunStatistics statistics;
        statistics.Simulate(10);
        statistics.SetCards(5);
        QCOMPARE(statistics.Simulated().Runs(), std::int64_t(0));
        statistics.Simulate(100);
        for (int k = 0; k <= 5; ++k)
            QCOMPARE(statistics.Simulated().RunsWith(k), alone.Simulated().RunsWith(k));
        statistics.SetCards(StackSize);
        QCOMPARE(statistics.Simulated().Runs(), std::int64_t(10));
        statistics.Shown.Add(1);
        QVERIFY(statistics.ShowsShown());
        statistics.SetCards(5);
        QVERIFY(!statistics.ShowsShown());
        QCOMPARE(statistics.Simulated().Runs(), std::int64_t(100));
        statistics.Clear();
        for (int cards : {5, StackSize}) {
            statistics.SetCards(cards);
            QCOMPARE(statistics.Simulated().Runs(), std::int64_t(0));
        }
        QCOMPARE(statistics.Shown.Runs(), std::int64_t(0));
    }

    // With 32 cards the simulation draws as the buttons' shuffle does; with fewer, a run never
    // finds a number of matches those cards cannot give.
    void simulationShufflesAsTheButtons() {
        TMatchSimulation simulation;
        std::uint32_t seed = TMatchSimulation::StartSeed;
        for (int run = 0; run < 100; ++run) {
            TStack first, second;
            ShuffleStack(first, seed);
            ShuffleStack(second, seed);
            int matches = 0;
            for (int position = 1; position <= StackSize; ++position)
                matches += first[position] == second[position];
            QCOMPARE(simulation.Run(), matches);
        }
        for (int cards = 1; cards <= 8; ++cards) {
            TMatchSimulation small(cards);
            for (int run = 0; run < 2000; ++run) {
                const int matches = small.Run();
                QVERIFY(matches >= 0 && matches <= cards && matches != cards - 1);
            }
        }
    }

    void spreadOfTheRuns_data() {
        QTest::addColumn<QList<int>>("runs");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("spread");
        QTest::newRow("none") << QList<int>{} << 0.0 << 0.0;
        QTest::newRow("one run") << QList<int>{3} << 3.0 << 0.0;
        QTest::newRow("all alike") << QList<int>{1, 1, 1} << 1.0 << 0.0;
        QTest::newRow("0 and 2") << QList<int>{0, 2} << 1.0 << 1.0;
        QTest::newRow("0, 0 and 3") << QList<int>{0, 0, 3} << 1.0 << std::sqrt(2.0);
    }
    void spreadOfTheRuns() {
        QFETCH(QList<int>, runs);
        QFETCH(double, mean);
        QFETCH(double, spread);
        TMatchTally tally;
        for (int matches : runs)
            tally.Add(matches);
        QCOMPARE(double(tally.MeanMatches()), mean);
        QCOMPARE(double(tally.StandardDeviation()), spread);
    }

    // The share after each run, every run up to the thousandth, then every tenth and so on, and
    // the latest always.
    void runningShare_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("points");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("a thousand") << 1000 << 1000;
        QTest::newRow("one more") << 1001 << 1001;
        QTest::newRow("12 345") << 12345 << 1000 + 900 + 23 + 1;
    }
    void runningShare() {
        QFETCH(int, runs);
        QFETCH(int, points);
        TMatchTally tally;
        // Every third run without a match.
        for (int run = 1; run <= runs; ++run)
            tally.Add(run % 3 == 0 ? 0 : 2);
        const std::vector<TSharePoint>& kept = tally.NoMatchShare().Points();
        QCOMPARE(int(kept.size()), points);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::int64_t after = kept[i].Runs;
            const std::int64_t step = after <= 1000 ? 1 : after <= 10000 ? 10 : 100;
            QVERIFY(after % step == 0 || i + 1 == kept.size());
            QVERIFY(i == 0 || after > kept[i - 1].Runs);
            QCOMPARE(kept[i].WithoutMatch, after / 3);
        }
        QCOMPARE(kept.back().Runs, std::int64_t(runs));
        QCOMPARE(kept.back().Share(), double(tally.Share(0)));
    }

    // What the window copies beside its tables: the running share after each power of ten and
    // after the last run, and the descriptions of the charts.
    void runningShareInNumbersAndWords() {
        TRunStatistics statistics;
        statistics.Shown.Add(1);
        statistics.Shown.Add(0);
        statistics.Simulate(500);
        const TTextTable table = RunningShareTable(statistics);
        QCOMPARE(RowLabels(table), (QStringList{"1", "2", "10", "100", "500"}));
        QCOMPARE(QString::fromStdString(table[1][1]), QString("0,0 %"));
        QCOMPARE(QString::fromStdString(table[2][1]), QString("50,0 %"));
        QCOMPARE(QString::fromStdString(table[3][1]), QString(""));
        QCOMPARE(QString::fromStdString(table[5][3]), QString("36,8 %"));
        const QString simulated = QString::fromStdString(table[5][2]);
        QCOMPARE(QString::fromStdString(RunningShareDescription(statistics)),
                 "Anteil ohne Treffer nach jedem Lauf. Gespielt: nach 2 Läufen 50,0 % (exakt "
                 "36,8 %). Simuliert: nach 500 Läufen " +
                     simulated + " (exakt 36,8 %).");
        statistics.SetCards(3);
        QCOMPARE(QString::fromStdString(RunningShareDescription(statistics)),
                 QString("Anteil ohne Treffer nach jedem Lauf, mit 3 Karten je Stapel. Simuliert: "
                         "keine Läufe."));
        QCOMPARE(QString::fromStdString(NoMatchChartDescription()),
                 QString("Anteil der Reihenfolgen ohne Treffer je Kartenzahl: 1 Karte 0,0 %, 2 "
                         "Karten 50,0 %, 3 Karten 33,3 %, 4 Karten 37,5 %, 5 Karten 36,7 %, ab 6 "
                         "Karten 36,8 %, wie 1/e."));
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
