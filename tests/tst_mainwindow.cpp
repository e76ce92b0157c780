// The main window as a user first meets it: its layout, its pictures, the focus and the keys.
#include "MainWindowFixture.h"
#include "QtNative.h"
#include "Speed.h"
#include "TJPEGImage.h"
#include "TestMain.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTimer>

namespace {

// Only buttons and labels have a caption here; any other control gives an empty string, which is
// why the image and scroll bar rows expect "".
QString CaptionOf(TControl* control) {
    if (auto* button = dynamic_cast<TButton*>(control))
        return QString::fromStdString(button->Caption());
    if (auto* label = dynamic_cast<TLabel*>(control))
        return QString::fromStdString(label->Caption());
    return {};
}

// The casts are tried in a fixed order and the first match decides; an unknown control gives "?",
// which matches no row's kind, so the kind comparison fails for it.
QString KindOf(TControl* control) {
    if (dynamic_cast<TImage*>(control))
        return "image";
    if (dynamic_cast<TLabel*>(control))
        return "label";
    if (dynamic_cast<TButton*>(control))
        return "button";
    if (dynamic_cast<TScrollBar*>(control))
        return "scrollbar";
    return "?";
}

// Mean absolute difference of two pictures' colour channels, 0 to 255.
double Difference(const QImage& a, const QImage& b) {
    // Both pictures go to RGB32 first so pixelColor reads the channels the same way whatever
    // format each picture came in.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    // The second picture is stretched to the first one's size, ignoring aspect ratio, so pictures
    // of different sizes can still be compared pixel by pixel.
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(x.size());
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QColor p = x.pixelColor(column, row), q = y.pixelColor(column, row);
            // Red, green and blue are summed separately, so one pixel can add up to 3 × 255.
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
        }
    // The sum is divided by three channels times the pixel count; for example, if every pixel
    // differs by 30 in red only, the result is 30 / 3 = 10.
    return sum / (3.0 * x.width() * x.height());
}

// The option copies the bar's range, position, steps and direction, so the style reports the part
// where it actually draws it; the mouse tests click the centre of that rectangle.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The height of a line of text in the window's font on this machine. The layout was made for 13;
// at any other height every control and every own font scale by height / 13.
int TextHeight(TForm1& form) {
    // The client widget's font is used, since the designed layout is scaled against that text
    // height.
    return QFontMetrics(ClientOf(form)->font()).height();
}

// Rounds to the nearest pixel; for example, a designed font height of 19 at a text height of 15
// gives 19 × 15 / 13 = 21.9, so 22; at 13 every value stays as designed.
int Scaled(int designed, int textHeight) {
    return qRound(double(designed) * textHeight / 13);
}

// Left, top, width and height are each scaled and rounded on their own; for example, (317, 21,
// 137, 209) at height 12 gives (293, 19, 126, 193).
QRect Scaled(const QRect& designed, int textHeight) {
    return QRect(Scaled(designed.left(), textHeight), Scaled(designed.top(), textHeight),
                 Scaled(designed.width(), textHeight), Scaled(designed.height(), textHeight));
}

} // namespace

