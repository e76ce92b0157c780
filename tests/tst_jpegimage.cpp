#include "Exception.h"
#include "JpegDecoder.h"
#include "JpegEncoder.h"
#include "PictureFile.h"
#include "SmoothScaler.h"
#include "TJPEGImage.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int NoError = -1;   // no error expected
constexpr int OpenError = -2; // EFOpenError expected

using Pixel = std::array<unsigned char, 4>;

// What the test pictures are made of: a left and a right half in two colours, given in the
// colour space the compressor takes in.
struct Fixture : JpegEncoding {
    Fixture() {
        Width = 32;
        Height = 32;
        Stored = TJpegColorSpace::YCbCr;
        Quality = 95;
        OptimizeCoding = false;
    }
    Pixel left{};
    Pixel right{};
};

QByteArray Encode(const Fixture& f) {
    std::string error;
    const std::vector<unsigned char> bytes = EncodeJpeg(
        f,
        [&](int, unsigned char* row) {
            for (int x = 0; x < f.Width; ++x)
                for (int c = 0; c < f.Components; ++c)
                    row[std::size_t(x * f.Components + c)] =
                        (x < f.Width / 2 ? f.left : f.right)[c];
        },
        &error);
    if (bytes.empty())
        qFatal("cannot encode a test picture: %s", error.c_str());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

constexpr Pixel Red{255, 0, 0, 0};
constexpr Pixel Blue{0, 0, 255, 0};

Fixture Sound() {
    Fixture f;
    f.left = Red;
    f.right = Blue;
    return f;
}

Fixture Progressive() {
    Fixture f = Sound();
    f.Progressive = true;
    f.FullChroma = true;
    return f;
}

// A grey picture in count scans (2 to 127), all of them a valid progression: DC, then one scan
// per AC coefficient at half precision, then as many of their refinements as it takes.
Fixture ManyScans(int count) {
    Fixture f;
    f.Stored = f.Input = TJpegColorSpace::Grayscale;
    f.Components = 1;
    f.left = {40};
    f.right = {200};
    f.Scans.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k < 64 && int(f.Scans.size()) < count; ++k)
        f.Scans.push_back({1, {0}, k, k, 0, 1});
    for (int k = 1; k < 64 && int(f.Scans.size()) < count; ++k)
        f.Scans.push_back({1, {0}, k, k, 1, 0});
    return f;
}

struct Segment {
    unsigned char marker;
    qsizetype offset;
};

// The file's marker segments in order, entropy-coded data skipped.
std::vector<Segment> Segments(const QByteArray& b) {
    auto at = [&](qsizetype i) { return static_cast<unsigned char>(b[i]); };
    std::vector<Segment> segments;
    qsizetype i = 2;
    while (i + 3 < b.size() && at(i) == 0xFF) {
        const unsigned char marker = at(i + 1);
        if (marker == 0xD9)
            break;
        segments.push_back({marker, i});
        i += 2 + (at(i + 2) << 8 | at(i + 3));
        if (marker == 0xDA)
            while (i + 1 < b.size() &&
                   !(at(i) == 0xFF && at(i + 1) != 0 && (at(i + 1) < 0xD0 || at(i + 1) > 0xD7)))
                ++i;
    }
    return segments;
}

// The start of a frame, of any kind: not a Huffman table (0xC4), the reserved 0xC8 or an
// arithmetic conditioning table (0xCC).
bool IsFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The nth segment of the marker; 0xC0 finds any frame header.
qsizetype Find(const QByteArray& b, unsigned char marker, int nth = 0) {
    for (const Segment& s : Segments(b))
        if ((s.marker == marker || (marker == 0xC0 && IsFrame(s.marker))) && nth-- == 0)
            return s.offset;
    return -1;
}

