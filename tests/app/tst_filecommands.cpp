/*
 * Drives the main window through New, Open, Save, Save As, templates and the recent files, and
 * compares what the user would see and what lies on disk. For each test or data row, init() makes
 * a workspace, an answer queue and a window, and cleanup() takes the window and the queue down
 * again. A test queues its replies to message boxes and file dialogs before it runs the command,
 * then checks the recorded dialogs and that no reply is left over. Started with a special
 * argument, the executable opens one file under a ban on writing and prints the outcome for its
 * parent process to compare.
 */
#include "PvTest.h"

#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvDocumentPreviewCache.h"
#include "PvGraphicsScene.h"
#include "PvFileSandbox.h"
#include "PvFolders.h"
#include "PvMainWindow.h"
#include "PvModalAnswer.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvSendMouse.h"
#include "PvSettings.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvToolBar.h"
#include "PvUserOptions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {

// Expected title of the message boxes. In main() a local QApplication of the same name hides it.
const QString app = QStringLiteral("Plenvo");

// A file that cannot be opened gives the same empty array as an empty file, so a check on expected
// content fails in both cases.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content, as WriteOnly truncates. The QFile destructor closes and flushes the
// file before the caller goes on. The folder must already exist.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A drawing on disk with the given number of pages.
bool saveDrawing(const QString &path, int pages = 1)
{
    PvDocument drawing;
    // A new document already counts one page, so the loop starts at 1: with pages = 3 it runs for
    // i = 1 and 2 and adds two.
    for (int i = 1; i < pages; ++i)
        drawing.createObject(0);
    return drawing.saveAs(path);
}

QString statusText(PvMainWindow *window)
{
    // A status bar of another class gives a null pointer here and an empty text below, just like a
    // bar without a message.
    auto *bar = qobject_cast<KvStatusBar *>(window->statusBar());
    return bar ? bar->messageLabel()->text() : QString();
}

QToolButton *toolButton(PvMainWindow *window, const char *key)
{
    // Only the first tool bar is searched, and the window must have one. The result is null when
    // the action has no widget there or when that widget is not a QToolButton.
    return qobject_cast<QToolButton *>(
        window->toolBars().first()->widgetForAction(window->action(QLatin1String(key))));
}

// The child of the write-protection test: opens the file where no file may be opened for
// writing, and tells the title.
int runReadOnlyChild(const QString &path)
{
    // initTestCase() does not run in the child, so the splash screen is switched off here as well.
    Pv::showSplash = false;
    // The window is built before the ban takes effect, so that only the loading is put to the
    // test.
    PvMainWindow window;
    // Without the ban the result would mean nothing. The child then prints no line, and the
    // parent's comparison fails on the empty output.
    if (!PvTest::forbidFileWrites())
        return 2;
    PvTest::Answers answers;
    const bool opened = window.loadFile(path, false);
    // One line with loaded, editable and title, for example "1 0 Plenvo - protected.plv...". The
    // parent trims the line break and compares the rest as a whole.
    std::printf("%d %d %s\n", int(opened), int(window.document()->isEditable()),
                qPrintable(window.windowTitle()));
    std::fflush(stdout);
    return 0;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name, and init() and cleanup() run around each row,
// also when a check has failed.
class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void untouchedDrawingAsksNothing();
    void saveQuestion_data();
    void saveQuestion();
    void yesSavesAnUntitledDrawing();
    void saveAsNames_data();
    void saveAsNames();
    void otherFormatsAreSavedUnderTheNativeName_data();
    void otherFormatsAreSavedUnderTheNativeName();
    void rewrittenNameAsksBeforeReplacing_data();
    void rewrittenNameAsksBeforeReplacing();
    void saveFailureKeepsTheDrawing();
    void openFailures_data();
    void openFailures();
    void openingADxfFileGivesOnePage();
    void reopeningTheOpenFile();
    void writeProtectedFileOpensReadOnly();
    void recentFiles();
    void openingReadsTheDrawingOnce();
    void openStartsInTheLastFolder_data();
    void openStartsInTheLastFolder();
    void templates();
    void titleMarkers();
    void hostLinkedRefusesTheFileCommands();
    void newUserDrawsSavesAndFindsTheDrawingAgain();

private:
    // Only builds the name inside the temporary folder; nothing is created or checked.
    QString path(const QString &name) const { return m_files->filePath(name); }

    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_files;
    // Holds the queued replies and the record of the dialogs shown. May be null by the time
    // cleanup() runs, as the new-user test drops it early.
    std::unique_ptr<PvTest::Answers> m_answers;
    // A raw pointer, filled by startMainWindow() and handed to closeMainWindow(). A test that
    // replaces the window itself must leave the new one here for cleanup().
    PvMainWindow *m_window = nullptr;
};

void TestFileCommands::initTestCase()
{
    Pv::showSplash = false;
}

