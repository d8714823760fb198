/*
 * Checks the steps around the program's event loop: reading the command line, choosing the
 * language, taking over an older settings store, the clipboard question at quit, and how the loop
 * ends normally or by an exception. The code under test works on globals in Pv and on the single
 * application object, so init() restores the start values before each test function and data row.
 * main() moves the settings into a temporary folder before the application exists; that store
 * lasts for the whole run, so tests write or remove the keys they depend on. Where a message box
 * may appear, a BoxAnswerer is created before the call, answers the box and records its text and
 * title.
 */
#include "PvTest.h"

#include "KvMessageBox.h"
#include "PvApplication.h"
#include "PvPaintState.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"
#include "PvMainWindow.h"
#include "PvModalAnswer.h"
#include "PvStartup.h"
#include "PvUserOptions.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

namespace {

// The settings of this test live in a folder of their own, set before the store is first used.
QTemporaryDir *configHome = nullptr;


// parseCommandLine() changes only what its arguments mention, so without this a row would inherit
// from the one before: after "/nosplash", the show command row would find showSplash still false.
// Pv::clearClipboardCheck is not reset here; a test that depends on it sets it first.
void resetStartValues()
{
    Pv::language = QStringLiteral("de");
    Pv::languageOrigin = QStringLiteral("de");
    Pv::showSplash = true;
    Pv::hostProcessId = 0;
    Pv::hostLinked = false;
    Pv::hostPenScale = 1.0;
    PvApplication::instance()->setFileToOpen(QString());
}

// The application name of the store that migrateOldSettings() empties. Both migration tests have
// to fill exactly this one, or they would test nothing.
QString oldStoreName()
{
    return QStringLiteral("Plenvo 2.2");
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void commandLine_data();
    void commandLine();
    void fileOpenEventReplacesTheFile();
    void language_data();
    void language();
    void migrationCopiesOnce();
    void migrationWithoutOldStore();
    void clipboardQuestionAtQuit();
    void normalEndKeepsTheExitCode();
    // Last: a caught exception stays recorded for the rest of the process.
    void thrownSlotEndsInTheCatchAll();
};

void TestStartup::init()
{
    resetStartValues();
}

void TestStartup::cleanupTestCase()
{
    // The clipboard can be the desktop's own, and a clipboard test that stops early leaves its
    // text there.
    QGuiApplication::clipboard()->clear();
}

void TestStartup::commandLine_data()
{
    // The values in a row are streamed in the order of these columns. All but the first two are
    // expected results.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hostLoads");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("processId");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<double>("penScale");
    QTest::addColumn<QString>("boxText");

    const QString none;
    QTest::newRow("nothing") << QStringList() << true << "de" << "de" << true << none << 0 << false << 1.0 << none;
    QTest::newRow("lang in any case, value lowered") << QStringList{"/lang=EN"} << true << "en" << "cmdline" << true << none << 0 << false << 1.0 << none;
    QTest::newRow("lang of another language") << QStringList{"/LANG=Fr"} << true << "fr" << "cmdline" << true << none << 0 << false << 1.0 << none;
    QTest::newRow("no splash") << QStringList{"/NOSPLASH"} << true << "de" << "de" << false << none << 0 << false << 1.0 << none;
    QTest::newRow("no splash lower case") << QStringList{"/nosplash"} << true << "de" << "de" << false << none << 0 << false << 1.0 << none;
    // A show command starts with a slash like a path but must not end up as the file to open.
    QTest::newRow("show commands are no files") << QStringList{"/SHOWCMD=MAXIMIZE", "/showcmd=hide", "/SHOWCMD=MINIMIZE"} << true << "de" << "de" << true << none << 0 << false << 1.0 << none;
    // Naming a file also turns the splash screen off, hence false without "/NOSPLASH".
    QTest::newRow("file, backslashes turned") << QStringList{"C:\\Daten\\Plan.plv"} << true << "de" << "de" << false << "C:/Daten/Plan.plv" << 0 << false << 1.0 << none;
    // A leading slash alone does not make an argument an option, otherwise absolute paths on Unix
    // could not be opened.
    QTest::newRow("absolute path is a file") << QStringList{"/home/anna/Plan.plv"} << true << "de" << "de" << false << "/home/anna/Plan.plv" << 0 << false << 1.0 << none;
    QTest::newRow("file keeps its case") << QStringList{"/NOSPLASH", "Anlage.PLV"} << true << "de" << "de" << false << "Anlage.PLV" << 0 << false << 1.0 << none;
    QTest::newRow("last file wins") << QStringList{"a.plv", "/NOSPLASH", "b.plv"} << true << "de" << "de" << false << "b.plv" << 0 << false << 1.0 << none;
    QTest::newRow("host process") << QStringList{"/PROCESSID=4711"} << true << "de" << "de" << false << none << 4711 << true << 1.25 << none;
    // The unreadable number gives 0, yet the host counts as linked: the link depends on the
    // library, not on the id.
    QTest::newRow("host process id not a number") << QStringList{"/processid=abc"} << true << "de" << "de" << false << none << 0 << true << 1.25 << none;
    // If the library does not load, id and link keep their start values, but the splash screen
    // stays off and the pen scale is still 1.25. The user is told in a box.
    QTest::newRow("host library missing") << QStringList{"/PROCESSID=4711"} << false << "de" << "de" << false << none << 0 << false << 1.25 << "Error in 'QmrClSv.dll'!";
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, hostLoads);
    QFETCH(QString, boxText);