// Where the file is cut to end halfway through the data of its nth scan.
qsizetype MidScan(const QByteArray& b, int nth) {
    const std::vector<Segment> segments = Segments(b);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].marker != 0xDA || nth-- != 0)
            continue;
        const qsizetype sos = segments[i].offset;
        const qsizetype data =
            sos + 2 +
            (static_cast<unsigned char>(b[sos + 2]) << 8 | static_cast<unsigned char>(b[sos + 3]));
        const qsizetype end = i + 1 < segments.size() ? segments[i + 1].offset : b.size() - 2;
        return data + (end - data) / 2;
    }
    return -1;
}

// The same file claiming another size; its data then runs out early, which the decoder fills.
QByteArray Resized(QByteArray b, int width, int height) {
    const qsizetype sof = Find(b, 0xC0);
    b[sof + 5] = char(height >> 8);
    b[sof + 6] = char(height & 0xFF);
    b[sof + 7] = char(width >> 8);
    b[sof + 8] = char(width & 0xFF);
    return b;
}

// The same picture with empty comments after its start, so that count marker segments come
// before its first scan's data, the start of that scan included.
QByteArray WithHeaderSegments(const QByteArray& b, int count) {
    const std::vector<Segment> segments = Segments(b);
    const auto firstScan = std::find_if(segments.begin(), segments.end(),
                                        [](const Segment& s) { return s.marker == 0xDA; });
    const int existing = int(firstScan - segments.begin()) + 1;
    QByteArray comments;
    for (int i = existing; i < count; ++i)
        comments += QByteArray("\xFF\xFE\x00\x02", 4);
    return b.left(2) + comments + b.mid(2);
}

// Its second scan naming a component the frame does not have.
QByteArray BadSecondScan(QByteArray b) {
    b[Find(b, 0xDA, 1) + 5] = char(0x77);
    return b;
}

// One more scan header after the only scan of a sequential file.
QByteArray ScanAfterTheEnd(QByteArray b) {
    const qsizetype sos = Find(b, 0xDA);
    const int length =
        2 + (static_cast<unsigned char>(b[sos + 2]) << 8 | static_cast<unsigned char>(b[sos + 3]));
    b.insert(b.size() - 2, b.mid(sos, length));
    return b;
}

