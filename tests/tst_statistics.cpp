// The statistics window as a user meets it: what the runs add to its tallies, the simulation, the
// choice of cards, the copied tables, "Warum 1/e?", and the keys, menu and screen-reader view that
// reach them.
#include "ErrorBoxWatcher.h"
#include "MainWindowFixture.h"
#include "PaintRecorder.h"
#include "QtNative.h"
#include "RandomBelow.h"
#include "TestMain.h"

#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace {

// The matches of every run a tally holds, in ascending order.
QList<int> RunsOf(const TMatchTally& tally) {
    QList<int> runs;
    for (int k = 0; k <= StackSize; ++k)
        for (std::int64_t i = 0; i < tally.RunsWith(k); ++i)
            runs << k;
    return runs;
}

// A number of runs in the type a tally counts them in.
std::int64_t RunCount(int runs) {
    return runs;
}

TButton* ButtonNamed(TForm& form, const QString& name) {
    return dynamic_cast<TButton*>(form.FindControl(name.toStdString()));
}

QString CellText(TStringGrid* grid, int col, int row) {
    return QString::fromStdString(grid->Cell(col, row));
}

QAccessibleInterface* Accessible(TControl* control) {
    return QAccessible::queryAccessibleInterface(WidgetOf(*control));
}

// A right click on the main window's client area, away from every control, delivered to the
// window as the window system delivers it, so that the press asks for the context menu.
void RightClickClientArea(TForm1& form) {
    QWidget* window = WindowOf(form);
    const QPoint inWindow = window->mapFromGlobal(ClientOf(form)->mapToGlobal(QPoint(280, 120)));
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, inWindow);
}

// The menu key on the control with the focus.
void PressMenuKey(TForm1& form) {
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : ClientOf(form);
    const QPoint inside(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, focus->mapToGlobal(inside));
    QApplication::sendEvent(focus, &event);
}

// The golden state of the copied text: the first shuffles of both stacks and a run of both, which
// finds its one match at position 18, and 10 000 simulated runs.
const char* const GoldenText = "\tgespielt\tsimuliert\texakt\n"
                               "Karten je Stapel\t32\t32\t32\n"
                               "Läufe\t1\t10 000\t\n"
                               "Mittlere Trefferzahl\t1,00\t0,99\t1,00\n"
                               "Standardabweichung\t0,00\t1,00\t1,00\n"
                               "Anteil ohne Treffer\t0,0 %\t37,1 %\t36,8 %\n"
                               "\n"
                               "Treffer\tLäufe gespielt\tAnteil gespielt\tLäufe simuliert\t"
                               "Anteil simuliert\tAnteil exakt\n"
                               "0\t0\t0,0 %\t3 714\t37,1 %\t36,8 %\n"
                               "1\t1\t100,0 %\t3 700\t37,0 %\t36,8 %\n"
                               "2\t0\t0,0 %\t1 804\t18,0 %\t18,4 %\n"
                               "3\t0\t0,0 %\t592\t5,9 %\t6,1 %\n"
                               "4\t0\t0,0 %\t142\t1,4 %\t1,5 %\n"
                               "5\t0\t0,0 %\t41\t0,4 %\t0,3 %\n"
                               "ab 6\t0\t0,0 %\t7\t0,1 %\t0,1 %\n";
// Below them, what the running share drew: the share without a match after 1, 10, ... runs.
const char* const GoldenRunningShare =
    "Läufe\tAnteil ohne Treffer gespielt\tAnteil ohne Treffer simuliert\t"
    "Anteil ohne Treffer exakt\n"
    "1\t0,0 %\t0,0 %\t36,8 %\n"
    "10\t\t30,0 %\t36,8 %\n"
    "100\t\t40,0 %\t36,8 %\n"
    "1 000\t\t37,2 %\t36,8 %\n"
    "10 000\t\t37,1 %\t36,8 %\n";

// A grid's cells as tab-separated lines, as the window copies them.
QString GridText(TStringGrid* grid) {
    QString text;
    for (int row = 0; row < grid->RowCount(); ++row) {
        for (int col = 0; col < grid->ColCount(); ++col)
            text += (col ? "\t" : "") + CellText(grid, col, row);
        text += "\n";
    }
    return text;
}

