// The stacks, the shared generator, the shuffle and the picture catalogue.
#include "CardImages.h"
#include "GoldenShuffles.h"
#include "RandomBelow.h"
#include "ShuffleStack.h"

#include <QSet>
#include <QTest>

#include <vector>

namespace {

std::vector<CardCode> Codes(const TStack& stack) {
    std::vector<CardCode> codes;
    for (int position = 1; position <= StackSize; ++position)
        codes.push_back(stack[position]);
    return codes;
}

std::vector<int> FixedPoints(const TStack& stack) {
    std::vector<int> fixed;
    for (int position = 1; position <= StackSize; ++position)
        if (stack[position] == position)
            fixed.push_back(position);
    return fixed;
}

} // namespace

class tst_Cards : public QObject {
    Q_OBJECT
private slots:
    void init() { ShuffleSeed = 0; }

    void firstDrawSwapsTheEnds() {
        QCOMPARE(RandomBelow(32), 0);
        QCOMPARE(ShuffleSeed, 1u);
    }

    void drawsStayBelowTheirBound() {
        for (int n : {1, 2, 7, 32, 1000, 2147483647})
            for (int draw = 0; draw < 200; ++draw) {
                const int value = RandomBelow(n);
                QVERIFY2(value >= 0 && value < n, qPrintable(QString::number(n)));
            }
    }

    void goldenShuffles_data() {
        QTest::addColumn<int>("shufflesBefore");
        QTest::addColumn<TOrder>("expected");
        QTest::addColumn<int>("onlyFixedPoint");
        QTest::newRow("first after start") << 0 << FirstShuffle << 4;
        QTest::newRow("second after start") << 1 << SecondShuffle << 7;
    }
    void goldenShuffles() {
        QFETCH(int, shufflesBefore);
        QFETCH(TOrder, expected);
        QFETCH(int, onlyFixedPoint);
        // Both stacks draw from the one generator, so which stack shuffled before does not matter.
        TStack other;
        for (int i = 0; i < shufflesBefore; ++i)
            ShuffleStack(other);
        TStack stack;
        ShuffleStack(stack);
        QCOMPARE(Codes(stack), std::vector<CardCode>(expected.begin(), expected.end()));
        QCOMPARE(FixedPoints(stack), std::vector<int>{onlyFixedPoint});
    }

    void firstTwoShufflesAgreeOnlyAtPosition18() {
        TStack first, second;
        ShuffleStack(first);
        ShuffleStack(second);
        std::vector<int> agreeing;
        for (int position = 1; position <= StackSize; ++position)
            if (first[position] == second[position])
                agreeing.push_back(position);
        QCOMPARE(agreeing, std::vector<int>{18});
        QCOMPARE(first[18], 20);
    }

    void shuffleDrawsExactly31Numbers() {
        std::uint32_t expected = 0;
        for (int draw = 0; draw < 31; ++draw)
            expected = expected * 134775813u + 1u;
        TStack stack;
        ShuffleStack(stack);
        QCOMPARE(ShuffleSeed, expected);
    }

    void shuffleIgnoresThePreviousOrder() {
        TStack scrambled;
        ShuffleStack(scrambled);
        ShuffleStack(scrambled); // second shuffle, from a scrambled stack
        ShuffleSeed = 0;
        TStack ordered;
        SetOrderedState(ordered);
        ShuffleStack(ordered);
        ShuffleStack(ordered);
        QCOMPARE(Codes(scrambled), Codes(ordered));
        QCOMPARE(Codes(scrambled),
                 std::vector<CardCode>(SecondShuffle.begin(), SecondShuffle.end()));
    }

    void orderedStateHoldsEachCodeAtItsPosition() {
        TStack stack;
        ShuffleStack(stack);
        SetOrderedState(stack);
        QCOMPARE(FixedPoints(stack).size(), std::size_t(StackSize));
    }

    void cardImagePaths_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("path");
        QTest::newRow("first") << 1 << "Tamselspiel\\herz_koenig.jpg";
        QTest::newRow("catalogue order within a suit") << 4 << "Tamselspiel\\herz_zehn.jpg";
        QTest::newRow("karo") << 16 << "Tamselspiel\\karo_bube.jpg";
        QTest::newRow("kreuz") << 20 << "Tamselspiel\\kreuz_zehn.jpg";
        QTest::newRow("last") << 32 << "Tamselspiel\\sch_bube.jpg";
        for (int outside : {0, 33, -1, -2147483647 - 1})
            QTest::addRow("outside %d", outside) << outside << QString("Tamselspiel\\.jpg");
    }
    void cardImagePaths() {
        QFETCH(int, code);
        QFETCH(QString, path);
        QCOMPARE(QString::fromStdString(CardImagePath(code)), path);
    }

    void catalogueHoldsEachCardOnceInCodeOrder() {
        // Eight cards a suit in the order herz, karo, kreuz, sch; within a suit the catalogue's
        // rank order. Each file is named suit_rank.
        const char* const suits[] = {"herz", "karo", "kreuz", "sch"};
        const char* const ranks[] = {"koenig", "dame", "ass",    "zehn",
                                     "neun",   "acht", "sieben", "bube"};
        QSet<QString> paths;
        for (const TCardEntry& card : CardCatalogue) {
            const int suit = (card.Code - 1) / 8, rank = (card.Code - 1) % 8;
            QCOMPARE(int(card.Suit), suit);
            QCOMPARE(int(card.Rank), rank);
            QCOMPARE(QString::fromStdString(std::string(card.FileStem)),
                     QString("%1_%2").arg(suits[suit], ranks[rank]));
            paths.insert(QString::fromStdString(CardImagePath(card.Code)));
        }
        QCOMPARE(paths.size(), StackSize);
    }

    void pilePaths_data() {
        QTest::addColumn<TPileState>("state");
        QTest::addColumn<QString>("path");
        QTest::newRow("cards left") << TPileState::WithCards << "Tamselspiel\\stapel1.jpg";
        QTest::newRow("cards left, other view")
            << TPileState::WithCardsAlt << "Tamselspiel\\stapel3.jpg";
        QTest::newRow("last card") << TPileState::LastCard << "Tamselspiel\\stapel2.jpg";
        QTest::newRow("empty") << TPileState::Empty << "Tamselspiel\\leer1.jpg";
    }
    void pilePaths() {
        QFETCH(TPileState, state);
        QFETCH(QString, path);
        QCOMPARE(QString::fromStdString(PileImagePath(state)), path);
    }
};

QTEST_APPLESS_MAIN(tst_Cards)
#include "tst_cards.moc"
