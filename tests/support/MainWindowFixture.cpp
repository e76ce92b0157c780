#include "MainWindowFixture.h"

#include "CardImages.h"
#include "QtNative.h"
#include "RandomBelow.h"
#include "TApplication.h"

#include <QDir>
#include <QFile>
#include <QTest>

int RecordingJPEG::Loads = 0;

void RecordingJPEG::LoadFromFile(const std::string& path) {
    TJPEGImage::LoadFromFile(path);
    Path = path;
    ++Loads;
}

namespace {

// "herz_koenig" for "Tamselspiel\herz_koenig.jpg".
QString Stem(const std::string& path) {
    const std::string_view view(path);
    return QString::fromStdString(std::string(view.substr(
        CardImageFolder.size(), view.size() - CardImageFolder.size() - CardImageExtension.size())));
}

} // namespace

QString PictureName(const TImage* image) {
    const auto* recorded = dynamic_cast<const RecordingJPEG*>(image->Picture->Graphic());
    if (!recorded || recorded->Path.empty())
        return "initial";
    return Stem(recorded->Path);
}

QString CardName(CardCode code) {
    return Stem(CardImagePath(code));
}

MainWindowFixture::MainWindowFixture() : previousDirectory(QDir::currentPath()) {
    static const bool registered = [] {
        const TPicture::TGraphicFactory recording = [] {
            return std::unique_ptr<TGraphic>(std::make_unique<RecordingJPEG>());
        };
        TPicture::RegisterFileFormat("jpg", recording);
        return true;
    }();
    Q_UNUSED(registered);

    const QDir source(QUENDRAVO_PICTURE_DIR);
    QDir target(folder.path());
    target.mkdir("Tamselspiel");
    for (const QString& file : source.entryList(QDir::Files))
        QFile::copy(source.filePath(file), target.filePath("Tamselspiel/" + file));
    QDir::setCurrent(folder.path());

    // Everything as at the program's start.
    ShuffleSeed = 0;
    RunStatistics = TRunStatistics();
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    Application->Dispatch([this] { form->DoCreate(); });
    form->Show();
    if (!QTest::qWaitForWindowExposed(WindowOf(*form)))
        qFatal("the main window was not shown");
}

MainWindowFixture::~MainWindowFixture() {
    noMatch.reset();
    NoMatchForm = nullptr;
    statistics.reset();
    StatisticsForm = nullptr;
    form.reset();
    Form1 = nullptr;
    QDir::setCurrent(previousDirectory);
}

TStatisticsForm& MainWindowFixture::Statistics() {
    if (!statistics) {
        statistics = std::make_unique<TStatisticsForm>();
        StatisticsForm = statistics.get();
        Application->Dispatch([this] { statistics->DoCreate(); });
    }
    return *statistics;
}

TNoMatchForm& MainWindowFixture::NoMatch() {
    if (!noMatch) {
        noMatch = std::make_unique<TNoMatchForm>();
        NoMatchForm = noMatch.get();
        Application->Dispatch([this] { noMatch->DoCreate(); });
    }
    return *noMatch;
}

QString MainWindowFixture::PictureFile(const QString& name) const {
    return folder.filePath("Tamselspiel/" + name);
}

void MainWindowFixture::RemovePicture(const QString& name) const {
    QFile::remove(PictureFile(name));
}

void MainWindowFixture::EmptyPicture(const QString& name) const {
    QFile file(PictureFile(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot empty a picture");
}

void MainWindowFixture::Click(TButton* button) {
    QTest::mouseClick(WidgetOf(*button), Qt::LeftButton);
}

void MainWindowFixture::SetSpeedToFastest() {
    WidgetOf(*form->ScrollBar1)->setFocus();
    QTest::keyClick(WidgetOf(*form->ScrollBar1), Qt::Key_Home);
}