void TestFileCommands::init()
{
    // The settings must be fresh before the window exists, because a starting window reopens the
    // drawing recorded there. If a check fails in init(), Qt Test skips the test function.
    QVERIFY(PvTest::prepareWorkspace(m_settings, m_files));
    // The queue is in place before the window starts, so that a dialog during the start would
    // already meet it.
    m_answers.reset(new PvTest::Answers);
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestFileCommands::cleanup()
{
    // Closing the window must not start the program again.
    Pv::restartPending = false;
    // The queue goes only after the window, so that it is still there should the closing raise a
    // question.
    PvTest::closeMainWindow(m_window);
    m_answers.reset();
    // These are process-wide values which the next test would inherit; templates() sets the last
    // two.
    Pv::workspaceDirOption.clear();
    Pv::templateDirOption.clear();
    Pv::userName.clear();
}

void TestFileCommands::untouchedDrawingAsksNothing()
{
    // Through the shortcuts, as the menu bar is not there yet.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Kept only to compare addresses. It is not dereferenced after Ctrl+N, as the window may have
    // dropped that document by then.
    PvDocument *before = m_window->document();
    QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(m_window->document() != before);
    // An empty name stands for a file dialog that the user cancels.
    m_answers->file(QString());
    QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
    // The dialog need not be up when keyClick() returns, so the check is repeated while events are
    // processed.
    QTRY_COMPARE(m_answers->dialogs.size(), 1);
    const PvFileDialog::Request open = m_answers->dialogs.first();
    QCOMPARE(open.mode, QFileDialog::AcceptOpen);
    QCOMPARE(open.caption, QStringLiteral("Öffnen"));
    QCOMPARE(open.filter, QStringLiteral("Plenvo, AutoCAD (*.plv *.qmr *.dxf);;Plenvo 2 (*.plv);;Plenvo 1 (*.qmr);;"
                                         "AutoCAD (*.dxf)"));
    QCOMPARE(open.places, 239);
    // An untitled drawing and no recent file: the dialog starts in the workspace folder.
    QCOMPARE(open.path, QDir::toNativeSeparators(m_files->path()));
    // Exit's shortcut depends on the platform's key bindings; the File menu carries it all the same.
    PvAction *exit = m_window->action(QStringLiteral("fileExit"));
    QVERIFY(!exit->associatedWidgets().isEmpty());
    exit->trigger();
    QVERIFY(!m_window->isVisible());
    // The drawing was not changed, so neither New nor Exit had anything to ask.
    QVERIFY(m_answers->boxes.isEmpty());
    QVERIFY(m_answers->allTaken());
}

// The rows cover the four combinations of named and recovered, with Cancel and No each used twice.
// Only the texts for a named drawing hold %1, which the test replaces with the full path.
void TestFileCommands::saveQuestion_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("recovered");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("changed, untitled, cancelled")
        << false << false << int(QMessageBox::Cancel)
        << "<p>Das Dokument wurde geändert.<br/><br/>Wollen Sie die Änderungen speichern?</p>";
    QTest::newRow("changed, named, discarded")
        << true << false << int(QMessageBox::No)
        << "<p>Das Dokument<br/><b>%1</b><br/>wurde geändert.<br/><br/>Wollen Sie die Änderungen speichern?</p>";
    QTest::newRow("recovered, untitled, discarded")
        << false << true << int(QMessageBox::No)
        << "<p>Das Dokument wurde wiederhergestellt.<br/><br/>Das Dokument wurde noch nicht gespeichert!<br/>Wollen "
           "Sie die Änderungen speichern?</p>";
    QTest::newRow("recovered, named, cancelled")
        << true << true << int(QMessageBox::Cancel)
        << "<p>Das Dokument<br/><b>%1</b><br/>wurde wiederhergestellt.<br/><br/>Seit der letzten regulären "
           "Speicherung wurden Änderungen vorgenommen!<br/>Wollen Sie die Änderungen speichern?</p>";
}

void TestFileCommands::saveQuestion()
{
    QFETCH(bool, named);
    QFETCH(bool, recovered);
    QFETCH(int, answer);
    QFETCH(QString, text);
    const QString name = path(QStringLiteral("plan.plv"));
    PvDocument *document = m_window->document();
    if (named) {
        QVERIFY(saveDrawing(name));
        QVERIFY(m_window->loadFile(name, false));
        // Loading gives the window another document, so the pointer taken above must be fetched
        // again before it is changed or compared.
        document = m_window->document();
    }
    // A recovered drawing must raise the question by its recovery source alone; setModified() is
    // left out in that branch on purpose. An untitled one has no name to give, so NONAME takes its
    // place.
    if (recovered)
        document->setRecoverySourceName(named ? name : QStringLiteral("NONAME"));
    else
        document->setModified(true);
    // A recovery copy waits in the backup folder.
    const QString copy = PvDocument::recoveryFileName(named ? name : QString());
    if (named)
        QVERIFY(writeBytes(copy, "copy"));
    // Set beforehand so that both outcomes show: cancelling must clear it, and a completed close
    // must leave it standing until cleanup() clears it.
    Pv::restartPending = true;

    m_answers->box(QMessageBox::StandardButton(answer));
    const bool closed = m_window->close();
    QCOMPARE(m_answers->boxes.size(), 1);
    const PvTest::Answers::Box box = m_answers->boxes.first();
    QCOMPARE(box.title, app);
    QCOMPARE(box.icon, QMessageBox::Warning);
    // Only the named texts have a place for the path; arg() on a text without %1 would print a
    // warning.
    QCOMPARE(box.text, named ? text.arg(name) : text);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.defaultButton, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel) {
        // The window stays, and so does the drawing; a restart waits no more.
        QVERIFY(!closed);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->document(), document);
        QVERIFY(!Pv::restartPending);
        if (named)
            QVERIFY(QFileInfo::exists(copy));
    } else {
        // Discarding counts as a regular end: the recovery copy is removed, and the name for the
        // next start is recorded, which is empty for an untitled drawing.
        QVERIFY(closed);
        QVERIFY(Pv::restartPending);
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(PvSettings().value(QStringLiteral("Status")).toInt(), 0);
        QCOMPARE(PvSettings().value(QStringLiteral("RecentFile")).toString(), named ? name : QString());
    }
}

