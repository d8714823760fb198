/*
 * Tests automatic backups of a drawing: the timer behind them, the copies put in the backup
 * folder, what removes a copy and how a later start finds it. init() provides settings, a file
 * folder and a started main window; the tests then send timer events by hand and look at the
 * folder, the status bar and the window. The options are process-wide statics, so cleanup() puts
 * them back for the next test. The crash test starts this executable a second time as a child that
 * kills itself, which is why main() looks at its arguments before running any test.
 */
#include "PvTest.h"

#include "KvStatusBar.h"
#include "PvAnswers.h"
#include "PvDialogAnswers.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace {

// A status bar of another class gives an empty text, so the caller's comparison fails instead of a
// null pointer being followed.
QString statusText(PvMainWindow *window)
{
    auto *bar = qobject_cast<KvStatusBar *>(window->statusBar());
    return bar ? bar->messageLabel()->text() : QString();
}

void tick(PvMainWindow *window)
{
    // Sends the window its own timer's event at once, so no test waits for minutes. The id is read
    // on each call because a restarted timer may have a new one.
    QTimerEvent event(window->backupTimerId());
    QCoreApplication::sendEvent(window, &event);
}

// A change as every edit makes it: the count goes up and the document is modified.
void change(PvDocument *document)
{
    document->setModificationCount(document->modificationCount() + 1);
    document->setModified(true);
}