    PvTest::BoxAnswerer answerer(QStringLiteral("Plenvo"), QMessageBox::Ok);
    // The parser expects the program's name first, as in argv.
    arguments.prepend(QStringLiteral("plenvo"));
    // The callback takes the place of loading the host library, so both outcomes can be tested
    // without it.
    Pv::parseCommandLine(*PvApplication::instance(), arguments, [=] { return hostLoads; });

    QTEST(Pv::language, "language");
    QTEST(Pv::languageOrigin, "origin");
    QTEST(Pv::showSplash, "splash");
    QTEST(PvApplication::instance()->fileToOpen(), "file");
    QTEST(Pv::hostProcessId, "processId");
    QTEST(Pv::hostLinked, "linked");
    QTEST(Pv::hostPenScale, "penScale");
    // Rows without a box text are compared too, with an empty list, so an unexpected box fails the
    // test.
    QCOMPARE(answerer.texts, boxText.isEmpty() ? QStringList() : QStringList{boxText});
    if (!boxText.isEmpty())
        QCOMPARE(answerer.titles, QStringList{"Plenvo"});
}

void TestStartup::fileOpenEventReplacesTheFile()
{
    PvApplication::instance()->setFileToOpen(QStringLiteral("erste.plv"));
    QFileOpenEvent event(QStringLiteral("D:\\Pläne\\zweite.plv"));
    // An earlier file is already set, so this shows that the event replaces it and turns
    // backslashes as the command line does. The umlaut must survive.
    QVERIFY(QCoreApplication::sendEvent(PvApplication::instance(), &event));
    QCOMPARE(PvApplication::instance()->fileToOpen(), QStringLiteral("D:/Pläne/zweite.plv"));
}

void TestStartup::language_data()
{
    // A QVariant, so that an invalid value can mean that the key is absent, which differs from a
    // stored text.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("origin");

    const QStringList none;
    QTest::newRow("stored German") << QVariant("de") << none << "en" << "de" << "de";
    QTest::newRow("stored English, upper case") << QVariant("EN") << none << "de" << "en" << "en";
    // Only German and English are taken from the store. Other values fall back to the system's
    // language with the origin "system", even if that is German; with nothing stored, German gets
    // the origin "de" instead.
    QTest::newRow("stored French on a German system") << QVariant("fr") << none << "de" << "de" << "system";
    QTest::newRow("stored French on a French system") << QVariant("fr") << none << "fr" << "fr" << "system";
    QTest::newRow("stored cmdline") << QVariant("cmdline") << none << "en" << "en" << "system";
    QTest::newRow("stored system") << QVariant("system") << none << "de" << "de" << "system";
    QTest::newRow("nothing stored, German system") << QVariant() << none << "de" << "de" << "de";
    QTest::newRow("nothing stored, French system") << QVariant() << none << "fr" << "fr" << "system";
    QTest::newRow("command line wins") << QVariant("de") << QStringList{"/LANG=en"} << "de" << "en" << "cmdline";
    // parseCommandLine() accepts such a language, but chooseLanguage() does not keep it. It then
    // takes the system's language, not the stored "de".
    QTest::newRow("command line of another language") << QVariant("de") << QStringList{"/LANG=it"} << "en" << "en" << "system";
}