unsigned Next(unsigned& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Flat areas with hard edges, as a card has, at a card's size.
QByteArray CardLike() {
    Fixture f;
    f.Width = 411;
    f.Height = 627;
    f.Quality = 90;
    f.OptimizeCoding = true;
    std::string error;
    const std::vector<unsigned char> bytes = EncodeJpeg(
        f,
        [](int y, unsigned char* px) {
            for (int x = 0; x < 411; ++x, px += 3) {
                const bool frame = x < 8 || x > 402 || y < 8 || y > 618;
                const bool robe = std::abs(x - 205) < 120 && std::abs(y - 313) < 200;
                const bool stripe = (x / 20 + y / 30) % 2 == 0;
                px[0] = frame ? 20 : robe ? (stripe ? 200 : 40) : 250;
                px[1] = frame ? 20 : robe ? 30 : 245;
                px[2] = frame ? 20 : robe ? (stripe ? 40 : 160) : 235;
            }
        },
        &error);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A card's size with a dark frame whose inner edges lie on the boundaries of the 8 x 8 blocks, so
// that a decode at any reduced scale draws them as sharply as the full one does.
QByteArray FramedCard() {
    Fixture f;
    f.Width = 411;
    f.Height = 627;
    std::string error;
    const std::vector<unsigned char> bytes = EncodeJpeg(
        f,
        [](int y, unsigned char* px) {
            for (int x = 0; x < 411; ++x, px += 3) {
                const bool frame = x < 8 || x >= 400 || y < 8 || y >= 616;
                px[0] = px[1] = px[2] = frame ? 20 : 250;
            }
        },
        &error);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Gradients and grain, as a photo has, large enough to be decoded at 1/8 for a small box.
QByteArray PhotoLike() {
    Fixture f;
    f.Width = 2400;
    f.Height = 3600;
    f.OptimizeCoding = true;
    unsigned state = 99;
    std::string error;
    const std::vector<unsigned char> bytes = EncodeJpeg(
        f,
        [&](int y, unsigned char* px) {
            for (int x = 0; x < 2400; ++x, px += 3)
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<unsigned char>(std::clamp(
                        int(128 + 60 * std::sin(x / (90.0 + 30 * c)) + 50 * std::cos(y / 70.0)) +
                            int(Next(state) % 9) - 4,
                        0, 255));
        },
        &error);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::vector<unsigned char> Bytes(const QByteArray& b) {
    return std::vector<unsigned char>(b.begin(), b.end());
}

// A copy of the decoded pixels, to look at them with Qt's tools.
QImage ToQImage(const TBitmap& bitmap) {
    if (bitmap.Empty())
        return {};
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(),
                  qsizetype(bitmap.BytesPerLine()),
                  bitmap.Format() == TPixelFormat::Gray8 ? QImage::Format_Grayscale8
                                                         : QImage::Format_RGB32)
        .copy();
}

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class tst_JpegImage : public QObject {
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void loadOutcomes_data();
    void loadOutcomes();
    void scaleChoice_data();
    void scaleChoice();
    void stretchedAsTheWholePictureScaled_data();
    void stretchedAsTheWholePictureScaled();
    void fractionalScaleKeepsTheEdges_data();
    void fractionalScaleKeepsTheEdges();
    void stretchedPicturesAreReusedByContent();
};

void tst_JpegImage::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("colors");
    QTest::addColumn<bool>("multiScan");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    const auto color = int(TJPEGImage::ColorSpace::Color);
    const auto grey = int(TJPEGImage::ColorSpace::Grayscale);
    const auto cmyk = int(TJPEGImage::ColorSpace::Cmyk);

    QTest::newRow("baseline") << Encode(Sound()) << color << false << QColor(Qt::red)
                              << QColor(Qt::blue);
    QTest::newRow("progressive") << Encode(Progressive()) << color << true << QColor(Qt::red)
                                 << QColor(Qt::blue);
    Fixture rgb = Sound();
    rgb.Stored = TJpegColorSpace::Rgb;
    QTest::newRow("stored as RGB")
        << Encode(rgb) << color << false << QColor(Qt::red) << QColor(Qt::blue);
    Fixture gray;
    gray.Stored = gray.Input = TJpegColorSpace::Grayscale;
    gray.Components = 1;
    gray.left = {40};
    gray.right = {200};
    QTest::newRow("greyscale") << Encode(gray) << grey << false << QColor(40, 40, 40)
                               << QColor(200, 200, 200);
    QTest::newRow("64 scans") << Encode(ManyScans(64)) << grey << true << QColor(40, 40, 40)
                              << QColor(200, 200, 200);

    // Ink amounts: red, and blue under half black.
    const Pixel redInk{0, 255, 255, 0};
    const Pixel darkBlueInk{255, 255, 0, 128};
    auto inverted = [](Pixel p) {
        for (auto& v : p)
            v = static_cast<unsigned char>(255 - v);
        return p;
    };
    Fixture adobe;
    adobe.Stored = adobe.Input = TJpegColorSpace::Cmyk;
    adobe.Components = 4;
    adobe.left = inverted(redInk);
    adobe.right = inverted(darkBlueInk);
    QTest::newRow("CMYK, Adobe") << Encode(adobe) << cmyk << false << QColor(Qt::red)
                                 << QColor(0, 0, 127);
    Fixture ycck = adobe;
    ycck.Stored = TJpegColorSpace::Ycck;
    QTest::newRow("YCCK, Adobe") << Encode(ycck) << cmyk << false << QColor(Qt::red)
                                 << QColor(0, 0, 127);
    Fixture plain = adobe;
    plain.AdobeMarker = false;
    plain.left = redInk;
    plain.right = darkBlueInk;
    QTest::newRow("CMYK, no Adobe marker")
        << Encode(plain) << cmyk << false << QColor(Qt::red) << QColor(0, 0, 127);
}

void tst_JpegImage::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, colors);
    QFETCH(bool, multiScan);
    QFETCH(QColor, left);
    QFETCH(QColor, right);

    TJPEGImage image;
    image.LoadFromBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    QCOMPARE(image.Width(), 32);
    QCOMPARE(image.Height(), 32);
    QCOMPARE(int(image.Colors()), colors);
    QCOMPARE(image.MultiScan(), multiScan);

    const QImage bitmap = ToQImage(image.Bitmap());
    QCOMPARE(bitmap.size(), QSize(32, 32));
    QCOMPARE(bitmap.format(), colors == int(TJPEGImage::ColorSpace::Grayscale)
                                  ? QImage::Format_Grayscale8
                                  : QImage::Format_RGB32);
    for (int y : {0, 16, 31}) {
        QVERIFY2(Distance(bitmap.pixel(4, y), left.rgb()) <= 6,
                 qPrintable(QColor(bitmap.pixel(4, y)).name()));
        QVERIFY2(Distance(bitmap.pixel(27, y), right.rgb()) <= 6,
                 qPrintable(QColor(bitmap.pixel(27, y)).name()));
    }
}

