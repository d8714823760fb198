/*
 * Checks where the program looks for and creates its folders, and which store its settings use.
 * The tests set the global folder options and language that the path functions in Pv read, compare
 * the returned paths, and rely on cleanup() to put those globals back between tests. File modes
 * are read straight from the file system through modeOf(). The order of the test slots matters:
 * the backup and preview folders are created on the first call in the process, so privateFolders()
 * has to be the first to ask for them.
 */
#include "PvTest.h"

#include "PvFolders.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvUserOptions.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Gives the permission bits, including the set-id and sticky bits, or -1 when stat() fails. A
// missing folder therefore can't compare equal to an expected mode.
int modeOf(const QString &name)
{
    struct stat info {};
    return ::stat(QFile::encodeName(name).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class TestFolders : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // failed.
    void cleanup();
    void overrideUnlessDefaultOnly();
    void templatesFollowTheLanguage();
    void workspaceAndExport();
    void translationsOfADevelopmentTree_data();
    void translationsOfADevelopmentTree();
    void hostEditionBase_data();
    void hostEditionBase();
    // Qt Test runs the slots in declaration order. This one must stay above those that call
    // backupDir() or previewCacheDir(), or their first call would be used up.
    void privateFolders_data();
    void privateFolders();
    void backupAndPreviewFoldersAreMadeOnce();
    void settingsStoreOfTheEdition();
    void everyFolderLiesInTheTestsHome_data();
    void everyFolderLiesInTheTestsHome();
};

// The options are globals, so an override left set would leak into the next test, which expects
// the default folders.
void TestFolders::cleanup()
{
    Pv::libraryDirOption.clear();
    Pv::templateDirOption.clear();
    Pv::demoDirOption.clear();
    Pv::workspaceDirOption.clear();
    Pv::exportDirOption.clear();
    Pv::language = QStringLiteral("system");
}

// With the argument false an option that is set wins. With true the option is ignored and the
// default comes back, even while the override is still in place.
void TestFolders::overrideUnlessDefaultOnly()
{
    const QString library = Pv::libraryDir(false);
    const QString demo = Pv::demoDir(false);
    QVERIFY(library.endsWith(QDir::toNativeSeparators("/library")));
    QVERIFY(demo.endsWith(QDir::toNativeSeparators("/demo")));
    QCOMPARE(QFileInfo(library).path(), QFileInfo(demo).path());

    Pv::libraryDirOption = QStringLiteral("/daten/symbole");
    Pv::demoDirOption = QStringLiteral("/daten/demos");
    QCOMPARE(Pv::libraryDir(false), QDir::toNativeSeparators("/daten/symbole"));
    QCOMPARE(Pv::demoDir(false), QDir::toNativeSeparators("/daten/demos"));
    QCOMPARE(Pv::libraryDir(true), library);
    QCOMPARE(Pv::demoDir(true), demo);
}

void TestFolders::templatesFollowTheLanguage()
{
    Pv::language = QStringLiteral("de");
    QVERIFY(Pv::templatesDir(false).endsWith(QDir::toNativeSeparators("/templates/de")));
    Pv::language = QStringLiteral("fr");
    // Kept while no override is set, so the last check can show that the default still follows the
    // language once templateDirOption is filled.
    const QString french = Pv::templatesDir(false);
    QVERIFY(french.endsWith(QDir::toNativeSeparators("/templates/fr")));
    Pv::templateDirOption = QStringLiteral("/daten/vorlagen");
    QCOMPARE(Pv::templatesDir(false), QDir::toNativeSeparators("/daten/vorlagen"));
    QCOMPARE(Pv::templatesDir(true), french);
}

// Tests a chain of fallbacks for export: its own option first, then the workspace folder, then the
// documents folder. Setting just the workspace to /daten/arbeit moves the export folder along with
// it.
void TestFolders::workspaceAndExport()
{
    const QString documents =
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(Pv::workspaceDir(false), documents);
    QCOMPARE(Pv::exportDir(), documents);
    Pv::workspaceDirOption = QStringLiteral("/daten/arbeit");
    QCOMPARE(Pv::workspaceDir(false), QDir::toNativeSeparators("/daten/arbeit"));
    QCOMPARE(Pv::workspaceDir(true), documents);
    QCOMPARE(Pv::exportDir(), QDir::toNativeSeparators("/daten/arbeit"));
    Pv::exportDirOption = QStringLiteral("/daten/export");
    QCOMPARE(Pv::exportDir(), QDir::toNativeSeparators("/daten/export"));
}

void TestFolders::translationsOfADevelopmentTree_data()
{
    QTest::addColumn<QString>("applicationDir");
    QTest::addColumn<QString>("translations");
    QTest::newRow("build below the tree") << "/home/anna/Plenvo-build/release" << "/home/anna/Plenvo/translations";
    QTest::newRow("drive letter") << "C:/Dev/Plenvo-build/release" << "C:/Dev/Plenvo/translations";
    QTest::newRow("installed") << "/opt/Plenvo" << "/opt/Plenvo/translations";
    // Here nothing precedes the build folder's name, so the path is treated like an installed
    // program and the translations are expected beside the executable.
    QTest::newRow("build folder at the very start") << "/Plenvo-build/bin" << "/Plenvo-build/bin/translations";
}

void TestFolders::translationsOfADevelopmentTree()
{
    QFETCH(QString, applicationDir);
    // QTEST compares the result with the column of that name in the current row, so "translations"
    // must match the name given to addColumn.
    QTEST(Pv::translationsDirFor(applicationDir), "translations");
    // This executable lies in a build folder that is not named "Plenvo-build": its translations
    // are beside it, as in an installed program.
    const QString here = QCoreApplication::applicationDirPath();
    if (!here.contains(QLatin1String("/Plenvo-build")))
        QCOMPARE(Pv::translationsDir(), here + QStringLiteral("/translations"));
}

// The expected base lies beside the application folder, under its parent. /opt/Trevanta/Plenvo
// thus leads to /opt/Trevanta/Libs. When the parent is the root, the application folder itself
// takes the parent's place, and a trailing slash must not count as one more level.
void TestFolders::hostEditionBase_data()
{
    QTest::addColumn<QString>("applicationDir");
    QTest::addColumn<QString>("base");
    QTest::newRow("inside the host product") << "/opt/Trevanta/Plenvo" << "/opt/Trevanta/Libs/PlenvoLibs";
    QTest::newRow("directly below the root") << "/Plenvo" << "/Plenvo/Libs/PlenvoLibs";
    QTest::newRow("trailing slash") << "/opt/Trevanta/Plenvo/" << "/opt/Trevanta/Libs/PlenvoLibs";
}

void TestFolders::hostEditionBase()
{
    QFETCH(QString, applicationDir);
    QFETCH(QString, base);
    QCOMPARE(Pv::hostEditionLibraryBaseFor(applicationDir), QDir::toNativeSeparators(base));
}

// Fault guarded: under the usual umask 022 the Backup and PreviewCache folders were made 0755,
// so other users of the machine could read the recovery copies and previews of drawings.
// Runs before anything else asks for those folders: each is made on its first call only.
void TestFolders::privateFolders_data()
{
    QTest::addColumn<QString>("folder");
    // The mode the folder has before the call, or -1 for a folder that must not exist yet.
    QTest::addColumn<int>("before");
    QTest::newRow("backup folder, made afresh") << "Backup" << -1;
    QTest::newRow("preview cache, there already at 0755") << "PreviewCache" << 0755;
    QTest::newRow("any folder, made with its parents") << "a/b" << -1;
    QTest::newRow("any folder, there already at 0777") << "c" << 0777;
    QTest::newRow("any folder, there already at 0700") << "d" << 0700;
}

void TestFolders::privateFolders()
{
    QFETCH(QString, folder);
    QFETCH(int, before);
    // The umask belongs to the whole process. Fixing it at 022 makes a plain mkdir give 0755
    // whatever the caller's setting, so a result of 0700 must come from the code under test.
    const mode_t kept = ::umask(022);
    QTemporaryDir scratch;
    // The two named folders have fixed places below the data folder. The other rows work in a
    // temporary folder that disappears at the end of the row.
    const bool own = folder == QLatin1String("Backup") || folder == QLatin1String("PreviewCache");
    const QString dir = own ? Pv::dataDir() + QLatin1Char('/') + folder : scratch.filePath(folder);
    // Clears what an earlier run may have left, so that a row with -1 really starts without the
    // folder.
    QDir(dir).removeRecursively();
    if (before >= 0) {
        QVERIFY(QDir().mkpath(dir));
        // The mode is set by chmod because mkpath is subject to the umask: 0777 asked for under
        // 022 would end up as 0755.
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), mode_t(before)) == 0);
    }
    if (folder == QLatin1String("Backup"))
        QCOMPARE(Pv::backupDir(), dir);
    else if (folder == QLatin1String("PreviewCache"))
        QCOMPARE(Pv::previewCacheDir(), dir);
    else
        QVERIFY(Pv::makePrivateDir(dir));
    ::umask(kept);
    // Both ways must end at 0700: a new folder is made with it, and one that exists with wider
    // rights is narrowed.
    QCOMPARE(modeOf(dir), 0700);
    // Only the folder itself: its parents are the user's ordinary ones.
    if (folder == QLatin1String("a/b"))
        QCOMPARE(modeOf(scratch.filePath(QStringLiteral("a"))), 0755);
}

