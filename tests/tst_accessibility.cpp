// What a screen reader hears: every control's name, and picture boxes that say what they show.
#include "CardCatalogue.h"
#include "MainWindowFixture.h"
#include "PaintRecorder.h"
#include "QtNative.h"
#include "Speed.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QComboBox>

namespace {

QAccessibleInterface* Accessible(TControl* control) {
    return QAccessible::queryAccessibleInterface(WidgetOf(*control));
}

QString NameOf(TControl* control) {
    return Accessible(control)->text(QAccessible::Name);
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void pictureWords_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("expected");
        const auto card = [](CardCode code) { return QString::fromUtf8(CardDisplayName(code)); };
        const auto pile = [](TPileState state) {
            return QString::fromUtf8(PileDisplayName(state));
        };
        QTest::newRow("first card") << card(1) << QString("Herz König");
        QTest::newRow("karo") << card(16) << "Karo Bube";
        QTest::newRow("kreuz") << card(20) << "Kreuz Zehn";
        QTest::newRow("sch in full") << card(27) << "Schippe Ass";
        QTest::newRow("last card") << card(32) << "Schippe Bube";
        QTest::newRow("pile") << pile(TPileState::WithCards) << "Stapel";
        QTest::newRow("pile, other view") << pile(TPileState::WithCardsAlt) << "Stapel";
        QTest::newRow("last card left") << pile(TPileState::LastCard) << "letzte Karte";
        QTest::newRow("empty place") << pile(TPileState::Empty) << "leer";
        QTest::newRow("no such card") << card(0) << "";
        QTest::newRow("none past the last") << card(33) << "";
    }
    void pictureWords() {
        QFETCH(QString, words);
        QFETCH(QString, expected);
        QCOMPARE(words, expected);
    }

    void everyCardHasItsOwnName() {
        QSet<QString> names;
        for (CardCode code = 1; code <= StackSize; ++code)
            names.insert(QString::fromUtf8(CardDisplayName(code)));
        QCOMPARE(names.size(), StackSize);
    }

    void controlsAtStart() {
        MainWindowFixture window;
        TForm1& form = window.Form();
        QCOMPARE(NameOf(form.Button1), QString("Beide Stapel aufblättern"));
        QCOMPARE(NameOf(form.Button2), QString("Stapel 1 mischen"));
        QCOMPARE(NameOf(form.ScrollBar1), QString("Geschwindigkeit"));
        QCOMPARE(Accessible(form.ScrollBar1)->valueInterface()->currentValue().toInt(), 50);
        QCOMPARE(NameOf(form.Image1), QString("leer"));
        QCOMPARE(NameOf(form.Image2), QString("leer"));
        QCOMPARE(NameOf(form.Image3), QString("Stapel"));
        QCOMPARE(NameOf(form.Image4), QString("Stapel"));
        QCOMPARE(Accessible(form.Image1)->role(), QAccessible::Graphic);
    }

    // Switch access, voice control and a screen reader's own commands set the speed through the
    // accessibility interface; the pace follows as it follows the keys.
    void speedSetFromOutsideSetsThePace_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("delay");
        QTest::newRow("fastest") << 0 << 0;
        QTest::newRow("slowest") << 100 << 1000;
        QTest::newRow("between") << 37 << 370;
    }
    void speedSetFromOutsideSetsThePace() {
        QFETCH(int, value);
        QFETCH(int, delay);
        MainWindowFixture window;
        QAccessibleValueInterface* speed = Accessible(window.Form().ScrollBar1)->valueInterface();
        speed->setCurrentValue(value);
        QCOMPARE(DelayMs, delay);
        QCOMPARE(speed->currentValue().toInt(), value);
        QCOMPARE(window.Form().ScrollBar1->Position(), value);
    }

    // A screen reader's or switch access's press (AT-SPI's Action) runs the button's command, as a
    // click does.
    void buttonPressedFromOutsideRunsItsCommand() {
        StepClock clock;
        MainWindowFixture window;
        window.SetSpeedToFastest();
        QAccessibleActionInterface* button = Accessible(window.Form().Button1)->actionInterface();
        QVERIFY(button);
        button->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(window.Form().Label4->Caption(), std::string("32"));
    }

    // A list of choices opens on a client's press; the client then picks by keys, which the
    // keyboard tests follow to the program.
    void listOpenedFromOutside() {
        MainWindowFixture window;
        auto* list = static_cast<QComboBox*>(WidgetOf(*window.Statistics().ComboBox1));
        window.Statistics().Show();
        QAccessibleActionInterface* actions =
            Accessible(window.Statistics().ComboBox1)->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(list->view()->isVisible());
        list->hidePopup();
    }

    void picturesNameWhatTheyShowDuringARun() {
        StepClock clock;
        MainWindowFixture window;
        TForm1& form = window.Form();
        window.SetSpeedToFastest();
        QStringList faces, piles;
        PaintRecorder recorder({form.Image1, form.Image3});
        recorder.AfterPaint = [&](int box) {
            (box == 0 ? faces : piles) << NameOf(box == 0 ? form.Image1 : form.Image3);
        };
        MainWindowFixture::Click(form.Button1);
        Application->ProcessMessages();
        QCOMPARE(faces.first(), QString("Herz König"));
        QCOMPARE(faces.at(19), QString("Kreuz Zehn"));
        QCOMPARE(faces.last(), QString("leer"));
        QCOMPARE(piles.at(0), QString("Stapel"));
        QCOMPARE(piles.at(30), QString("letzte Karte"));
        QCOMPARE(piles.at(31), QString("leer"));
        QCOMPARE(NameOf(form.Label4), QString("32"));
    }
};

QUENDRAVO_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
