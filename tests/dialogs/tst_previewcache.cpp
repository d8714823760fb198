/*
 * Checks the cache of page pictures against real files: how a picture's key and name are formed,
 * when a document is read again, what is stored and what pruning deletes. init() empties the cache
 * folder before each test and each data row, so the numbers of pictures are compared as absolute
 * values. The counter documentReads() is not reset, so tests note it first and compare the
 * difference to tell a hit from a miss.
 */
#include "PvTest.h"

#include "PvDocument.h"
#include "PvDocumentPreviewCache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <utime.h>

namespace {

// Sets the last-read and last-modified times of a file to the given seconds since 1970.
bool setTimes(const QString &path, qint64 seconds)
{
    // Both times are set, so the file looks equally old whether it is judged by its last reading
    // or its last change. The resolution is whole seconds.
    utimbuf times;
    times.actime = static_cast<time_t>(seconds);
    times.modtime = static_cast<time_t>(seconds);
    // utime() wants the file name in the bytes of the file system, hence encodeName(). It returns
    // 0 on success.
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

QStringList cachedPictures()
{
    return QDir(PvDocumentPreviewCache::cacheDir()).entryList({QStringLiteral("*.png")}, QDir::Files);
}

// Removes all plain files that the listing shows, not only pictures, so the notes.txt of the
// pruning test doesn't reach the next row. Everything in the folder cacheDir() names is lost.
void emptyCache()
{
    QDir dir(PvDocumentPreviewCache::cacheDir());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

} // namespace

class TestPreviewCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cacheKey_data();
    void cacheKey();
    void secondRequestReadsThePicture();
    void changedFileIsDrawnAgain();
    void pagesAreClampedButKeptApart();
    void unreadableFilesGiveNoPicture_data();
    void unreadableFilesGiveNoPicture();
    void storeKeepsTheFirstPageOfSavedDocuments();
    void pruneDeletesOldPicturesOfALargeCache_data();
    void pruneDeletesOldPicturesOfALargeCache();

private:
    QString copy(const QString &fixture, const QString &name);
    // Shared by all tests and not emptied between them; the folder goes when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestPreviewCache::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Some tests write into the cache folder themselves, so it must exist before the first of them
    // runs.
    PvDocumentPreviewCache::createDir();
    QVERIFY(!PvDocumentPreviewCache::cacheDir().isEmpty());
    QVERIFY(QFileInfo(PvDocumentPreviewCache::cacheDir()).isDir());
}

void TestPreviewCache::init()
{
    emptyCache();
}

// Puts a fixture into the temporary folder, so tests can change its times and content. Returns an
// empty string if the copying fails.
QString TestPreviewCache::copy(const QString &fixture, const QString &name)
{
    const QString path = m_dir.filePath(name);
    // QFile::copy() refuses to overwrite, so a file left under the same name has to go first.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(PV_TEST_DATA_DIR "/documents/") + fixture, path))
        return QString();
    // The copy takes over the fixture's permissions, which may be read-only, while
    // pagesAreClampedButKeptApart opens its copy for writing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestPreviewCache::cacheKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("keyText");
    // Size 5, modified at 1700000000.
    QTest::newRow("plain") << "plan.plv" << 3 << "plan.plv517000000002563";
    QTest::newRow("page unclamped") << "plan.plv" << -2 << "plan.plv51700000000256-2";
    // The path's own place-holder is filled by the size as well.
    QTest::newRow("place-holder in the path") << "a%1b.plv" << 1 << "a5b.plv517000000002561";
}

void TestPreviewCache::cacheKey()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QString, keyText);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    // Has to follow close(), as writing the content would set the modification time anew.
    // QFileInfo is created afterwards so that it reads the final time.
    QVERIFY(setTimes(path, 1700000000));
    const QFileInfo info(path);
    // The fixed seed 0 keeps the hash the same in every run; a random one would make stored
    // pictures impossible to find again.
    const quint32 expected = qHash(m_dir.path() + QLatin1Char('/') + keyText, 0);
    QCOMPARE(PvDocumentPreviewCache::cacheKey(info, page), expected);
    QCOMPARE(PvDocumentPreviewCache::cacheFileName(info, page),
             PvDocumentPreviewCache::cacheDir() + QLatin1Char('/') + QString::number(expected, 16) + ".png");
}

