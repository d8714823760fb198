/*
 * Checks PvFileList against real files in a temporary folder: filling it from a folder or a
 * config.xml, searching, moving an entry to the front, dropping missing files and making an icon.
 * Qt Test calls init before and cleanup after every test function and every data row, so each row
 * starts with a new folder and an unused list. Display names depend on the global Pv::language, so
 * tests that rely on a translated name set it themselves, and cleanup puts it back to "de".
 */
#include "PvTest.h"

#include "PvDocumentPreviewCache.h"
#include "PvFileList.h"
#include "PvProcessValues.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

// Creates an empty file. A failing QVERIFY returns from this helper only, so init goes on with the
// next name, although the failure is already recorded.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data supplies the
// rows for the slot of the same name without that ending, so both must be renamed together.
class TestFileList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void folderWithoutConfigListsMatchingFiles();
    void missingFolderGivesAnEmptyList();
    void config_data();
    void config();
    void displayNameFollowsTheLanguage();
    void indexOf_data();
    void indexOf();
    void moveToFront_data();
    void moveToFront();
    void removeMissingFilesKeepsTheDefault();
    void iconIsThePreviewPicture();

private:
    // Owned by the fixture: valid between init and cleanup, null otherwise.
    QTemporaryDir *m_dir = nullptr;
};

// Each name serves a case: b before a shows sorting, c.qmr falls outside the *.plv filter, and
// Zeichnung.v2.plv has a capital letter and two dots.
void TestFileList::init()
{
    m_dir = new QTemporaryDir;
    for (const char *name : {"b.plv", "a.plv", "c.qmr", "Zeichnung.v2.plv"})
        touch(m_dir->filePath(QLatin1String(name)));
    // A folder whose name matches *.plv; if folders were listed too, the count would be 4 instead
    // of 3.
    QDir(m_dir->path()).mkdir(QStringLiteral("sub.plv"));
}

// Deleting the QTemporaryDir also removes the folder and its files from disk.
void TestFileList::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
    Pv::language = QStringLiteral("de");
}

void TestFileList::folderWithoutConfigListsMatchingFiles()
{
    PvFileList list;
    list.load(m_dir->path(), {QStringLiteral("*.plv")});
    // Files only, by name; no default, so the first stands in.
    QCOMPARE(list.count(), 3);
    // The order is case-sensitive: "Z" (90) comes before "a" (97). The display name below ends at
    // the first dot, not the last.
    QCOMPARE(list.fileName(0), m_dir->filePath(QStringLiteral("Zeichnung.v2.plv")));
    QCOMPARE(list.fileName(1), m_dir->filePath(QStringLiteral("a.plv")));
    QCOMPARE(list.displayName(0), QStringLiteral("Zeichnung"));
    QCOMPARE(list.defaultFileName(), list.fileName(0));
}

// With no entry to stand in for the default, both default getters must return empty strings
// instead of reaching for entry 0.
void TestFileList::missingFolderGivesAnEmptyList()
{
    PvFileList list;
    list.load(m_dir->filePath(QStringLiteral("fehlt")), {QStringLiteral("*.plv")});
    QCOMPARE(list.count(), 0);
    QVERIFY(list.defaultFileName().isEmpty());
    QVERIFY(list.defaultDisplayName().isEmpty());
}

void TestFileList::config_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("defaultFile");

    // The blanks around b.plv are trimmed, and the order of the config is kept rather than sorted.
    // The second entry has no displayname, so its name "a" comes from the file name.
    QTest::newRow("names, order and default")
        << QByteArray("<files><file><filename> b.plv </filename><displayname><de>Be</de><en>Bee</en></displayname>"
                      "</file><file><filename>a.plv</filename><default>1</default></file></files>")
        << QStringList{"b.plv", "a.plv"} << QStringList{"Be", "a"} << QString("a.plv");
    QTest::newRow("the last default wins")
        << QByteArray("<files><file><filename>a.plv</filename><default>1</default></file>"
                      "<file><filename>b.plv</filename><default>2</default></file></files>")
        << QStringList{"a.plv", "b.plv"} << QStringList{"a", "b"} << QString("b.plv");
    // weg.plv is not on disk, so its default mark goes with it and the first remaining entry
    // stands in. c.qmr stays although config() passes only *.plv.
    QTest::newRow("missing files are left out, filters do not apply")
        << QByteArray("<files><file><filename>weg.plv</filename><default>1</default></file>"
                      "<file><filename>c.qmr</filename></file></files>")
        << QStringList{"c.qmr"} << QStringList{"c"} << QString("c.qmr");
    QTest::newRow("element names in any case")
        << QByteArray("<FILES><File><FileName>a.plv</FileName><DisplayName><DE>Ah</DE></DisplayName></File></FILES>")
        << QStringList{"a.plv"} << QStringList{"Ah"} << QString("a.plv");
    // The name and page of the nameless entry must not leak into the next one: b.plv is still
    // called "b".
    QTest::newRow("a file without name adds nothing")
        << QByteArray("<files><file><displayname><de>Niemand</de></displayname><previewpage>2</previewpage></file>"
                      "<file><filename>b.plv</filename></file></files>")
        << QStringList{"b.plv"} << QStringList{"b"} << QString("b.plv");
    // The folder holds matching files, yet the result is empty: a config.xml that is present
    // replaces the folder listing even when it yields nothing.
    QTest::newRow("another root lists nothing") << QByteArray("<liste><file><filename>a.plv</filename></file></liste>")
                                                << QStringList{} << QStringList{} << QString();
    QTest::newRow("broken xml keeps what was read")
        << QByteArray("<files><file><filename>a.plv</filename></file><file><filename>b.plv</file><file>"
                      "<filename>c.qmr</filename></file></files>")
        << QStringList{"a.plv", "b.plv"} << QStringList{"a", "b"} << QString("a.plv");
}