void TestFileCommands::yesSavesAnUntitledDrawing()
{
    m_window->document()->setModified(true);
    // Yes, then the file dialog is cancelled: nothing is saved and the window stays.
    m_answers->box(QMessageBox::Yes).file(QString());
    QVERIFY(!m_window->close());
    QCOMPARE(m_answers->dialogs.size(), 1);
    const PvFileDialog::Request saveAs = m_answers->dialogs.first();
    QCOMPARE(saveAs.mode, QFileDialog::AcceptSave);
    QCOMPARE(saveAs.caption, QStringLiteral("Speichern unter"));
    // With no name to propose, Save As passes the folder with a closing slash, whereas Open passes
    // the bare folder.
    QCOMPARE(saveAs.path, QDir::toNativeSeparators(m_files->path()) + QLatin1Char('/'));
    QCOMPARE(saveAs.filter, QStringLiteral("Plenvo 2 (*.plv)"));
    QCOMPARE(saveAs.places, 239);
    // The change is still pending after the cancelled dialog, which is why the second close asks
    // again and needs a second Yes.
    QVERIFY(m_window->document()->isModified());

    // Typed without a suffix: "neu" is written as neu.plv, and that full name is also what the
    // settings keep.
    m_answers->box(QMessageBox::Yes).file(path(QStringLiteral("neu")));
    QVERIFY(m_window->close());
    QVERIFY(QFileInfo::exists(path(QStringLiteral("neu.plv"))));
    QCOMPARE(PvSettings().value(QStringLiteral("RecentFile")).toString(), path(QStringLiteral("neu.plv")));
    QVERIFY(m_answers->allTaken());
}

// A native suffix in any case is accepted as typed; another one is taken as part of the name and
// gets .plv added. DXF names go another way: a.dxf becomes a.plv, as the rows for the replacing
// question show.
void TestFileCommands::saveAsNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "plan" << "plan.plv";
    QTest::newRow("another suffix stays") << "plan.txt" << "plan.txt.plv";
    QTest::newRow("native in capitals") << "Plan.PLV" << "Plan.PLV";
}

void TestFileCommands::saveAsNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    m_window->document()->setModified(true);
    // Carries the document's change over to the window at once; otherwise the mark would have to
    // be waited for.
    m_window->updateUi();
    QVERIFY(m_window->isWindowModified());
    m_answers->file(path(typed));
    QVERIFY(m_window->fileSaveAs());
    const QString target = path(written);
    QVERIFY(fileBytes(target).startsWith("<?xml"));
    // The folder must hold exactly this one file, so nothing may be left under the typed name or a
    // temporary one.
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files), QStringList(written));
    QCOMPARE(m_window->document()->fileName(), target);
    QVERIFY(!m_window->document()->isModified());
    QVERIFY(!m_window->isWindowModified());
    // windowTitle() returns the text with Qt's [*] placeholder still in it. Whether an asterisk is
    // shown follows from isWindowModified(), checked above.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - %1[*]    ").arg(written));
    QCOMPARE(m_window->recentFiles().fileName(0), target);
    QCOMPARE(statusText(m_window), QStringLiteral("Datei wurde gespeichert"));
    // One row is enough for the waiting. The 30 seconds are only an upper limit; the check passes
    // as soon as the text is gone.
    if (written == QLatin1String("plan.plv")) {
        // The confirmation's time is up after two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(statusText(m_window).isEmpty(), 30000);
    }
    QVERIFY(m_answers->allTaken());
}

void TestFileCommands::otherFormatsAreSavedUnderTheNativeName_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("first generation, yes") << "qmr" << true;
    QTest::newRow("first generation, no") << "qmr" << false;
    QTest::newRow("DXF, yes") << "dxf" << true;
    QTest::newRow("DXF, no") << "dxf" << false;
}