void TestPreviewCache::secondRequestReadsThePicture()
{
    const QString path = copy("two_pages.plv", "hit.plv");
    QVERIFY(!path.isEmpty());
    const int reads = PvDocumentPreviewCache::documentReads();
    const QPixmap first = PvDocumentPreviewCache::preview(path, 1);
    QCOMPARE(first.size(), QSize(256, 256));
    QCOMPARE(PvDocumentPreviewCache::documentReads(), reads + 1);
    QVERIFY(QFileInfo::exists(PvDocumentPreviewCache::cacheFileName(QFileInfo(path), 1)));

    const QPixmap second = PvDocumentPreviewCache::preview(path, 1);
    QCOMPARE(PvDocumentPreviewCache::documentReads(), reads + 1);
    // The picture read back from the PNG may have another pixel format than the drawn one, and
    // QImage treats different formats as unequal. Both are converted first.
    QCOMPARE(second.toImage().convertToFormat(QImage::Format_ARGB32),
             first.toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestPreviewCache::changedFileIsDrawnAgain()
{
    const QString path = copy("two_pages.plv", "changed.plv");
    QVERIFY(setTimes(path, 1700000000));
    PvDocumentPreviewCache::preview(path, 1);
    const QString oldPicture = PvDocumentPreviewCache::cacheFileName(QFileInfo(path), 1);
    const int reads = PvDocumentPreviewCache::documentReads();

    // Only the time changes, by 100 seconds, and the content stays the same. The time is part of
    // the key, so this alone leads to a new picture name and a new reading.
    QVERIFY(setTimes(path, 1700000100));
    QVERIFY(!PvDocumentPreviewCache::preview(path, 1).isNull());
    QCOMPARE(PvDocumentPreviewCache::documentReads(), reads + 1);
    // The old picture stays until it is pruned.
    QVERIFY(QFileInfo::exists(oldPicture));
    QCOMPARE(cachedPictures().size(), 2);
}

void TestPreviewCache::pagesAreClampedButKeptApart()
{
    // The footer's page count would differ: a miss reads the document only up to its page.
    const QString path = copy("two_pages.plv", "pages.plv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray content = file.readAll();
    // Without this text the replacement below would change nothing, and the test would pass
    // without proving its point.
    QVERIFY(content.contains("center=\"4\""));
    content.replace("center=\"4\"", "center=\"0\"");
    // Shrinking the file also moves the position back to the start; readAll() had left it at the
    // end.
    QVERIFY(file.resize(0));
    file.write(content);
    file.close();
    // Page 0 must show the first page and page 5 the second and last. As the key uses the number
    // as requested, these four calls still store four pictures.
    const QImage zero = PvDocumentPreviewCache::preview(path, 0).toImage();
    const QImage first = PvDocumentPreviewCache::preview(path, 1).toImage();
    const QImage second = PvDocumentPreviewCache::preview(path, 2).toImage();
    const QImage fifth = PvDocumentPreviewCache::preview(path, 5).toImage();
    QVERIFY(!zero.isNull());
    QCOMPARE(zero, first);
    QCOMPARE(fifth, second);
    // Guards the two comparisons above, which would mean little if both pages looked alike.
    QVERIFY(first != second);
    // Each requested number has a picture of its own.
    QCOMPARE(cachedPictures().size(), 4);
}

void TestPreviewCache::unreadableFilesGiveNoPicture_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("name");
    QTest::newRow("damaged") << "truncated.plv" << "damaged.plv";
    // An empty fixture means that nothing is copied, so the path leads to no file, to the
    // temporary folder itself or, with an empty name too, nowhere.
    QTest::newRow("missing") << QString() << "missing.plv";
    QTest::newRow("a folder") << QString() << ".";
    QTest::newRow("no name") << QString() << QString();
}

void TestPreviewCache::unreadableFilesGiveNoPicture()
{
    QFETCH(QString, fixture);
    QFETCH(QString, name);
    QString path;
    if (!fixture.isEmpty())
        path = copy(fixture, name);
    else if (!name.isEmpty())
        path = m_dir.filePath(name);
    QVERIFY(PvDocumentPreviewCache::preview(path, 1).isNull());
    // A failed attempt must not leave a picture behind, or it would be served once the file can be
    // read.
    QCOMPARE(cachedPictures(), QStringList());
}

void TestPreviewCache::storeKeepsTheFirstPageOfSavedDocuments()
{
    // A document that was never saved has no file to form a key from, so storing it must do
    // nothing.
    PvDocument unsaved;
    PvDocumentPreviewCache::store(&unsaved);
    QCOMPARE(cachedPictures(), QStringList());

    const QString path = copy("two_pages.plv", "stored.plv");
    PvDocument document;
    QVERIFY(document.openFile(path, false));
    QCOMPARE(document.fileName(), path);
    PvDocumentPreviewCache::store(&document);
    QCOMPARE(cachedPictures().size(), 1);
    QVERIFY(QFileInfo::exists(PvDocumentPreviewCache::cacheFileName(QFileInfo(path), 1)));
    // Noted after opening and storing, so an unchanged counter shows that preview() used the
    // stored picture.
    const int reads = PvDocumentPreviewCache::documentReads();
    QVERIFY(!PvDocumentPreviewCache::preview(path, 1).isNull());
    QCOMPARE(PvDocumentPreviewCache::documentReads(), reads);
}

void TestPreviewCache::pruneDeletesOldPicturesOfALargeCache_data()
{
    QTest::addColumn<int>("old");
    QTest::addColumn<int>("recent");
    QTest::addColumn<int>("kept");
    QTest::newRow("100 old ones stay") << 100 << 0 << 100;
    // 60 + 41 = 101 is one more than the limit of 100. Pruning then deletes all 60 old pictures,
    // not just the one in excess.
    QTest::newRow("101: every old one goes") << 60 << 41 << 41;
    // Being over the limit is not enough: pictures that are recent stay even if more than 100
    // remain.
    QTest::newRow("101 recent ones stay") << 0 << 101 << 101;
}

void TestPreviewCache::pruneDeletesOldPicturesOfALargeCache()
{
    QFETCH(int, old);
    QFETCH(int, recent);
    QFETCH(int, kept);
    const QString dir = PvDocumentPreviewCache::cacheDir();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < old + recent; ++i) {
        // Hexadecimal names like those cacheFileName() forms, so number 26 becomes "1a.png". The
        // files are empty, as only name and times matter here.
        const QString path = dir + QStringLiteral("/%1.png").arg(i, 0, 16);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Days are counted in midnights: five days back are four or more, two days back fewer.
        QVERIFY(setTimes(path, now - (i < old ? 5 : 2) * 86400));
    }
    // Other files of the folder take no part.
    QFile other(dir + QStringLiteral("/notes.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    // Older than any picture here, yet it must survive. In the row with 100 pictures it is the
    // 101st file, so it also shows that only pictures count towards the limit.
    QVERIFY(setTimes(other.fileName(), now - 30 * 86400));

    PvDocumentPreviewCache::prune();
    QCOMPARE(cachedPictures().size(), kept);
    QVERIFY(other.exists());
}

PV_TEST_MAIN(TestPreviewCache)
#include "tst_previewcache.moc"
