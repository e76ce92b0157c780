// The pictures decoded before: found only under the whole key and from the same bytes, bounded
// by entries and by bytes (the files' with the pictures'), and the least recently used go first.
#include "ContentHash.h"
#include "PictureCache.h"

#include <QTest>

#include <memory>

namespace {

// 100 bytes of a file; tag tells files apart.
TPictureBytes File(unsigned char tag) {
    return std::make_shared<const std::vector<unsigned char>>(100, tag);
}

TPictureKey Key(unsigned char tag, int width = 10) {
    return {100, HashContent(*File(tag)), width, 10};
}

// 10 rows of width pixels: 400 bytes for width 10.
std::shared_ptr<const TBitmap> Picture(int width = 10) {
    return std::make_shared<const TBitmap>(width, 10, TPixelFormat::Rgb32);
}

} // namespace

class tst_PictureCache : public QObject {
    Q_OBJECT
private slots:
    void findsOnlyTheWholeKey() {
        TPictureCache cache(8, 1 << 20);
        const auto picture = Picture();
        QVERIFY(cache.Insert(Key(1), File(1), picture));
        QCOMPARE(cache.Find(Key(1), File(1)), picture); // equal bytes, another copy of them
        QVERIFY(!cache.Find(Key(2), File(2)));          // other bytes
        QVERIFY(!cache.Find(Key(1, 11), File(1)));      // another size
        TPictureKey otherLength = Key(1);
        otherLength.FileSize = 101;
        QVERIFY(!cache.Find(otherLength, File(1)));
    }

    // Anyone can make two files with the same quick hash; the cache still tells them apart.
    void aSharedHashIsNotTheSameBytes() {
        TPictureCache cache(8, 1 << 20);
        cache.Insert(Key(1), File(1), Picture());
        QVERIFY(!cache.Find(Key(1), File(2)));
    }

    void hashTellsNearlyEqualFilesApart() {
        std::vector<unsigned char> bytes(50'000);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
        const std::uint64_t whole = HashContent(bytes);
        for (std::size_t at :
             {std::size_t(0), std::size_t(31), std::size_t(32), bytes.size() - 1}) {
            std::vector<unsigned char> changed = bytes;
            changed[at] ^= 1;
            QVERIFY2(HashContent(changed) != whole, qPrintable(QString::number(at)));
        }
        QVERIFY(HashContent(std::span(bytes).first(bytes.size() - 1)) != whole);
    }

    void boundedByEntries() {
        TPictureCache cache(3, 1 << 20);
        for (unsigned char tag = 1; tag <= 3; ++tag)
            cache.Insert(Key(tag), File(tag), Picture());
        QVERIFY(cache.Find(Key(1), File(1))); // now the most recently used
        cache.Insert(Key(4), File(4), Picture());
        QCOMPARE(cache.Entries(), std::size_t(3));
        QVERIFY(!cache.Find(Key(2), File(2)));
        QVERIFY(cache.Find(Key(1), File(1)));
        QVERIFY(cache.Find(Key(3), File(3)));
        QVERIFY(cache.Find(Key(4), File(4)));
    }

    void boundedByBytes() {
        TPictureCache cache(100, 1100); // two pictures of 400 bytes with files of 100 fit
        cache.Insert(Key(1), File(1), Picture());
        cache.Insert(Key(2), File(2), Picture());
        cache.Insert(Key(3), File(3), Picture());
        QCOMPARE(cache.Entries(), std::size_t(2));
        QCOMPARE(cache.Bytes(), std::size_t(1000));
        QVERIFY(!cache.Find(Key(1), File(1)));

        // One larger than the whole bound is not kept, and leaves the others alone.
        QVERIFY(!cache.Insert(Key(4, 30), File(4), Picture(30)));
        QVERIFY(!cache.Find(Key(4, 30), File(4)));
        QCOMPARE(cache.Entries(), std::size_t(2));
    }

    void insertingAgainReplaces() {
        TPictureCache cache(4, 1 << 20);
        cache.Insert(Key(1), File(1), Picture());
        const auto newer = Picture();
        cache.Insert(Key(1), File(1), newer);
        QCOMPARE(cache.Entries(), std::size_t(1));
        QCOMPARE(cache.Bytes(), std::size_t(500));
        QCOMPARE(cache.Find(Key(1), File(1)), newer);
    }
};

QTEST_GUILESS_MAIN(tst_PictureCache)
#include "tst_picturecache.moc"
