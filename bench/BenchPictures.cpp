#include "BenchPictures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

std::vector<BenchPhoto> TablePhotos() {
    return {
        // Grain set so that each has about the bytes a camera's photo of that kind has.
        {"24 MP baseline 4:2:0", 6000, 4000, false, false, 90, 13},
        {"50 MP baseline 4:2:0", 8688, 5792, false, false, 90, 12},
        {"12 MP progressive 4:2:0", 4000, 3000, true, false, 90, 11},
        {"12 MP progressive 4:4:4", 4000, 3000, true, true, 92, 17},
    };
}

std::vector<unsigned char> EncodeOrDie(const JpegEncoding& encoding, const JpegRowFiller& rows) {
    std::string error;
    std::vector<unsigned char> bytes = EncodeJpeg(encoding, rows, &error);
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot encode a picture: %s\n", error.c_str());
        std::exit(1);
    }
    return bytes;
}

std::vector<unsigned char> MakePhoto(const BenchPhoto& photo) {
    const int w = photo.Width;
    // Separable soft gradients, a texture interpolated from a coarse random lattice, and grain.
    std::vector<float> across(std::size_t(w) * 3), down(std::size_t(photo.Height) * 3);
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
            across[std::size_t(x * 3 + c)] =
                float(60 * std::sin(x / (300.0 + 90 * c)) + 30 * std::sin(x / (37.0 + 11 * c)));
    for (int y = 0; y < photo.Height; ++y)
        for (int c = 0; c < 3; ++c)
            down[std::size_t(y * 3 + c)] =
                float(50 * std::cos(y / (410.0 + 70 * c)) + 25 * std::sin(y / (29.0 + 7 * c)));
    constexpr int Cell = 12;
    const int cells = w / Cell + 2;
    std::vector<float> lattice(std::size_t(cells) * 2);
    unsigned state = 2463534242u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    JpegEncoding e;
    e.Width = w;
    e.Height = photo.Height;
    e.Quality = photo.Quality;
    e.Progressive = photo.Progressive;
    e.FullChroma = photo.FullChroma;
    return EncodeOrDie(e, [&](int y, unsigned char* px) {
        if (y % Cell == 0) { // the lattice row below becomes the one above
            for (int i = 0; i < cells; ++i) {
                lattice[std::size_t(i)] =
                    y == 0 ? float(next() % 41) - 20 : lattice[std::size_t(cells + i)];
                lattice[std::size_t(cells + i)] = float(next() % 41) - 20;
            }
        }
        const float fy = float(y % Cell) / Cell;
        for (int x = 0; x < w; ++x, px += 3) {
            const int i = x / Cell;
            const float fx = float(x % Cell) / Cell;
            const float top = lattice[std::size_t(i)] * (1 - fx) + lattice[std::size_t(i + 1)] * fx;
            const float bottom = lattice[std::size_t(cells + i)] * (1 - fx) +
                                 lattice[std::size_t(cells + i + 1)] * fx;
            const float texture = top * (1 - fy) + bottom * fy;
            for (int c = 0; c < 3; ++c) {
                const int grain = int(next() % unsigned(2 * photo.Grain + 1)) - photo.Grain;
                const float v = 128 + across[std::size_t(x * 3 + c)] +
                                down[std::size_t(y * 3 + c)] + texture + float(grain);
                px[c] = (unsigned char)std::clamp(int(v), 0, 255);
            }
        }
    });
}

fs::path PhotoFile(const BenchPhoto& photo) {
    const fs::path dir = fs::temp_directory_path() / "bench_photos";
    fs::create_directories(dir);
    std::string name = std::to_string(photo.Width) + "x" + std::to_string(photo.Height) +
                       (photo.Progressive ? "-progressive" : "-baseline") +
                       (photo.FullChroma ? "-444" : "-420") + "-q" + std::to_string(photo.Quality) +
                       "-g" + std::to_string(photo.Grain) + ".jpg";
    const fs::path path = dir / name;
    if (!fs::exists(path)) {
        const fs::path part = dir / (name + ".part");
        WriteAll(part, MakePhoto(photo));
        fs::rename(part, path);
    }
    return path;
}

