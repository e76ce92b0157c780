// What a picture change costs: a picture box's load and its bitmap at the box's size, for the
// picture set and for four camera photos, each beside djpeg decoding the same file at the scale
// the program chose; where the first picture of a fresh process spends its time; and finding
// pictures in a large folder whose names differ in case.
//
//   bench_pictures                     the picture changes (CPU), at device pixel ratios 1, 1.5, 2
//   bench_pictures --first [runs]      the first three pictures of fresh processes, phase by phase
//   bench_pictures --lookup [entries]  a two-stack run's lookups in a folder of 200 000 entries
//
// CPU is the process's CPU time (every thread). "fresh" figures are medians over new processes,
// each timing its own load and decode from inside; djpeg's are its whole process less what djpeg
// takes for an 8 x 8 picture. Peak memory is the whole process's, through bench_launch.
#include "BenchPictures.h"
#include "JpegDecoder.h"
#include "PictureFile.h"
#include "PicturePath.h"
#include "TJPEGImage.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path PictureFolder = fs::path(QUENDRAVO_PICTURE_DIR);

QImage Wrap(const TBitmap& b) {
    return QImage(b.ScanLine(0), b.Width(), b.Height(), qsizetype(b.BytesPerLine()),
                  b.Format() == TPixelFormat::Gray8 ? QImage::Format_Grayscale8
                                                    : QImage::Format_RGB32);
}

struct Difference {
    double Mean = 0;
    int Max = 0;
};

// Per channel, over R, G and B of every pixel.
Difference Compare(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    Difference d;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            for (int v :
                 {std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                  std::abs(qBlue(p[col]) - qBlue(q[col]))}) {
                sum += v;
                d.Max = std::max(d.Max, v);
            }
    }
    d.Mean = sum / (3.0 * x.width() * x.height());
    return d;
}

std::vector<fs::path> PictureSet() {
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(PictureFolder))
        if (entry.path().extension() == ".jpg")
            pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

QSize Box(double ratio) {
    return (QSizeF(137, 209) * ratio).toSize();
}

// --- One picture change in a process of its own ---

// Loads path into a picture as a box does and makes its bitmap for a box of width x height.
int Probe(const char* path, int width, int height) {
    const double start = ProcessCpuMs();
    std::string outcome = "ok";
    try {
        TJPEGImage image;
        image.LoadFromFile(path);
        image.StretchedBitmap(width, height);
    } catch (const EJPEG& e) {
        outcome = "#" + std::to_string(e.Code());
    }
    std::printf("%.3f %s\n", ProcessCpuMs() - start, outcome.c_str());
    return 0;
}

struct Fresh {
    double CpuMs = -1;
    double PeakMb = -1;
};

// Medians over runs processes; ours report their own CPU, djpeg's is its whole less its start.
Fresh FreshRuns(int runs, const std::vector<std::string>& args, bool reportsItself,
                double startCpuMs = 0) {
    std::vector<double> cpu, peak;
    for (int i = 0; i < runs; ++i) {
        const auto cost = RunChild(args);
        if (!cost)
            return {};
        cpu.push_back(reportsItself ? std::atof(cost->Output.c_str()) : cost->CpuMs - startCpuMs);
        peak.push_back(double(cost->PeakRssKb) / 1024.0);
    }
    return {Median(cpu), Median(peak)};
}

double DjpegStartMs() {
    const fs::path tiny = fs::temp_directory_path() / "bench_photos" / "tiny.jpg";
    fs::create_directories(tiny.parent_path());
    JpegEncoding e;
    e.Width = e.Height = 8;
    WriteAll(tiny, EncodeOrDie(e, [](int, unsigned char* px) { std::fill_n(px, 24, 128); }));
    std::vector<double> starts;
    for (int i = 0; i < 21; ++i)
        if (const auto c = RunChild({"djpeg", "-outfile", "/dev/null", tiny.string()}))
            starts.push_back(c->CpuMs);
    return Median(starts);
}

// --- The picture set in this process, as the program's boxes load it ---

void ProgramPath() {
    const std::vector<fs::path> pictures = PictureSet();
    if (pictures.empty()) {
        std::printf("no picture set at %s\n", PictureFolder.c_str());
        return;
    }
    std::printf("The picture set (%zu pictures) in one process, as a box loads and shows each "
                "(CPU ms, medians over the set):\n",
                pictures.size());
    std::printf("  %5s %12s %12s %14s %10s\n", "ratio", "new picture", "seen before", "whole + Qt",
                "(reading)");
    for (double ratio : {1.0, 1.5, 2.0}) {
        const QSize box = Box(ratio);
        const auto change = [&](const fs::path& picture) {
            const double start = ProcessCpuMs();
            TJPEGImage image;
            image.LoadFromFile(picture.string());
            image.StretchedBitmap(box.width(), box.height());
            return ProcessCpuMs() - start;
        };
        std::vector<double> fresh, seen, whole, reading;
        for (const fs::path& picture : pictures)
            fresh.push_back(change(picture));
        for (const fs::path& picture : pictures)
            seen.push_back(change(picture));
        // The way the program showed a picture before: decoded whole, then scaled by Qt.
        for (const fs::path& picture : pictures) {
            const double start = ProcessCpuMs();
            TJPEGImage image;
            image.LoadFromFile(picture.string());
            const QImage shown =
                Wrap(image.Bitmap()).scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            whole.push_back(ProcessCpuMs() - start);
            const double readStart = ProcessCpuMs();
            for (int i = 0; i < 10; ++i)
                ReadPictureFile(picture.string(), JpegBounds::MaxFileBytes);
            reading.push_back((ProcessCpuMs() - readStart) / 10);
        }
        std::printf("  %5.1f %12.3f %12.3f %14.3f %10.3f\n", ratio, Median(fresh), Median(seen),
                    Median(whole), Median(reading));
    }
}