// The summary's row of the number of runs, below the number of cards.
constexpr int RunsRow = 2;

// The row labels of the distribution, top to bottom.
QStringList RowLabels(TStringGrid* grid) {
    QStringList labels;
    for (int row = 1; row < grid->RowCount(); ++row)
        labels << CellText(grid, 0, row);
    return labels;
}

} // namespace

class tst_Statistics : public QObject {
    Q_OBJECT

    std::unique_ptr<StepClock> clock;
    std::unique_ptr<MainWindowFixture> window;
    TForm1* form = nullptr;
    TStatisticsForm* statistics = nullptr;
    TNoMatchForm* why = nullptr;

    void Settle() { Application->ProcessMessages(); }

    void OpenWithF2() {
        QTest::keyClick(WidgetOf(*form->Button1), Qt::Key_F2);
        QTRY_VERIFY(statistics->Visible());
        QTRY_COMPARE(QApplication::activeWindow(), WindowOf(*statistics));
    }

    // Picks one of the simulation's sizes with the keys and presses "Simulieren".
    void Simulate(int sizeIndex) {
        QWidget* sizes = WidgetOf(*statistics->ComboBox1);
        QTest::keyClick(sizes, Qt::Key_Home);
        for (int i = 0; i < sizeIndex; ++i)
            QTest::keyClick(sizes, Qt::Key_Down);
        MainWindowFixture::Click(statistics->Button1);
    }

    // Picks a number of cards with the keys: the list offers 1 to 32.
    void ChooseCards(int cards) {
        QWidget* box = WidgetOf(*statistics->ComboBox2);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 1; i < cards; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }

    void OpenWhy() {
        OpenWithF2();
        MainWindowFixture::Click(statistics->Button4);
        QTRY_VERIFY(why->Visible());
        QTRY_COMPARE(QApplication::activeWindow(), WindowOf(*why));
    }

private slots:
    void init() {
        clock = std::make_unique<StepClock>();
        window = std::make_unique<MainWindowFixture>();
        form = &window->Form();
        statistics = &window->Statistics();
        why = &window->NoMatch();
        window->SetSpeedToFastest();
        WidgetOf(*form->Button1)->setFocus();
        Settle();
    }
    void cleanup() {
        window.reset();
        clock.reset();
    }

