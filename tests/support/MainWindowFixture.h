// A fresh main window, as right after the program's start, in a private copy of the picture
// folder that a test may spoil. The statistics window and "Warum 1/e?" are made, not shown, when a
// test first asks for them; the program would make them on F2 and on the statistics window's
// button.
#pragma once

#include "CardStack.h"
#include "StepClock.h"
#include "TForm1.h"
#include "TJPEGImage.h"
#include "TNoMatchForm.h"
#include "TStatisticsForm.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A JPEG picture that remembers where it came from, so tests can tell which file a box shows.
class RecordingJPEG : public TJPEGImage {
public:
    void LoadFromFile(const std::string& path) override;
    std::string Path;
    static int Loads; // successful file loads, process-wide
};

// "herz_koenig" for "Tamselspiel\herz_koenig.jpg"; "initial" for the window's stored pictures.
QString PictureName(const TImage* image);
QString CardName(CardCode code);

class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    TForm1& Form() { return *form; }
    TStatisticsForm& Statistics();
    // "Warum 1/e?", made as the statistics window's button would make it, not shown.
    TNoMatchForm& NoMatch();

    // A picture-folder file of the private copy, e.g. "stapel1.jpg".
    QString PictureFile(const QString& name) const;
    void RemovePicture(const QString& name) const;
    void EmptyPicture(const QString& name) const;

    // Real input on the real controls.
    static void Click(TButton* button);
    void SetSpeedToFastest();

    QString Count() const { return QString::fromStdString(form->Label4->Caption()); }

private:
    QTemporaryDir folder;
    QString previousDirectory;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TStatisticsForm> statistics;
    std::unique_ptr<TNoMatchForm> noMatch;
};