// Every test builds its own MainWindowFixture, so each row starts from a newly built window; the
// data functions only fill tables, and each row of a table runs the matching slot once.
class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    // One row per control: designed bounds at text height 13, the expected caption, whether the
    // control has its own font, and its tab order, with -1 for images and labels.
    void controlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bigFont");
        QTest::addColumn<int>("tabOrder");
        QTest::newRow("Image1") << "Image1"
                                << "image" << QRect(317, 21, 137, 209) << "" << false << -1;
        QTest::newRow("Image2") << "Image2"
                                << "image" << QRect(479, 21, 137, 209) << "" << false << -1;
        QTest::newRow("Image3") << "Image3"
                                << "image" << QRect(317, 242, 137, 209) << "" << false << -1;
        QTest::newRow("Image4") << "Image4"
                                << "image" << QRect(479, 242, 137, 209) << "" << false << -1;
        QTest::newRow("Label1") << "Label1"
                                << "label" << QRect(63, 379, 138, 24) << "Geschwindigkeit" << true
                                << -1;
        QTest::newRow("Label2") << "Label2"
                                << "label" << QRect(63, 314, 60, 24) << "schnell" << true << -1;
        QTest::newRow("Label3") << "Label3"
                                << "label" << QRect(63, 450, 71, 24) << "langsam" << true << -1;
        // Label4 starts with no caption, so its designed width of 5 is never compared; its
        // measured width is the advance of an empty string.
        QTest::newRow("Label4") << "Label4"
                                << "label" << QRect(468, 463, 5, 24) << "" << true << -1;
        QTest::newRow("Button1") << "Button1"
                                 << "button" << QRect(31, 249, 215, 39)
                                 << "Beide Stapel aufblättern" << true << 0;
        QTest::newRow("ScrollBar1") << "ScrollBar1"
                                    << "scrollbar" << QRect(41, 320, 16, 150) << "" << false << 1;
        QTest::newRow("Button2") << "Button2"
                                 << "button" << QRect(31, 15, 215, 39) << "Stapel 1 mischen" << true
                                 << 2;
        QTest::newRow("Button3") << "Button3"
                                 << "button" << QRect(31, 73, 215, 40) << "Stapel 2 mischen" << true
                                 << 3;
        QTest::newRow("Button4") << "Button4"
                                 << "button" << QRect(31, 132, 215, 39) << "Stapel 1 aufblättern"
                                 << true << 4;
        QTest::newRow("Button5") << "Button5"
                                 << "button" << QRect(31, 190, 215, 40) << "Stapel 2 aufblättern"
                                 << true << 5;
    }
    void controlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, bounds);
        QFETCH(QString, caption);
        QFETCH(bool, bigFont);
        QFETCH(int, tabOrder);
        MainWindowFixture window;
        // QVERIFY ends the row before any dereference if no control has that name.
        TControl* control = window.Form().FindControl(name.toStdString());
        QVERIFY(control);
        QCOMPARE(KindOf(control), kind);
        const int textHeight = TextHeight(window.Form());
        // The designed rectangle is scaled to this machine's text height before anything is
        // compared with it.
        bounds = Scaled(bounds, textHeight);
        QCOMPARE(QPoint(control->Left(), control->Top()), bounds.topLeft());
        if (kind == "label") {
            // Labels size themselves to their text in the font this machine has.
            const QFontMetrics metrics(WidgetOf(*control)->font());
            // Only a label's position comes from the table; its size must equal its caption's
            // advance and the line height of its own font.
            QCOMPARE(control->Width(), metrics.horizontalAdvance(caption));
            QCOMPARE(control->Height(), metrics.height());
        } else {
            QCOMPARE(QSize(control->Width(), control->Height()), bounds.size());
        }
        QCOMPARE(CaptionOf(control), caption);
        // ParentFont false means the control keeps its own font, which is exactly what the bigFont
        // column expects.
        QCOMPARE(!control->ParentFont(), bigFont);
        if (bigFont) {
            // Both the control's font record and the font on its Qt widget are checked, so the two
            // must agree on the scaled pixel height.
            QCOMPARE(control->Font().Name, std::string("MS Sans Serif"));
            QCOMPARE(control->Font().Height, Scaled(19, textHeight));
            QCOMPARE(WidgetOf(*control)->font().pixelSize(), Scaled(19, textHeight));
        }
        // The tab order must match the column, and that order is what the Tab walk in
        // focusStartsOnButton1AndTabsInOrder follows.
        QCOMPARE(control->TabOrder(), tabOrder);
        // Every image must stretch its picture into the box.
        if (auto* image = dynamic_cast<TImage*>(control))
            QVERIFY(image->Stretch());
    }

    void windowAsDesigned() {
        MainWindowFixture window;
        TForm1& form = window.Form();
        QWidget* w = WindowOf(form);
        QCOMPARE(form.Caption(), std::string("Quendravo Problem"));
        QCOMPARE(w->frameGeometry(), QRect(241, 119, 653, 530)); // no frame without a manager
        QCOMPARE(form.Font().Name, std::string("MS Sans Serif"));
        // The form's own font is 10 high, while the controls that have their own font use 19.
        QCOMPARE(form.Font().Height, 10);
        // With the fonts the suite installs, the fallback keeps the designed text height, so
        // nothing is rescaled; the suite also runs this on a machine with only DejaVu, whose
        // text is lower, and says so in QUENDRAVO_TEST_TEXT_HEIGHT.
        const int expected = qEnvironmentVariableIsSet("QUENDRAVO_TEST_TEXT_HEIGHT")
                                 ? qEnvironmentVariableIntValue("QUENDRAVO_TEST_TEXT_HEIGHT")
                                 : 13;
        // The expected text height is 13 unless the environment variable gives another.
        QCOMPARE(TextHeight(form), expected);
        // The form's scaling fraction must equal the text height over 13; for example, 12 gives 12
        // / 13 ≈ 0.923.
        QCOMPARE(double(form.Scaling().Numerator) / form.Scaling().Denominator, expected / 13.0);
        // The window background must use the same colour as the buttons.
        QCOMPARE(w->palette().color(QPalette::Window), w->palette().color(QPalette::Button));
    }

    void picturesDrawnAtTheScreensPixels() {
        // On a screen that scales the window, a picture box covers more device pixels than its
        // designed size; the picture must be scaled to those, not to the designed size and then
        // blown up.
        MainWindowFixture window;
        TImage* box = window.Form().Image1;
        box->Picture->LoadFromFile("Tamselspiel\\herz_koenig.jpg");
        // grab renders at the widget's device pixel ratio, so the picture has the screen's pixel
        // count; for example, at ratio 2 it is 274 × 418.
        const QImage shown = WidgetOf(*box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = WidgetOf(*box)->devicePixelRatioF();
        QCOMPARE(shown.size(), (QSizeF(137, 209) * ratio).toSize());

        // The same file is decoded a second time to get reference pixels that do not depend on how
        // the box draws.
        TJPEGImage picture;
        picture.LoadFromFile("Tamselspiel\\herz_koenig.jpg");
        const TBitmap& bitmap = picture.Bitmap();
        // QImage wraps the bitmap's rows without copying, using BytesPerLine as the stride, so
        // picture must stay alive as long as decoded is used, which it does until the end of the
        // slot.
        const QImage decoded(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(),
                             qsizetype(bitmap.BytesPerLine()), QImage::Format_RGB32);
        const auto smooth = Qt::SmoothTransformation;
        // sharp is scaled straight to device pixels; blurred first goes down to the designed 137 ×
        // 209 and then up again, which is the look the test rules out.
        const QImage sharp = decoded.scaled(shown.size(), Qt::IgnoreAspectRatio, smooth);
        const QImage blurred = decoded.scaled(137, 209, Qt::IgnoreAspectRatio, smooth)
                                   .scaled(shown.size(), Qt::IgnoreAspectRatio, smooth);
        const double fromSharp = Difference(shown, sharp);
        // The box must differ from the sharp reference by under 1.5 on the 0 to 255 scale.
        QVERIFY2(fromSharp < 1.5, qPrintable(QString::number(fromSharp)));
        // At ratio 1 both references are the same size as the box, so the second check only means
        // something on a scaling screen; there the box must be at least three times closer to
        // sharp than to blurred.
        if (ratio > 1)
            QVERIFY2(fromSharp * 3 < Difference(shown, blurred),
                     qPrintable(QString::number(Difference(shown, blurred))));
    }

    void scrollBarShowsItHasTheFocus() {
        // Buttons show the focus in the style's own look; a keyboard user must see it on the
        // scroll bar too, where it may lie just outside the bar.
        MainWindowFixture window;
        QWidget* bar = WidgetOf(*window.Form().ScrollBar1);
        // Three pixels are grabbed beyond each edge of the bar, because the focus marker may be
        // drawn just outside it.
        const auto around = [bar] {
            return bar->parentWidget()->grab(bar->geometry().adjusted(-3, -3, 3, 3)).toImage();
        };
        // Button1 has tab order 0 and ScrollBar1 has 1, so one Tab from Button1 moves the focus
        // onto the bar.
        WidgetOf(*window.Form().Button1)->setFocus();
        const QImage without = around();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar);
        const QImage with = around();
        // Gaining focus must change the grabbed area by a mean of more than 4.
        QVERIFY2(Difference(without, with) > 4,
                 qPrintable(QString::number(Difference(without, with))));
    }

    void startUpState() {
        MainWindowFixture window;
        TForm1& form = window.Form();
        QCOMPARE(form.Label4->Caption(), std::string());
        const TScrollBar& bar = *form.ScrollBar1;
        QCOMPARE(bar.Kind(), TScrollBarKind::Vertical);
        // LargeChange is 1, so a page step moves by only one, as the PageUp and PageDown rows of
        // scrollBarInput expect.
        QCOMPARE(QList<int>({bar.Min(), bar.Max(), bar.SmallChange(), bar.LargeChange(),
                             bar.PageSize(), bar.Position()}),
                 QList<int>({0, 100, 1, 1, 0, 50}));
        // 500 is the start position 50 times 10, the same rule scrollBarInput checks after a
        // change.
        QCOMPARE(DelayMs, 500);
        // Both stacks are read from index 1 through StackSize and must start in order, each
        // position holding its own number.
        for (int position = 1; position <= StackSize; ++position) {
            QCOMPARE(Stack1[position], position);
            QCOMPARE(Stack2[position], position);
        }
        for (TImage* image : {form.Image1, form.Image2, form.Image3, form.Image4}) {
            // Every image holds a 494 × 530 graphic, which Stretch squeezes into its box.
            QCOMPARE(image->Picture->Graphic()->Width(), 494);
            QCOMPARE(image->Picture->Graphic()->Height(), 530);
        }
        const QImage slot1 = WidgetOf(*form.Image1)->grab().toImage();
        const QImage slot2 = WidgetOf(*form.Image2)->grab().toImage();
        const QImage pile1 = WidgetOf(*form.Image3)->grab().toImage();
        const QImage pile2 = WidgetOf(*form.Image4)->grab().toImage();
        QCOMPARE(slot1, slot2);
        const QColor blank = slot1.pixelColor(slot1.rect().center());
        // The centre of a face-up slot must be pale yellow: red and green above 200, and blue at
        // least 20 below red.
        QVERIFY2(blank.red() > 200 && blank.green() > 200 && blank.blue() < blank.red() - 20,
                 "the face-up slots start pale yellow");
        // mirrored(true, false) flips left to right: the flipped first fan must nearly match the
        // second, while the unflipped pair must clearly differ.
        QVERIFY2(Difference(pile1.mirrored(true, false), pile2) < 8, "the two fans are mirrored");
        QVERIFY2(Difference(pile1, pile2) > 8, "and not the same picture");
    }

    void focusStartsOnButton1AndTabsInOrder() {
        MainWindowFixture window;
        TForm1& form = window.Form();
        // QTRY waits, because the first focus is set only once the shown window has gone through
        // the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), WidgetOf(*form.Button1));
        // The walk follows tab orders 1 to 5 and then wraps round to Button1 at 0.
        const QList<TControl*> order = {form.ScrollBar1, form.Button2, form.Button3,
                                        form.Button4,    form.Button5, form.Button1};
        for (TControl* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), WidgetOf(*next));
        }
    }

    void keysClickTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysClickTheFocusedButton() {
        QFETCH(int, key);
        StepClock clock;
        MainWindowFixture window;
        // Right after start: the two-stack run on unshuffled stacks.
        QTRY_COMPARE(QApplication::focusWidget(), WidgetOf(*window.Form().Button1));
        // Each key must press the focused Button1, and the count shown after that run must read 32
        // whatever key was used.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(window.Count(), QString("32"));
    }

    void scrollBarInput_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("end");
        // Line and page steps both move by one, Home and End jump to Min and Max, and at either
        // end the position stays put.
        QTest::newRow("Down") << 50 << "Down" << 51;
        QTest::newRow("Up") << 50 << "Up" << 49;
        QTest::newRow("PageDown") << 50 << "PageDown" << 51;
        QTest::newRow("PageUp") << 50 << "PageUp" << 49;
        QTest::newRow("Home") << 50 << "Home" << 0;
        QTest::newRow("End") << 50 << "End" << 100;
        QTest::newRow("Up at the top") << 0 << "Up" << 0;
        QTest::newRow("End at the bottom") << 100 << "End" << 100;
        QTest::newRow("down arrow") << 50 << "click AddLine" << 51;
        QTest::newRow("up arrow") << 50 << "click SubLine" << 49;
        QTest::newRow("trough below the thumb") << 50 << "click AddPage" << 51;
        QTest::newRow("trough above the thumb") << 50 << "click SubPage" << 49;
    }
    void scrollBarInput() {
        QFETCH(int, start);
        QFETCH(QString, input);
        QFETCH(int, end);
        MainWindowFixture window;
        TScrollBar* bar = window.Form().ScrollBar1;
        auto* widget = static_cast<QScrollBar*>(WidgetOf(*bar));
        // The position is set before DelayMs gets its marker, so anything run by setting the start
        // cannot hide whether the input itself changed the value.
        bar->SetPosition(start);
        DelayMs = -1; // tells whether the change handler ran
        widget->setFocus();
        static const QMap<QString, Qt::Key> keys = {
            {"Down", Qt::Key_Down},     {"Up", Qt::Key_Up},     {"PageDown", Qt::Key_PageDown},
            {"PageUp", Qt::Key_PageUp}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
        static const QMap<QString, QStyle::SubControl> parts = {
            {"click AddLine", QStyle::SC_ScrollBarAddLine},
            {"click SubLine", QStyle::SC_ScrollBarSubLine},
            {"click AddPage", QStyle::SC_ScrollBarAddPage},
            {"click SubPage", QStyle::SC_ScrollBarSubPage}};
        // Key names are pressed on the bar; any other input clicks the centre of the named part as
        // the style draws it.
        if (keys.contains(input))
            QTest::keyClick(widget, keys[input]);
        else
            QTest::mouseClick(widget, Qt::LeftButton, {},
                              ScrollBarPart(widget, parts[input]).center());
        QCOMPARE(bar->Position(), end);
        // The change handler sets DelayMs to ten times the position, so 51 gives 510; when the
        // position does not change, the handler must not run and -1 stays.
        QCOMPARE(DelayMs, end == start ? -1 : end * 10);
    }

    void scrollBarOffersNoMenuOfItsOwn() {
        MainWindowFixture window;
        QWidget* bar = WidgetOf(*window.Form().ScrollBar1);
        QWidget* popup = nullptr;
        bool looked = false;
        // A menu would open inside sendEvent and run this in its own loop; without one it runs
        // right after.
        QTimer::singleShot(0, bar, [&] {
            popup = QApplication::activePopupWidget();
            if (popup)
                popup->close();
            looked = true;
        });
        // (8, 75) lies inside the designed 16 × 150 bar.
        const QPoint inside(8, 75);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, bar->mapToGlobal(inside));
        QApplication::sendEvent(bar, &event);
        // QTRY lets the event loop run until the timer has fired.
        QTRY_VERIFY(looked);
        QCOMPARE(popup, nullptr);
    }

    void draggingTheThumbUpdatesAllTheWay() {
        MainWindowFixture window;
        auto* widget = static_cast<QScrollBar*>(WidgetOf(*window.Form().ScrollBar1));
        // The drag starts at the thumb's centre and moves up in 10-pixel steps to the top edge,
        // recording DelayMs after each move.
        const QPoint grip = ScrollBarPart(widget, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(widget, Qt::LeftButton, {}, grip);
        QList<int> seen;
        for (int y = grip.y(); y >= 0; y -= 10) {
            QTest::mouseMove(widget, QPoint(grip.x(), y));
            seen << DelayMs;
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(grip.x(), 0));
        // Released at the top, the position is 0, so the delay is 0.
        QCOMPARE(DelayMs, 0);
        // seen[0] is taken at the grip itself, so seen[1] is checked: a value strictly between 0
        // and 500 shows the handler ran during the drag, not only on release.
        QVERIFY2(seen.size() > 3 && seen[1] < 500 && seen[1] > 0, "the delay follows the drag");
    }

    void windowScrollsWhenSmallerThanItsControls_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        // Each row gives a client size and which scroll bars must show.
        QTest::newRow("designed") << QSize(653, 530) << false << false;
        QTest::newRow("larger") << QSize(900, 700) << false << false;
        QTest::newRow("narrower") << QSize(560, 530) << true << false;
        QTest::newRow("lower") << QSize(653, 400) << false << true;
        QTest::newRow("smaller") << QSize(300, 300) << true << true;
        // The designed extent is 616 x 487, whatever height the labels take for their text.
        QTest::newRow("the designed extent") << QSize(616, 487) << false << false;
        QTest::newRow("one column less") << QSize(615, 700) << true << false;
        QTest::newRow("one row less") << QSize(700, 486) << false << true;
    }
    void windowScrollsWhenSmallerThanItsControls() {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        MainWindowFixture window;
        QWidget* w = WindowOf(window.Form());
        // The window is resized directly, and its QScrollArea child is the area whose bars are
        // checked.
        w->resize(client);
        auto* area = w->findChild<QScrollArea*>();
        // QTRY waits, because the scroll area shows or hides its bars only after the resize has
        // gone through layout.
        QTRY_COMPARE(qMakePair(area->horizontalScrollBar()->isVisible(),
                               area->verticalScrollBar()->isVisible()),
                     qMakePair(horizontal, vertical));
        // Anchored at the left and top: nothing moves or stretches.
        QCOMPARE(window.Form().Image2->Left(), 479);
        QCOMPARE(window.Form().Image4->Width(), 137);
    }

    // Each zoom scales from the layout at 100 %, so no way through the steps may leave a pixel of
    // rounding behind, in the scaled layout of a lower text height too; grids keep their columns.
    void zoomComesBackToTheLayout_data() {
        // Three forms times four ways give twelve rows.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("way");
        for (const QString form : {"main", "statistics", "Warum 1/e?"})
            for (const QString way : {"in to 300 % and out", "in twice, then Ctrl+0",
                                      "full screen and back", "wheel in and out"})
                QTest::newRow(qPrintable(form + ": " + way)) << form << way;
    }
    void zoomComesBackToTheLayout() {
        QFETCH(QString, form);
        QFETCH(QString, way);
        MainWindowFixture window;
        TForm& zoomed = form == "main"         ? static_cast<TForm&>(window.Form())
                        : form == "statistics" ? static_cast<TForm&>(window.Statistics())
                                               : static_cast<TForm&>(window.NoMatch());
        // The client is the widget holding the form's controls, found as the parent of each form's
        // Button1.
        QWidget* client = form == "main" ? WidgetOf(*window.Form().Button1)->parentWidget()
                          : form == "statistics"
                              ? WidgetOf(*window.Statistics().Button1)->parentWidget()
                              : WidgetOf(*window.NoMatch().Button1)->parentWidget();
        // Each direct child becomes one line with its class, position, size, font pixel size and,
        // for tables, every column width, followed by the window size; comparing the lists catches
        // any one-pixel drift.
        const auto layout = [&zoomed, client] {
            QStringList controls;
            for (QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                QString control = QString("%1 %2,%3 %4x%5 %6px")
                                      .arg(widget->metaObject()->className())
                                      .arg(widget->x())
                                      .arg(widget->y())
                                      .arg(widget->width())
                                      .arg(widget->height())
                                      .arg(widget->font().pixelSize());
                if (auto* table = qobject_cast<QTableView*>(widget))
                    for (int col = 0; col < table->model()->columnCount(); ++col)
                        control += QString(" %1").arg(table->columnWidth(col));
                controls << control;
            }
            return controls << QString("window %1x%2")
                                   .arg(WindowOf(zoomed)->width())
                                   .arg(WindowOf(zoomed)->height());
        };
        const QStringList designed = layout();
        // Image1's loaded bounds are kept for the size check at 200 % in the wheel row.
        const TBoundsRect card = window.Form().Image1->LoadedLayout().Bounds;
        if (way == "in to 300 % and out") {
            while (zoomed.Zoom() < 300)
                zoomed.ZoomIn();
            // One ZoomIn past 300 must leave the zoom at 300, which shows it is held at that
            // limit.
            zoomed.ZoomIn();
            QCOMPARE(zoomed.Zoom(), 300);
            while (zoomed.Zoom() > 100)
                zoomed.ZoomOut();
        } else if (way == "in twice, then Ctrl+0") {
            QTest::keyClick(WindowOf(zoomed)->focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
            QTest::keyClick(WindowOf(zoomed)->focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
            // Two Ctrl+Plus presses take 100 to 150, so each step is 25.
            QCOMPARE(zoomed.Zoom(), 150);
            QTest::keyClick(WindowOf(zoomed)->focusWidget(), Qt::Key_0, Qt::ControlModifier);
        } else if (way == "full screen and back") {
            // One step gives 125; F11 twice goes full screen and back, and the zoom must come
            // through at 125 before it is reset.
            zoomed.ZoomIn();
            QTest::keyClick(WindowOf(zoomed)->focusWidget(), Qt::Key_F11);
            QVERIFY(zoomed.FullScreen());
            QTest::keyClick(WindowOf(zoomed)->focusWidget(), Qt::Key_F11);
            QVERIFY(!zoomed.FullScreen());
            QCOMPARE(zoomed.Zoom(), 125);
            zoomed.ResetZoom();
        } else {
            // A fine-grained wheel: a notch in parts.
            for (int part = 0; part < 8; ++part)
                zoomed.MouseWheel(60, {.Ctrl = true});
            QCOMPARE(zoomed.Zoom(), 200);
            if (form == "main")
                QCOMPARE(QSize(window.Form().Image1->Width(), window.Form().Image1->Height()),
                         QSize(2 * card.Width, 2 * card.Height));
            // Without Ctrl the wheel must report it did nothing, and the zoom stays at 200.
            QVERIFY(!zoomed.MouseWheel(-120, {}));
            for (int notch = 0; notch < 4; ++notch)
                zoomed.MouseWheel(-120, {.Ctrl = true});
        }
        // Every way must end at 100 % with exactly the layout recorded before zooming.
        QCOMPARE(zoomed.Zoom(), 100);
        QCOMPARE(layout(), designed);
    }
};

// The macro supplies main for this test class, and the moc include supplies its Qt meta-object
// code.
QUENDRAVO_TEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