void tst_JpegImage::loadOutcomes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSize"); // -1: the bytes; -2: no file; else zeros after them
    QTest::addColumn<int>("loadError");
    QTest::addColumn<int>("decodeError");
    QTest::addColumn<bool>("shows");    // the picture box shows what was decoded
    QTest::addColumn<QColor>("corner"); // and this at its top left, when valid

    const QByteArray sound = Encode(Sound());
    const QByteArray progressive = Encode(Progressive());
    Fixture arithmetic = Sound();
    arithmetic.Arithmetic = true;
    arithmetic.FullChroma = true;
    const QColor red(Qt::red);
    const QColor any;

    QTest::newRow("sound") << sound << -1LL << NoError << NoError << true << red;
    QTest::newRow("zero bytes") << QByteArray() << -1LL << NoError << int(JpegError::EmptyInput)
                                << false << any;
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, or so it says") << -1LL
                                << int(JpegError::NotJpeg) << NoError << false << any;
    QTest::newRow("ends in the header") << sound.left(Find(sound, 0xDA)) << -1LL
                                        << int(JpegError::NoScan) << NoError << false << any;
    QTest::newRow("ends in the data")
        << sound.left(MidScan(sound, 0)) << -1LL << NoError << NoError << true << red;
    QTest::newRow("progressive, ends in a scan")
        << progressive.left(MidScan(progressive, 9)) << -1LL << NoError << NoError << true << red;
    // Everything was decoded before the library found the rest of the file wrong.
    QTest::newRow("scan after the end") << ScanAfterTheEnd(sound) << -1LL << NoError
                                        << int(JpegError::DataAfterTheEnd) << true << red;
    // A multi-scan picture is read whole before its first row comes out.
    QTest::newRow("bad second scan") << BadSecondScan(progressive) << -1LL << NoError
                                     << int(JpegError::BadComponentId) << false << any;
    QTest::newRow("arithmetic coding")
        << Encode(arithmetic) << -1LL << NoError << NoError << true << red;
    QTest::newRow("missing file") << QByteArray() << -2LL << OpenError << NoError << false << any;
    Fixture two;
    two.Stored = two.Input = TJpegColorSpace::Unknown;
    two.Components = 2;
    QTest::newRow("two components")
        << Encode(two) << -1LL << int(JpegError::UnshownColors) << NoError << false << any;

    // Each bound, with a picture at it and one just past it.
    QTest::newRow("file of 64 MiB") << sound << 67'108'864LL << NoError << NoError << true << red;
    QTest::newRow("file of 64 MiB and a byte")
        << sound << 67'108'865LL << int(JpegError::TooMuchMemory) << NoError << false << any;
    // The data is that of 32 x 32 pixels; the decoder fills in the rest.
    QTest::newRow("8192 x 6400 pixels")
        << Resized(sound, 8192, 6400) << -1LL << NoError << NoError << true << any;
    QTest::newRow("8192 x 6401 pixels") << Resized(sound, 8192, 6401) << -1LL
                                        << int(JpegError::TooManyPixels) << NoError << false << any;
    QTest::newRow("65500 pixels wide")
        << Resized(sound, 65500, 8) << -1LL << NoError << NoError << true << any;
    QTest::newRow("65501 pixels wide") << Resized(sound, 65501, 8) << -1LL
                                       << int(JpegError::TooManyPixels) << NoError << false << any;
    // 4:4:4 and progressive, so held as 3 x 128 bytes a block of 8 x 8 pixels until the last scan:
    // 134,086,656 and 134,283,264 bytes of coefficients.
    QTest::newRow("4096 x 5456 progressive")
        << Resized(progressive, 4096, 5456) << -1LL << NoError << NoError << true << any;
    QTest::newRow("4096 x 5464 progressive")
        << Resized(progressive, 4096, 5464) << -1LL << int(JpegError::TooMuchMemory) << NoError
        << false << any;
    QTest::newRow("1000 header segments")
        << WithHeaderSegments(sound, 1000) << -1LL << NoError << NoError << true << red;
    QTest::newRow("1001 header segments")
        << WithHeaderSegments(sound, 1001) << -1LL << int(JpegError::TooMuchMemory) << NoError
        << false << any;
    QTest::newRow("100 scans") << Encode(ManyScans(100)) << -1LL << NoError << NoError << true
                               << QColor(40, 40, 40);
    QTest::newRow("101 scans") << Encode(ManyScans(101)) << -1LL << NoError
                               << int(JpegError::TooMuchWork) << false << any;
    // Arithmetic-coded 4:4:4, whose every block is estimated at 1 µs: 999,000 blocks are within
    // the second of work at load and past it once the rows to make are counted; 1,000,500 are
    // past it at load.
    QTest::newRow("arithmetic, 4000 x 5328")
        << Resized(Encode(arithmetic), 4000, 5328) << -1LL << NoError << int(JpegError::TooMuchWork)
        << false << any;
    QTest::newRow("arithmetic, 4000 x 5336")
        << Resized(Encode(arithmetic), 4000, 5336) << -1LL << int(JpegError::TooMuchWork) << NoError
        << false << any;
    // The same, progressive in three scans of DC only: 0.4 µs a block a scan, and 128 bytes of
    // coefficients a block at 1 ns each. 751,104 blocks are within the second while decoding,
    // 754,176 are past it when the third scan begins.
    Fixture dcOnly = arithmetic;
    dcOnly.Scans = {
        {3, {0, 1, 2}, 0, 0, 0, 2}, {3, {0, 1, 2}, 0, 0, 2, 1}, {3, {0, 1, 2}, 0, 0, 1, 0}};
    QTest::newRow("arithmetic, 4096 x 3912 in three scans")
        << Resized(Encode(dcOnly), 4096, 3912) << -1LL << NoError << NoError << true << any;
    QTest::newRow("arithmetic, 4096 x 3928 in three scans")
        << Resized(Encode(dcOnly), 4096, 3928) << -1LL << NoError << int(JpegError::TooMuchWork)
        << false << any;
}