void TestFolders::backupAndPreviewFoldersAreMadeOnce()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    QCOMPARE(Pv::dataDir(), data);
    // Both functions have the same signature, so one loop can run the same steps on their
    // pointers.
    for (auto folder : {&Pv::backupDir, &Pv::previewCacheDir}) {
        const QString dir = folder();
        QVERIFY(dir.startsWith(data + '/'));
        // Holds although privateFolders() has already used up the first call, because that test
        // leaves both folders standing.
        QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
        // Removed while the program runs: not made again until the next start.
        QVERIFY(QDir(dir).removeRecursively());
        // A later call still returns the path but doesn't create the folder, so callers can't take
        // its existence for granted.
        QCOMPARE(folder(), dir);
        QVERIFY(!QFileInfo::exists(dir));
    }
    QCOMPARE(Pv::backupDir(), data + "/Backup");
    QCOMPARE(Pv::previewCacheDir(), data + "/PreviewCache");
}

void TestFolders::settingsStoreOfTheEdition()
{
    PvSettings settings;
    // The host edition keeps its settings in system scope. The test returns before the write
    // below, so nothing is stored there.
    if (Pv::isHostEdition()) {
        QCOMPARE(settings.scope(), QSettings::SystemScope);
        QCOMPARE(settings.organizationName(), QStringLiteral("Dolvo"));
        QCOMPARE(settings.applicationName(), QStringLiteral("Plenvo-Trevanta"));
        return;
    }
    QCOMPARE(settings.scope(), QSettings::UserScope);
    // The organisation the test's main sets.
    QCOMPARE(settings.organizationName(), QStringLiteral("PlenvoTest"));
    QCOMPARE(settings.applicationName(), QStringLiteral("Plenvo"));
    settings.setValue(QStringLiteral("Options/Language"), QStringLiteral("en"));
    // A second object reads the value while the first is still alive, which shows that both use
    // the same store.
    QCOMPARE(PvSettings().value(QStringLiteral("Options/Language")).toString(), QStringLiteral("en"));
}

