/*
 * Tests replacing a file by way of a temporary one: create() makes the temporary file, the caller
 * writes to it by name, and commit() puts it in the target's place. The tests look at content,
 * permissions, links and leftover files in a folder of their own. Where nothing is committed, or
 * the target is refused, the folder must look as it did before.
 */
#include "PvTest.h"

#include "PvFileReplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// An unreadable file gives the same empty result as an empty one, so comparisons need an expected
// text that is not empty.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Hidden and system entries are included so that a leftover temporary file shows up under a dotted
// name too. Sorting makes the list comparable with a fixed one.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Uses lstat, so a link reports its own mode, not its target's. The mask drops the file type and
// keeps the permission bits; -1 means there is no such entry.
int modeOf(const QString &name)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class TestFileReplacement : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replacesWhenCommitted_data();
    void replacesWhenCommitted();
    void uncommittedLeavesTheTarget();
    void refusedTargets_data();
    void refusedTargets();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // The umask belongs to the whole process, so the previous one is kept here for cleanup to
    // restore.
    mode_t m_umask = 0;
};

// Runs before each data row as well as each test function, so no row sees files of another.
void TestFileReplacement::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Fixes what a new file gets: 0666 without 022 is 0644, the mode the "new file" row expects
    // whatever the user's own setting is.
    m_umask = ::umask(022);
}

void TestFileReplacement::cleanup()
{
    ::umask(m_umask);
    // Destroying the QTemporaryDir deletes the folder, also after a failed test.
    m_dir.reset();
}

// The new file takes the old one's permissions, or a new file's where there was none; a link
// stays a link to the replaced file.
void TestFileReplacement::replacesWhenCommitted_data()
{
    QTest::addColumn<int>("oldMode");
    QTest::addColumn<bool>("viaLink");
    QTest::addColumn<int>("newMode");
    // An old mode of -1 means that no file is there beforehand.
    QTest::newRow("new file") << -1 << false << 0644;
    QTest::newRow("private file stays private") << 0600 << false << 0600;
    QTest::newRow("group-readable file") << 0640 << false << 0640;
    QTest::newRow("through a link") << 0600 << true << 0600;
}

void TestFileReplacement::replacesWhenCommitted()
{
    QFETCH(int, oldMode);
    QFETCH(bool, viaLink);
    QFETCH(int, newMode);
    const QString real = m_dir->filePath(QStringLiteral("plan.svg"));
    const QString link = m_dir->filePath(QStringLiteral("link.svg"));
    if (oldMode >= 0) {
        QVERIFY(writeBytes(real, "old"));
        // chmod sets the mode exactly, while the mode of a newly created file is cut by the umask.
        QVERIFY(::chmod(QFile::encodeName(real).constData(), mode_t(oldMode)) == 0);
    }
    if (viaLink)
        QVERIFY(QFile::link(real, link));

    PvFileReplacement replacement(viaLink ? link : real);
    QVERIFY2(replacement.create(), qPrintable(replacement.errorString()));
    QVERIFY(replacement.temporaryName() != real);
    // In the target's own folder both names lie on one file system, which a rename needs.
    QCOMPARE(QFileInfo(replacement.temporaryName()).path(), m_dir->path());
    QVERIFY(writeBytes(replacement.temporaryName(), "new"));
    QVERIFY(replacement.commit());

    QCOMPARE(fileBytes(real), QByteArray("new"));
    QCOMPARE(modeOf(real), newMode);
    if (viaLink)
        QVERIFY(QFileInfo(link).isSymLink());
    // Lists what may remain, in sorted order, so the link goes in front of the plan. A temporary
    // file left after the commit would make the lists differ.
    QStringList expected{QStringLiteral("plan.svg")};
    if (viaLink)
        expected.prepend(QStringLiteral("link.svg"));
    QCOMPARE(filesIn(m_dir->path()), expected);
}

void TestFileReplacement::uncommittedLeavesTheTarget()
{
    const QString target = m_dir->filePath(QStringLiteral("plan.dxf"));
    QVERIFY(writeBytes(target, "old"));
    {
        // The inner block ends this object's life without a commit, and its destructor has to
        // remove the half-written file before the checks below.
        PvFileReplacement replacement(target);
        QVERIFY(replacement.create());
        QVERIFY(writeBytes(replacement.temporaryName(), "half"));
    }
    QCOMPARE(fileBytes(target), QByteArray("old"));
    QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("plan.dxf")});
}

// Nothing is made where the target cannot be replaced, and the system says why.
void TestFileReplacement::refusedTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("missing folder") << "missing";
}

void TestFileReplacement::refusedTargets()
{
    QFETCH(QString, kind);
    QString target = m_dir->filePath(QStringLiteral("plan.pdf"));
    // Either a folder already occupies the target's name, or the folder that should hold the
    // target is missing.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("plan.pdf")));
    else
        target = m_dir->filePath(QStringLiteral("nicht da/plan.pdf"));
    const QStringList before = filesIn(m_dir->path());
    PvFileReplacement replacement(target);
    QVERIFY(!replacement.create());
    QVERIFY(!replacement.errorString().isEmpty());
    // After a failed create() there is nothing to put in place, so commit() must refuse as well
    // and leave the folder as listed before.
    QVERIFY(!replacement.commit());
    QCOMPARE(filesIn(m_dir->path()), before);
}

PV_TEST_MAIN(TestFileReplacement)
#include "tst_filereplacement.moc"