void tst_JpegImage::loadOutcomes() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, fileSize);
    QFETCH(int, loadError);
    QFETCH(int, decodeError);
    QFETCH(bool, shows);
    QFETCH(QColor, corner);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("karte.jpg").toStdString();
    if (fileSize != -2)
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
    // Sparse, so that the large files cost no disk.
    if (fileSize >= 0)
        QVERIFY(::truncate(path.c_str(), fileSize) == 0);

    // Every load starts over a picture already shown, which a failed load must leave alone.
    TJPEGImage image;
    const QByteArray previousBytes = Encode(Progressive());
    image.LoadFromBytes(std::vector<unsigned char>(previousBytes.begin(), previousBytes.end()));
    const QImage previous = ToQImage(image.StretchedBitmap(137, 209));
    int code = NoError;
    try {
        image.LoadFromFile(path);
    } catch (const EFOpenError&) {
        code = OpenError;
    } catch (const EJPEG& e) {
        code = e.Code();
    }
    QCOMPARE(code, loadError);
    if (code != NoError) {
        QCOMPARE(image.Width(), 32);
        QCOMPARE(ToQImage(image.StretchedBitmap(137, 209)), previous);
        return;
    }

    code = NoError;
    try {
        image.StretchedBitmap(137, 209);
    } catch (const EJPEG& e) {
        code = e.Code();
    }
    QCOMPARE(code, decodeError);
    // Reported once; from then on the same picture, without an error.
    const QImage kept = ToQImage(image.StretchedBitmap(137, 209));
    QCOMPARE(kept.isNull(), !shows);
    if (shows)
        QCOMPARE(kept.size(), QSize(137, 209));
    if (corner.isValid())
        QVERIFY2(Distance(kept.pixel(2, 2), corner.rgb()) <= 6,
                 qPrintable(QColor(kept.pixel(2, 2)).name()));
}

