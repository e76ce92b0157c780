// The pictures decoded before: found only from the same bytes at the same size, bounded by entries
// and by bytes (the files' with the pictures'), and the least recently used go first.
#include "PictureCache.h"

#include <QTest>

#include <memory>

namespace {

// 100 bytes of a file; tag tells files apart.
TPictureBytes File(unsigned char tag) {
    return std::make_shared<const std::vector<unsigned char>>(100, tag);
}

// 10 rows of width pixels: 400 bytes for width 10.
std::shared_ptr<const TBitmap> Picture(int width = 10) {
    return std::make_shared<const TBitmap>(width, 10, TPixelFormat::Rgb32);
}

} // namespace

class tst_PictureCache : public QObject {
    Q_OBJECT
private slots:
    void findsOnlyTheSameBytesAtTheSameSize() {
        TPictureCache cache(8, 1 << 20);
        const auto picture = Picture();
        QVERIFY(cache.Insert(File(1), picture));
        QCOMPARE(cache.Find(File(1), 10, 10), picture); // equal bytes, another copy of them
        QVERIFY(!cache.Find(File(2), 10, 10));          // other bytes of the same length
        QVERIFY(!cache.Find(File(1), 11, 10));          // another size
        const auto longer = std::make_shared<const std::vector<unsigned char>>(101, 1);
        QVERIFY(!cache.Find(longer, 10, 10));
    }

    void boundedByEntries() {
        TPictureCache cache(3, 1 << 20);
        for (unsigned char tag = 1; tag <= 3; ++tag)
            cache.Insert(File(tag), Picture());
        QVERIFY(cache.Find(File(1), 10, 10)); // now the most recently used
        cache.Insert(File(4), Picture());
        QCOMPARE(cache.Entries(), std::size_t(3));
        QVERIFY(!cache.Find(File(2), 10, 10));
        QVERIFY(cache.Find(File(1), 10, 10));
        QVERIFY(cache.Find(File(3), 10, 10));
        QVERIFY(cache.Find(File(4), 10, 10));
    }

    void boundedByBytes() {
        TPictureCache cache(100, 1100); // two pictures of 400 bytes with files of 100 fit
        cache.Insert(File(1), Picture());
        cache.Insert(File(2), Picture());
        cache.Insert(File(3), Picture());
        QCOMPARE(cache.Entries(), std::size_t(2));
        QCOMPARE(cache.Bytes(), std::size_t(1000));
        QVERIFY(!cache.Find(File(1), 10, 10));

        // One larger than the whole bound is not kept, and leaves the others alone.
        QVERIFY(!cache.Insert(File(4), Picture(30)));
        QVERIFY(!cache.Find(File(4), 30, 10));
        QCOMPARE(cache.Entries(), std::size_t(2));
    }

    void insertingAgainReplaces() {
        TPictureCache cache(4, 1 << 20);
        cache.Insert(File(1), Picture());
        const auto newer = Picture();
        cache.Insert(File(1), newer);
        QCOMPARE(cache.Entries(), std::size_t(1));
        QCOMPARE(cache.Bytes(), std::size_t(500));
        QCOMPARE(cache.Find(File(1), 10, 10), newer);
    }
};

QTEST_GUILESS_MAIN(tst_PictureCache)
#include "tst_picturecache.moc"