void TestFileList::config()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(QString, defaultFile);
    QFile config(m_dir->filePath(QStringLiteral("config.xml")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(xml);
    // Writes are buffered, so the file must be closed before load reads it.
    config.close();
    Pv::language = QStringLiteral("de");
    PvFileList list;
    list.load(m_dir->path(), {QStringLiteral("*.plv")});
    QStringList gotFiles;
    QStringList gotNames;
    for (int i = 0; i < list.count(); ++i) {
        gotFiles.append(QFileInfo(list.fileName(i)).fileName());
        gotNames.append(list.displayName(i));
    }
    QCOMPARE(gotFiles, files);
    QCOMPARE(gotNames, names);
    QCOMPARE(QFileInfo(list.defaultFileName()).fileName(), defaultFile);
}

// The list is loaded once and the language changed afterwards, so both names must be kept and the
// choice made at each displayName call.
void TestFileList::displayNameFollowsTheLanguage()
{
    QFile config(m_dir->filePath(QStringLiteral("config.xml")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<files><file><filename>a.plv</filename><displayname><de>Pumpen</de><en>Pumps</en>"
                 "</displayname></file></files>");
    config.close();
    PvFileList list;
    list.load(m_dir->path(), {QStringLiteral("*.plv")});
    Pv::language = QStringLiteral("de");
    QCOMPARE(list.displayName(0), QStringLiteral("Pumpen"));
    Pv::language = QStringLiteral("en");
    QCOMPARE(list.displayName(0), QStringLiteral("Pumps"));
    QCOMPARE(list.defaultDisplayName(), QStringLiteral("Pumps"));
}

void TestFileList::indexOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("index");
    // In the list a, B, a, c.
    QTest::newRow("first") << "a" << 0 << 0;
    QTest::newRow("at or after the start") << "a" << 1 << 2;
    QTest::newRow("start on it") << "a" << 2 << 2;
    // With four entries, -2 means 4 - 2 = 2, the second "a".
    QTest::newRow("negative start counts from the end") << "a" << -2 << 2;
    // The search starts at 4 - 1 = 3 and sees only "c".
    QTest::newRow("last one only") << "a" << -1 << -1;
    // 4 - 10 = -6 lies before the list and is raised to 0.
    QTest::newRow("far negative start") << "a" << -10 << 0;
    QTest::newRow("start beyond the end") << "c" << 10 << -1;
    // "plan.plv" and "Plan.plv" are two files here.
    QTest::newRow("case differs") << "b" << 0 << -1;
    QTest::newRow("absent") << "d" << 0 << -1;
}

void TestFileList::indexOf()
{
    QFETCH(QString, name);
    QFETCH(int, from);
    QFETCH(int, index);
    PvFileList list;
    for (const char *listed : {"a", "B", "a", "c"})
        list.append(PvFileList::Entry(QLatin1String(listed), 2, "x", "y"));
    // Page and names take no part.
    QCOMPARE(list.indexOf(PvFileList::Entry(name, 7, QString(), QString()), from), index);
}

void TestFileList::moveToFront_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<QString>("firstName");
    // Listed entries have page 3 and the German name "Plan".
    QTest::newRow("new file") << QStringList{"a", "b"} << "/p/c.v2.plv" << QStringList{"/p/c.v2.plv", "a", "b"} << 1
                              << "c";
    QTest::newRow("listed file") << QStringList{"a", "b", "c"} << "c" << QStringList{"c", "a", "b"} << 3 << "Plan";
    // The first "a" goes to the front and the second is removed, so four entries become three.
    QTest::newRow("other copies go") << QStringList{"b", "a", "c", "a"} << "a" << QStringList{"a", "b", "c"} << 3
                                     << "Plan";
    QTest::newRow("no length limit") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << "11"
                                     << QStringList{"11", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << 1
                                     << "11";
    // File names differ in case on this platform: ignoring it would open the wrong file.
    QTest::newRow("case") << QStringList{"a", "b"} << "A" << QStringList{"A", "a", "b"} << 1 << "A";
}

void TestFileList::moveToFront()
{
    QFETCH(QStringList, before);
    QFETCH(QString, moved);
    QFETCH(QStringList, after);
    QFETCH(int, firstPage);
    QFETCH(QString, firstName);
    Pv::language = QStringLiteral("de");
    PvFileList list;
    for (const QString &name : before)
        list.append(PvFileList::Entry(name, 3, "Plan", "Plan"));
    // The default is a position and does not follow its entry: in the row "new file" index 1 means
    // "b" before the move and "a" after it.
    list.setDefaultIndex(1);
    list.moveToFront(moved);
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.fileName(i));
    QCOMPARE(names, after);
    QCOMPARE(list.entry(0).previewPage, firstPage);
    QCOMPARE(list.displayName(0), firstName);
    QCOMPARE(list.defaultIndex(), 1);

    // Given names go with a new entry only.
    list.moveToFront(QStringLiteral("/p/neu.plv"), "Neu", "New");
    QCOMPARE(list.displayName(0), QStringLiteral("Neu"));
    // The moved file now sits at index 1, behind neu.plv, so its existing entry is brought forward
    // with its old name. Only neu.plv has been added, hence after.size() + 1.
    list.moveToFront(moved, "Anders", "Other");
    QCOMPARE(list.fileName(0), moved);
    QCOMPARE(list.displayName(0), firstName);
    QCOMPARE(list.count(), after.size() + 1);
}