int Changes(const char* self) {
    ProgramPath();
    struct Picture {
        std::string Name;
        fs::path File;
        int Runs;
    };
    std::vector<Picture> pictures;
    const fs::path card = PictureFolder / "herz_koenig.jpg";
    if (fs::exists(card))
        pictures.push_back({"card herz_koenig 411x627", card, 21});
    for (const BenchPhoto& photo : TablePhotos())
        pictures.push_back({photo.Name, PhotoFile(photo), 5});
    const double djpegStart = DjpegStartMs();

    std::printf("\nOne picture change in a fresh process beside djpeg at the same scale (CPU ms, "
                "peak MB of the whole process); difference from the whole picture decoded and "
                "scaled by Qt, per channel (mean/max):\n");
    std::printf("%-28s %5s %4s %9s %9s %6s %8s %8s %10s\n", "picture", "ratio", "N/8", "ours",
                "djpeg", "ratio", "ours MB", "djpg MB", "difference");
    for (const Picture& picture : pictures) {
        const std::vector<unsigned char> bytes = ReadAll(picture.File);
        TJpegHeader header;
        if (const int code = ReadJpegHeader(bytes, header); code != JpegOk) {
            std::printf("%-28s refused #%d\n", picture.Name.c_str(), code);
            continue;
        }
        TJPEGImage whole;
        whole.LoadFromBytes(bytes);
        const QImage full = Wrap(whole.Bitmap());
        for (double ratio : {1.0, 1.5, 2.0}) {
            const QSize box = Box(ratio);
            const int eighths =
                JpegScaleFor(header.Width, header.Height, box.width(), box.height());
            TJPEGImage shown;
            shown.LoadFromBytes(bytes);
            const Difference diff =
                Compare(Wrap(shown.StretchedBitmap(box.width(), box.height())),
                        full.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            const Fresh ours =
                FreshRuns(picture.Runs,
                          {self, "--probe", picture.File.string(), std::to_string(box.width()),
                           std::to_string(box.height())},
                          true);
            const Fresh djpeg = FreshRuns(picture.Runs,
                                          {"djpeg", "-scale", std::to_string(eighths) + "/8",
                                           "-outfile", "/dev/null", picture.File.string()},
                                          false, djpegStart);
            char difference[24];
            std::snprintf(difference, sizeof difference, "%.2f/%d", diff.Mean, diff.Max);
            std::printf("%-28s %5.1f %4d %9.3f %9.3f %6.2f %8.1f %8.1f %10s\n",
                        picture.Name.c_str(), ratio, eighths, ours.CpuMs, djpeg.CpuMs,
                        ours.CpuMs / djpeg.CpuMs, ours.PeakMb, djpeg.PeakMb, difference);
            std::fflush(stdout);
        }
    }
    std::printf("(djpeg's start, taken off its figures: %.3f ms)\n", djpegStart);
    return 0;
}

// --- The first pictures of a fresh process ---

struct Mark {
    double thread = ThreadCpuMs();
    double process = ProcessCpuMs();
    long faults = [] {
        rusage u;
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt;
    }();
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
};

// "phase thread-us process-us faults wall-us".
void Print(const std::string& phase, const Mark& from, const Mark& to) {
    std::printf("%s %.1f %.1f %ld %.1f\n", phase.c_str(), 1e3 * (to.thread - from.thread),
                1e3 * (to.process - from.process), to.faults - from.faults,
                std::chrono::duration<double, std::micro>(to.wall - from.wall).count());
}

// Three pictures as three boxes load and show them: the first is the process's first.
int FirstChild(char** paths) {
    std::vector<TJPEGImage> boxes(3);
    for (std::size_t round = 0; round < 3; ++round) {
        const std::string r = std::to_string(round + 1);
        const Mark start;
        boxes[round].LoadFromFile(paths[round]);
        const Mark loaded;
        boxes[round].StretchedBitmap(137, 209);
        const Mark shown;
        Print("load." + r, start, loaded);
        Print("bitmap." + r, loaded, shown);
        Print("both." + r, start, shown);
    }
    return 0;
}

// What touching memory for the first time costs here, a page.
void FaultCost() {
    constexpr std::size_t Size = std::size_t{64} << 20;
    const Mark before;
    auto* p = static_cast<unsigned char*>(
        mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (p == MAP_FAILED)
        return;
    for (std::size_t i = 0; i < Size; i += 4096)
        p[i] = 1;
    const Mark touched;
    munmap(p, Size);
    std::printf("a page of fresh memory: %.2f us CPU (%ld faults for 64 MiB)\n",
                1e3 * (touched.process - before.process) / double(Size / 4096),
                touched.faults - before.faults);
}

int First(const char* self, int runs) {
    // The card a second time is the same card once more, warm, but with a byte after its end, so
    // that it is not the picture decoded before; then another card.
    const fs::path card = PictureFolder / "herz_koenig.jpg";
    const fs::path other = PictureFolder / "karo_dame.jpg";
    const fs::path again = fs::temp_directory_path() / "bench_pictures_again.jpg";
    std::vector<unsigned char> bytes = ReadAll(card);
    bytes.push_back(0);
    WriteAll(again, bytes);
    std::map<std::string, std::vector<std::vector<double>>> values;
    std::vector<std::string> order;
    for (int i = 0; i < runs; ++i) {
        const auto child =
            RunChild({self, "--first-child", card.string(), again.string(), other.string()});
        if (!child) {
            std::printf("the child failed\n");
            return 1;
        }
        std::size_t at = 0;
        while (at < child->Output.size()) {
            std::size_t end = child->Output.find('\n', at);
            if (end == std::string::npos)
                end = child->Output.size();
            char phase[64];
            double v[4];
            if (std::sscanf(child->Output.substr(at, end - at).c_str(), "%63s %lf %lf %lf %lf",
                            phase, &v[0], &v[1], &v[2], &v[3]) == 5) {
                auto& columns = values[phase];
                if (columns.empty()) {
                    order.push_back(phase);
                    columns.resize(4);
                }
                for (int c = 0; c < 4; ++c)
                    columns[std::size_t(c)].push_back(v[c]);
            }
            at = end + 1;
        }
    }
    std::printf(
        "The first three pictures of a fresh process at 137 x 209: herz_koenig, herz_koenig "
        "again and karo_dame (medians of %d processes):\n",
        runs);
    std::printf("  %-10s %10s %11s %7s %9s\n", "phase", "thread us", "process us", "faults",
                "wall us");
    for (const std::string& phase : order) {
        const auto& v = values[phase];
        std::printf("  %-10s %10.1f %11.1f %7.0f %9.1f\n", phase.c_str(), Median(v[0]),
                    Median(v[1]), Median(v[2]), Median(v[3]));
    }
    FaultCost();
    return 0;
}

// --- Finding pictures in a large folder ---

int Lookup(int entries) {
    const fs::path root = fs::temp_directory_path() / ("bench_lookup_" + std::to_string(entries));
    const fs::path folder = root / "TAMSELSPIEL";
    std::vector<std::string> names;
    for (const fs::path& picture : PictureSet())
        names.push_back(picture.filename().string());
    const auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return s;
    };
    if (!fs::exists(root / "complete")) {
        fs::create_directories(folder);
        for (const std::string& name : names)
            std::ofstream(folder / upper(name)) << "x";
        for (int i = 0; i < entries - int(names.size()); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "FOTO%07d.JPG", i);
            const int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
        }
        std::ofstream(root / "complete") << "";
    }
    fs::current_path(root);

    // A run's loads: 64 card faces, 64 pile pictures, and 4 at the end.
    std::vector<std::string> run;
    for (int i = 0; i < 64; ++i) {
        run.push_back("Tamselspiel\\" + names[std::size_t(i % 32)]);
        run.push_back(i % 2 ? "Tamselspiel\\stapel1.jpg" : "Tamselspiel\\stapel3.jpg");
    }
    for (int i = 0; i < 4; ++i)
        run.push_back("Tamselspiel\\" + names[std::size_t(i)]);

    std::printf("A folder of %d entries, names in capitals: %zu lookups, as in a two-stack run "
                "(the folder unchanged for a while)\n",
                entries, run.size());
    for (int round = 1; round <= 3; ++round) {
        const double start = ProcessCpuMs();
        int found = 0;
        for (const std::string& path : run)
            found += fs::exists(ResolvePictureFilePath(path));
        const double ms = ProcessCpuMs() - start;
        std::printf("  run %d: %8.1f ms CPU, %.4f ms a lookup (%d found)\n", round, ms,
                    ms / double(run.size()), found);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string self = fs::canonical("/proc/self/exe").string();
    if (mode == "--probe" && argc == 5)
        return Probe(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "--first-child" && argc == 5)
        return FirstChild(argv + 2);
    if (mode == "--first")
        return First(self.c_str(), argc > 2 ? std::max(1, std::atoi(argv[2])) : 31);
    if (mode == "--lookup")
        return Lookup(argc > 2 ? std::atoi(argv[2]) : 200'000);
    return Changes(self.c_str());
}
