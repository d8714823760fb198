/*
 * Tests the rules for file names and the recursive removal of folders. The name tests check
 * validity and the cleaning of names, and cleaned names must pass the validity check. The removal
 * tests build small trees in temporary folders and look at what is left. One of them may start
 * this same executable again as a child process, so the file has its own main, which handles the
 * child's arguments before any test is set up.
 */
#include "PvTest.h"

#include "PvFileNames.h"
#include "PvFileSandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Makes a file of one byte. The parent folder must already exist, as opening a file does not
// create it.
bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestFileNames : public QObject
{
    Q_OBJECT
private slots:
    void isValidFileName_data();
    void isValidFileName();
    void sanitizedFileName_data();
    void sanitizedFileName();
    void removesTree();
    void neverFollowsLinks();
    void stopsAtFileThatCannotBeRemoved();
};

void TestFileNames::isValidFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Plan 1" << true;
    QTest::newRow("umlaut and extension") << QStringLiteral("Übersicht.dxf") << true;
    QTest::newRow("device name") << "CON" << false;
    // The part before the dot decides, so an extension does not make a device name valid.
    QTest::newRow("device name with extension") << "CON.txt" << false;
    QTest::newRow("numbered device with extension") << "LPT1.dxf" << false;
    QTest::newRow("clock device") << "CLOCK$" << false;
    QTest::newRow("device names are capitals only") << "con" << true;
    // The whole base name has to match: COM10 only begins like a device name and is accepted.
    QTest::newRow("device prefix of a longer name") << "COM10" << true;
    QTest::newRow("leading dot") << ".hidden" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("colon") << "a:b" << false;
    QTest::newRow("semicolon") << "a;b" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    // Built from a QChar because a C string literal would end at the NUL and test the empty name
    // again.
    QTest::newRow("NUL character") << QString(QChar(0)) << false;
    // The cleaning is stricter than this check: sanitizedFileName turns a backslash into an
    // underscore, although it counts as valid here.
    QTest::newRow("backslash is not refused") << "a\\b" << true;
}

void TestFileNames::isValidFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(Pv::isValidFileName(name), valid);
}

// A refused character is replaced by one underscore, so the length stays the same. A name that is
// refused as a whole, being empty, a device name or one with a leading dot, gets an underscore in
// front: "NUL" becomes "_NUL".
void TestFileNames::sanitizedFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sanitized");
    QTest::newRow("slash") << "A/B" << "A_B";
    QTest::newRow("device name") << "NUL" << "_NUL";
    QTest::newRow("device name with extension") << "LPT1.dxf" << "_LPT1.dxf";
    QTest::newRow("empty") << "" << "_";
    QTest::newRow("leading dot") << ".hidden" << "_.hidden";
    QTest::newRow("all refused characters") << "a/b\\c*d?e\"f<g>h|i:j;k" << "a_b_c_d_e_f_g_h_i_j_k";
    QTest::newRow("kept as it is") << "Seite 2" << "Seite 2";
    // Fault guarded: colons, semicolons and control characters used to survive, so the result
    // was still no valid file name.
    QTest::newRow("colon") << "a:b" << "a_b";
    // Three control characters give three underscores; neighbours such as the line end are not
    // drawn together.
    QTest::newRow("control characters") << QStringLiteral("x\ty\r\n") << "x_y__";
    QTest::newRow("NUL character") << QString(QChar(0)) << "_";
}

void TestFileNames::sanitizedFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, sanitized);
    const QString result = Pv::sanitizedFileName(name);
    QCOMPARE(result, sanitized);
    // Ties the two functions together: a character newly refused by isValidFileName must also be
    // replaced by the cleaning.
    QVERIFY(Pv::isValidFileName(result));
}

