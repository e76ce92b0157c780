#include "FolderListingCache.h"
#include "PictureFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string AsString(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// Every case works in a fresh folder that is also the working directory, since picture paths are
// relative to it.
class tst_PictureFile : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::string previousDir;

private slots:
    void init();
    void cleanup();

    void findsFile_data();
    void findsFile();
    void refuses_data();
    void refuses();
    void boundsSize_data();
    void boundsSize();
    void findsChangesAtOnce();
    void keptListingFollowsChanges();
};

void tst_PictureFile::init() {
    char buffer[4096];
    QVERIFY(::getcwd(buffer, sizeof buffer) != nullptr);
    previousDir = buffer;
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(::chdir(dir->path().toStdString().c_str()) == 0);

    QVERIFY(::mkdir("TAMSELSPIEL", 0755) == 0);
    WriteFile("TAMSELSPIEL/HERZ_KOENIG.JPG", "koenig");
    QVERIFY(::mkfifo("TAMSELSPIEL/FIFO.JPG", 0644) == 0);
    QVERIFY(::symlink("/dev/null", "TAMSELSPIEL/GERAET.JPG") == 0);
    WriteFile("TAMSELSPIEL/GESPERRT.JPG", "gesperrt");
    QVERIFY(::chmod("TAMSELSPIEL/GESPERRT.JPG", 0) == 0);

    QVERIFY(::mkdir("bilder", 0755) == 0);
    WriteFile("bilder/Karo.jpg", "exakt");
    WriteFile("bilder/KARO.JPG", "gross");
    WriteFile("bilder/karo.jpg", "klein");

    // A file and a folder that differ only in case; only the folder can lead further.
    WriteFile("ORDNER", "datei");
    QVERIFY(::mkdir("ordner", 0755) == 0);
    WriteFile("ordner/pik.jpg", "pik");
}

void tst_PictureFile::cleanup() {
    QVERIFY(::chdir(previousDir.c_str()) == 0);
    dir.reset();
}

void tst_PictureFile::findsFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("content");
    QTest::newRow("case differs everywhere") << "Tamselspiel\\herz_koenig.jpg"
                                             << "koenig";
    QTest::newRow("forward slashes") << "tamselspiel/Herz_Koenig.JPG"
                                     << "koenig";
    QTest::newRow("exact name wins") << "bilder\\Karo.jpg"
                                     << "exakt";
    QTest::newRow("several match: smallest") << "bilder\\kArO.JPG"
                                             << "gross";
    QTest::newRow("through a parent") << "TAMSELSPIEL\\..\\Bilder\\karo.jpg"
                                      << "klein";
    QTest::newRow("folder over file") << "Ordner\\PIK.JPG"
                                      << "pik";
    // <dir> stands for the test's folder, which does not exist yet when the rows are made.
    QTest::newRow("absolute") << "<dir>\\BILDER\\KARO.JPG"
                              << "gross";
}

void tst_PictureFile::findsFile() {
    QFETCH(QString, path);
    QFETCH(QString, content);
    path.replace("<dir>", dir->path());
    QCOMPARE(QString::fromStdString(AsString(ReadPictureFile(path.toStdString(), 1 << 20))),
             content);
}

void tst_PictureFile::refuses_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "Tamselspiel\\fehlt.jpg";
    QTest::newRow("missing folder") << "Nirgends\\herz_koenig.jpg";
    QTest::newRow("folder") << "Tamselspiel";
    QTest::newRow("file named as a folder") << "Tamselspiel\\herz_koenig.jpg\\";
    // Would block in open() until a writer came, were it opened like a file.
    QTest::newRow("FIFO") << "Tamselspiel\\fifo.jpg";
    QTest::newRow("device") << "Tamselspiel\\geraet.jpg";
    QTest::newRow("no permission") << "Tamselspiel\\gesperrt.jpg";
    QTest::newRow("empty") << "";
}

void tst_PictureFile::refuses() {
    QFETCH(QString, path);
    if (QTest::currentDataTag() == QLatin1String("no permission") && ::geteuid() == 0)
        QSKIP("root reads files regardless of their mode");
    const std::string given = path.toStdString();
    try {
        ReadPictureFile(given, 1 << 20);
        QFAIL("no error");
    } catch (const EFOpenError& e) {
        QCOMPARE(QString::fromStdString(e.Message()),
                 QString("Datei %1 kann nicht geöffnet werden").arg(path));
    }
}