// Regression: the library, template and demo folders lay in the system's shared data folder,
// where a run as root made them and every run read what was installed there.
void TestFolders::everyFolderLiesInTheTestsHome_data()
{
    // The paths are worked out while the table is built, just before its rows run, and not inside
    // the test itself.
    QTest::addColumn<QString>("folder");
    QTest::newRow("library") << Pv::libraryDir(true);
    QTest::newRow("templates") << Pv::templatesDir(true);
    QTest::newRow("demo") << Pv::demoDir(true);
    QTest::newRow("workspace") << Pv::workspaceDir(true);
    QTest::newRow("data") << Pv::dataDir();
    QTest::newRow("backup") << Pv::backupDir();
    QTest::newRow("preview cache") << Pv::previewCacheDir();
    QTest::newRow("settings") << PvSettings().fileName();
    QTest::newRow("settings of all users")
        << QSettings(QSettings::SystemScope, QCoreApplication::organizationName(), QCoreApplication::applicationName())
               .fileName();
}

void TestFolders::everyFolderLiesInTheTestsHome()
{
    QFETCH(QString, folder);
    // cleanPath resolves ".." first, so a path that leaves the home folder again can't pass. The
    // added slash stops a sibling from matching: /home/ab begins with /home/a but not with
    // /home/a/.
    QVERIFY2(QDir::cleanPath(QDir::fromNativeSeparators(folder)).startsWith(QDir::homePath() + QLatin1Char('/')),
             qPrintable(folder));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
PV_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