void TestFileNames::removesTree()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // A folder that does not exist counts as removed, so callers need not check first.
    QVERIFY(Pv::removeDirRecursively(temp.filePath(QStringLiteral("missing"))));

    const QString root = temp.filePath(QStringLiteral("tree"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/a/b")));
    // Hidden entries are easily missed in a folder listing, and a folder that still holds one
    // cannot be removed.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/.hiddenDir")));
    QVERIFY(writeFile(root + QStringLiteral("/top.txt")));
    QVERIFY(writeFile(root + QStringLiteral("/.hidden")));
    QVERIFY(writeFile(root + QStringLiteral("/a/b/deep.txt")));

    QVERIFY(Pv::removeDirRecursively(root));
    QVERIFY(!QFileInfo::exists(root));
    // The parent folder must survive; only the named tree goes.
    QVERIFY(QFileInfo::exists(temp.path()));
}

void TestFileNames::neverFollowsLinks()
{
    // Fault guarded: a link inside the tree was walked into, so the removal deleted whatever
    // the link pointed at, far outside the folder it was asked to remove.
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString outside = temp.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/sub")));
    QVERIFY(writeFile(outside + QStringLiteral("/keep.txt")));
    QVERIFY(writeFile(outside + QStringLiteral("/sub/keep.txt")));

    const QString root = temp.filePath(QStringLiteral("tree"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/inner")));
    if (!QFile::link(outside, root + QStringLiteral("/inner/folderLink")))
        QSKIP("symbolic links cannot be made here");
    QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), root + QStringLiteral("/fileLink")));
    // QFileInfo::exists follows a link and reports false for one without a target. A removal that
    // relied on it would leave this link behind, and its folder with it.
    QVERIFY(QFile::link(temp.filePath(QStringLiteral("gone")), root + QStringLiteral("/dangling")));

    QVERIFY(Pv::removeDirRecursively(root));
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/sub/keep.txt")));

    // Asked to remove a link to a folder, only the link goes.
    const QString topLink = temp.filePath(QStringLiteral("topLink"));
    QVERIFY(QFile::link(outside, topLink));
    QVERIFY(Pv::removeDirRecursively(topLink));
    // Looks at the link itself; exists() would answer for the folder it points to, which is meant
    // to stay.
    QVERIFY(!QFileInfo(topLink).isSymLink());
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/sub/keep.txt")));
}

void TestFileNames::stopsAtFileThatCannotBeRemoved()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.filePath(QStringLiteral("tree"));
    const QString locked = root + QStringLiteral("/locked");
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(writeFile(locked + QStringLiteral("/stuck.txt")));

    if (PvTest::fileSandboxAvailable()) {
        // A child process that may remove no file, whoever runs it.
        QProcess child;
        // The restriction applies in a separate process, because this one still has to delete its
        // temporary folder. main recognises the flag and does the removal.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--no-removal-child"), root});
        QVERIFY(child.waitForFinished(10000));
        // The exact text is required: a child that cannot set up the restriction prints nothing
        // and returns 2, so it fails here instead of passing as a refused removal.
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("removed 0"));
    } else {
#ifdef Q_OS_UNIX
        // Root may unlink files whatever the folder's permissions say, so the removal would
        // succeed and prove nothing.
        if (geteuid() == 0)
            QSKIP("neither a sandbox nor file permissions can stop root here");
#endif
        // A file in a folder without write permission cannot be unlinked.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        // Kept in a variable so that the permissions can be restored before the check, which
        // returns on failure.
        const bool removed = Pv::removeDirRecursively(root);
        // Without write permission for the folder, QTemporaryDir could not clear it away at the
        // end either.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!removed);
    }
    // Holds for both ways: a removal that reports failure must have left the file in place.
    QVERIFY(QFileInfo::exists(locked + QStringLiteral("/stuck.txt")));
}

// As every test's entry point, but "--no-removal-child <folder>" makes the executable the child of
// the test above: it removes the folder where no file may be removed and tells the result.
int main(int argc, char *argv[])
{
    PvTest::keepSharedFoldersAtHome();
    // Decided before the QApplication exists, so the child runs no tests and needs no display.
    if (argc == 3 && qstrcmp(argv[1], "--no-removal-child") == 0) {
        if (!PvTest::forbidFileRemoval())
            return 2;
        // The bool is printed as 0 or 1, the form the parent compares with. The path arrives in
        // the system's local encoding, hence fromLocal8Bit.
        std::printf("removed %d\n", int(Pv::removeDirRecursively(QString::fromLocal8Bit(argv[2]))));
        std::fflush(stdout);
        return 0;
    }
    // Switches QStandardPaths to its test locations before the application starts, so the tests
    // stay away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setOrganizationName(QStringLiteral("PlenvoTest"));
    Pv::registerResources();
    TestFileNames test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filenames.moc"