QStringList backupFiles()
{
    // A missing folder also gives an empty list.
    return QDir(Pv::backupDir()).entryList(QDir::Files);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Existing content is replaced, and a short write counts as failure. The file is closed when
    // the QFile goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A saved drawing with a recovery copy of it written afterwards.
bool drawingWithCopy(const QString &name)
{
    PvDocument drawing;
    if (!drawing.saveAs(name))
        return false;
    // saveCopy() is given no path, so the document has to know its file name before the call.
    drawing.setFileName(name);
    return drawing.saveCopy();
}

// The child of the crash test: opens the drawing, changes it, backs it up and dies at once.
int runCrashChild(const QString &settingsDir, const QString &path)
{
    // setPath() only affects QSettings objects made later, so the parent's settings folder is set
    // before anything here reads a setting.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir);
    Pv::showSplash = false;
    PvTest::Answers answers;
    PvMainWindow window;
    window.show();
    // The codes 2, 3 and 4 name the step that failed. Each is a normal exit, so the parent's check
    // for CrashExit fails on all of them.
    if (!QTest::qWaitFor([] { return PvApplication::started; }) || !window.loadFile(path, false))
        return 2;
    change(window.document());
    window.saveBackup(true);
    if (!window.hasRecoveryCopy())
        return 3;
    // SIGKILL cannot be handled: no destructor and no close event runs, so the recovery copy stays
    // behind as after a real crash.
    std::raise(SIGKILL);
    return 4;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not just around each function, so every
// row works on a newly started window.
class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void timerPeriod_data();
    void timerPeriod();
    void optionsRestartTheTimer_data();
    void optionsRestartTheTimer();
    void backupWritesOnlyChanges();
    void failedBackupIsRetried();
    void copiesGoAtSaveNoNewAndClose_data();
    void copiesGoAtSaveNoNewAndClose();
    void replacedDocumentKeepsItsCopy();
    void recoveryFileFor_data();
    void recoveryFileFor();
    void findRecoveryFileSkipsHeldCopies();
    void heldDrawingOpensReadOnly();
    void crashedRunIsRestored();

private:
    QString path(const QString &name) const { return m_files->filePath(name); }

    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<PvTest::Answers> m_answers;
    // Set by startMainWindow() in init() and handed to closeMainWindow() in cleanup().
    // crashedRunIsRestored() closes it early and puts a second window in its place, which
    // cleanup() then closes.
    PvMainWindow *m_window = nullptr;
};

void TestBackup::initTestCase()
{
    Pv::showSplash = false;
}

void TestBackup::init()
{
    QVERIFY(PvTest::prepareWorkspace(m_settings, m_files));
    // Set before the window starts, so that its timer comes up running; optionsRestartTheTimer()
    // relies on that.
    Pv::autoBackupOption = true;
    Pv::autoBackupIntervalOption = 5;
    m_answers.reset(new PvTest::Answers);
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestBackup::cleanup()
{
    Pv::restartPending = false;
    // A failed check returns from the test at once, so a host id set there may still be in place
    // here.
    Pv::hostProcessId = 0;
    PvTest::closeMainWindow(m_window);
    // Dropped only after the window is closed, the reverse of the order in init().
    m_answers.reset();
    Pv::workspaceDirOption.clear();
    Pv::autoBackupOption = true;
    Pv::autoBackupIntervalOption = 5;
}

void TestBackup::timerPeriod_data()
{
    // The period is the minutes times 60000, kept between one minute and one day: 5 gives 300000,
    // while 0 and -3 give 60000. 50000 minutes would be 3000000000 ms, more than an int holds.
    // 71583 minutes would be 4294980000 ms, which wraps in 32 bits to 12704, a small positive
    // number that a check for negative results would miss.
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("period");
    QTest::newRow("default") << true << 5 << 300000;
    QTest::newRow("zero") << true << 0 << 60000;
    QTest::newRow("negative") << true << -3 << 60000;
    QTest::newRow("a day") << true << 1440 << 86400000;
    QTest::newRow("overflows an int") << true << 50000 << 86400000;
    QTest::newRow("wraps round") << true << 71583 << 86400000;
    QTest::newRow("off") << false << 5 << 0;
}

void TestBackup::timerPeriod()
{
    QFETCH(bool, on);
    QFETCH(int, minutes);
    QFETCH(int, period);
    Pv::autoBackupOption = on;
    Pv::autoBackupIntervalOption = minutes;
    m_window->restartBackupTimer();
    const int id = m_window->backupTimerId();
    // An id of 0 means that no timer runs.
    QCOMPARE(id != 0, on);
    // Stays 0 when the window has no such timer, which is the period the "off" row expects.
    int found = 0;
    for (const QAbstractEventDispatcher::TimerInfo &info :
         QAbstractEventDispatcher::instance()->registeredTimers(m_window)) {
        if (info.timerId == id) {
            found = info.interval;
            // Coarse and very coarse timers both pass.
            QVERIFY(info.timerType != Qt::PreciseTimer);
        }
    }
    QCOMPARE(found, period);
}

// The options command takes new backup options when its dialog ends with OK, and only then.
void TestBackup::optionsRestartTheTimer_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("running");
    QTest::newRow("OK") << true << false;
    QTest::newRow("Cancel") << false << true;
}

void TestBackup::optionsRestartTheTimer()
{
    QFETCH(bool, accepted);
    QFETCH(bool, running);
    QVERIFY(m_window->backupTimerId() != 0);
    // Switched off behind the window's back while its timer runs, so the timer shows whether the
    // command took the options: after OK the id is 0, after Cancel the old timer is still there.
    Pv::autoBackupOption = false;
    PvTest::DialogAnswers dialogs;
    if (accepted)
        dialogs.ok(QStringLiteral("PvOptionsDialog"));
    else
        dialogs.cancel(QStringLiteral("PvOptionsDialog"));
    m_window->extrasOptions();
    // Fails if the expected dialog never came up, and prints the titles of dialogs nobody had
    // planned for.
    QVERIFY2(dialogs.allTaken(), qPrintable(dialogs.unexpectedTitles.join(QStringLiteral(", "))));
    QCOMPARE(dialogs.titles, QStringList{QStringLiteral("Optionen")});
    QCOMPARE(m_window->backupTimerId() != 0, running);
}

void TestBackup::backupWritesOnlyChanges()
{
    const QString name = path(QStringLiteral("rohr.plv"));
    QVERIFY(m_window->saveFile(name, true));
    const QString copy = PvDocument::recoveryFileName(name);

    // Unmodified: nothing.
    tick(m_window);
    QVERIFY(backupFiles().isEmpty());
    QVERIFY(!m_window->hasRecoveryCopy());

    change(m_window->document());
    tick(m_window);
    QCOMPARE(statusText(m_window), QStringLiteral("Backup wurde gespeichert"));
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(m_window->hasRecoveryCopy());
    QString source;
    // The copy carries the path of its drawing, which can be read without loading the copy into a
    // document.
    QVERIFY(PvDocument::readRecoverySource(copy, source));
    QCOMPARE(source, name);
    // The copy writes nothing into the document's own state.
    QVERIFY(m_window->document()->isModified());
    QCOMPARE(m_window->document()->fileName(), name);
    QVERIFY(m_window->document()->recoverySourceName().isEmpty());

    // No change since: nothing is written.
    QVERIFY(QFile::remove(copy));
    static_cast<KvStatusBar *>(m_window->statusBar())->showMessage(QStringLiteral("x"), 0);
    tick(m_window);
    QCOMPARE(statusText(m_window), QStringLiteral("x"));
    QVERIFY(!QFileInfo::exists(copy));

    // Host-linked: never.
    change(m_window->document());
    Pv::hostProcessId = 4711;
    tick(m_window);
    QVERIFY(!QFileInfo::exists(copy));
    // No new change is made before the next tick, so the copy appears only if the tick skipped
    // under the host left the change pending.
    Pv::hostProcessId = 0;
    tick(m_window);
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(m_answers->allTaken());
}

void TestBackup::failedBackupIsRetried()
{
    // A file where the backup folder should be: no copy can be written.
    const QString folder = Pv::backupDir();
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(writeBytes(folder, "x"));
    change(m_window->document());
    tick(m_window);
    QCOMPARE(statusText(m_window), QStringLiteral("Backup konnte nicht gespeichert werden!"));
    QVERIFY(!m_window->hasRecoveryCopy());
    QVERIFY(m_window->document()->isModified());
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkpath(folder));
    // The document has not changed since the failed attempt. The copy is written only if the
    // failure did not mark the change as backed up.
    tick(m_window);
    QCOMPARE(statusText(m_window), QStringLiteral("Backup wurde gespeichert"));
    QCOMPARE(backupFiles().size(), 1);
}

