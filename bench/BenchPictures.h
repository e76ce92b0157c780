// What the picture benchmarks share: photo-like test pictures, made once and kept in the temporary
// folder, and the costs of this process and of child processes.
#pragma once

#include "JpegEncoder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A photograph's worth of detail: soft gradients, a mid-scale texture and grain, so that the data
// is about as dense as a camera's at the same quality.
struct BenchPhoto {
    std::string Name;
    int Width = 0;
    int Height = 0;
    bool Progressive = false;
    bool FullChroma = false;
    int Quality = 90;
    int Grain = 6; // amplitude of the per-pixel noise
};

// The four photos of the picture-size table: 24 and 50 MP baseline 4:2:0, 12 MP progressive
// 4:2:0 and 4:4:4.
std::vector<BenchPhoto> TablePhotos();

std::vector<unsigned char> EncodeOrDie(const JpegEncoding& encoding, const JpegRowFiller& rows);
std::vector<unsigned char> MakePhoto(const BenchPhoto& photo);
// The photo's file in the temporary folder, made when it is not there yet.
std::filesystem::path PhotoFile(const BenchPhoto& photo);

// Noise around a slow vertical ramp, amplitude either side, compressed as configured: the
// densest data for its size and quality.
struct NoisePicture {
    int Width = 0;
    int Height = 0;
    int Components = 3; // 1 grey, 3 RGB, 4 CMYK
    int Quality = 90;
    int Amplitude = 20;
    bool FullChroma = true;
    bool Progressive = false;
    bool Arithmetic = false;
    std::vector<TJpegScan> Scans; // a scan script of its own, when not empty
};
std::vector<unsigned char> MakeNoise(const NoisePicture& picture);

// A valid scan script of count scans (at least 2 + components): DC in two steps of successive
// approximation, then AC one coefficient a scan, the last band of each component taking the rest;
// past 63 bands a component's coefficients are sent in two steps. Each scan is one more pass over
// every block of its components.
std::vector<TJpegScan> SpectralScans(int components, int count);
// DC, then for each component all AC coefficients in steps of successive approximation, from
// bit `bits` down to bit 0: the script that reads the most refinement bits a block.
std::vector<TJpegScan> RefiningScans(int components, int bits);

// The same file with the frame header claiming width x height: the decoder fills what the data
// leaves out.
std::vector<unsigned char> Claiming(std::vector<unsigned char> bytes, int width, int height);

std::vector<unsigned char> ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

double ThreadCpuMs();
double ProcessCpuMs();
long PeakRssKb();

struct ChildCost {
    double CpuMs = 0;
    double WallMs = 0;
    long PeakRssKb = 0;
    std::string Output; // its standard output
};
// Runs args to the end through bench_launch, which measures it; nothing when it could not run or
// failed.
std::optional<ChildCost> RunChild(const std::vector<std::string>& args);

double Median(std::vector<double> values);