void TestFileCommands::otherFormatsAreSavedUnderTheNativeName()
{
    QFETCH(QString, suffix);
    QFETCH(bool, agreed);
    const QString source = path(QStringLiteral("anlage.") + suffix);
    const QString native = path(QStringLiteral("anlage.plv"));
    // The content is no real drawing. Saving must not need to read it, and it must be found
    // unchanged afterwards, whatever the answer.
    QVERIFY(writeBytes(source, "a drawing of another format"));
    PvDocument *document = m_window->document();
    // The document is only given the foreign name, which is all that fileSave() needs in order to
    // ask; nothing is loaded.
    document->setFileName(source);
    document->setModified(true);
    m_answers->box(agreed ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(m_window->fileSave(), agreed);
    // value(0) gives an empty box if none was shown, so the comparisons below fail in an orderly
    // way, where first() on an empty list would not be allowed.
    const PvTest::Answers::Box box = m_answers->boxes.value(0);
    QCOMPARE(box.text, QStringLiteral("<p>Datei <b>'%1'</b> als<br/>Datei <b>'%2'</b> speichern?</p>").arg(source, native));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QCOMPARE(QFileInfo::exists(native), agreed);
    QCOMPARE(fileBytes(source), QByteArray("a drawing of another format"));
    // Yes moves the drawing to the native name and ends the change. No leaves both the old name
    // and the pending change, as if the command had not been called.
    QCOMPARE(document->fileName(), agreed ? native : source);
    QCOMPARE(document->isModified(), !agreed);
    QVERIFY(m_answers->allTaken());
}

// NoButton marks the row where no question may come up. In the DXF row two boxes follow each
// other: Yes to saving a.dxf as a.plv, then No to replacing the a.plv that exists, so the save
// returns false.
void TestFileCommands::rewrittenNameAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("answer");
    QTest::newRow("suffix added, kept") << "x.txt" << "x.txt.plv" << false << int(QMessageBox::No);
    QTest::newRow("suffix added, replaced") << "x.txt" << "x.txt.plv" << false << int(QMessageBox::Yes);
    QTest::newRow("DXF name, kept") << "a.dxf" << "a.plv" << false << int(QMessageBox::No);
    QTest::newRow("the drawing's own file") << "x.txt" << "x.txt.plv" << true << int(QMessageBox::NoButton);
}

void TestFileCommands::rewrittenNameAsksBeforeReplacing()
{
    // Regression: the rewritten name silently replaced a file of that name that nobody chose.
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, own);
    QFETCH(int, answer);
    const QString target = path(existing);
    if (own) {
        QVERIFY(saveDrawing(target));
        QVERIFY(m_window->loadFile(target, false));
    } else {
        QVERIFY(writeBytes(target, "somebody's file"));
    }
    const QByteArray before = fileBytes(target);
    m_window->document()->setModified(true);
    const bool dxf = typed.endsWith(QLatin1String(".dxf"));
    // Boxes are answered in the order of queueing, so the reply to the change of format must stand
    // before the one to the replacing.
    if (dxf)
        m_answers->box(QMessageBox::Yes);
    if (answer != QMessageBox::NoButton)
        m_answers->box(QMessageBox::StandardButton(answer));
    m_answers->file(path(typed));

    const bool saved = m_window->fileSaveAs();
    QVERIFY(m_answers->allTaken());
    // Writing over the file the drawing came from is an ordinary save and must happen without a
    // question.
    if (own) {
        QVERIFY(saved);
        QCOMPARE(m_answers->boxes.size(), 0);
        return;
    }
    // The last box is the one about replacing; in the DXF row the question about the format came
    // before it.
    const PvTest::Answers::Box box = m_answers->boxes.last();
    QCOMPARE(box.text, QStringLiteral("Datei existiert bereits. Überschreiben?"));
    QCOMPARE(box.title, app);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QCOMPARE(saved, answer == QMessageBox::Yes);
    if (saved) {
        QVERIFY(fileBytes(target).startsWith("<?xml"));
        QCOMPARE(m_window->document()->fileName(), target);
    } else {
        QCOMPARE(fileBytes(target), before);
        QVERIFY(m_window->document()->isModified());
        // In these rows the drawing started untitled, and a refused replacement must not leave it
        // with the new name.
        QVERIFY(m_window->document()->fileName().isEmpty());
    }
}

void TestFileCommands::saveFailureKeepsTheDrawing()
{
    const QString good = path(QStringLiteral("good.plv"));
    QVERIFY(saveDrawing(good));
    QVERIFY(m_window->loadFile(good, false));
    PvDocument *document = m_window->document();
    document->setModified(true);
    const QString copy = PvDocument::recoveryFileName(good);
    QVERIFY(writeBytes(copy, "copy"));
    // A folder stands where the file should go.
    const QString blocked = path(QStringLiteral("blocked.plv"));
    QVERIFY(QDir().mkdir(blocked));
    // The file dialog comes up before the error box although the box is queued first: the two
    // kinds have separate queues, and only the order within one kind counts.
    m_answers->box(QMessageBox::Ok).file(blocked);
    QVERIFY(!m_window->fileSaveAs());
    const PvTest::Answers::Box box = m_answers->boxes.value(0);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, app);
    QCOMPARE(box.text, document->errorString());
    QVERIFY(box.text.contains(blocked));
    QVERIFY(!box.detailedText.isEmpty());
    QCOMPARE(m_window->document(), document);
    // The new name may be taken over only after a successful write. Otherwise the next Save would
    // aim at the blocked path.
    QCOMPARE(document->fileName(), good);
    QVERIFY(document->isModified());
    // The changes are still unsaved, so the recovery copy remains their only trace on disk and
    // must survive the failure.
    QVERIFY(QFileInfo::exists(copy));
    // The confirmation must not appear after a failure; the message from the start of the save is
    // still showing.
    QCOMPARE(statusText(m_window), QStringLiteral("Datei wird gespeichert..."));
    QVERIFY(m_answers->allTaken());
}