void TestStartup::language()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, arguments);
    QFETCH(QString, system);
    {
        PvSettings settings;
        if (stored.isValid())
            settings.setValue(QStringLiteral("Options/Language"), stored);
        else
            settings.remove(QStringLiteral("Options/Language"));
    }
    PvSettings settings;
    arguments.prepend(QStringLiteral("plenvo"));
    // The system's language is passed in, which makes the result independent of the machine. No
    // row names a host process, so no library callback is given.
    Pv::chooseLanguage(*PvApplication::instance(), settings, arguments, nullptr, system);
    QTEST(Pv::language, "language");
    QTEST(Pv::languageOrigin, "origin");
}

void TestStartup::migrationCopiesOnce()
{
    {
        QSettings old(QSettings::UserScope, QStringLiteral("Dolvo Kesk"), oldStoreName());
        // Checked before the first write: if the redirection in main() failed, the test would
        // change the user's real settings.
        QVERIFY2(old.fileName().startsWith(configHome->path()), qPrintable(old.fileName()));
        old.setValue(QStringLiteral("Version"), 8448);
        old.setValue(QStringLiteral("Options/Language"), QStringLiteral("en"));
        old.setValue(QStringLiteral("MainWindow/Pos"), QPoint(12, 34));
        PvSettings current;
        // One key exists in both stores and one only in the new store. The old value must win for
        // the first ("en" over "de"), while the second must survive.
        current.setValue(QStringLiteral("Options/Language"), QStringLiteral("de"));
        current.setValue(QStringLiteral("Export/Directory"), QStringLiteral("/tmp/export"));
    }
    // A beta build takes over the store of the release.
    QCoreApplication::setApplicationName(QStringLiteral("Plenvo (beta)"));
    Pv::migrateOldSettings();
    QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));

    {
        PvSettings current;
        QCOMPARE(current.value(QStringLiteral("Version")).toInt(), 8448);
        QCOMPARE(current.value(QStringLiteral("Options/Language")).toString(), QStringLiteral("en"));
        QCOMPARE(current.value(QStringLiteral("MainWindow/Pos")).toPoint(), QPoint(12, 34));
        QCOMPARE(current.value(QStringLiteral("Export/Directory")).toString(), QStringLiteral("/tmp/export"));
        QSettings old(QSettings::UserScope, QStringLiteral("Dolvo Kesk"), oldStoreName());
        // The old store is emptied after copying, which is what keeps a later start from copying
        // again.
        QCOMPARE(old.allKeys(), QStringList());
        // Set to a value that differs from the migrated one, so a second copy would show up as
        // "en".
        current.setValue(QStringLiteral("Options/Language"), QStringLiteral("de"));
    }
    Pv::migrateOldSettings();
    QCOMPARE(PvSettings().value(QStringLiteral("Options/Language")).toString(), QStringLiteral("de"));
    QVERIFY(QFile::exists(configHome->filePath(QStringLiteral("Dolvo Kesk/Plenvo.conf"))));
}

void TestStartup::migrationWithoutOldStore()
{
    {
        QSettings old(QSettings::UserScope, QStringLiteral("Dolvo Kesk"), oldStoreName());
        old.clear();
        // The old store holds a setting, but without "Version" it is not taken as one to migrate.
        // Both stores must stay as they are.
        old.setValue(QStringLiteral("Options/Language"), QStringLiteral("en")); // no "Version"
        PvSettings().setValue(QStringLiteral("Options/Language"), QStringLiteral("de"));
    }
    Pv::migrateOldSettings();
    QCOMPARE(PvSettings().value(QStringLiteral("Options/Language")).toString(), QStringLiteral("de"));
    QSettings old(QSettings::UserScope, QStringLiteral("Dolvo Kesk"), oldStoreName());
    QCOMPARE(old.value(QStringLiteral("Options/Language")).toString(), QStringLiteral("en"));
    old.clear();
}

