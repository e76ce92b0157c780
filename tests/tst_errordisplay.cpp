// The default error display: its title, its text, and the box a user answers.
#include "ApplicationTitle.h"
#include "ErrorBoxText.h"
#include "ErrorBoxWatcher.h"
#include "TestMain.h"

// Data-driven Qt tests of three things: the full-stop rule that turns a message into the box's
// text, the title taken from the executable's path, and the box shown when a dispatched call
// throws.
class tst_ErrorDisplay : public QObject {
    Q_OBJECT
private slots:
    // The rows set the rule. A stop is added after a letter, a digit or a slash, but not after a
    // closing parenthesis, a comma or a stop already there. The empty message stays empty.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("open error")
            << QString("Datei Tamselspiel\\leer1.jpg kann nicht geöffnet werden")
            << QString("Datei Tamselspiel\\leer1.jpg kann nicht geöffnet werden.");
        QTest::newRow("digit") << "JPEG-Fehler #42"
                               << "JPEG-Fehler #42.";
        QTest::newRow("closing parenthesis") << "Unbekannte Bilddateierweiterung (.bmp)"
                                             << "Unbekannte Bilddateierweiterung (.bmp)";
        QTest::newRow("already a stop") << "Fertig."
                                        << "Fertig.";
        QTest::newRow("slash is above the stop") << "a/"
                                                 << "a/.";
        QTest::newRow("comma is below it") << "a,"
                                           << "a,";
        // Passed on as UTF-8 by toStdString, so a character outside ASCII at the end must still
        // count as one that takes a stop.
        QTest::newRow("umlaut at the end") << QString("schön") << QString("schön.");
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        // Both directions convert through UTF-8, so the German umlauts survive the round trip.
        QCOMPARE(QString::fromStdString(ErrorBoxText(message.toStdString())), text);
    }

    // The title is the part after the last slash or backslash, cut at its first dot. Characters
    // after the first are lowered and the first is left as it is, which is why "quendravo" stays
    // lowercase. A dot in a folder does not cut, and a name that starts with a dot gives an empty
    // title.
    void titleFromExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/quendravo"
                               << "quendravo";
        QTest::newRow("capitals after the first") << "/opt/QUENDRAVO"
                                                  << "Quendravo";
        QTest::newRow("cut at the first dot") << "/x/Karten.Spiel.exe"
                                              << "Karten";
        QTest::newRow("backslash folder") << "C:\\Spiele\\MISCHEN.EXE"
                                          << "Mischen";
        QTest::newRow("dot in the folder only") << "/a.b/prog"
                                                << "prog";
        QTest::newRow("no name before the dot") << "/x/.hidden"
                                                << "";
    }
    void titleFromExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(ApplicationTitle(path.toStdString())), title);
    }

    void boxShowsTitleIconTextAndOk() {
        ErrorBoxWatcher watcher;
        // The exception leaves the dispatched call and reaches the default error display, whose
        // box the watcher records in Seen.
        Application->Dispatch([] { throw EFOpenError("Tamselspiel\\herz_ass.jpg"); });
        QCOMPARE(watcher.Seen.size(), 1);
        const ErrorBoxWatcher::Box& box = watcher.Seen.front();
        // This is the test executable's own name, passed through the rule checked in
        // titleFromExecutableName.
        QCOMPARE(box.Title, QString("tst_errordisplay"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.Text, QString("Datei Tamselspiel\\herz_ass.jpg kann nicht geöffnet werden."));
        // A path is data: it must never be read as markup.
        QCOMPARE(box.Format, Qt::PlainText);
    }
};

QUENDRAVO_TEST_MAIN(tst_ErrorDisplay)
#include "tst_errordisplay.moc"