void tst_PictureFile::boundsSize_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << qint64(0) << qint64(16) << true;
    QTest::newRow("at the limit") << qint64(16) << qint64(16) << true;
    QTest::newRow("one past") << qint64(17) << qint64(16) << false;
    QTest::newRow("large, one past") << qint64(8 << 20) + 1 << qint64(8 << 20) << false;
    QTest::newRow("100 MB") << qint64(100'000'000) << qint64(8 << 20) << false;
}

void tst_PictureFile::boundsSize() {
    QFETCH(qint64, size);
    QFETCH(qint64, limit);
    QFETCH(bool, accepted);
    // Sparse, so that the large cases cost no disk.
    FILE* f = std::fopen("gross.jpg", "wb");
    QVERIFY(f != nullptr);
    QVERIFY(::ftruncate(::fileno(f), size) == 0);
    std::fclose(f);

    try {
        const auto bytes = ReadPictureFile("GROSS.JPG", std::size_t(limit));
        QVERIFY(accepted);
        QCOMPARE(qint64(bytes.size()), size);
    } catch (const EPictureFileTooLarge&) {
        QVERIFY(!accepted);
    }
}

// Files added, renamed and removed while the program runs are found, or not, at the next load.
void tst_PictureFile::findsChangesAtOnce() {
    const auto read = [](const char* path) {
        try {
            return AsString(ReadPictureFile(path, 1 << 20));
        } catch (const EFOpenError&) {
            return std::string("fehlt");
        }
    };
    QCOMPARE(read("Tamselspiel\\karo_ass.jpg"), std::string("fehlt"));
    WriteFile("TAMSELSPIEL/KARO_ASS.JPG", "ass");
    QCOMPARE(read("Tamselspiel\\karo_ass.jpg"), std::string("ass"));
    QVERIFY(std::rename("TAMSELSPIEL/KARO_ASS.JPG", "TAMSELSPIEL/KARO_DAME.JPG") == 0);
    QCOMPARE(read("Tamselspiel\\karo_ass.jpg"), std::string("fehlt"));
    QCOMPARE(read("Tamselspiel\\karo_dame.jpg"), std::string("ass"));
    QVERIFY(std::remove("TAMSELSPIEL/KARO_DAME.JPG") == 0);
    QCOMPARE(read("Tamselspiel\\karo_dame.jpg"), std::string("fehlt"));
}

// A folder that has not changed for a while is listed once; every change after that is seen at
// once, however soon it follows.
void tst_PictureFile::keptListingFollowsChanges() {
    constexpr auto settle = std::chrono::milliseconds(50);
    TFolderListingCache listings(settle);
    const auto find = [&](const char* name) {
        return listings.Find("TAMSELSPIEL", name, false).value_or("fehlt");
    };
    struct stat folder;
    QVERIFY(::stat("TAMSELSPIEL", &folder) == 0);
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(folder.st_ctim.tv_sec) +
            std::chrono::nanoseconds(folder.st_ctim.tv_nsec)));
    QTRY_VERIFY(std::chrono::system_clock::now() > changed + settle);

    for (int i = 0; i < 3; ++i)
        QCOMPARE(find("herz_koenig.jpg"), std::string("HERZ_KOENIG.JPG"));
    QCOMPARE(listings.Listings(), 1L);

    WriteFile("TAMSELSPIEL/KARO_ASS.JPG", "ass");
    QCOMPARE(find("karo_ass.jpg"), std::string("KARO_ASS.JPG"));
    QVERIFY(std::rename("TAMSELSPIEL/KARO_ASS.JPG", "TAMSELSPIEL/Karo_Dame.jpg") == 0);
    QCOMPARE(find("karo_ass.jpg"), std::string("fehlt"));
    QCOMPARE(find("karo_dame.jpg"), std::string("Karo_Dame.jpg"));
    QVERIFY(std::remove("TAMSELSPIEL/Karo_Dame.jpg") == 0);
    QCOMPARE(find("karo_dame.jpg"), std::string("fehlt"));
}

QTEST_GUILESS_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"
