/*
 * Checks how the main window looks for updates, builds its version text and label font, and starts
 * the help viewer. UpdateDialogs records the update dialogs and Answers replies to message boxes;
 * both are set up before the call that needs them, and the tests then play the dialog's part by
 * emitting its signals. For the help tests a shell script named assistant, beside the program or
 * in PATH, records the arguments it was started with. Options, PATH and that script outlive a
 * window, so init() and cleanup() put them back around each run.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvFolders.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvUpdateDialogDouble.h"
#include "PvUpdateUrl.h"
#include "PvUserOptions.h"

#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Replaces an existing file but creates no folder. write() returns -1 on an error and otherwise
// the bytes taken, so a short write counts as a failure too.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A stand-in help viewer: it records its arguments, one per line, then waits to be ended.
bool writeStandIn(const QString &path, const QString &record)
{
    // Each start appends its arguments and a closing "---", so two starts with three arguments
    // leave eight lines. The record path stands in single quotes and must not contain one. With
    // exec the sleep takes over the shell's process, so ending the viewer leaves no child behind.
    const QByteArray script = "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + record.toLocal8Bit()
                              + "'; done\necho --- >> '" + record.toLocal8Bit() + "'\nexec sleep 60\n";
    // Without the execute permission the script could not be started as a program.
    return writeText(path, script)
        && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A record that does not exist yet gives an empty list, not an error, so callers can poll it while
// the script is still starting.
QStringList recorded(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestHelpUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionText_data();
    void versionText();
    void scaledFont_data();
    void scaledFont();
    void updateUrl_data();
    void updateUrl();
    void checkUrl();

    void firstStartAsksAboutTheCheck();
    void yesStartsAHiddenCheck();
    void checkIsDueAfterTheInterval_data();
    void checkIsDueAfterTheInterval();
    void updateFoundOffersTheDownload_data();
    void updateFoundOffersTheDownload();
    void manualCheckWhileAutomaticRuns();
    void manualCheckStopsLaterAutomaticOnes();

    void helpStartsTheViewer();
    void helpFallsBackToThePath();
    void helpWithoutViewerReports();
    void toolGroupUncheck();

private:
    PvMainWindow *m_window = nullptr;
    // Made before the window and dropped after it, so the window never works without the temporary
    // settings, not even while closing.
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    QString m_path;
};

void TestHelpUpdate::initTestCase()
{
    Pv::showSplash = false;
    // Read once, before any test changes PATH; cleanup() restores it from here.
    m_path = QString::fromLocal8Bit(qgetenv("PATH"));
}

void TestHelpUpdate::init()
{
    m_settings.reset(new PvTest::TemporarySettings);
    QVERIFY(PvTest::startMainWindow(m_window));
    // Set after the start, so that nothing done while the window starts overrides them. -1 means
    // the user was never asked; the answer turns it into 1 for yes or 0 for no. An invalid date
    // means that no check was recorded.
    Pv::updateAutoCheckOption = -1;
    Pv::updateIntervalOption = 7;
    Pv::updateLastCheckOption = QDateTime();
}

void TestHelpUpdate::cleanup()
{
    PvTest::closeMainWindow(m_window);
    m_settings.reset();
    // Switched off again so that the window started by the next init() does not begin an automatic
    // check by itself.
    Pv::autoUpdateCheck = false;
    qputenv("PATH", m_path.toLocal8Bit());
    // Removes a script left by a test that failed half-way; helpFallsBackToThePath() relies on
    // there being none. If the file is absent, the call merely returns false.
    QFile::remove(Pv::applicationDir() + QStringLiteral("/assistant"));
}

void TestHelpUpdate::versionText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    // Only the first two parts are shown; a version with fewer parts is left as it is.
    QTest::newRow("three parts") << "2.2.3" << "2.2";
    QTest::newRow("two parts") << "3.1" << "3.1";
    QTest::newRow("no dot") << "7" << "7";
}

void TestHelpUpdate::versionText()
{
    QFETCH(QString, version);
    QFETCH(QString, text);
    const QString previous = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(version);
    const QString shown = PvMainWindow::versionText();
    // The version belongs to the whole process. It is put back before the comparison, because a
    // failing QCOMPARE leaves the function at once.
    QCoreApplication::setApplicationVersion(previous);
    QCOMPARE(shown, text);
}

void TestHelpUpdate::scaledFont_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("points");
    QTest::newRow("96 dpi") << 96 << 8;
    // The size shrinks as the resolution grows: 8 * 96 / 120 = 6.4, which gives 6 whole points.
    QTest::newRow("120 dpi") << 120 << 6;
    QTest::newRow("no dpi counts as 96") << 0 << 8;
}

void TestHelpUpdate::scaledFont()
{
    QFETCH(int, dpi);
    QFETCH(int, points);
    const QFont font = PvMainWindow::scaledFont(8, dpi);
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.family(), QStringLiteral("Sans-Serif"));
    QCOMPARE(font.weight(), int(QFont::Normal));
    QVERIFY(!font.italic());
    // With no dpi given, no exact size is expected, just one that QFont accepts, which must be
    // above zero.
    QVERIFY(PvMainWindow::scaledFont(8).pointSize() >= 1);
}

void TestHelpUpdate::updateUrl_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("url");
    const QString builtIn = Pv::updateUrlFrom(QString());
    QTest::newRow("no file") << QByteArray() << builtIn;
    QTest::newRow("https taken") << QByteArray("updater=https://example.org/u.php?a=%1&o=%2&m=%3\n")
                                 << "https://example.org/u.php?a=%1&o=%2&m=%3";
    // An address without encryption is not taken over; the built-in one is used, just as for an
    // empty value or a missing key.
    QTest::newRow("plain http refused") << QByteArray("updater=http://example.org/u.php?a=%1\n") << builtIn;
    QTest::newRow("empty value") << QByteArray("updater=\n") << builtIn;
    QTest::newRow("other key") << QByteArray("download=https://example.org/\n") << builtIn;
}

void TestHelpUpdate::updateUrl()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, url);
    // The fallback rows compare updateUrlFrom() with its own result, so they would pass whatever
    // it returned. This line and the next pin the built-in address itself.
    QVERIFY(Pv::updateUrlFrom(QString()).startsWith(QStringLiteral("https://")));
    QVERIFY(Pv::updateUrlFrom(QString()).endsWith(QStringLiteral("index.php?arch=%1&os=%2&mv=%3")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("urls.ini"));
    // The "no file" row writes nothing, so its path names a file that does not exist in the new
    // folder.
    if (!ini.isEmpty())
        QVERIFY(writeText(path, ini));
    QCOMPARE(Pv::updateUrlFrom(path), url);
}

void TestHelpUpdate::checkUrl()
{
    // Of the version only the first part is sent: 2.2.3 becomes mv=2. The architecture and system
    // are expected as fixed words, whatever machine runs the test.
    QCOMPARE(KvUpdateDialog::checkUrl(QStringLiteral("https://u/index.php?arch=%1&os=%2&mv=%3"), QStringLiteral("2.2.3")),
             QStringLiteral("https://u/index.php?arch=x86&os=windows&mv=2"));
}

void TestHelpUpdate::firstStartAsksAboutTheCheck()
{
    // Queued by the set-up: the question comes about 2.5 s after the window was set up.
    PvTest::closeMainWindow(m_window);
    // The flag has to be set before the window starts, since the timer is created during its
    // set-up. That is why the window from init() was closed first.
    Pv::autoUpdateCheck = true;
    PvTest::UpdateDialogs dialogs;
    PvTest::Answers answers;
    answers.box(QMessageBox::No, QStringLiteral("Auf Aktualisierung prüfen?"));
    QVERIFY(PvTest::startMainWindow(m_window, PvTest::AskAboutUpdates));
    // What the set-up scheduled, not how fast this machine got there.
    auto *due = m_window->findChild<QTimer *>(QStringLiteral("autoUpdateCheckTimer"));
    QVERIFY(due);
    QVERIFY(due->isSingleShot());
    QCOMPARE(due->interval(), 2500);
    // The interval was already checked exactly, so this wait can be generous without hiding a
    // wrong delay.
    QVERIFY(QTest::qWaitFor([&answers] { return !answers.boxes.isEmpty(); }, 60000));
    QVERIFY(answers.allTaken());
    QCOMPARE(answers.boxes.first().title, QStringLiteral("Auf Aktualisierung prüfen?"));
    QCOMPARE(answers.boxes.first().icon, QMessageBox::Question);
    QCOMPARE(answers.boxes.first().defaultButton, QMessageBox::No);
    QVERIFY(answers.boxes.first().text.startsWith(QStringLiteral("Plenvo kann beim Starten automatisch")));
    // Regression: the question named a menu entry the help menu does not have.
    const QString entry = m_window->action(QStringLiteral("helpCheckUpdate"))->text().remove(QLatin1Char('&'));
    QVERIFY2(answers.boxes.first().text.contains(QStringLiteral("Menü Hilfe -> ") + entry + QLatin1Char(' ')),
             qPrintable(answers.boxes.first().text));
    // "No" is stored as 0, which differs from the unasked -1, and no update dialog is created.
    QCOMPARE(Pv::updateAutoCheckOption, 0);
    QVERIFY(dialogs.made.isEmpty());
}

void TestHelpUpdate::yesStartsAHiddenCheck()
{
    Pv::autoUpdateCheck = true;
    PvTest::UpdateDialogs dialogs;
    PvTest::Answers answers;
    answers.box(QMessageBox::Yes);
    // Called directly instead of waiting for the timer. With the option at -1 it asks first and,
    // after "Yes", goes on to check in the same call.
    m_window->autoCheckUpdate();
    QCOMPARE(Pv::updateAutoCheckOption, 1);
    // A LastCheck never recorded counts as due.
    QCOMPARE(dialogs.made.size(), 1);
    // The dialog is told to check but is not run, so it works without being seen.
    QCOMPARE(dialogs.made.first()->checks, 1);
    QCOMPARE(dialogs.made.first()->runs, 0);
    QVERIFY(!dialogs.made.first()->isVisible());
    QCOMPARE(dialogs.made.first()->windowTitle(), QStringLiteral("Plenvo aktualisieren"));
    QCOMPARE(m_window->updateDialog(), dialogs.made.first().data());
    // No newer version: the dialog goes, LastCheck stays unrecorded.
    emit dialogs.made.first()->updateAvailable(false, QString());
    // The window lets go of its pointer at once. The object was still emitting its signal, so its
    // deletion may need the event loop and is waited for.
    QVERIFY(!m_window->updateDialog());
    QTRY_VERIFY(dialogs.made.first().isNull());
    QVERIFY(!Pv::updateLastCheckOption.isValid());
}

void TestHelpUpdate::checkIsDueAfterTheInterval_data()
{
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("checked");
    QTest::newRow("3 days, interval 7") << 3 << false;
    QTest::newRow("7 days, interval 7") << 7 << true;
    QTest::newRow("30 days, interval 7") << 30 << true;
}

void TestHelpUpdate::checkIsDueAfterTheInterval()
{
    QFETCH(int, daysAgo);
    QFETCH(bool, checked);
    Pv::autoUpdateCheck = true;
    Pv::updateAutoCheckOption = 1;
    // The extra minute puts the 7-day row clearly past its interval instead of right on the limit.
    Pv::updateLastCheckOption = QDateTime::currentDateTimeUtc().addDays(-daysAgo).addSecs(-60);
    PvTest::UpdateDialogs dialogs;
    PvTest::Answers answers;
    m_window->autoCheckUpdate();
    QCOMPARE(dialogs.made.size(), checked ? 1 : 0);
    // The option is already 1, so the user must not be asked again.
    QVERIFY(answers.boxes.isEmpty());
}

void TestHelpUpdate::updateFoundOffersTheDownload_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("runs");
    QTest::newRow("yes runs the dialog") << int(QMessageBox::Yes) << 1;
    QTest::newRow("no") << int(QMessageBox::No) << 0;
}

void TestHelpUpdate::updateFoundOffersTheDownload()
{
    QFETCH(int, answer);
    QFETCH(int, runs);
    Pv::autoUpdateCheck = true;
    Pv::updateAutoCheckOption = 1;
    PvTest::UpdateDialogs dialogs;
    PvTest::Answers answers;
    answers.box(QMessageBox::StandardButton(answer));
    m_window->autoCheckUpdate();
    QCOMPARE(dialogs.made.size(), 1);
    QPointer<PvTest::UpdateDialogDouble> dialog = dialogs.made.first();
    // The angle brackets show that the version is escaped before it goes into the rich text of the
    // box; otherwise "<beta>" would be read as a tag.
    emit dialog->updateAvailable(true, QStringLiteral("3.0 <beta>"));
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.boxes.first().title, QStringLiteral("Plenvo aktualisieren"));
    QCOMPARE(answers.boxes.first().defaultButton, QMessageBox::No);
    QVERIFY(answers.boxes.first().text.contains(QStringLiteral("Verfügbare Version: <b>3.0 &lt;beta&gt;</b>")));
    // Recorded whichever answer was given, unlike in yesStartsAHiddenCheck(), where no newer
    // version was found.
    QVERIFY(Pv::updateLastCheckOption.isValid());
    // The dialog can still be read here because its deletion waits for the event loop; after the
    // QTRY_VERIFY below the pointer is null.
    QCOMPARE(dialog->runs, runs);
    QVERIFY(!m_window->updateDialog());
    QTRY_VERIFY(dialog.isNull());
}

void TestHelpUpdate::manualCheckWhileAutomaticRuns()
{
    Pv::autoUpdateCheck = true;
    Pv::updateAutoCheckOption = 1;
    PvTest::UpdateDialogs dialogs;
    PvTest::Answers answers;
    answers.box(QMessageBox::Ok);
    m_window->autoCheckUpdate();
    // The automatic check has had no result yet, so its dialog still exists. The menu entry must
    // then show a notice instead of creating a second dialog.
    m_window->action(QStringLiteral("helpCheckUpdate"))->trigger();
    QCOMPARE(dialogs.made.size(), 1);
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY(answers.boxes.first().text.startsWith(QStringLiteral("Es wird bereits nach einem Update gesucht.")));
    QCOMPARE(answers.boxes.first().icon, QMessageBox::Information);
}

void TestHelpUpdate::manualCheckStopsLaterAutomaticOnes()
{
    Pv::autoUpdateCheck = true;
    Pv::updateAutoCheckOption = 1;
    PvTest::UpdateDialogs dialogs;
    QList<bool> handedOver;
    // Called while the dialog runs: it notes the flag the window passed in, then reports the
    // announcement as shown.
    dialogs.whenRun = [&handedOver](PvTest::UpdateDialogDouble *dialog) {
        handedOver.append(dialog->announcementShownFlag());
        emit dialog->announcementShown();
    };
    m_window->helpCheckUpdate();
    QCOMPARE(dialogs.made.size(), 1);
    // A manual check is over when helpCheckUpdate() returns, so its dialog is gone without any
    // waiting.
    QCOMPARE(dialogs.made.first().isNull(), true);
    QVERIFY(Pv::updateLastCheckOption.isValid());
    QVERIFY(!m_window->updateDialog());
    // The announcement went to the window, which hands it to the next dialog.
    m_window->helpCheckUpdate();
    QCOMPARE(dialogs.made.size(), 2);
    // The first dialog starts with the flag unset and the second receives what the first one
    // reported.
    QCOMPARE(handedOver, (QList<bool>{false, true}));
    // Clearing the date would make an automatic check due, so only the earlier manual checks can
    // be what holds it back.
    Pv::updateLastCheckOption = QDateTime();
    m_window->autoCheckUpdate();
    QCOMPARE(dialogs.made.size(), 2);
}

void TestHelpUpdate::helpStartsTheViewer()
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("arguments"));
    const QString standIn = Pv::applicationDir() + QStringLiteral("/assistant");
    QFile::remove(standIn);
    QVERIFY(writeStandIn(standIn, record));
    const QString cache = Pv::dataDir() + QStringLiteral("/.Plenvo");
    // The inner folder makes the cache non-empty, so removing it has to be recursive.
    QVERIFY(QDir().mkpath(cache + QStringLiteral("/inner")));
    // The flag is shared by the whole process, and a help test run earlier may have used it up.
    PvMainWindow::firstHelpRequest = true;

    PvTest::Answers answers;
    m_window->action(QStringLiteral("helpContext"))->trigger();
    // Four lines are the three arguments and the "---", so the script has finished writing before
    // the record is read.
    QTRY_COMPARE(recorded(record).size(), 4);
    QVERIFY(!QFile::exists(cache));
    QCOMPARE(recorded(record).mid(0, 3), (QStringList{QStringLiteral("-collectionFile"),
                                                     Pv::helpDir() + QStringLiteral("/Plenvo.qhc"),
                                                     QStringLiteral("-enableRemoteControl")}));
    QPointer<QProcess> first = m_window->helpProcess();
    QVERIFY(first);
    QCOMPARE(first->state(), QProcess::Running);

    // A second request ends the first viewer; the cache goes on the first request only.
    QVERIFY(QDir().mkpath(cache));
    m_window->helpContext();
    QTRY_VERIFY(first.isNull());
    // The record grows by four more lines, which proves a second start and not a viewer that was
    // kept.
    QTRY_COMPARE(recorded(record).size(), 8);
    QVERIFY(QFile::exists(cache));
    QVERIFY(answers.boxes.isEmpty());

    // Its end deletes the process object.
    QPointer<QProcess> second = m_window->helpProcess();
    second->terminate();
    QTRY_VERIFY(second.isNull());
    QVERIFY(!m_window->helpProcess());
    QFile::remove(standIn);
    QDir(cache).removeRecursively();
}

void TestHelpUpdate::helpFallsBackToThePath()
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("arguments"));
    // With a viewer beside the program the test could pass without PATH having been searched.
    QVERIFY(!QFile::exists(Pv::applicationDir() + QStringLiteral("/assistant")));
    QVERIFY(writeStandIn(dir.filePath(QStringLiteral("assistant")), record));
    // The new folder comes first so that it wins over an installed assistant. The old PATH stays
    // behind it because the script looks up sleep there.
    qputenv("PATH", (dir.path() + QLatin1Char(':') + m_path).toLocal8Bit());
    PvTest::Answers answers;
    m_window->helpContext();
    QTRY_COMPARE(recorded(record).size(), 4);
    QCOMPARE(recorded(record).first(), QStringLiteral("-collectionFile"));
    QVERIFY(answers.boxes.isEmpty());
}

void TestHelpUpdate::helpWithoutViewerReports()
{
    QTemporaryDir dir;
    // PATH holds nothing but an empty folder, so an assistant installed on the machine cannot be
    // found either.
    qputenv("PATH", dir.path().toLocal8Bit());
    PvTest::Answers answers;
    answers.box(QMessageBox::Ok);
    m_window->helpContext();
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(answers.boxes.first().text,
             QStringLiteral("<p>Qt Assistant konnte von<br /><b>Plenvo</b><br />nicht gestartet werden!</p>"));
}

void TestHelpUpdate::toolGroupUncheck()
{
    PvAction *line = m_window->action(QStringLiteral("toolLine"));
    QVERIFY(line);
    line->setChecked(true);
    // Called by name, so the slot has to be known to Qt's meta-object system; a name or signature
    // that is not found returns false and fails here.
    QVERIFY(QMetaObject::invokeMethod(m_window, "toolGroupUncheck"));
    // The whole group is looked at, because checking another tool would also have unchecked the
    // line tool.
    const QList<QAction *> tools = line->actionGroup()->actions();
    for (QAction *tool : tools)
        QVERIFY(!tool->isChecked());
}

PV_TEST_MAIN(TestHelpUpdate)
#include "tst_helpupdate.moc"