void TestFileList::removeMissingFilesKeepsTheDefault()
{
    PvFileList list;
    for (const char *name : {"gone1.plv", "a.plv", "gone2.plv", "Zeichnung.v2.plv"}) {
        PvFileList::Entry entry;
        entry.fileName = m_dir->filePath(QLatin1String(name));
        list.append(entry);
    }
    // Two missing files stand before index 3, so the default must shift to 3 - 2 = 1 to keep
    // pointing at the same file.
    list.setDefaultIndex(3);
    list.removeMissingFiles();
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.fileName(0), m_dir->filePath(QStringLiteral("a.plv")));
    QCOMPARE(list.defaultIndex(), 1);
    QCOMPARE(list.defaultFileName(), m_dir->filePath(QStringLiteral("Zeichnung.v2.plv")));
    // The default file gone: the index keeps its number, beyond the end the first entry stands in.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("Zeichnung.v2.plv"))));
    list.removeMissingFiles();
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.defaultIndex(), 1);
    QCOMPARE(list.defaultFileName(), m_dir->filePath(QStringLiteral("a.plv")));
}

void TestFileList::iconIsThePreviewPicture()
{
    const QString path = m_dir->filePath(QStringLiteral("zwei.plv"));
    // The document needs two pages, so that an icon which ignored the page number would show the
    // wrong picture.
    QVERIFY(QFile::copy(QStringLiteral(PV_TEST_DATA_DIR "/documents/two_pages.plv"), path));
    const QIcon icon = PvFileList::Entry(path, 2, {}, {}).icon();
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(96, 96)}));
    // The picture of the second page, as the cache gives it.
    const QImage expected = PvDocumentPreviewCache::preview(path, 2).scaledToWidth(96, Qt::SmoothTransformation).toImage();
    // QCOMPARE on images also compares their format, which may change on the way through the icon,
    // so it is aligned first.
    QCOMPARE(icon.pixmap(QSize(96, 96)).toImage().convertToFormat(expected.format()), expected);
    QVERIFY(PvFileList::Entry(m_dir->filePath(QStringLiteral("fehlt.plv")), 1, {}, {}).icon().isNull());
    // A file that does not open as a document has no picture.
    QVERIFY(PvFileList::Entry(m_dir->filePath(QStringLiteral("a.plv")), 1, {}, {}).icon().isNull());
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
PV_TEST_MAIN(TestFileList)
#include "tst_filelist.moc"