// Empty bytes mean that no file is written: for "missing" nothing exists at all, and for "folder"
// a directory takes the name. The damaged file breaks off with its elements still open.
void TestFileCommands::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("damaged") << "damaged.plv" << QByteArray("<?xml version=\"1.0\"?><plen-vo><page>");
    QTest::newRow("missing") << "missing.plv" << QByteArray();
    QTest::newRow("a folder") << "folder.plv" << QByteArray();
}

void TestFileCommands::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString target = path(name);
    if (name.startsWith(QLatin1String("folder")))
        QVERIFY(QDir().mkdir(target));
    else if (!bytes.isEmpty())
        QVERIFY(writeBytes(target, bytes));
    PvDocument *before = m_window->document();
    m_answers->file(target).box(QMessageBox::Ok);
    m_window->fileOpen();
    QCOMPARE(m_answers->boxes.size(), 1);
    const PvTest::Answers::Box box = m_answers->boxes.first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, app);
    QVERIFY2(box.text.startsWith(QLatin1String("<p>Beim Laden der Datei<br/><br/><b>") + target), qPrintable(box.text));
    // The failed load must not touch what the window shows, so both the document and its first
    // page have to be the same as before.
    QCOMPARE(m_window->document(), before);
    QCOMPARE(m_window->currentPage(), before->pageAt(0));
    QVERIFY(m_answers->allTaken());
}

void TestFileCommands::openingADxfFileGivesOnePage()
{
    const QString target = path(QStringLiteral("Anlage.DXF"));
    // DXF is made of pairs of a group code and a value, each on its own line. This is one LINE on
    // layer 0, from (1, 1) by codes 10 and 20 to (5, 5) by codes 11 and 21, hence the single item
    // expected in the scene. The suffix in capitals must be recognised too.
    QVERIFY(writeBytes(target, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n1\n11\n5\n21\n5\n"
                               "0\nENDSEC\n0\nEOF\n"));
    PvDocument *before = m_window->document();
    m_answers->file(target);
    m_window->fileOpen();
    QVERIFY(m_answers->boxes.isEmpty());
    QVERIFY(m_window->document() != before);
    QCOMPARE(m_window->document()->fileName(), target);
    QCOMPARE(m_window->document()->count(), 1);
    QCOMPARE(m_window->currentPage()->scene()->items().size(), 1);
    QVERIFY(m_answers->allTaken());
}

void TestFileCommands::reopeningTheOpenFile()
{
    const QString name = path(QStringLiteral("twice.plv"));
    QVERIFY(saveDrawing(name, 2));
    QVERIFY(m_window->loadFile(name, false));
    PvDocument *first = m_window->document();
    QVERIFY(first->heldFile());
    // The same file is loaded while the window's own document still holds it; that hold must not
    // get in the way of the second load.
    QVERIFY(m_window->loadFile(name, false));
    QVERIFY(m_window->document() != first);
    QCOMPARE(m_window->document()->count(), 2);
    QVERIFY(m_window->document()->heldFile());

    // A failed reopen leaves the drawing in place, holding its file again.
    PvDocument *second = m_window->document();
    QVERIFY(writeBytes(name, "no drawing"));
    m_answers->box(QMessageBox::Ok);
    QVERIFY(!m_window->loadFile(name, false));
    QCOMPARE(m_window->document(), second);
    QVERIFY(second->heldFile());
    QCOMPARE(second->heldFile()->fileName(), name);
    // Had the file not been taken back after the failure, the drawing could have ended up
    // read-only, with the marker in the title.
    QVERIFY(second->isEditable());
    QVERIFY(!m_window->windowTitle().contains(QLatin1String("[SCHREIBGESCHÜTZT]")));

    // A name that differs in case only is another file here: the drawing keeps holding its own.
    const QString other = path(QStringLiteral("TWICE.plv"));
    QVERIFY(writeBytes(other, "no drawing either"));
    m_answers->box(QMessageBox::Ok);
    QVERIFY(!m_window->loadFile(other, false));
    QCOMPARE(second->heldFile()->fileName(), name);
    QVERIFY(m_answers->allTaken());
}

void TestFileCommands::writeProtectedFileOpensReadOnly()
{
    if (!PvTest::fileSandboxAvailable())
        QSKIP("this system cannot forbid file writes to a process");
    const QString name = path(QStringLiteral("protected.plv"));
    QVERIFY(saveDrawing(name));
    // A child process that may open no file for writing, whoever runs it.
    QProcess child;
    // The executable starts itself; main() recognises the two arguments and runs the child instead
    // of the tests. In a process of its own the ban does not reach this one.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-only-child"), name});
    // False when the child could not start or has not ended within 30 seconds.
    QVERIFY(child.waitForFinished(30000));
    // Expected are 1 for loaded and 0 for not editable: a file that cannot be written still opens,
    // with the marker in the title.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput().trimmed()),
             QStringLiteral("1 0 Plenvo - protected.plv[*]    [SCHREIBGESCHÜTZT]"));
}

