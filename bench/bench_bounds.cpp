// The costliest pictures that the decoder's bounds still let through, one for each bound, and
// some just past a bound, each loaded and shown as a picture box does (at the box's size at device
// pixel ratio 2) in a fresh process: CPU time of the load and decode, CPU and peak memory of the
// whole process, and the bounds' estimate of the work. --runs 32 also shows each accepted picture
// 32 times in one process, two boxes loaded before each paint as a turn-up step loads them, to
// show that the memory does not grow.
//
//   bench_bounds [--runs 32] [name-filter]
//   bench_bounds --probe FILE TIMES    load and show FILE TIMES times; prints the CPU ms of it all
//                                      and the outcome
//   bench_bounds --scans FILE...       each file's scans: kind, blocks, bytes of data and the CPU
//                                      time decoding them took, beside their estimate
//
// The pictures are made once and kept in the temporary folder (some take a while to encode).
#include "BenchPictures.h"
#include "Exception.h"
#include "JpegBounds.h"
#include "JpegDecoder.h"
#include "JpegScanCosts.h"
#include "TJPEGImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int BoxWidth = 274; // 137 x 209 at device pixel ratio 2
constexpr int BoxHeight = 418;

// Takes the rows and does nothing with them.
class NoRows final : public TJpegRowSink {
public:
    void TakeRow(const unsigned char*) noexcept override {}
};

// The bounds' estimate of the work of showing the file at the box's size, and its outcome.
std::string Estimate(const fs::path& path) {
    const std::vector<unsigned char> bytes = ReadAll(path);
    if (bytes.size() > JpegBounds::MaxFileBytes)
        return "";
    TJpegHeader header;
    if (ReadJpegHeader(bytes, header) != JpegOk)
        return "";
    const int eighths = JpegScaleFor(header.Width, header.Height, BoxWidth, BoxHeight);
    NoRows rows;
    const TJpegDecoding decoding = DecodeJpeg(bytes, header, eighths, rows);
    char text[64];
    std::snprintf(text, sizeof text, ", at %d/8, estimate %.2f s", eighths, decoding.WorkNs / 1e9);
    return text;
}

// Two boxes, loaded one after the other before either is painted, as a turn-up step loads a card
// and a pile; times pictures in all. From the second on, each has bytes of its own after the
// picture's end, which the decoder never reads: a different file, so that the pictures decoded
// before do not spare its decoding.
int Probe(const char* path, int times) {
    const double start = ProcessCpuMs();
    std::string outcome = "ok";
    TJPEGImage boxes[2];
    const auto load = [&](TJPEGImage& box, int picture) {
        if (picture == 0) {
            box.LoadFromFile(path);
            return;
        }
        // Read with room for the four bytes, so that no second copy of a large file is made.
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes;
        bytes.reserve(std::size_t(fs::file_size(path)) + 4);
        bytes.resize(std::size_t(fs::file_size(path)));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(picture >> shift));
        box.LoadFromBytes(std::move(bytes));
    };
    for (int i = 0; i < times && outcome == "ok"; i += 2) {
        try {
            for (int box = 0; box < 2 && i + box < times; ++box) {
                try {
                    load(boxes[box], i + box);
                } catch (const EJPEG& e) {
                    outcome = "refused at load #" + std::to_string(e.Code());
                    throw;
                } catch (const Exception& e) {
                    outcome = "refused at load: " + e.Message();
                    throw;
                }
            }
            for (int box = 0; box < 2 && i + box < times; ++box) {
                const TBitmap& shown = boxes[box].StretchedBitmap(BoxWidth, BoxHeight);
                if (shown.Empty())
                    outcome = "nothing shown";
            }
        } catch (const EJPEG& e) {
            if (outcome == "ok")
                outcome = "decode error #" + std::to_string(e.Code()) + ", " +
                          (boxes[0].StretchedBitmap(BoxWidth, BoxHeight).Empty() ? "nothing shown"
                                                                                 : "rows kept");
        } catch (const Exception&) {
        }
    }
    std::printf("%.3f %s\n", ProcessCpuMs() - start, outcome.c_str());
    return 0;
}

// --- What each scan costs ---

constexpr int Kinds = TJpegScanCost::Kinds;
const char* const KindNames[Kinds] = {"sequential", "first", "refining", "arithmetic"};