void TestStartup::clipboardQuestionAtQuit()
{
    PvApplication *app = PvApplication::instance();
    QGuiApplication::clipboard()->setText(QStringLiteral("aus einem anderen Programm"));
    // With -1 the question is asked. Answering No must leave the text in place, and the blocks
    // below need it there too.
    Pv::clearClipboardCheck = -1;
    {
        PvTest::BoxAnswerer answerer(QStringLiteral("Plenvo"), QMessageBox::No);
        app->processBeforeQuit();
        QCOMPARE(answerer.texts, QStringList{"Es existieren noch Objekte in der Zwischenablage.\n"
                                             "Sollen diese entfernt werden?"});
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasText());
    }
    {
        // A linked host suppresses the question. The answerer stands ready only to record a box
        // that should not come.
        Pv::hostLinked = true;
        PvTest::BoxAnswerer answerer(QStringLiteral("Plenvo"), QMessageBox::Yes);
        app->processBeforeQuit();
        QCOMPARE(answerer.texts, QStringList());
        Pv::hostLinked = false;
    }
    {
        // With 0 there is no question either, though the clipboard still holds the text.
        Pv::clearClipboardCheck = 0;
        PvTest::BoxAnswerer answerer(QStringLiteral("Plenvo"), QMessageBox::Yes);
        app->processBeforeQuit();
        QCOMPARE(answerer.texts, QStringList());
    }
    {
        Pv::clearClipboardCheck = 1;
        PvTest::BoxAnswerer answerer(QStringLiteral("Plenvo"), QMessageBox::Yes);
        app->processBeforeQuit();
        QCOMPARE(answerer.texts.size(), 1);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        // An empty clipboard may give no data object at all on some platforms, so null counts as
        // cleared.
        QVERIFY(!data || !data->hasText());
    }
}

void TestStartup::normalEndKeepsTheExitCode()
{
    Pv::showSplash = false;
    PvMainWindow window;
    // Fires only once the loop runs. Calling exit() directly here would have no effect, since no
    // loop has started yet.
    QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
    // Starts with the opposite of the expected value, so the check also proves that runEventLoop()
    // writes it. The next test does the same the other way round.
    bool failed = true;
    QCOMPARE(Pv::runEventLoop(&window, &failed), 3);
    QVERIFY(!failed);
}

void TestStartup::thrownSlotEndsInTheCatchAll()
{
    Pv::showSplash = false;
    PvMainWindow window;
    window.show();
    // Begun twice, so that ending the wait cursor once would not be enough: the count must be back
    // at 0 and the override cursor gone.
    PvApplication::beginWaitCursor();
    PvApplication::beginWaitCursor();
    bool ranAfter = false;
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, [&] { ranAfter = true; });
    // Far later than the exception. If the loop went on after it, this timer would fire and set
    // ranAfter.
    later.start(5000);
    // Thrown from inside the loop, so it has to be caught on the way through event handling and
    // reported as -1 with failed set, not passed on to the test.
    QTimer::singleShot(0, [] { throw std::runtime_error("kaputt"); });
    QTest::ignoreMessage(QtCriticalMsg, "Exception in an event handler: kaputt");

    PvTest::BoxAnswerer answerer(QStringLiteral("Plenvo"), QMessageBox::Ok);
    bool failed = false;
    QCOMPARE(Pv::runEventLoop(&window, &failed), -1);
    QVERIFY(failed);
    QVERIFY(!ranAfter);
    QCOMPARE(answerer.titles, QStringList{"Plenvo"});
    // The two literals join into one string, so exactly one box is expected. A comma between them
    // would make it two.
    QCOMPARE(answerer.texts,
             QStringList{"<p><b>Entschuldigung, das hätte nicht passieren dürfen!</b></p></br></br>"
                         "<p>Plenvo hat ein Problem festgestellt und muss beendet werden.</p>"});
    QCOMPARE(PvApplication::waitCursorCount, 0);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(PvApplication::instance()->exceptionCaught());
}

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    // Points to a local object, which is valid while qExec() runs; the folder is removed when
    // main() returns.
    configHome = &config;
    // On Unix, QSettings puts user settings below this folder, so it has to be set before the
    // first store is opened.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // After the configuration home: the settings take their folders once.
    PvTest::keepSharedFoldersAtHome();
    PvApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));
    // Organization and application name form the path of the settings file, which
    // migrationCopiesOnce() checks at the end.
    QCoreApplication::setOrganizationName(QStringLiteral("Dolvo Kesk"));
    Pv::registerResources();
    Pv::autoUpdateCheck = false;
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