void TestFileCommands::recentFiles()
{
    QStringList names;
    // Twelve files are more than the ten menu entries checked below, while the list itself keeps
    // all twelve.
    for (int i = 0; i < 12; ++i) {
        names.append(path(QStringLiteral("f%1.plv").arg(i)));
        QVERIFY(m_window->saveFile(names.last(), true));
    }
    QCOMPARE(m_window->recentFiles().count(), 12);
    for (int i = 0; i < 10; ++i) {
        PvAction *action = m_window->action(QStringLiteral("recentFileActions%1").arg(i));
        QVERIFY(action->isVisible());
        // The newest file comes first: entry 0 shows f11.plv and entry 9 shows f2.plv. The text is
        // the bare name, the data the full path.
        QCOMPARE(action->text(), QStringLiteral("f%1.plv").arg(11 - i));
        QCOMPARE(action->data().toString(), names.at(11 - i));
        QCOMPARE(action->normalStatusTip(), QStringLiteral("Plenvo Datei '%1' öffnen").arg(names.at(11 - i)));
    }
    QToolButton *open = toolButton(m_window, "fileOpenPopup");
    QVERIFY(open);
    QCOMPARE(open->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(m_window->action(QStringLiteral("fileOpenPopup"))->menu());

    // A file deleted meanwhile is gone at the next refresh; saving again moves a file to the front.
    QVERIFY(QFile::remove(names.at(11)));
    QVERIFY(m_window->saveFile(names.at(3), true));
    // Twelve less the deleted f11 makes eleven. Saving f3 moves its entry and adds none, so f3 now
    // leads and f10 follows.
    QCOMPARE(m_window->recentFiles().count(), 11);
    QCOMPARE(m_window->recentFiles().fileName(0), names.at(3));
    QCOMPARE(m_window->recentFiles().fileName(1), names.at(10));

    // Entry 1 is f10 at this point. Opening it from the menu moves it to the front as well.
    m_window->action(QStringLiteral("recentFileActions1"))->trigger();
    QCOMPARE(m_window->document()->fileName(), names.at(10));
    QCOMPARE(m_window->recentFiles().fileName(0), names.at(10));

    m_window->action(QStringLiteral("recentClear"))->trigger();
    QCOMPARE(m_window->recentFiles().count(), 0);
    QVERIFY(!m_window->action(QStringLiteral("recentFileActions0"))->isVisible());
    // With no recent files left the menu is taken away, and the button gives up its arrow part. It
    // is the same button object as before, fetched only once.
    QVERIFY(!m_window->action(QStringLiteral("fileOpenPopup"))->menu());
    QCOMPARE(open->popupMode(), QToolButton::DelayedPopup);
    QVERIFY(m_answers->allTaken());
}

// Regression: the recent-file entry asked the preview cache for page 0 while the window had just
// kept the picture under page 1, so every first opening of a file read it a second time.
void TestFileCommands::openingReadsTheDrawingOnce()
{
    const QString name = path(QStringLiteral("anlage.plv"));
    for (int pages : {1, 2}) {
        // The second round opens the file changed, as its picture is not yet kept.
        QVERIFY(saveDrawing(name, pages));
        // The counter is shared by the whole process, so only its change counts. It is read after
        // the saving, just before the load under test.
        const int reads = PvDocumentPreviewCache::documentReads();
        QVERIFY(m_window->loadFile(name, false));
        QCOMPARE(m_window->document()->count(), pages);
        QCOMPARE(m_window->recentFiles().fileName(0), name);
        QVERIFY(!m_window->action(QStringLiteral("recentFileActions0"))->icon().isNull());
        QCOMPARE(PvDocumentPreviewCache::documentReads(), reads);
        // Leaves the file, so that the next round is a fresh opening and not the reopening of the
        // drawing on show.
        m_window->fileNew();
    }
    QVERIFY(m_answers->allTaken());
}

// The folder is where the dialog must start, relative to the workspace; an empty one means the
// workspace itself. The open drawing's folder is used if it has one, else that of the newest
// recent file, provided it still exists.
void TestFileCommands::openStartsInTheLastFolder_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("recent");
    QTest::addColumn<QString>("folder");
    QTest::newRow("the drawing's folder") << "a/open.plv" << "" << "a";
    QTest::newRow("the newest recent file's folder") << "" << "b/recent.plv" << "b";
    QTest::newRow("a recent folder that is gone") << "" << "c/recent.plv" << "";
}

