// The scaler that pictures are drawn with: a flat picture stays exactly its colour at any size,
// and a detailed one comes out within a few levels of Qt's smooth scaling, shrinking and growing.
#include "SmoothScaler.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// seed 0: flat.
TBitmap Filled(int width, int height, TPixelFormat format, unsigned seed) {
    TBitmap b(width, height, format);
    const int channels = format == TPixelFormat::Rgb32 ? 4 : 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * channels; ++x)
            b.ScanLine(y)[x] = static_cast<unsigned char>(
                seed == 0 ? 77 : (x * 7 + y * 13 + (x * y) % 23) * seed % 256);
    if (format == TPixelFormat::Rgb32) // the unused byte of 0xffRRGGBB
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b.ScanLine(y)[4 * x + 3] = 0xFF;
    return b;
}

QImage Wrap(const TBitmap& b) {
    return QImage(b.ScanLine(0), b.Width(), b.Height(), qsizetype(b.BytesPerLine()),
                  b.Format() == TPixelFormat::Gray8 ? QImage::Format_Grayscale8
                                                    : QImage::Format_RGB32);
}

} // namespace

class tst_SmoothScaler : public QObject {
    Q_OBJECT
private slots:
    void sizes() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("card at 8/8 to the box") << QSize(411, 627) << QSize(137, 209);
        QTest::newRow("photo at 1/8 to the box") << QSize(750, 500) << QSize(137, 209);
        QTest::newRow("card to the box at ratio 1.5") << QSize(411, 627) << QSize(206, 314);
        QTest::newRow("growing") << QSize(40, 60) << QSize(137, 209);
        QTest::newRow("wider, lower") << QSize(100, 400) << QSize(274, 418);
        QTest::newRow("same size") << QSize(137, 209) << QSize(137, 209);
    }

    void flatStaysFlat_data() { sizes(); }
    void flatStaysFlat() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        for (TPixelFormat format : {TPixelFormat::Rgb32, TPixelFormat::Gray8}) {
            const TBitmap flat = Filled(from.width(), from.height(), format, 0);
            const TBitmap out = SmoothScaled(flat, to.width(), to.height());
            const std::size_t rowBytes =
                std::size_t(to.width()) * (format == TPixelFormat::Rgb32 ? 4 : 1);
            for (int y = 0; y < to.height(); ++y)
                QVERIFY(std::memcmp(out.ScanLine(y), flat.ScanLine(0), rowBytes) == 0);
        }
    }

    void closeToQt_data() { sizes(); }
    void closeToQt() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const TBitmap source = Filled(from.width(), from.height(), TPixelFormat::Rgb32, 5);
        const TBitmap scaled = SmoothScaled(source, to.width(), to.height());
        const QImage ours = Wrap(scaled);
        const QImage qt = Wrap(source)
                              .scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
        long long sum = 0;
        int worst = 0;
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x) {
                const QRgb a = ours.pixel(x, y), b = qt.pixel(x, y);
                for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                    sum += std::abs(d);
                    worst = std::max(worst, std::abs(d));
                }
            }
        const double mean = double(sum) / (3.0 * to.width() * to.height());
        QVERIFY2(mean <= 1.0 && worst <= 4,
                 qPrintable(QString("mean %1, worst %2").arg(mean).arg(worst)));
    }
};

QTEST_GUILESS_MAIN(tst_SmoothScaler)
#include "tst_smoothscaler.moc"