void tst_JpegImage::scaleChoice_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("eighths");
    QTest::newRow("card, ratio 1") << QSize(411, 627) << QSize(137, 209) << 8;
    QTest::newRow("card, ratio 2") << QSize(411, 627) << QSize(274, 418) << 8;
    QTest::newRow("card twice as large, ratio 1") << QSize(822, 1254) << QSize(137, 209) << 4;
    QTest::newRow("just twice the box at 1/8") << QSize(2192, 3344) << QSize(137, 209) << 1;
    QTest::newRow("a row short of it at 1/8") << QSize(2192, 3336) << QSize(137, 209) << 2;
    QTest::newRow("24 MP, ratio 1") << QSize(6000, 4000) << QSize(137, 209) << 1;
    QTest::newRow("24 MP, ratio 2") << QSize(6000, 4000) << QSize(274, 418) << 2;
    QTest::newRow("12 MP, ratio 2") << QSize(4000, 3000) << QSize(274, 418) << 4;
    QTest::newRow("wide panorama") << QSize(20000, 1000) << QSize(274, 418) << 8;
    QTest::newRow("smaller than the box") << QSize(100, 150) << QSize(137, 209) << 8;
}

void tst_JpegImage::scaleChoice() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(int, eighths);
    QCOMPARE(JpegScaleFor(picture.width(), picture.height(), box.width(), box.height()), eighths);
}

// What a picture box shows is the same as the whole picture decoded and scaled smoothly by Qt, as
// the program drew it before it decoded at the size shown: no channel of any pixel more than 4
// levels off, and less than one level on average.
void tst_JpegImage::stretchedAsTheWholePictureScaled_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("ratio");
    const QByteArray card = CardLike();
    const QByteArray photo = PhotoLike();
    for (double ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("card, ratio %.1f", ratio) << card << ratio;
        QTest::addRow("photo, ratio %.1f", ratio) << photo << ratio;
    }
}

void tst_JpegImage::stretchedAsTheWholePictureScaled() {
    QFETCH(QByteArray, bytes);
    QFETCH(double, ratio);
    const QSize box = (QSizeF(137, 209) * ratio).toSize();
    TJPEGImage stretched;
    stretched.LoadFromBytes(Bytes(bytes));
    const QImage shown = ToQImage(stretched.StretchedBitmap(box.width(), box.height()));
    TJPEGImage whole;
    whole.LoadFromBytes(Bytes(bytes));
    const QImage before = ToQImage(whole.Bitmap())
                              .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), box);
    long long sum = 0;
    int worst = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = before.pixel(x, y);
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                sum += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    const double mean = double(sum) / (3.0 * box.width() * box.height());
    QVERIFY2(mean < 1 && worst <= 4, qPrintable(QString("mean %1, worst %2").arg(mean).arg(worst)));
}