void TestFileCommands::openStartsInTheLastFolder()
{
    QFETCH(QString, opened);
    QFETCH(QString, recent);
    QFETCH(QString, folder);
    for (const QString &name : {opened, recent}) {
        if (name.isEmpty())
            continue;
        QVERIFY(QDir().mkpath(QFileInfo(path(name)).path()));
        QVERIFY(saveDrawing(path(name)));
        // Loading also enters the file in the recent list, which the rows without an open drawing
        // depend on.
        QVERIFY(m_window->loadFile(path(name), false));
    }
    // An untitled drawing has no folder of its own, so the recent list has to decide.
    if (opened.isEmpty())
        m_window->fileNew();
    // The folder is removed only after its file was recorded, so that the list points to a place
    // that is gone.
    if (recent.startsWith(QLatin1String("c/")))
        QVERIFY(QDir(path(QStringLiteral("c"))).removeRecursively());
    m_answers->file(QString());
    m_window->fileOpen();
    QCOMPARE(m_answers->dialogs.value(0).path,
             folder.isEmpty() ? QDir::toNativeSeparators(m_files->path()) : path(folder));
}

void TestFileCommands::templates()
{
    const QString folder = path(QStringLiteral("vorlagen"));
    QVERIFY(QDir().mkpath(folder));
    // The templates differ in their number of pages, so that count() tells below which of them was
    // used.
    QVERIFY(saveDrawing(folder + QStringLiteral("/Anlage.plv"), 2));
    QVERIFY(saveDrawing(folder + QStringLiteral("/Kessel.plv"), 3));
    Pv::templateDirOption = folder;
    Pv::userName = QStringLiteral("Erika Muster");
    // Has the menu read the folder now; the option was set when the window had already started.
    m_window->updateFileSystem(Pv::templatesDir(false));
    PvAction *first = m_window->action(QStringLiteral("templateActions0"));
    PvAction *second = m_window->action(QStringLiteral("templateActions1"));
    QVERIFY(first->isVisible() && second->isVisible());
    QVERIFY(!m_window->action(QStringLiteral("templateActions2"))->isVisible());
    QCOMPARE(first->text(), QStringLiteral("Anlage"));
    QCOMPARE(second->normalStatusTip(), QStringLiteral("Erzeugt eine neue Plenvo Datei aus Vorlage 'Kessel'"));
    QVERIFY(m_window->action(QStringLiteral("fileNewPopup"))->menu());

    // New starts from the default template, as an untitled drawing with the user's data.
    m_window->fileNew();
    PvDocument *made = m_window->document();
    QCOMPARE(made->count(), 2);
    QVERIFY(made->fileName().isEmpty());
    QCOMPARE(made->templateName(), QStringLiteral("Anlage.plv"));
    QCOMPARE(made->properties().author(), QStringLiteral("Erika Muster"));
    // A drawing made from a template must not hold the template's file, or a save could go there.
    QVERIFY(!made->heldFile());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - Unbenannt[*]    "));
    second->trigger();
    QCOMPARE(m_window->document()->count(), 3);
    QCOMPARE(m_window->document()->templateName(), QStringLiteral("Kessel.plv"));

    m_answers->file(QString());
    m_window->action(QStringLiteral("templateNewMore"))->trigger();
    QTRY_COMPARE(m_answers->dialogs.size(), 1);
    const PvFileDialog::Request more = m_answers->dialogs.first();
    QCOMPARE(more.caption, QStringLiteral("Neu aus Vorlage"));
    QCOMPARE(more.path, Pv::templatesDir(false));
    QCOMPARE(more.filter, QStringLiteral("Plenvo 2 (*.plv)"));
    QCOMPARE(more.places, 239);

    // The folder is watched: a new template shows without asking. Folder names differ in case.
    QVERIFY(saveDrawing(folder + QStringLiteral("/Zyklon.plv")));
    // A path that differs in case must not count as the template folder, so this call may not
    // refresh the menu. The next check comes before events are waited for; the entry that shows up
    // afterwards is therefore owed to the watching.
    m_window->updateFileSystem(Pv::templatesDir(false).toUpper());
    QVERIFY(!m_window->action(QStringLiteral("templateActions2"))->isVisible());
    QTRY_VERIFY(m_window->action(QStringLiteral("templateActions2"))->isVisible());
    QVERIFY(m_answers->allTaken());
}

void TestFileCommands::titleMarkers()
{
    // A recovery copy of a saved drawing reopens under the drawing's name, marked.
    const QString name = path(QStringLiteral("rohr.plv"));
    {
        // The block ends the drawing before the window loads the copy, so that no second document
        // for the same name is alive by then.
        PvDocument drawing;
        QVERIFY(drawing.saveAs(name));
        drawing.setFileName(name);
        QVERIFY(drawing.saveCopy());
    }
    const QString copy = PvDocument::recoveryFileName(name);
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(m_window->loadFile(copy, false));
    QCOMPARE(m_window->document()->fileName(), name);
    // The recovery marker stands after the first of the four spaces that follow the placeholder;
    // the marker for a protected drawing further down stands after all four.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - rohr.plv[*] [WIEDERHERGESTELLT]   "));
    // A recovered drawing counts as changed although nobody has edited it, since its state is not
    // in the regular file yet.
    QVERIFY(m_window->isWindowModified());
    // Saving ends the recovery: the copy goes, and so does the marker.
    QVERIFY(m_window->fileSave());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - rohr.plv[*]    "));
    QVERIFY(!QFileInfo::exists(copy));

    const QString secret = path(QStringLiteral("geheim.plv"));
    {
        PvDocument drawing;
        // The password is set before saving, so that it applies to the file that is written.
        drawing.encryption().setPassword(QStringLiteral("kennwort"));
        QVERIFY(drawing.saveAs(secret));
    }
    QVERIFY(m_window->loadFile(secret, false));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - geheim.plv[*]    [GESCHÜTZT]"));
    QVERIFY(m_answers->allTaken());
}

