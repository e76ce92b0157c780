// What a two-stack run at the start pace costs, beside its floor: a bare Qt window that plays the
// same picture changes at the same moments from pictures decoded and scaled in advance.
//
//   bench_start_pace [runs]      (default 3; each run takes about 33 s)
//
// bench/run-start-pace builds it and runs it on a private Xvfb, large enough for both windows. Run
// 1 is the first of the process, when every card is new; the later ones show cards seen before, as
// a class sees them after the first run. CPU is the whole process's over the run's wall time, in
// percent of one core.
#include "BenchWindow.h"
#include "PictureFile.h"
#include "QtNative.h"
#include "Speed.h"
#include "TApplication.h"
#include "TForm1.h"
#include "TJPEGImage.h"
#include "TPicture.h"
#include "WaitPumping.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One picture change of a run: when, in which box, which file.
struct TChange {
    qint64 AtMs;
    int Box;
    std::string Path;
};

std::string lastLoaded;

class TRecordingJPEG : public TJPEGImage {
public:
    void LoadFromFile(const std::string& path) override {
        TJPEGImage::LoadFromFile(path);
        lastLoaded = path;
    }
};

struct TCost {
    double WallMs;
    double CpuMs;
    double Percent() const { return 100 * CpuMs / WallMs; }
};

// Records each picture change of the boxes, after the repaint it asks for.
void WatchChanges(TForm1& form, const QElapsedTimer& clock, std::vector<TChange>& changes) {
    const std::vector<TImage*> boxes = {form.Image1, form.Image2, form.Image3, form.Image4};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        TPicture& picture = *boxes[i]->Picture;
        picture.OnChange = [&changes, &clock, repaint = picture.OnChange, i] {
            repaint();
            changes.push_back({clock.elapsed(), int(i), lastLoaded});
        };
    }
}

// A run of the real window, by a click on "Beide Stapel aufblättern".
TCost RealRun(TForm1& form, QElapsedTimer& clock) {
    const double cpu = CpuMs();
    clock.start();
    QTest::mouseClick(WidgetOf(*form.Button1), Qt::LeftButton);
    return {double(clock.nsecsElapsed()) / 1e6, CpuMs() - cpu};
}

// The floor: four boxes at the same places in a window of the same size, each showing a pixmap.
class TBareWindow : public QWidget {
public:
    TBareWindow() {
        resize(653, 530);
        const QRect places[] = {
            {317, 21, 137, 209}, {479, 21, 137, 209}, {317, 242, 137, 209}, {479, 242, 137, 209}};
        for (const QRect& place : places) {
            auto* box = new TBox(this);
            box->setGeometry(place);
            boxes.push_back(box);
        }
    }

    void Show(int box, const QPixmap& pixmap) {
        boxes[std::size_t(box)]->Shown = pixmap;
        boxes[std::size_t(box)]->update();
    }

private:
    struct TBox : QWidget {
        using QWidget::QWidget;
        QPixmap Shown;
        void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, Shown); }
    };
    std::vector<TBox*> boxes;
};

TCost BareRun(TBareWindow& window, const std::vector<TChange>& changes,
              const std::map<std::string, QPixmap>& decoded, qint64 lengthMs) {
    QEventLoop loop;
    QElapsedTimer clock;
    for (const TChange& change : changes)
        QTimer::singleShot(
            int(change.AtMs), Qt::PreciseTimer, &window,
            [&window, &decoded, change] { window.Show(change.Box, decoded.at(change.Path)); });
    QTimer::singleShot(int(lengthMs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const double cpu = CpuMs();
    clock.start();
    loop.exec();
    return {double(clock.nsecsElapsed()) / 1e6, CpuMs() - cpu};
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!EnterPictureFolder(QUENDRAVO_PICTURE_DIR))
        return 1;
    TApplication application;
    TForm1 form;
    StartMainForm(form);
    TPicture::RegisterFileFormat(
        "jpg", [] { return std::unique_ptr<TGraphic>(std::make_unique<TRecordingJPEG>()); });
    form.Show();
    if (!QTest::qWaitForWindowExposed(WindowOf(form))) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    WaitPumping(500); // past the start-up's first paints

    std::printf("A two-stack run at the start pace (%d ms a pause), CPU in %% of one core over the "
                "run;\nthe floor plays the same picture changes from pictures decoded in advance\n",
                int(DelayMs));
    std::printf("  %-5s %9s %9s %9s %8s %12s\n", "run", "wall s", "program", "floor", "ratio",
                "changes");
    TBareWindow bare;
    bare.move(900, 100); // beside the main window, so that neither hides the other's paints
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) {
        std::fprintf(stderr, "the bare window was not shown\n");
        return 1;
    }
    std::vector<TChange> changes;
    QElapsedTimer clock;
    WatchChanges(form, clock, changes);
    for (int run = 1; run <= runs; ++run) {
        WaitPumping(300);
        changes.clear();
        const TCost real = RealRun(form, clock);
        std::map<std::string, QPixmap> decoded;
        for (const TChange& change : changes)
            if (!decoded.count(change.Path)) {
                const std::vector<unsigned char> bytes = ReadPictureFile(change.Path, 1 << 26);
                decoded[change.Path] = QPixmap::fromImage(
                    QImage::fromData(bytes.data(), int(bytes.size()))
                        .scaled(137, 209, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
        const TCost floor = BareRun(bare, changes, decoded, qint64(real.WallMs));
        std::printf("  %-5d %9.1f %8.3f%% %8.3f%% %7.2fx %12zu\n", run, real.WallMs / 1e3,
                    real.Percent(), floor.Percent(), real.Percent() / floor.Percent(),
                    changes.size());
        std::fflush(stdout);
    }
    Form1 = nullptr;
    return 0;
}
