// A fresh main window, as right after the program's start, in a private copy of the picture
// folder that a test may spoil. The statistics window is made, not shown, when a test first asks
// for it; the program would make it on F2.
#pragma once

#include "CardStack.h"
#include "StepClock.h"
#include "TForm1.h"
#include "TJPEGImage.h"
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
};