void TestFileCommands::hostLinkedRefusesTheFileCommands()
{
    const QString name = path(QStringLiteral("host.plv"));
    QVERIFY(saveDrawing(name));
    PvDocument *document = m_window->document();
    // With a pending change, a command that went ahead would have to ask, and the empty list of
    // boxes below would show it.
    document->setModified(true);
    // Resets the process-wide value in its destructor, so that it is undone even when a failed
    // check leaves the function early. Otherwise cleanup() and the tests after it would still run
    // as linked to a host.
    struct HostLink
    {
        HostLink() { Pv::hostProcessId = 4711; }
        ~HostLink() { Pv::hostProcessId = 0; }
    } hostLink;
    m_window->fileNew();
    m_window->fileOpen();
    m_window->templateNewMore();
    m_window->recentClear();
    QVERIFY(!m_window->fileSaveAs());
    QVERIFY(!m_window->loadFile(name, false));
    QCOMPARE(m_window->document(), document);
    QVERIFY(m_answers->boxes.isEmpty());
    QVERIFY(m_answers->dialogs.isEmpty());
    // Leaves nothing to ask about when cleanup() closes the window.
    document->setModified(false);
}

void TestFileCommands::newUserDrawsSavesAndFindsTheDrawingAgain()
{
    // As a new user would: draw a rectangle, press Ctrl+S, type a name into the file dialog,
    // close, and start again. Only the file dialog is real here.
    m_answers.reset();
    PvTest::Answers boxes;
    PvFileDialog::setResponder(PvFileDialog::Responder());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->action(QStringLiteral("toolRect"))->trigger();
    // A graphics view receives its mouse events at the viewport, so they are sent there and the
    // points are in its coordinates.
    QWidget *viewport = m_window->view()->viewport();
    const QPoint from(200, 150);
    const QPoint to(320, 230);
    PvTest::sendMouse(viewport, QEvent::MouseMove, from, Qt::NoButton);
    PvTest::sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A stop half way, at (260, 190), makes this a drag with more than one step, as a hand would
    // do it.
    PvTest::sendMouse(viewport, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    PvTest::sendMouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    // The last argument is the set of buttons still held, which is empty once the left one is
    // released.
    PvTest::sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
    QCOMPARE(m_window->currentPage()->topLevelItems().size(), 1);
    // The window takes over the document's change a little later, hence the repeated check.
    QTRY_VERIFY(m_window->isWindowModified());

    // Must be set up before Ctrl+S, because the modal dialog keeps control until it is answered.
    // The object name fileNameEdit belongs to Qt's own file dialog.
    PvTest::ModalAnswer<QFileDialog> typist(QStringLiteral("Speichern unter"), [](QFileDialog *dialog) {
        QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        name->setFocus();
        // Selected text is replaced by typing, so a proposed name cannot mix with the new one.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Kesselhaus"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(typist.wait());
    const QString saved = QDir::toNativeSeparators(m_files->path()) + QStringLiteral("/Kesselhaus.plv");
    QTRY_VERIFY(QFileInfo::exists(saved));
    QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - Kesselhaus.plv[*]    "));
    QVERIFY(!m_window->isWindowModified());

    // The drawing has just been saved, so this closing must go through without a question.
    QVERIFY(m_window->close());
    delete m_window;
    m_window = nullptr;
    // The flag still stands from the first window. Unless it is cleared, the wait below would end
    // at once, before the new window has opened anything.
    PvApplication::started = false;
    m_window = new PvMainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitFor([] { return PvApplication::started; }));
    // The second window was given no file name; it finds the drawing through the settings that the
    // first one wrote on closing.
    QCOMPARE(m_window->document()->fileName(), saved);
    QCOMPARE(m_window->currentPage()->topLevelItems().size(), 1);
    QVERIFY(m_window->close());
    // Covers the whole course: neither the saving nor the two closings may have asked anything.
    QVERIFY(boxes.boxes.isEmpty());
}

// As every test's entry point, but "--read-only-child <file>" makes the executable the child of
// the write-protection test.
int main(int argc, char *argv[])
{
    PvTest::keepSharedFoldersAtHome();
    // Sends the standard paths to Qt's test locations, so that the user's own files stay
    // untouched. It stands before anything here could ask for such a path.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setOrganizationName(QStringLiteral("PlenvoTest"));
    Pv::registerResources();
    Pv::autoUpdateCheck = false;
    // Decided only after the application object and the resources are ready, as the child builds a
    // main window too. Other arguments go on to Qt Test.
    if (argc == 3 && qstrcmp(argv[1], "--read-only-child") == 0)
        return runReadOnlyChild(QString::fromLocal8Bit(argv[2]));
    TestFileCommands test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filecommands.moc"