void TestBackup::copiesGoAtSaveNoNewAndClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("save") << "save";
    QTest::newRow("no on new") << "new";
    QTest::newRow("close") << "close";
}

void TestBackup::copiesGoAtSaveNoNewAndClose()
{
    QFETCH(QString, how);
    const QString name = path(QStringLiteral("rohr.plv"));
    QVERIFY(m_window->saveFile(name, true));
    change(m_window->document());
    tick(m_window);
    // Without a copy at this point the empty folder checked at the end would prove nothing.
    QCOMPARE(backupFiles().size(), 1);
    if (how == QLatin1String("save")) {
        QVERIFY(m_window->fileSave());
    } else if (how == QLatin1String("new")) {
        // The answer is queued before the call, since the question comes up inside fileNew(). "No"
        // gives up the changes, and the copy has to go with them.
        m_answers->box(QMessageBox::No);
        m_window->fileNew();
    } else {
        m_answers->box(QMessageBox::No);
        QVERIFY(m_window->close());
    }
    QVERIFY(backupFiles().isEmpty());
    QVERIFY(m_answers->allTaken());
}

void TestBackup::replacedDocumentKeepsItsCopy()
{
    // Opening another drawing without a question (the modified flag is off) keeps the copy for
    // the next start.
    const QString name = path(QStringLiteral("rohr.plv"));
    QVERIFY(m_window->saveFile(name, true));
    change(m_window->document());
    tick(m_window);
    const QString other = path(QStringLiteral("andere.plv"));
    {
        // The inner scope ends this document before the window loads the file; a living one would
        // still hold it, and the window would open it read-only.
        PvDocument drawing;
        QVERIFY(drawing.saveAs(other));
    }
    m_window->document()->setModified(false);
    QVERIFY(m_window->loadFile(other, false));
    QCOMPARE(backupFiles().size(), 1);
    QCOMPARE(PvMainWindow::findRecoveryFile(), PvDocument::recoveryFileName(name));
}

void TestBackup::recoveryFileFor_data()
{
    // Rows with "taken" expect the path of the copy, the others get back the path they asked for.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("fresh copy") << "fresh" << true;
    QTest::newRow("copy in the backup folder itself") << "self" << true;
    QTest::newRow("held by another instance") << "held" << false;
    QTest::newRow("folder differing in case") << "case" << false;
    QTest::newRow("same base name, other suffix") << "suffix" << false;
    QTest::newRow("copy of another file under the name") << "foreign" << false;
    QTest::newRow("unreadable copy") << "garbage" << false;
}

void TestBackup::recoveryFileFor()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    const QString name = path(QStringLiteral("Anlage/rohr.plv"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("Anlage"))));
    QVERIFY(drawingWithCopy(name));
    const QString copy = PvDocument::recoveryFileName(name);
    QVERIFY(QFileInfo::exists(copy));

    QString asked = name;
    // Declared outside the branches so that the hold lasts until recoveryFileFor() has been asked.
    std::unique_ptr<PvDocument> holder;
    if (kind == QLatin1String("self")) {
        asked = copy;
    } else if (kind == QLatin1String("held")) {
        holder.reset(new PvDocument);
        QFile *held = nullptr;
        QVERIFY(holder->holdFile(&held, copy, true));
        holder->setHeldRecoveryFile(held);
    } else if (kind == QLatin1String("case")) {
        QVERIFY(QDir().mkpath(path(QStringLiteral("anlage"))));
        // On a case-sensitive file system these are two drawings, so the copy of one must not be
        // offered for the other.
        asked = path(QStringLiteral("anlage/rohr.plv"));
        PvDocument drawing;
        QVERIFY(drawing.saveAs(asked));
    } else if (kind == QLatin1String("suffix")) {
        asked = path(QStringLiteral("Anlage/rohr.dxf"));
        QVERIFY(writeBytes(asked, "0\nEOF\n"));
    } else if (kind == QLatin1String("foreign")) {
        // Another file's copy put under this file's copy name.
        const QString elsewhere = path(QStringLiteral("fremd.plv"));
        QVERIFY(drawingWithCopy(elsewhere));
        // QFile::rename() does not overwrite, so the old copy has to go first. The file moved here
        // still names fremd.plv as its source.
        QFile::remove(copy);
        QVERIFY(QFile::rename(PvDocument::recoveryFileName(elsewhere), copy));
    } else if (kind == QLatin1String("garbage")) {
        QVERIFY(writeBytes(copy, "<kaputt"));
    }

    const QString expected = taken ? copy : asked;
    QCOMPARE(PvMainWindow::recoveryFileFor(asked), expected);
    // A copy not taken stays where it is.
    QVERIFY(QFileInfo::exists(copy));
}