// JpegBounds' estimate of a scan's work, in ms.
double EstimateMs(const TJpegScanCost& r) {
    using namespace JpegBounds;
    const double perBlock[Kinds] = {SequentialBlockNs, FirstScanBlockNs, RefiningScanBlockNs,
                                    r.Progressive ? ArithmeticProgressiveBlockNs
                                                  : ArithmeticBlockNs};
    const double perByte[Kinds] = {SequentialByteNs, FirstScanByteNs, RefiningScanByteNs,
                                   ArithmeticByteNs};
    return (double(r.Blocks) * perBlock[r.Of] + double(r.Bytes) * perByte[r.Of]) / 1e6;
}

int Scans(int count, char** files) {
    long long blocks[Kinds] = {}, bytes[Kinds] = {};
    double cpu[Kinds] = {};
    for (int f = 0; f < count; ++f) {
        std::vector<TJpegScanCost> scans;
        if (!MeasureJpegScans(ReadAll(files[f]), ThreadCpuMs, scans)) {
            std::printf("%s: decoding failed\n", files[f]);
            continue;
        }
        std::printf("%s\n  %-4s %-10s %10s %10s %9s %8s %8s %9s\n", files[f], "scan", "kind",
                    "blocks", "bytes", "CPU ms", "ns/blk", "ns/byte", "estimate");
        double fileCpu = 0, fileEstimate = 0;
        for (std::size_t i = 0; i < scans.size(); ++i) {
            const TJpegScanCost& r = scans[i];
            std::printf("  %-4zu %-10s %10lld %10lld %9.2f %8.1f %8.1f %9.2f\n", i + 1,
                        KindNames[r.Of], r.Blocks, r.Bytes, r.CpuMs,
                        1e6 * r.CpuMs / double(std::max(1LL, r.Blocks)),
                        1e6 * r.CpuMs / double(std::max(1LL, r.Bytes)), EstimateMs(r));
            fileCpu += r.CpuMs;
            fileEstimate += EstimateMs(r);
            blocks[r.Of] += r.Blocks;
            bytes[r.Of] += r.Bytes;
            cpu[r.Of] += r.CpuMs;
        }
        std::printf("  all scans: %.1f ms, estimated %.1f ms (coefficient store and output "
                    "not included)\n",
                    fileCpu, fileEstimate);
    }
    std::printf("all files:\n");
    for (int k = 0; k < Kinds; ++k)
        if (blocks[k] > 0)
            std::printf("  %-10s %12lld blocks %12lld bytes %9.1f ms\n", KindNames[k], blocks[k],
                        bytes[k], cpu[k]);
    return 0;
}

// --- The worst cases ---

struct Case {
    std::string Name;
    std::string File; // in the temporary folder
    std::function<std::vector<unsigned char>()> Make;
};

NoisePicture Noise(int width, int height, int components, int quality, int amplitude) {
    NoisePicture n;
    n.Width = width;
    n.Height = height;
    n.Components = components;
    n.Quality = quality;
    n.Amplitude = amplitude;
    return n;
}

std::vector<unsigned char> SmallScans(int components, int scans, bool arithmetic) {
    NoisePicture n = Noise(64, 64, components, 90, 40);
    n.Arithmetic = arithmetic;
    if (scans > 1)
        n.Scans = SpectralScans(components, scans);
    return MakeNoise(n);
}

std::vector<unsigned char> Small(int components, int scans) {
    return SmallScans(components, scans, false);
}

// Segments of the marker and body given, as many as fit in bytes, after the start of image.
std::vector<unsigned char> WithSegments(std::vector<unsigned char> b, unsigned char marker,
                                        const std::vector<unsigned char>& body, std::size_t bytes) {
    std::vector<unsigned char> segments;
    const std::size_t length = body.size() + 2;
    while (segments.size() + length + 2 + b.size() <= bytes) {
        segments.insert(segments.end(), {0xFF, marker, (unsigned char)(length >> 8),
                                         (unsigned char)(length & 0xFF)});
        segments.insert(segments.end(), body.begin(), body.end());
    }
    b.insert(b.begin() + 2, segments.begin(), segments.end());
    return b;
}

// The file with count more copies of its last scan header just before the end, each with no
// data: every one is another pass over the blocks of its component.
std::vector<unsigned char> EmptyScansAtTheEnd(std::vector<unsigned char> b, int count) {
    std::size_t last = 0;
    for (std::size_t i = 2; i + 3 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xDA)
            last = i;
    const std::size_t length = 2 + (std::size_t(b[last + 2]) << 8 | b[last + 3]);
    const std::vector<unsigned char> header(b.begin() + std::ptrdiff_t(last),
                                            b.begin() + std::ptrdiff_t(last + length));
    for (int i = 0; i < count; ++i)
        b.insert(b.end() - 2, header.begin(), header.end());
    return b;
}