    void tallyRules_data() {
        QTest::addColumn<QStringList>("clicks");     // on the main window, one after the other
        QTest::addColumn<QString>("missing");        // a card picture removed before the clicks
        QTest::addColumn<int>("atCard");             // while the last click's run shows this card,
        QTest::addColumn<QString>("missingThen");    // this picture goes missing
        QTest::addColumn<QStringList>("clicksThen"); // and these buttons are clicked
        QTest::addColumn<QList<int>>("shownRuns");   // the matches of each run tallied
        QTest::addColumn<QString>("count");          // what Label4 shows at the end
        QTest::newRow("a run on ordered stacks")
            << QStringList{"Button1"} << "" << 0 << "" << QStringList() << QList<int>{32} << "32";
        QTest::newRow("a run after both shuffles")
            << QStringList{"Button2", "Button3", "Button1"} << "" << 0 << "" << QStringList()
            << QList<int>{1} << "1";
        QTest::newRow("shuffles and single-stack runs add nothing")
            << QStringList{"Button2", "Button4", "Button5"} << "" << 0 << "" << QStringList()
            << QList<int>() << "";
        QTest::newRow("a run that fails adds nothing")
            << QStringList{"Button1"} << "herz_neun.jpg" << 0 << "" << QStringList() << QList<int>()
            << "4";
        QTest::newRow("a run inside a run: each adds its own, never the label's 59")
            << QStringList{"Button1"} << "" << 5 << "" << QStringList{"Button1"}
            << QList<int>{32, 32} << "59";
        QTest::newRow("a run inside a run after a shuffle: the label says 1, the outer found 5")
            << QStringList{"Button1"} << "" << 5 << "" << QStringList{"Button2", "Button1"}
            << QList<int>{1, 5} << "1";
        QTest::newRow("a run inside a run fails: only the outer adds")
            << QStringList{"Button1"} << "" << 5 << "herz_dame.jpg" << QStringList{"Button1"}
            << QList<int>{32} << "28";
    }
    void tallyRules() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, missing);
        QFETCH(int, atCard);
        QFETCH(QString, missingThen);
        QFETCH(QStringList, clicksThen);
        QFETCH(QList<int>, shownRuns);
        QFETCH(QString, count);
        if (!missing.isEmpty())
            window->RemovePicture(missing);
        ErrorBoxWatcher watcher;
        PaintRecorder recorder({form->Image1});
        bool nested = false;
        recorder.AfterPaint = [&](int) {
            if (nested || recorder.Painted[0].size() != atCard)
                return;
            nested = true;
            if (!missingThen.isEmpty())
                window->RemovePicture(missingThen);
            for (const QString& name : clicksThen)
                QTimer::singleShot(0, &recorder, [this, name] {
                    MainWindowFixture::Click(ButtonNamed(*form, name));
                });
        };
        for (const QString& name : clicks) {
            recorder.Painted[0].clear();
            MainWindowFixture::Click(ButtonNamed(*form, name));
            Settle();
        }
        QCOMPARE(RunsOf(statistics->Statistics().Shown), shownRuns);
        QCOMPARE(statistics->Statistics().Simulated().Runs(), RunCount(0));
        QCOMPARE(window->Count(), count);
        QCOMPARE(CellText(statistics->StringGrid2, 1, RunsRow), QString::number(shownRuns.size()));
    }

    void windowFollowsTheTallyWhileARunIsPaused() {
        OpenWithF2();
        // What the chart and the table showed each time the chart was painted inside a pause of
        // the outer run, once the inner run had ended.
        QStringList seenInsidePause;
        struct ChartPaints : QObject {
            std::function<void()> Seen;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    Seen();
                return false;
            }
        } chartPaints;
        chartPaints.Seen = [&] {
            if (Application->DispatchDepth() > 0 && statistics->Statistics().Shown.Runs() == 1)
                seenInsidePause << CellText(statistics->StringGrid1, 1, 7);
        };
        WidgetOf(*statistics->PaintBox1)->installEventFilter(&chartPaints);
        PaintRecorder recorder({form->Image1});
        recorder.AfterPaint = [&](int) {
            if (recorder.Painted[0].size() == 5)
                QTimer::singleShot(0, &recorder,
                                   [this] { MainWindowFixture::Click(form->Button1); });
        };
        MainWindowFixture::Click(form->Button1);
        QVERIFY2(!seenInsidePause.isEmpty(), "the chart was painted while the outer run went on");
        QCOMPARE(seenInsidePause.first(), QString("1")); // the row from 6 matches on
        QCOMPARE(RunsOf(statistics->Statistics().Shown), (QList<int>{32, 32}));
    }

    void simulationLeavesTheSharedGeneratorAlone_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("runs");
        QTest::newRow("10") << 0 << 10;
        QTest::newRow("100") << 1 << 100;
        QTest::newRow("1 000") << 2 << 1000;
        QTest::newRow("10 000") << 3 << 10000;
    }
    void simulationLeavesTheSharedGeneratorAlone() {
        QFETCH(int, size);
        QFETCH(int, runs);
        OpenWithF2();
        Simulate(size);
        QCOMPARE(statistics->Statistics().Simulated().Runs(), RunCount(runs));
        QCOMPARE(ShuffleSeed, 0u);
        // The class's example still ends where it always does.
        for (TButton* button : {form->Button2, form->Button3, form->Button1})
            MainWindowFixture::Click(button);
        QCOMPARE(window->Count(), QString("1"));
        QCOMPARE(RunsOf(statistics->Statistics().Shown), QList<int>{1});
    }

    void simulationIsTheSameOnEveryStart() {
        // Its own generator starts where the stacks' does, so its first run compares the first
        // two shuffles, which agree at position 18 only.
        OpenWithF2();
        Simulate(0);
        QCOMPARE(RunsOf(statistics->Statistics().Simulated()),
                 (QList<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2}));
        Simulate(1);
        const TMatchTally& simulated = statistics->Statistics().Simulated();
        QCOMPARE(
            (QList<qint64>{simulated.RunsWith(0), simulated.RunsWith(1), simulated.RunsWith(2),
                           simulated.RunsWith(3), simulated.RunsWith(4), simulated.RunsWith(5)}),
            (QList<qint64>{44, 31, 27, 6, 2, 0}));
        TMatchSimulation first;
        QCOMPARE(first.Run(), 1);
    }

    void copiedTextPastesAsATable() {
        for (TButton* button : {form->Button2, form->Button3, form->Button1})
            MainWindowFixture::Click(button);
        OpenWithF2();
        Simulate(3);
        QApplication::clipboard()->clear();
        MainWindowFixture::Click(statistics->Button3);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString(GoldenText) + "\n" + GoldenRunningShare);
        // The window shows what it copies.
        QCOMPARE(GridText(statistics->StringGrid2) + "\n" + GridText(statistics->StringGrid1),
                 QString(GoldenText));
    }

    void resetClearsBothTallies() {
        MainWindowFixture::Click(form->Button1);
        OpenWithF2();
        Simulate(1);
        MainWindowFixture::Click(statistics->Button2);
        QCOMPARE(statistics->Statistics().Shown.Runs(), RunCount(0));
        QCOMPARE(statistics->Statistics().Simulated().Runs(), RunCount(0));
        QCOMPARE(CellText(statistics->StringGrid2, 1, RunsRow), QString("0"));
        QCOMPARE(CellText(statistics->StringGrid2, 2, RunsRow + 1), QString("–"));
        QCOMPARE(CellText(statistics->StringGrid1, 2, 1), QString("–"));
    }

    void rowsStayPutAsRunsComeIn() {
        const QStringList rows = {"0", "1", "2", "3", "4", "5", "ab 6"};
        QCOMPARE(RowLabels(statistics->StringGrid1), rows);
        MainWindowFixture::Click(form->Button1); // 32 matches
        OpenWithF2();
        Simulate(3);
        QCOMPARE(RowLabels(statistics->StringGrid1), rows);
        QCOMPARE(CellText(statistics->StringGrid1, 1, 7), QString("1"));
        QCOMPARE(CellText(statistics->StringGrid1, 5, 7), QString("0,1 %")); // P(6) + ... + P(32)
    }

    void notShownAtStart() { QVERIFY(!statistics->Visible()); }

    void runsBeforeTheWindowIsFirstMadeAreCounted() {
        // A start as the program's own, where the window is made by the first F2.
        window.reset();
        window = std::make_unique<MainWindowFixture>();
        form = &window->Form();
        window->SetSpeedToFastest();
        QVERIFY(!StatisticsForm);
        for (TButton* button : {form->Button2, form->Button3, form->Button1})
            MainWindowFixture::Click(button);
        QTest::keyClick(WidgetOf(*form->Button1), Qt::Key_F2);
        QTRY_VERIFY(StatisticsForm && StatisticsForm->Visible());
        QCOMPARE(RunsOf(StatisticsForm->Statistics().Shown), QList<int>{1});
        QCOMPARE(CellText(StatisticsForm->StringGrid2, 1, RunsRow), QString("1"));
        QCOMPARE(CellText(StatisticsForm->StringGrid1, 1, 2), QString("1")); // one run, 1 match
    }

    void opening_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("F2 on a button") << "F2";
        QTest::newRow("F2 on the scroll bar") << "F2 on the scroll bar";
        QTest::newRow("right click, then the menu's item") << "right click";
        QTest::newRow("menu key, then Down and Return") << "menu key";
        QTest::newRow("F2 again brings it to the front") << "F2 again";
    }
    void opening() {
        QFETCH(QString, how);
        if (how == "F2") {
            QTest::keyClick(WidgetOf(*form->Button1), Qt::Key_F2);
        } else if (how == "F2 on the scroll bar") {
            WidgetOf(*form->ScrollBar1)->setFocus();
            QTest::keyClick(WidgetOf(*form->ScrollBar1), Qt::Key_F2);
        } else if (how == "right click" || how == "menu key") {
            if (how == "right click")
                RightClickClientArea(*form);
            else
                PressMenuKey(*form);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // The statistics window first, then the zoom's entries.
            QStringList captions;
            for (const QAction* action : menu->actions())
                captions << action->text();
            QCOMPARE(captions,
                     QStringList({"Statistik …", "Vergrößern\tStrg++", "Verkleinern\tStrg+-",
                                  "Originalgröße\tStrg+0", "Vollbild\tF11"}));
            QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(Qt::Key_F2));
            if (how == "right click") {
                QTest::mouseClick(menu, Qt::LeftButton, {},
                                  menu->actionGeometry(menu->actions().first()).center());
            } else {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        } else {
            OpenWithF2();
            WindowOf(*form)->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), WindowOf(*form));
            QTest::keyClick(WidgetOf(*form->Button1), Qt::Key_F2);
        }
        QTRY_VERIFY(statistics->Visible());
        QTRY_COMPARE(QApplication::activeWindow(), WindowOf(*statistics));
        QVERIFY(form->Visible());
    }

    void scrollBarStillOffersNoMenu() {
        WidgetOf(*form->ScrollBar1)->setFocus();
        PressMenuKey(*form);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape on the size of the simulation") << "ComboBox1";
        QTest::newRow("Escape on a button") << "Button3";
        QTest::newRow("Escape on the table") << "StringGrid1";
        QTest::newRow("the close box") << "close box";
    }
    void closing() {
        QFETCH(QString, how);
        OpenWithF2();
        if (how == "close box") {
            WindowOf(*statistics)->close();
        } else {
            QWidget* control = WidgetOf(*statistics->FindControl(how.toStdString()));
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Escape);
        }
        QVERIFY(!statistics->Visible());
        QVERIFY(!Application->Terminated());
        QVERIFY(form->Visible());
        // The keyboard is back in the main window.
        QTRY_COMPARE(QApplication::activeWindow(), WindowOf(*form));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(window->Count(), QString("32"));
    }

    void tabReachesEveryControl() {
        OpenWithF2();
        QTRY_COMPARE(QApplication::focusWidget(), WidgetOf(*statistics->ComboBox1));
        const QList<TControl*> order = {statistics->Button1,     statistics->Button2,
                                        statistics->Button3,     statistics->StringGrid2,
                                        statistics->ComboBox2,   statistics->Button4,
                                        statistics->StringGrid1, statistics->ComboBox1};
        for (TControl* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), WidgetOf(*next));
        }
    }

    void keysPressTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("simulated"); // runs afterwards, 100 having been simulated before
        QTest::addColumn<bool>("copied");
        QTest::newRow("Simulieren, Return") << "Button1" << int(Qt::Key_Return) << 200 << false;
        QTest::newRow("Simulieren, Enter") << "Button1" << int(Qt::Key_Enter) << 200 << false;
        QTest::newRow("Simulieren, Space") << "Button1" << int(Qt::Key_Space) << 200 << false;
        QTest::newRow("Zurücksetzen, Space") << "Button2" << int(Qt::Key_Space) << 0 << false;
        QTest::newRow("Kopieren, Return") << "Button3" << int(Qt::Key_Return) << 100 << true;
    }
    void keysPressTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, simulated);
        QFETCH(bool, copied);
        OpenWithF2();
        Simulate(1);
        QApplication::clipboard()->clear();
        QWidget* target = WidgetOf(*ButtonNamed(*statistics, button));
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(statistics->Statistics().Simulated().Runs(), RunCount(simulated));
        QCOMPARE(QApplication::clipboard()->text().startsWith("\tgespielt\t"), copied);
    }

    void tablesAreTablesToAScreenReader_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstColumnHeader");
        QTest::addColumn<QString>("lastRowHeader");
        QTest::newRow("distribution") << "statistics"
                                      << "StringGrid1"
                                      << "Verteilung der Treffer" << 5 << 7 << "Läufe gespielt"
                                      << "ab 6";
        QTest::newRow("summary") << "statistics"
                                 << "StringGrid2"
                                 << "Übersicht" << 3 << 5 << "gespielt"
                                 << "Anteil ohne Treffer";
        QTest::newRow("Warum 1/e?") << "why"
                                    << "StringGrid1"
                                    << "Reihenfolgen ohne Treffer" << 4 << 32 << "ohne Treffer D(n)"
                                    << "32";
    }
    void tablesAreTablesToAScreenReader() {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QString, name);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QString, firstColumnHeader);
        QFETCH(QString, lastRowHeader);
        OpenWhy();
        TForm* form = window == "why" ? static_cast<TForm*>(why) : statistics;
        QAccessibleInterface* table = Accessible(form->FindControl(grid.toStdString()));
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), name);
        QAccessibleTableInterface* cells = table->tableInterface();
        QCOMPARE(cells->columnCount(), columns);
        QCOMPARE(cells->rowCount(), rows);
        QAccessibleTableCellInterface* first = cells->cellAt(0, 0)->tableCellInterface();
        QCOMPARE(first->columnHeaderCells().first()->text(QAccessible::Name), firstColumnHeader);
        QAccessibleTableCellInterface* last = cells->cellAt(rows - 1, 0)->tableCellInterface();
        QCOMPARE(last->rowHeaderCells().first()->text(QAccessible::Name), lastRowHeader);
    }

    // On every machine, whatever font it has: the tables and the charts fill the window, every cell
    // shows without a scroll bar, every header's text fits its header, and the numbers are right
    // aligned.
    void windowFitsItsTables() {
        OpenWithF2();
        // No frame without a window manager: the window is its client area.
        const QSize client = WindowOf(*statistics)->size();
        const int margin = WidgetOf(*statistics->PaintBox1)->geometry().left();
        const QRect chart = WidgetOf(*statistics->PaintBox2)->geometry();
        QCOMPARE(client, QSize(chart.right() + 1 + margin, chart.bottom() + 1 + margin));
        for (TStringGrid* grid : {statistics->StringGrid2, statistics->StringGrid1}) {
            auto* view = qobject_cast<QTableWidget*>(WidgetOf(*grid));
            QVERIFY(view);
            QCOMPARE(view->width(),
                     view->verticalHeader()->width() + view->horizontalHeader()->length());
            QCOMPARE(view->height(),
                     view->horizontalHeader()->height() + view->verticalHeader()->length());
            QVERIFY(!view->horizontalScrollBar()->isVisible());
            QVERIFY(!view->verticalScrollBar()->isVisible());
            const QFontMetrics metrics(view->horizontalHeader()->font());
            const int margins = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin);
            for (int row = 0; row < grid->RowCount(); ++row)
                for (int col = 0; col < grid->ColCount(); ++col) {
                    const QString text = CellText(grid, col, row);
                    if (row == 0 || col == 0) {
                        const int room = col == 0 ? view->verticalHeader()->width()
                                                  : view->horizontalHeader()->sectionSize(col - 1);
                        QVERIFY2(metrics.horizontalAdvance(text) + margins <= room,
                                 qPrintable(text + " in " + QString::number(room) + " px"));
                    }
                    if (col > 0) {
                        QTableWidgetItem* item = row == 0 ? view->horizontalHeaderItem(col - 1)
                                                          : view->item(row - 1, col - 1);
                        QVERIFY(item->textAlignment() & Qt::AlignRight);
                    }
                }
        }
    }

    // "Warum 1/e?" in the fonts the program brings: it scrolls its long table's rows, but every
    // digit of every column shows, and the derivation's lines stand above the table.
    void whyShowsEveryDigit() {
        OpenWhy();
        const QRect whyChart = WidgetOf(*why->PaintBox1)->geometry();
        QCOMPARE(WindowOf(*why)->size(), QSize(whyChart.right() + 1 + whyChart.left(),
                                               whyChart.bottom() + 1 + whyChart.left()));
        auto* view = qobject_cast<QTableWidget*>(WidgetOf(*why->StringGrid1));
        QTRY_VERIFY(view->verticalScrollBar()->isVisible());
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        const QFontMetrics metrics(view->font());
        const int margins = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin);
        for (int row = 0; row < why->StringGrid1->RowCount(); ++row)
            for (int col = 1; col < why->StringGrid1->ColCount(); ++col) {
                const QString text = CellText(why->StringGrid1, col, row);
                const int room = view->horizontalHeader()->sectionSize(col - 1);
                QVERIFY2(metrics.horizontalAdvance(text) + margins <= room,
                         qPrintable(text + " in " + QString::number(room) + " px"));
            }
        for (const QString name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                                   "Label7", "Label8", "Label9"}) {
            const QRect line = WidgetOf(*why->FindControl(name.toStdString()))->geometry();
            QVERIFY2(line.right() < whyChart.right() && line.bottom() < view->geometry().top(),
                     qPrintable(name));
        }
    }

    void chartSaysWhatItShows() {
        OpenWithF2();
        QAccessibleInterface* chart = Accessible(statistics->PaintBox1);
        QCOMPARE(chart->role(), QAccessible::Graphic);
        QCOMPARE(chart->text(QAccessible::Name), QString("Diagramm der Anteile"));
        const QString exact = "Exakt: Meiste Läufe: 0 oder 1 Treffer (je 36,8 %).";
        QCOMPARE(
            chart->text(QAccessible::Description),
            "Anteile der Läufe je Trefferzahl. Gespielt: keine Läufe. Simuliert: keine Läufe. " +
                exact);
        MainWindowFixture::Click(form->Button1);
        Simulate(2);
        QCOMPARE(chart->text(QAccessible::Description),
                 "Anteile der Läufe je Trefferzahl. Gespielt: 1 Lauf. Meiste Läufe: ab 6 Treffer "
                 "(100,0 %). Simuliert: 1 000 Läufe. Meiste Läufe: 0 Treffer (37,2 %). " +
                     exact);
        QAccessibleInterface* running = Accessible(statistics->PaintBox2);
        QCOMPARE(running->role(), QAccessible::Graphic);
        QCOMPARE(running->text(QAccessible::Name), QString("Diagramm des Anteils ohne Treffer"));
        QCOMPARE(running->text(QAccessible::Description),
                 QString("Anteil ohne Treffer nach jedem Lauf. Gespielt: nach 1 Lauf 0,0 % (exakt "
                         "36,8 %). Simuliert: nach 1 000 Läufen 37,2 % (exakt 36,8 %)."));
        MainWindowFixture::Click(statistics->Button4);
        QAccessibleInterface* limit = Accessible(why->PaintBox1);
        QCOMPARE(limit->role(), QAccessible::Graphic);
        QVERIFY(limit->text(QAccessible::Description).endsWith("ab 6 Karten 36,8 %, wie 1/e."));
    }

    // Another number of cards: the simulated and exact columns, the rows and the charts follow it;
    // the played runs, always of 32 cards, step aside, and the summary says so.
    void cardsChoiceFollowsThroughTheWindow_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("exact");        // the distribution's exact column
        QTest::addColumn<QStringList>("exactSummary"); // cards, runs, mean, spread, none
        QTest::newRow("1") << 1 << QStringList{"1"} << QStringList{"100,0 %"}
                           << QStringList{"1", "", "1,00", "0,00", "0,0 %"};
        QTest::newRow("3") << 3 << QStringList{"0", "1", "3"}
                           << QStringList{"33,3 %", "50,0 %", "16,7 %"}
                           << QStringList{"3", "", "1,00", "1,00", "33,3 %"};
        QTest::newRow("7") << 7 << QStringList{"0", "1", "2", "3", "4", "5", "ab 6"}
                           << QStringList{"36,8 %", "36,8 %", "18,3 %", "6,3 %",
                                          "1,4 %",  "0,4 %",  "0,0 %"}
                           << QStringList{"7", "", "1,00", "1,00", "36,8 %"};
        QTest::newRow("32") << 32 << QStringList{"0", "1", "2", "3", "4", "5", "ab 6"}
                            << QStringList{"36,8 %", "36,8 %", "18,4 %", "6,1 %",
                                           "1,5 %",  "0,3 %",  "0,1 %"}
                            << QStringList{"32", "", "1,00", "1,00", "36,8 %"};
    }
    void cardsChoiceFollowsThroughTheWindow() {
        QFETCH(int, cards);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, exact);
        QFETCH(QStringList, exactSummary);
        MainWindowFixture::Click(form->Button1); // 32 matches
        OpenWithF2();
        ChooseCards(cards);
        QCOMPARE(statistics->Statistics().Cards(), cards);
        Simulate(1);
        const bool played = cards == StackSize;
        QStringList summary, playedSummary;
        for (int row = 1; row < statistics->StringGrid2->RowCount(); ++row) {
            summary << CellText(statistics->StringGrid2, 3, row);
            playedSummary << CellText(statistics->StringGrid2, 1, row);
        }
        QCOMPARE(summary, exactSummary);
        const QStringList playedExpected = played ? QStringList{"32", "1", "32,00", "0,00", "0,0 %"}
                                                  : QStringList{"32", "", "", "", ""};
        QCOMPARE(playedSummary, playedExpected);
        QCOMPARE(CellText(statistics->StringGrid2, 2, 1), QString::number(cards));
        QCOMPARE(CellText(statistics->StringGrid2, 2, RunsRow), QString("100"));
        QCOMPARE(RowLabels(statistics->StringGrid1), rows);
        QStringList exactColumn, playedColumn;
        for (int row = 1; row < statistics->StringGrid1->RowCount(); ++row) {
            exactColumn << CellText(statistics->StringGrid1, 5, row);
            playedColumn << CellText(statistics->StringGrid1, 1, row);
        }
        QCOMPARE(exactColumn, exact);
        QCOMPARE(playedColumn.join("").isEmpty(), !played);
        const QString named = QString(", mit %1 je Stapel.")
                                  .arg(cards == 1 ? "1 Karte" : QString("%1 Karten").arg(cards));
        for (TPaintBox* chart : {statistics->PaintBox1, statistics->PaintBox2}) {
            const QString description = Accessible(chart)->text(QAccessible::Description);
            QCOMPARE(description.contains(named), !played);
            QCOMPARE(description.contains("Gespielt"), played);
        }
    }

    // A class may switch to another number and back: each number keeps its simulated runs until
    // "Zurücksetzen", which clears them all.
    void eachNumberOfCardsKeepsItsTally() {
        OpenWithF2();
        const auto simulated = [this] { return CellText(statistics->StringGrid2, 2, RunsRow); };
        Simulate(1);
        ChooseCards(5);
        QCOMPARE(simulated(), QString("0"));
        Simulate(0);
        ChooseCards(32);
        QCOMPARE(simulated(), QString("100"));
        ChooseCards(5);
        QCOMPARE(simulated(), QString("10"));
        MainWindowFixture::Click(statistics->Button2);
        QCOMPARE(simulated(), QString("0"));
        ChooseCards(32);
        QCOMPARE(simulated(), QString("0"));
    }

    // "Warum 1/e?" opens from the statistics window, shows the derivation and the exact counts,
    // copies them, and goes on Escape, which hands the keyboard back to the statistics window.
    void whyOpensFromTheStatisticsWindow() {
        OpenWhy();
        QString words;
        for (const QString name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                                   "Label7", "Label8", "Label9"})
            words += QString::fromStdString(
                         dynamic_cast<TLabel*>(why->FindControl(name.toStdString()))->Caption()) +
                     " ";
        QVERIFY(words.contains("ein und aus"));
        QVERIFY(words.contains("D(n) = n · D(n – 1) + (–1)^n"));
        QCOMPARE(CellText(why->StringGrid1, 1, StackSize),
                 QString("96 800 425 246 141 091 510 518 408 809 597 121"));
        QApplication::clipboard()->clear();
        QWidget* copy = WidgetOf(*why->Button1);
        QCOMPARE(QApplication::focusWidget(), copy);
        QTest::keyClick(copy, Qt::Key_Space);
        QCOMPARE(QApplication::clipboard()->text(), GridText(why->StringGrid1));
        QCOMPARE(QApplication::clipboard()->text().count('\n'), StackSize + 1);
        QTest::keyClick(copy, Qt::Key_Escape);
        QVERIFY(!why->Visible());
        QTRY_COMPARE(QApplication::activeWindow(), WindowOf(*statistics));
        // Closed in turn, the statistics window hands it on to the main window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), WindowOf(*form));
    }
};

QUENDRAVO_TEST_MAIN(tst_Statistics)
#include "tst_statistics.moc"