// A card is 411 x 627 pixels, which no reduced scale divides: at 1/8 it is 51.375 pixels wide,
// decoded as 52, the last of them mostly the decoder's padding. Scaled as if that padding were
// picture, the card would come out stretched, its right and bottom frame wider and smeared; shown
// as it is, its outer columns and rows are those of the whole card scaled down.
void tst_JpegImage::fractionalScaleKeepsTheEdges_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("eighths");
    QTest::newRow("1/8") << QSize(25, 39) << 1;
    QTest::newRow("2/8") << QSize(50, 76) << 2;
    QTest::newRow("4/8") << QSize(100, 150) << 4;
}

void tst_JpegImage::fractionalScaleKeepsTheEdges() {
    QFETCH(QSize, box);
    QFETCH(int, eighths);
    QCOMPARE(JpegScaleFor(411, 627, box.width(), box.height()), eighths);
    const QByteArray card = FramedCard();
    TJPEGImage stretched;
    stretched.LoadFromBytes(Bytes(card));
    const QImage shown = ToQImage(stretched.StretchedBitmap(box.width(), box.height()));
    TJPEGImage whole;
    whole.LoadFromBytes(Bytes(card));
    const QImage expected = ToQImage(SmoothScaled(whole.Bitmap(), box.width(), box.height()));
    int worst = 0;
    QPoint where;
    const auto compare = [&](int x, int y) {
        const int d = Distance(shown.pixel(x, y), expected.pixel(x, y));
        if (d > worst) {
            worst = d;
            where = QPoint(x, y);
        }
    };
    // The frame and the light edge inside it.
    for (int edge = 1; edge <= 4; ++edge) {
        for (int y = 0; y < box.height(); ++y)
            compare(box.width() - edge, y);
        for (int x = 0; x < box.width(); ++x)
            compare(x, box.height() - edge);
    }
    QVERIFY2(
        worst <= 4,
        qPrintable(QString("%1 levels off at (%2, %3)").arg(worst).arg(where.x()).arg(where.y())));
}

// A picture box's bitmap comes from the pictures decoded before when the bytes are the same, and
// only then; a picture that fails is decoded, and reports its error, on every load.
void tst_JpegImage::stretchedPicturesAreReusedByContent() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("karte.jpg").toStdString();
    const auto write = [&](const QByteArray& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.constData(), bytes.size());
    };
    Fixture blue = Sound();
    blue.left = Blue;

    write(Encode(Sound()));
    TJPEGImage first, second;
    first.LoadFromFile(path);
    second.LoadFromFile(path);
    const TBitmap& shown = first.StretchedBitmap(20, 30);
    QCOMPARE(QSize(shown.Width(), shown.Height()), QSize(20, 30));
    QVERIFY(Distance(ToQImage(shown).pixel(1, 1), qRgb(255, 0, 0)) <= 6);
    QCOMPARE(second.StretchedBitmap(20, 30).ScanLine(0), shown.ScanLine(0)); // the same pixels
    TJPEGImage third;
    third.LoadFromFile(path);
    QVERIFY(third.StretchedBitmap(40, 60).ScanLine(0) != shown.ScanLine(0)); // another size

    write(Encode(blue)); // the file changes between two loads
    TJPEGImage changed;
    changed.LoadFromFile(path);
    QVERIFY(Distance(ToQImage(changed.StretchedBitmap(20, 30)).pixel(1, 1), qRgb(0, 0, 255)) <= 6);

    for (const QByteArray& broken : {QByteArray(), BadSecondScan(Encode(Progressive()))}) {
        write(broken);
        for (int load = 0; load < 2; ++load) {
            TJPEGImage image;
            image.LoadFromFile(path);
            QVERIFY_THROWS_EXCEPTION(EJPEG, image.StretchedBitmap(20, 30));
            QVERIFY(image.StretchedBitmap(20, 30).Empty()); // reported once
        }
    }
}

QTEST_GUILESS_MAIN(tst_JpegImage)
#include "tst_jpegimage.moc"