void TestBackup::findRecoveryFileSkipsHeldCopies()
{
    // With no copy in the folder the result is an empty string.
    QCOMPARE(PvMainWindow::findRecoveryFile(), QString());
    const QString first = path(QStringLiteral("a.plv"));
    const QString second = path(QStringLiteral("b.plv"));
    QVERIFY(drawingWithCopy(first));
    QVERIFY(drawingWithCopy(second));
    PvDocument holder;
    QFile *held = nullptr;
    QVERIFY(holder.holdFile(&held, PvDocument::recoveryFileName(first), true));
    // The holder keeps this file for the rest of the test, so the search has to pass over the
    // first copy and return the second.
    holder.setHeldRecoveryFile(held);
    QCOMPARE(PvMainWindow::findRecoveryFile(), PvDocument::recoveryFileName(second));
    QFile *other = nullptr;
    QVERIFY(holder.holdFile(&other, PvDocument::recoveryFileName(second), true));
    QCOMPARE(PvMainWindow::findRecoveryFile(), QString());
    // This file was never handed to the holder, so it is deleted here.
    delete other;
}

void TestBackup::heldDrawingOpensReadOnly()
{
    const QString name = path(QStringLiteral("rohr.plv"));
    PvDocument other;
    QVERIFY(other.saveAs(name));
    // Saving replaced the file; the hold still shuts others out.
    QVERIFY(other.heldFile());
    // The hold counts even against callers in the same process, which lets one test play both
    // instances.
    QVERIFY(!PvDocument::canHold(name));
    // A held drawing is still loaded, but cannot be edited, and the title says so.
    QVERIFY(m_window->loadFile(name, false));
    QVERIFY(!m_window->document()->isEditable());
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("[SCHREIBGESCHÜTZT]")));
    other.releaseFile();
    // The window still shows the drawing here, so this also proves that a read-only window takes
    // no hold of its own.
    QVERIFY(PvDocument::canHold(name));
}

void TestBackup::crashedRunIsRestored()
{
    const QString name = path(QStringLiteral("rohr.plv"));
    {
        // Gone before the child starts, so that the child can hold the drawing and edit it.
        PvDocument drawing;
        QVERIFY(drawing.saveAs(name));
    }
    PvTest::closeMainWindow(m_window);
    // A user who has run the program before: the store has its layout version.
    PvSettings().setValue(QStringLiteral("Version"), 0x2100);
    QProcess child;
    // The three arguments and the program name make the argc of 4 that main() looks for. The
    // settings folder is passed on so that both processes share one store.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--crash-child"), m_settings->path(), name});
    QVERIFY(child.waitForFinished(60000));
    // Death by a signal is reported as CrashExit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(backupFiles().size(), 1);

    // The next start, without clearing what the crashed run left.
    m_window = new PvMainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitFor([] { return PvApplication::started; }));
    // The window works under the name of the original drawing, not under that of the copy in the
    // backup folder.
    QCOMPARE(m_window->document()->fileName(), name);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - rohr.plv[*] [WIEDERHERGESTELLT]   "));
    QVERIFY(m_answers->allTaken());
}

// As every test's entry point, but "--crash-child <settings> <file>" makes the executable the
// child of the crash test.
int main(int argc, char *argv[])
{
    PvTest::keepSharedFoldersAtHome();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // A default QSettings and the standard paths are built from these two names. They are set
    // before the branch below, so parent and child look in the same places.
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setOrganizationName(QStringLiteral("PlenvoTest"));
    Pv::registerResources();
    Pv::autoUpdateCheck = false;
    // Any other arguments go on to Qt Test, so its usual options still work.
    if (argc == 4 && qstrcmp(argv[1], "--crash-child") == 0)
        return runCrashChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestBackup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_backup.moc"