std::vector<unsigned char> MakeNoise(const NoisePicture& picture) {
    JpegEncoding e;
    e.Width = picture.Width;
    e.Height = picture.Height;
    e.Components = picture.Components;
    e.Input = picture.Components == 1   ? TJpegColorSpace::Grayscale
              : picture.Components == 4 ? TJpegColorSpace::Cmyk
                                        : TJpegColorSpace::Rgb;
    e.Quality = picture.Quality;
    e.FullChroma = picture.FullChroma;
    e.Progressive = picture.Progressive;
    e.Arithmetic = picture.Arithmetic;
    e.Scans = picture.Scans;
    unsigned state = 987654321u;
    const int n = picture.Width * picture.Components;
    const auto range = unsigned(2 * picture.Amplitude + 1);
    return EncodeOrDie(e, [&](int y, unsigned char* px) {
        for (int i = 0; i < n; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            px[i] = (unsigned char)std::clamp(
                96 + (y % 64) + int(state % range) - picture.Amplitude, 0, 255);
        }
    });
}

std::vector<TJpegScan> SpectralScans(int components, int count) {
    std::vector<TJpegScan> s;
    s.push_back({components, {0, 1, 2, 3}, 0, 0, 0, 1});
    s.push_back({components, {0, 1, 2, 3}, 0, 0, 1, 0});
    for (int c = 0; c < components; ++c) {
        const int ac = (count - 2) / components + (c < (count - 2) % components ? 1 : 0);
        const int bands = std::min(ac, 63);
        const bool twoSteps = ac > 63;
        for (int k = 1; k < bands; ++k)
            s.push_back({1, {c}, k, k, 0, twoSteps ? 1 : 0});
        s.push_back({1, {c}, bands, 63, 0, twoSteps ? 1 : 0});
        for (int k = 1; k <= ac - 63; ++k)
            s.push_back({1, {c}, k, k, 1, 0});
    }
    return s;
}

std::vector<TJpegScan> RefiningScans(int components, int bits) {
    std::vector<TJpegScan> s;
    s.push_back({components, {0, 1, 2, 3}, 0, 0, 0, 0});
    for (int c = 0; c < components; ++c) {
        s.push_back({1, {c}, 1, 63, 0, bits});
        for (int bit = bits; bit > 0; --bit)
            s.push_back({1, {c}, 1, 63, bit, bit - 1});
    }
    return s;
}

std::vector<unsigned char> Claiming(std::vector<unsigned char> bytes, int width, int height) {
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] >= 0xC0 && bytes[i + 1] <= 0xCA &&
            bytes[i + 1] != 0xC4 && bytes[i + 1] != 0xC8) {
            bytes[i + 5] = (unsigned char)(height >> 8);
            bytes[i + 6] = (unsigned char)height;
            bytes[i + 7] = (unsigned char)(width >> 8);
            bytes[i + 8] = (unsigned char)width;
            break;
        }
    return bytes;
}

std::vector<unsigned char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {

double Ms(const timespec& t) {
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

} // namespace

double ThreadCpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return Ms(t);
}

double ProcessCpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return Ms(t);
}

long PeakRssKb() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::optional<ChildCost> RunChild(const std::vector<std::string>& args) {
    std::vector<std::string> launched = {BENCH_LAUNCH};
    launched.insert(launched.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : launched)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    ChildCost cost;
    cost.WallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The launcher's line comes last, after a line break of its own.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    const std::size_t last = output.rfind('\n');
    long long cpuUs = 0;
    if (last == std::string::npos ||
        std::sscanf(output.c_str() + last + 1, "%lld %ld", &cpuUs, &cost.PeakRssKb) != 2)
        return std::nullopt;
    cost.CpuMs = double(cpuUs) / 1e3;
    output.resize(last);
    cost.Output = std::move(output);
    return cost;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
