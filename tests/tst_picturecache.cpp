// The pictures decoded before: kept by a digest of their bytes, found only under the whole key,
// bounded by entries and by bytes, and the least recently used go first.
#include "ContentHash.h"
#include "PictureCache.h"

#include <QCryptographicHash>
#include <QTest>

#include <memory>

namespace {

TPictureKey Key(unsigned char tag, int width = 10) {
    TPictureKey key;
    key.FileSize = 1000;
    key.Digest.fill(tag);
    key.Width = width;
    key.Height = 10;
    return key;
}

// 10 rows of width pixels: 400 bytes for width 10.
std::shared_ptr<const TBitmap> Picture(int width = 10) {
    return std::make_shared<const TBitmap>(width, 10, TPixelFormat::Rgb32);
}

} // namespace

class tst_PictureCache : public QObject {
    Q_OBJECT
private slots:
    // Around each edge of BLAKE2b's 128-byte blocks, as Qt's own BLAKE2b-256 has it.
    void digestIsBlake2b_data() {
        QTest::addColumn<int>("length");
        for (int length : {0, 1, 3, 127, 128, 129, 255, 256, 257, 50'000})
            QTest::addRow("%d bytes", length) << length;
    }
    void digestIsBlake2b() {
        QFETCH(int, length);
        QByteArray bytes(length, '\0');
        for (int i = 0; i < length; ++i)
            bytes[i] = char(i * 7 + i / 251);
        const TContentDigest ours = HashContent(
            {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(length)});
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(ours.data()), qsizetype(ours.size())),
                 QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256));
    }

    void findsOnlyTheWholeKey() {
        TPictureCache cache(8, 1 << 20);
        const auto picture = Picture();
        cache.Insert(Key(1), picture);
        QCOMPARE(cache.Find(Key(1)), picture);
        QVERIFY(!cache.Find(Key(2)));     // other bytes
        QVERIFY(!cache.Find(Key(1, 11))); // another size
        TPictureKey otherLength = Key(1);
        otherLength.FileSize = 1001;
        QVERIFY(!cache.Find(otherLength));
    }

    void boundedByEntries() {
        TPictureCache cache(3, 1 << 20);
        for (unsigned char tag = 1; tag <= 3; ++tag)
            cache.Insert(Key(tag), Picture());
        QVERIFY(cache.Find(Key(1))); // now the most recently used
        cache.Insert(Key(4), Picture());
        QCOMPARE(cache.Entries(), std::size_t(3));
        QVERIFY(!cache.Find(Key(2)));
        QVERIFY(cache.Find(Key(1)));
        QVERIFY(cache.Find(Key(3)));
        QVERIFY(cache.Find(Key(4)));
    }

    void boundedByBytes() {
        TPictureCache cache(100, 1000); // two pictures of 400 bytes fit, three do not
        cache.Insert(Key(1), Picture());
        cache.Insert(Key(2), Picture());
        cache.Insert(Key(3), Picture());
        QCOMPARE(cache.Entries(), std::size_t(2));
        QCOMPARE(cache.Bytes(), std::size_t(800));
        QVERIFY(!cache.Find(Key(1)));

        // One larger than the whole bound is not kept, and leaves the others alone.
        cache.Insert(Key(4, 30), Picture(30));
        QVERIFY(!cache.Find(Key(4, 30)));
        QCOMPARE(cache.Entries(), std::size_t(2));
    }

    void insertingAgainReplaces() {
        TPictureCache cache(4, 1 << 20);
        cache.Insert(Key(1), Picture());
        const auto newer = Picture();
        cache.Insert(Key(1), newer);
        QCOMPARE(cache.Entries(), std::size_t(1));
        QCOMPARE(cache.Bytes(), std::size_t(400));
        QCOMPARE(cache.Find(Key(1)), newer);
    }
};

QTEST_GUILESS_MAIN(tst_PictureCache)
#include "tst_picturecache.moc"