std::vector<Case> Cases() {
    // Sides of the largest pictures: 7240 x 7240 is just under 50 Mi pixels, and so is 65500 x 800.
    constexpr int Side = 7240;
    // The coefficient bound at 4:4:4 (6 bytes a pixel): 4728 x 4728.
    constexpr int CoefficientSide = 4728;
    std::vector<Case> cases;
    auto add = [&](std::string name, std::string file,
                   std::function<std::vector<unsigned char>()> make) {
        cases.push_back({std::move(name), std::move(file), std::move(make)});
    };

    add("card (for scale)", "card.jpg", [] {
        BenchPhoto p{"card", 411, 627, false, false, 90, 4};
        return MakePhoto(p);
    });
    // Sequential Huffman data: pixels and bytes.
    add("50 MP 4:4:4 noise, sequential, 63 MiB", "seq-444-50mp.jpg",
        [] { return MakeNoise(Noise(Side, Side, 3, 100, 5)); });
    add("50 MP CMYK noise, sequential, 56 MiB", "seq-cmyk-50mp.jpg",
        [] { return MakeNoise(Noise(Side, Side, 4, 100, 1)); });
    add("50 MP 4:4:4 claimed, 1 KB of data", "bomb-444-50mp.jpg",
        [] { return Claiming(Small(3, 1), Side, Side); });
    add("50 MP CMYK claimed, 1 KB of data", "bomb-cmyk-50mp.jpg",
        [] { return Claiming(Small(4, 1), Side, Side); });
    add("65500 x 800 4:4:4 claimed, 1 KB of data", "bomb-wide.jpg",
        [] { return Claiming(Small(3, 1), 65500, 800); });
    add("800 x 65500 4:4:4 claimed, 1 KB of data", "bomb-tall.jpg",
        [] { return Claiming(Small(3, 1), 800, 65500); });
    // Photos.
    add("40 MP progressive 4:2:0 photo", "photo-40mp-progressive.jpg", [] {
        return MakePhoto({"", 7744, 5164, true, false, 90, 11});
    });
    add("12 MP progressive 4:4:4 photo", "photo-12mp-444-progressive.jpg", [] {
        return MakePhoto({"", 4000, 3000, true, true, 92, 17});
    });
    // Multi-scan: coefficients, data, scans and scan blocks.
    add("4728^2 4:4:4 progressive noise (coefficients 128 MiB), most data", "prog-444-coef.jpg",
        [] {
            NoisePicture n = Noise(CoefficientSide, CoefficientSide, 3, 90, 12);
            n.Progressive = true;
            return MakeNoise(n);
        });
    add("4728^2 4:4:4 claimed, 100 scans, 8 KB of data", "bomb-prog-444.jpg",
        [] { return Claiming(Small(3, 100), CoefficientSide, CoefficientSide); });
    add("3000^2 4:4:4 noise, 100 scans", "scans-100.jpg", [] {
        NoisePicture n = Noise(3000, 3000, 3, 95, 40);
        n.Scans = SpectralScans(3, 100);
        return MakeNoise(n);
    });
    add("2080^2 4:4:4 noise, 34 refining scans", "scans-refining.jpg", [] {
        NoisePicture n = Noise(2080, 2080, 3, 100, 40);
        n.Scans = RefiningScans(3, 10);
        return MakeNoise(n);
    });
    add("1600^2 4:4:4 noise, 34 refining scans + 66 without data", "scans-walk.jpg", [] {
        NoisePicture n = Noise(1600, 1600, 3, 100, 40);
        n.Scans = RefiningScans(3, 10);
        return EmptyScansAtTheEnd(MakeNoise(n), 66);
    });
    // Arithmetic coding.
    add("arithmetic 4:4:4 noise, sequential", "arith-seq.jpg", [] {
        NoisePicture n = Noise(1600, 1600, 3, 95, 40);
        n.Arithmetic = true;
        return MakeNoise(n);
    });
    add("4500^2 4:4:4 arithmetic claimed, 1 KB of data", "bomb-arith.jpg",
        [] { return Claiming(SmallScans(3, 1, true), 4500, 4500); });
    add("over: 50 MP arithmetic claimed", "bomb-arith-50mp.jpg",
        [] { return Claiming(SmallScans(3, 1, true), Side, Side); });
    add("arithmetic 4:4:4 noise, 100 scans", "arith-scans.jpg", [] {
        NoisePicture n = Noise(900, 900, 3, 95, 40);
        n.Arithmetic = true;
        n.Scans = SpectralScans(3, 100);
        return MakeNoise(n);
    });
    add("1400^2 arithmetic claimed, 100 scans, 8 KB of data", "bomb-arith-scans.jpg",
        [] { return Claiming(SmallScans(3, 100, true), 1400, 1400); });
    // Marker floods: the most segments the header may have, as large as they come, and a flood
    // of small ones over the bound.
    const auto tables = [](int count) {
        // Four full Huffman tables a segment, each with 256 codes.
        std::vector<unsigned char> body;
        for (int t = 0; t < 4; ++t) {
            body.push_back((unsigned char)(t < 2 ? t : 0x10 + t - 2));
            const unsigned char lengths[16] = {0, 0, 0, 0, 0, 0, 0, 255, 1};
            body.insert(body.end(), lengths, lengths + 16);
            for (int v = 0; v < 256; ++v)
                body.push_back((unsigned char)v);
        }
        return WithSegments(Small(3, 1), 0xC4, body, std::size_t(count) * (body.size() + 4));
    };
    add("990 segments of 4 full Huffman tables", "flood-dht-most.jpg", [&] { return tables(990); });
    add("990 comments of 64 KB", "flood-com-most.jpg", [] {
        return WithSegments(Small(3, 1), 0xFE, std::vector<unsigned char>(65000, 'x'),
                            std::size_t(990) * 65004);
    });
    add("over: 64 MiB of empty Huffman tables", "flood-dht.jpg", [] {
        std::vector<unsigned char> table(17, 0);
        table[0] = 0x10;
        return WithSegments(Small(3, 1), 0xC4, table, JpegBounds::MaxFileBytes);
    });
    // Just over a bound.
    add("over: 7240 x 7242 claimed", "over-pixels.jpg",
        [] { return Claiming(Small(3, 1), Side, Side + 2); });
    add("over: 4736^2 4:4:4 progressive claimed", "over-coefficients.jpg",
        [] { return Claiming(Small(3, 10), 4736, 4736); });
    add("over: 101 scans", "over-scans.jpg", [] {
        NoisePicture n = Noise(64, 64, 3, 90, 40);
        n.Scans = SpectralScans(3, 101);
        return MakeNoise(n);
    });
    return cases;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(argv[2], std::atoi(argv[3]));
    if (argc > 2 && std::strcmp(argv[1], "--scans") == 0)
        return Scans(argc - 2, argv + 2);
    int runs = 1;
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            filter = argv[i];
    }
    const fs::path dir = fs::temp_directory_path() / "bench_bounds";
    fs::create_directories(dir);
    const std::string self = fs::canonical("/proc/self/exe").string();

    std::printf("%-62s %9s %9s %9s %8s  %s\n", "picture", "MiB", "show s", "process s", "peak MB",
                "outcome");
    for (const Case& c : Cases()) {
        if (!filter.empty() && c.Name.find(filter) == std::string::npos)
            continue;
        const fs::path file = dir / c.File;
        if (!fs::exists(file))
            WriteAll(file, c.Make());
        for (int times : runs > 1 ? std::vector<int>{1, runs} : std::vector<int>{1}) {
            const auto cost = RunChild({self, "--probe", file.string(), std::to_string(times)});
            if (!cost) {
                std::printf("%-62s the probe failed\n", c.Name.c_str());
                continue;
            }
            const double decodeMs = std::atof(cost->Output.c_str());
            std::string outcome = cost->Output.substr(cost->Output.find(' ') + 1);
            while (!outcome.empty() && outcome.back() == '\n')
                outcome.pop_back();
            std::string name = c.Name;
            if (times > 1)
                name = "  the same, " + std::to_string(times) + " times in one process";
            if (times == 1)
                outcome += Estimate(file);
            std::printf("%-62s %9.2f %9.3f %9.3f %8.1f  %s\n", name.c_str(),
                        double(fs::file_size(file)) / (1 << 20), decodeMs / 1e3, cost->CpuMs / 1e3,
                        double(cost->PeakRssKb) / 1024, outcome.c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
