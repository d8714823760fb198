/*
 * Checks how the main window reads its settings at the start and writes them back when it closes.
 * A test fills the store, builds a window on it, and compares either the global options and the
 * window's state or, after closing, the store itself. The options live in process-wide variables,
 * so init() puts them back to the initial values recorded by initTestCase() and leaves an empty
 * store behind. Values are written with the layout version 8448; without it the window ignores
 * what is stored. Some tests change the store while a window is open, to stand in for a second
 * window.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvColorComboBox.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvLibrary.h"
#include "PvDialogAnswers.h"
#include "PvMainWindow.h"
#include "PvOptionsDialog.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

namespace {

using Store = QVariantMap;

// Replaces the whole store. Clearing first matters because a missing key is itself a case under
// test, and a key left from an earlier call would hide it.
void writeStore(const Store &values)
{
    PvSettings settings;
    settings.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

// Takes a snapshot of all keys, which outlives the temporary store it came from.
Store readStore()
{
    PvSettings settings;
    Store values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// A stored value as the type it was written with.
QVariant storedAs(const QString &key, int type)
{
    QVariant value = PvSettings().value(key);
    // The store may hand a value back as another type, such as text for a number, and then it
    // would not compare equal. A missing key stays an invalid value instead of being turned into 0
    // or an empty text.
    if (value.isValid() && value.userType() != type)
        value.convert(type);
    return value;
}

// A store of the current layout holding the given keys.
Store current(const Store &values = Store())
{
    Store store = values;
    // Inserted last, so it replaces any "Version" among the given values; a test that needs
    // another version builds its store without this helper.
    store.insert(QStringLiteral("Version"), 8448);
    return store;
}

// Creates an empty file, or empties an existing one, for tests in which a path merely has to
// exist. Such a file is no drawing, so those tests must not let the window open it.
void touch(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("");
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstExitStoresTheInitialValues();
    void secondStartReadsTheTruthValues();
    void roundTrip_data();
    void roundTrip();
    void versionGate_data();
    void versionGate();
    void runMarker();
    void windowState_data();
    void windowState();
    void iconDefaultsByDesktopWidth_data();
    void iconDefaultsByDesktopWidth();
    void windowTakesItsIconsFromItsDesktop();
    void handleFlags_data();
    void handleFlags();
    void missingExportKeysReadEmpty();
    void directoriesFillTheFolderFunctions();
    void storedPlaceIsBoundedByTheScreen_data();
    void storedPlaceIsBoundedByTheScreen();
    void normalGeometry_data();
    void normalGeometry();
    void startFile_data();
    void startFile();
    void recentFilesRoundTrip();
    void hostLinkedLeavesTheRecentFiles();
    void backupTimerFollowsTheOption();
    void optionsAreStoredOnOk();
    void lastWindowKeepsWhatTheOtherStored_data();
    void lastWindowKeepsWhatTheOtherStored();
    void storedOptionsAloneOpenTheWindowAsAFirstStart();

private:
    // A window on the current store, set up unless told otherwise.
    PvMainWindow *start(bool setUp = true);

    // Declared ahead of m_window because members are destroyed in reverse order: a window left
    // over at the end goes before the store it works on.
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    // What the first exit of a new user stores: the initial value of every key.
    Store m_initialStore;
    // The window under test. Tests close it when they want its values written; resetting the
    // pointer destroys it without a call to close().
    std::unique_ptr<PvMainWindow> m_window;
    // No box or file dialog waits for a user; none is expected.
    std::unique_ptr<PvTest::Answers> m_answers;
    // Shared by all tests of the run, so files made by one remain for the next. Names that stand
    // for missing files, such as "gone.plv" and "missing.plv", must therefore not be created
    // anywhere.
    QTemporaryDir m_files;
};

// Builds a window on the current store; the constructor alone reads the options. With setUp it
// also shows the window and waits until the application reports itself started, returning null if
// either wait times out. When a window already exists, the new one is constructed before the old
// one is deleted, and the old one is not closed first.
PvMainWindow *TestSettings::start(bool setUp)
{
    // The flag outlives a window, so a value left by an earlier one would end the wait below at
    // once.
    PvApplication::started = false;
    m_window.reset(new PvMainWindow);
    if (setUp) {
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()) || !QTest::qWaitFor([] { return PvApplication::started; }))
            return nullptr;
    }
    return m_window.get();
}

// Records what a new user's store looks like after the first exit. This has to come before any
// test, because it reads the options as the program starts them, and init() relies on the result
// to restore them.
void TestSettings::initTestCase()
{
    Pv::showSplash = false;
    QVERIFY(m_files.isValid());
    // The first start of a new user, before anything in this process changed an option.
    m_settings.reset(new PvTest::TemporarySettings);
    QVERIFY(m_settings->isValid());
    // Shows that the temporary store starts out empty, so the snapshot cannot contain settings of
    // the user running the test.
    QVERIFY(!PvSettings().contains(QStringLiteral("Version")));
    QVERIFY(start(false));
    // Closing is what writes the store, even though this window was not shown. The snapshot is
    // taken after the window is gone, so nothing it still does can be missed.
    m_window->close();
    m_window.reset();
    m_initialStore = readStore();
    QVERIFY(!m_initialStore.isEmpty());
}

// Gives each test and each data row a new store and the options of a first start. The initial
// values are written, read in by a short-lived window and then wiped, so the test itself begins
// with an empty store.
void TestSettings::init()
{
    m_settings.reset(new PvTest::TemporarySettings);
    QVERIFY(m_settings->isValid());
    // Every option back to its initial value, through the window's own reading.
    writeStore(m_initialStore);
    { PvMainWindow reading; }
    // These are set by hand because reading does not bring them back. For example, a stored -1 for
    // the clipboard question is read as the truth value 1, as secondStartReadsTheTruthValues()
    // shows, so "not yet chosen" would be lost.
    Pv::selectionHandleFlags = 25;
    Pv::clearClipboardCheck = -1;
    Pv::focusLostApplyBehaviour = -1;
    PvColorComboBox::userColors.clear();
    // Emptied only after the reading window is gone. Tests that write nothing themselves therefore
    // run as a first start.
    writeStore(Store());
    m_answers.reset(new PvTest::Answers);
}

// Destroys the window before checking the answers, so a box raised while it goes is still caught.
// The message lists the texts of the boxes, which tells what had asked.
void TestSettings::cleanup()
{
    m_window.reset();
    PvApplication::started = false;
    QVERIFY2(m_answers->allTaken(), qPrintable(m_answers->texts().join(QLatin1Char('\n'))));
    m_answers.reset();
}

// Checks the snapshot from initTestCase() and starts no window of its own. The values listed here
// are the defaults the other tests build on, such as the backup interval of 5 minutes and the PDF
// resolution of 96.
void TestSettings::firstExitStoresTheInitialValues()
{
    const Store &stored = m_initialStore;
    QCOMPARE(stored.value("Version").toInt(), 8448);
    QCOMPARE(stored.value("Status").toInt(), 0);
    // Not yet chosen by the user: -1, as the store keeps it.
    QCOMPARE(stored.value("Options/General/ClearClipboardCheck").toInt(), -1);
    QCOMPARE(stored.value("Options/General/FocusLostApplyBehaviour").toInt(), -1);
    QCOMPARE(stored.value("Options/Save/AutoBackupInterval").toInt(), 5);
    QCOMPARE(stored.value("Options/Save/AutoBackup").toBool(), true);
    QCOMPARE(stored.value("Options/Update/AutoCheck").toInt(), -1);
    QCOMPARE(stored.value("Options/Update/Interval").toInt(), 7);
    QCOMPARE(stored.value("Options/General/OpenRecentFile").toBool(), true);
    QCOMPARE(stored.value("View/LockToolBars").toBool(), true);
    QCOMPARE(stored.value("View/UserLockToolBars").toBool(), false);
    QCOMPARE(stored.value("View/SmallIconText").toBool(), true);
    QCOMPARE(stored.value("View/TransRect").toBool(), true);
    QCOMPARE(stored.value("View/RotateTool").toBool(), false);
    QCOMPARE(stored.value("Export/Format").toString(), QStringLiteral("png"));
    QCOMPARE(stored.value("Export/BmpDpi").toDouble(), 101.6);
    QCOMPARE(stored.value("Export/PdfDpi").toDouble(), 96.0);
    QCOMPARE(stored.value("Export/BmpBackground").value<QColor>(), QColor(Qt::white));
    QCOMPARE(stored.value("Export/BmpBackgroundName").toString(), QStringLiteral("Weiß"));
    QCOMPARE(stored.value("RecentFile").toString(), QString());
    QCOMPARE(stored.value("RecentFiles/size").toInt(), 0);
    QCOMPARE(stored.value("UserColors/size").toInt(), 0);
    // Written only with a host item open.
    QVERIFY(!stored.contains("Trevanta/AutoUpdate"));
    QVERIFY(!stored.contains("Trevanta/BkImageOpacity"));
}

// The stored -1 means "not yet chosen" and survives only the first exit. The second start reads it
// as a truth value, and since -1 is not 0 it becomes 1, which is then also what closing writes.
void TestSettings::secondStartReadsTheTruthValues()
{
    writeStore(m_initialStore);
    QVERIFY(start(false));
    QCOMPARE(Pv::clearClipboardCheck, 1);
    QCOMPARE(Pv::focusLostApplyBehaviour, 1);
    m_window->close();
    QCOMPARE(storedAs("Options/General/ClearClipboardCheck", QMetaType::Int).toInt(), 1);
}

void TestSettings::roundTrip_data()
{
    // A value other than the initial one goes in; closing the window writes back what it read.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<Store>("beside");

    // For the usual row, what is stored must come back unchanged, and the key doubles as the row's
    // name. Rows whose written value differs are spelled out in full.
    const auto row = [](const char *key, const QVariant &value, const Store &beside = Store()) {
        QTest::newRow(key) << QString::fromLatin1(key) << value << value << beside;
    };
    row("MainWindow/State", int(Qt::WindowMaximized));
    // Position and size are each tested with the other one beside them, so that the stored place
    // of the window is complete.
    row("MainWindow/Pos", QPoint(30, 40), {{QStringLiteral("MainWindow/Size"), QSize(300, 200)}});
    row("MainWindow/Size", QSize(500, 400), {{QStringLiteral("MainWindow/Pos"), QPoint(10, 20)}});
    row("ToolWindows/UserState", QByteArray("a user's layout"));
    row("Library/Path", QStringLiteral("/nowhere/symbols.plv"));
    row("Library/PageIndex", 3);
    row("Library/PageZoom", 2);
    row("View/ShowRuler", false);
    row("View/UserShowRuler", false);
    row("View/ShowStatusBar", false);
    row("View/UserShowStatusBar", false);
    row("View/LockToolBars", false);
    row("View/UserLockToolBars", true);
    // The test screen is 800 pixels wide: small icons without text by default.
    row("View/SmallIcons", false);
    row("View/UserSmallIcons", true);
    row("View/ShowIconText", true);
    row("View/UserShowIconText", true);
    row("View/SmallIconText", false);
    row("View/UserSmallIconText", false);
    row("View/OutlineMode", true);
    row("View/RotateTool", true);
    row("View/ShearTool", true);
    row("View/TransRect", false);
    row("View/FilePreviewVisible", false);
    row("Options/General/UseNativeFileDialog", true);
    row("Options/General/OpenRecentFile", false);
    row("Options/Directories/Workspace", QStringLiteral("/data/work"));
    row("Options/Directories/Library", QStringLiteral("/data/library"));
    row("Options/Directories/Template", QStringLiteral("/data/templates"));
    row("Options/Directories/Demo", QStringLiteral("/data/demo"));
    row("Options/User/Name", QStringLiteral("Erika Muster"));
    row("Options/User/Initials", QStringLiteral("EM"));
    row("Options/User/Address", QStringLiteral("Werkstraße 1"));
    row("Options/User/EMail", QStringLiteral("em@example.org"));
    row("Options/User/Company", QStringLiteral("Anlagenbau"));
    row("Options/Save/AutoBackup", false);
    row("Options/Save/AutoBackupInterval", 12);
#ifdef PV_HOST_EDITION
    // In this edition the stored choice is not kept: whatever was there, 0 is written back.
    QTest::newRow("Options/Update/AutoCheck") << QStringLiteral("Options/Update/AutoCheck") << QVariant(3)
                                              << QVariant(0) << Store();
#else
    row("Options/Update/AutoCheck", 3);
#endif
    row("Options/General/ClearClipboardCheck", 0);
    row("Options/General/FocusLostApplyBehaviour", 0);
    row("Options/Update/Interval", 3);
    row("Options/Update/LastCheck", QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)));
    // Without an open host item these are neither used nor written: the stored ones stay.
    row("Trevanta/AutoUpdate", false);
    row("Trevanta/BkImageVisible", false);
    row("Trevanta/BkImageOpacity", 20);
    row("Export/Directory", QStringLiteral("/data/exports"));
    row("Export/Format", QStringLiteral("pdf"));
    row("Export/BmpDpi", 300.0);
    row("Export/BmpBackground", QColor(10, 20, 30));
    row("Export/BmpBackgroundName", QStringLiteral("Nachtblau"));
    row("Export/PdfDpi", 150.0);
    row("Export/DxfWhiteOrBlack", true);
    // The truth values are stored as ints and read back as 0 or 1.
    QTest::newRow("truth value") << QStringLiteral("Options/General/FocusLostApplyBehaviour") << QVariant(-1)
                                 << QVariant(1) << Store();
}

// Stores one value, lets a window read it, closes the window and looks at the store again. A key
// the window reads wrongly shows up as its default, written over the seeded value.
void TestSettings::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, written);
    QFETCH(Store, beside);
    // current() adds the layout version; without it the window would ignore the stored value and
    // the row would fail for the wrong reason.
    Store store = current(beside);
    store.insert(key, stored);
    writeStore(store);
    QVERIFY(start(false));
    m_window->close();
    QCOMPARE(storedAs(key, written.userType()), written);
}

// An invalid value stands for a store without a version; 8447 is one that does not match the
// current 8448.
void TestSettings::versionGate_data()
{
    QTest::addColumn<QVariant>("version");
    QTest::newRow("no version") << QVariant();
    QTest::newRow("another layout") << QVariant(8447);
}

// A store of another layout must be ignored as a whole. The seeded values differ from the
// defaults, for example 30 against 5 minutes and 3.0 against 96.0, so any that got through would
// be noticed.
void TestSettings::versionGate()
{
    QFETCH(QVariant, version);
    Store store{{"View/ShowRuler", false}, {"Options/Save/AutoBackupInterval", 30}, {"Status", 1},
                {"Export/PdfDpi", 3.0}, {"MainWindow/State", 0}};
    if (version.isValid())
        store.insert(QStringLiteral("Version"), version);
    writeStore(store);
    QVERIFY(start(false));
    QVERIFY(Pv::showRulerOption);
    QCOMPARE(Pv::autoBackupIntervalOption, 5);
    QCOMPARE(Pv::exportPdfDpiOption, 96.0);
    // The store says 0, a normal window. Maximised is what a first start gives, so the window
    // state is ignored along with the rest.
    QVERIFY(m_window->windowState() & Qt::WindowMaximized);
    // Nothing is written at the start: the marker of the other layout stays as it was.
    QCOMPARE(storedAs("Status", QMetaType::Int).toInt(), 1);
    QCOMPARE(storedAs("View/ShowRuler", QMetaType::Bool).toBool(), false);
}

// The marker is 0 between runs and 1 while a window is open. startFile() covers its use: a start
// that finds 1 does not reopen the last drawing.
void TestSettings::runMarker()
{
    writeStore(current({{"Status", 0}}));
    QVERIFY(start(false));
    // Set while the program runs, so that a crash leaves it behind for the next start.
    QCOMPARE(storedAs("Status", QMetaType::Int).toInt(), 1);
    m_window->close();
    QCOMPARE(storedAs("Status", QMetaType::Int).toInt(), 0);
}

// The stored numbers are Qt's window state bits: 1 minimised, 2 maximised, 4 full screen. So 6 is
// 2 + 4, of which only full screen is kept, and a minimised window comes back as a normal one.
void TestSettings::windowState_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("maximised and full screen: full screen") << 6 << int(Qt::WindowFullScreen);
    QTest::newRow("maximised") << 2 << int(Qt::WindowMaximized);
    QTest::newRow("minimised: normal") << 1 << int(Qt::WindowNoState);
}

void TestSettings::windowState()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    writeStore(current({{"MainWindow/State", stored}}));
    QVERIFY(start(false));
    // Compared as a whole number, so an additional state bit would fail the row as well.
    QCOMPARE(int(m_window->windowState()), shown);
}

// The rows sit on both sides of the two limits. Small icons apply up to and including 1280, text
// beside the icons from 1680 on; at 1281 and 1679 neither applies.
void TestSettings::iconDefaultsByDesktopWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("text");
    QTest::newRow("1280") << 1280 << true << false;
    QTest::newRow("1281") << 1281 << false << false;
    QTest::newRow("1679") << 1679 << false << false;
    QTest::newRow("1680") << 1680 << false << true;
}

void TestSettings::iconDefaultsByDesktopWidth()
{
    QFETCH(int, width);
    QFETCH(bool, small);
    QFETCH(bool, text);
    QCOMPARE(PvMainWindow::smallIconsFor(width), small);
    QCOMPARE(PvMainWindow::iconTextFor(width), text);
}

// Checks that the window really uses the width of its screen, and that stored choices win over it.
// With 800 pixels the defaults are 16-pixel icons without text; the store then asks for the
// opposite of both.
void TestSettings::windowTakesItsIconsFromItsDesktop()
{
    // The test screen is 800 pixels wide; the store may say otherwise.
    QCOMPARE(QGuiApplication::primaryScreen()->virtualGeometry().width(), 800);
    QVERIFY(start(false));
    QCOMPARE(m_window->iconSize(), QSize(16, 16));
    QVERIFY(m_window->action(QStringLiteral("viewToolSmallIcons"))->isChecked());
    QVERIFY(!m_window->action(QStringLiteral("viewToolIconText"))->isChecked());
    writeStore(current({{"View/SmallIcons", false}, {"View/ShowIconText", true}}));
    QVERIFY(start(false));
    QCOMPARE(m_window->iconSize(), QSize(24, 24));
    QVERIFY(m_window->action(QStringLiteral("viewToolIconText"))->isChecked());
}

// The flags are a sum of bits, 25 being 16 + 8 + 1. Turning off the transformed rectangle takes
// away 16 and leaves 9, the rotate handles add 2 for 27, and the shear handles add 4 for 29.
void TestSettings::handleFlags_data()
{
    QTest::addColumn<Store>("stored");
    QTest::addColumn<int>("flags");
    QTest::newRow("nothing stored") << Store() << 25;
    QTest::newRow("no transformed rectangle") << Store{{"View/TransRect", false}} << 9;
    QTest::newRow("rotate handles") << Store{{"View/RotateTool", true}} << 27;
    QTest::newRow("shear handles") << Store{{"View/ShearTool", true}} << 29;
}

void TestSettings::handleFlags()
{
    QFETCH(Store, stored);
    QFETCH(int, flags);
    // The flags are process-wide and reading changes them, so a row is only meaningful if init()
    // has undone the row before.
    QCOMPARE(Pv::selectionHandleFlags, 25);
    writeStore(current(stored));
    QVERIFY(start(false));
    QCOMPARE(Pv::selectionHandleFlags, flags);
}

void TestSettings::missingExportKeysReadEmpty()
{
    // Regression guard: the export dialog takes 0 dpi and an invalid colour as "its default".
    writeStore(current({{"Export/Format", "svg"}}));
    QVERIFY(start(false));
    QCOMPARE(Pv::exportFormatOption, QStringLiteral("svg"));
    // 0, not the 96 of a first start: once the store is accepted, missing export keys are read as
    // empty and do not fall back to the initial values.
    QCOMPARE(Pv::exportPdfDpiOption, 0.0);
    QCOMPARE(Pv::exportBmpDpiOption, 0.0);
    QVERIFY(!Pv::exportBmpBackgroundOption.isValid());
    QVERIFY(Pv::exportBmpBackgroundNameOption.isEmpty());
    QVERIFY(!Pv::exportDxfWhiteOrBlackOption);
}

// Stores four folders and checks that the folder functions return them when called with false. The
// demo folder is never created, and its path is returned all the same.
void TestSettings::directoriesFillTheFolderFunctions()
{
    const QString library = m_files.filePath(QStringLiteral("library"));
    const QString templates = m_files.filePath(QStringLiteral("templates"));
    QVERIFY(QDir().mkpath(library));
    QVERIFY(QDir().mkpath(templates));
    // A real drawing, saved where the window will look for templates. Its name without the
    // extension is expected as the text of the first template action.
    QVERIFY(PvDocument().saveAs(templates + QStringLiteral("/Rohrleitung.plv")));
    writeStore(current({{"Options/Directories/Library", library},
                        {"Options/Directories/Template", templates},
                        {"Options/Directories/Demo", m_files.filePath(QStringLiteral("demo"))},
                        {"Options/Directories/Workspace", m_files.path()}}));
    QVERIFY(start());
    // The functions return native separators while the test paths use "/", so the expected value
    // is converted to match on every platform.
    QCOMPARE(Pv::libraryDir(false), QDir::toNativeSeparators(library));
    // With true the function answers with something other than the stored folder, so the two calls
    // must not be mixed up.
    QVERIFY(Pv::libraryDir(true) != Pv::libraryDir(false));
    QCOMPARE(Pv::templatesDir(false), QDir::toNativeSeparators(templates));
    QCOMPARE(Pv::demoDir(false), QDir::toNativeSeparators(m_files.filePath(QStringLiteral("demo"))));
    QCOMPARE(Pv::workspaceDir(false), QDir::toNativeSeparators(m_files.path()));
    // The template list comes from the stored folder.
    PvAction *first = m_window->action(QStringLiteral("templateActions0"));
    QVERIFY(first->isVisible());
    QCOMPARE(first->text(), QStringLiteral("Rohrleitung"));
}

// Gives the stored place and the place the window should really take, worked out from the
// available area of the screen, since that depends on the machine.
void TestSettings::storedPlaceIsBoundedByTheScreen_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("used");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("fits") << QPoint(30, 40) << QSize(500, 400) << QRect(30, 40, 500, 400);
    // Regression: 40000 × 40000 crashed every start.
    QTest::newRow("far too large") << QPoint(30, 40) << QSize(40000, 40000) << screen;
    // QRect::right() is the last pixel inside, so the edge is right() + 1. On an area 800 pixels
    // wide starting at 0 this gives 800 - 500 = 300: the window keeps its size and moves in until
    // it touches the corner.
    QTest::newRow("from a detached screen") << QPoint(5000, 3000) << QSize(500, 400)
                                            << QRect(screen.right() + 1 - 500, screen.bottom() + 1 - 400, 500, 400);
    // Only the offending coordinate is corrected: x goes from -300 to 0 while y stays at 40.
    QTest::newRow("pushed past the left edge") << QPoint(-300, 40) << QSize(500, 400) << QRect(0, 40, 500, 400);
}

void TestSettings::storedPlaceIsBoundedByTheScreen()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QRect, used);
    writeStore(current({{"MainWindow/Pos", pos}, {"MainWindow/Size", size}}));
    QVERIFY(start(false));
    QCOMPARE(QRect(m_window->pos(), m_window->size()), used);
    // Closing writes the corrected place, so the store does not carry the unusable one on to the
    // next start.
    m_window->close();
    QCOMPARE(storedAs("MainWindow/Pos", QMetaType::QPoint).toPoint(), used.topLeft());
    QCOMPARE(storedAs("MainWindow/Size", QMetaType::QSize).toSize(), used.size());
}

// A place with both coordinates negative is taken for that of a maximised window and not
// remembered, so the earlier (20, 30) remains. One negative coordinate alone is an ordinary place
// and is kept.
void TestSettings::normalGeometry_data()
{
    QTest::addColumn<QPoint>("movedTo");
    QTest::addColumn<QPoint>("kept");
    QTest::newRow("on screen") << QPoint(50, 60) << QPoint(50, 60);
    QTest::newRow("one coordinate negative") << QPoint(-8, 0) << QPoint(-8, 0);
    QTest::newRow("both negative, as a maximised window") << QPoint(-8, -8) << QPoint(20, 30);
}

void TestSettings::normalGeometry()
{
    QFETCH(QPoint, movedTo);
    QFETCH(QPoint, kept);
    writeStore(current({{"MainWindow/Pos", QPoint(20, 30)}, {"MainWindow/Size", QSize(400, 300)}}));
    QVERIFY(start());
    // Moving and maximising go through the window system and may arrive late, so each step is
    // waited for before the next. Otherwise the window could be maximised before it has noted its
    // new place.
    QTRY_COMPARE(m_window->pos(), QPoint(20, 30));
    // No smaller than the tool bars allow.
    const QSize normal = m_window->size();
    m_window->move(movedTo);
    QTRY_COMPARE(m_window->pos(), movedTo);
    // A maximised window keeps its normal place for the next start.
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    m_window->close();
    QCOMPARE(storedAs("MainWindow/Pos", QMetaType::QPoint).toPoint(), kept);
    QCOMPARE(storedAs("MainWindow/Size", QMetaType::QSize).toSize(), normal);
    QCOMPARE(storedAs("MainWindow/State", QMetaType::Int).toInt(), int(Qt::WindowMaximized));
}

// The recent list holds "recent.plv" in every row. It is opened only when the store has no entry
// at all for the last file; an entry that is empty, or names a file that is gone, opens nothing.
void TestSettings::startFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("openRecent");
    QTest::addColumn<QVariant>("recentFile");
    QTest::addColumn<QString>("opened");
    QTest::newRow("last file") << 0 << true << QVariant("last.plv") << "last.plv";
    QTest::newRow("stored empty: none") << 0 << true << QVariant("") << "";
    QTest::newRow("no last file: first recent") << 0 << true << QVariant() << "recent.plv";
    QTest::newRow("last file gone: none") << 0 << true << QVariant("gone.plv") << "";
    QTest::newRow("after a crash: none") << 1 << true << QVariant("last.plv") << "";
    QTest::newRow("option off: none") << 0 << false << QVariant("last.plv") << "";
}

void TestSettings::startFile()
{
    QFETCH(int, status);
    QFETCH(bool, openRecent);
    QFETCH(QVariant, recentFile);
    QFETCH(QString, opened);
    // These are saved as real drawings because the window is going to load one of them, for which
    // an empty file would not do.
    for (const char *name : {"last.plv", "recent.plv"}) {
        PvDocument drawing;
        QVERIFY(drawing.saveAs(m_files.filePath(QLatin1String(name))));
    }
    Store store = current({{"Status", status},
                           {"Options/General/OpenRecentFile", openRecent},
                           {"RecentFiles/size", 1},
                           {"RecentFiles/1/File", m_files.filePath(QStringLiteral("recent.plv"))}});
    // Keeps apart a missing key, which is an invalid value, and a stored empty text. The empty
    // text is stored as it is, since joining it to the folder would give the path of the folder
    // itself.
    if (recentFile.isValid())
        store.insert(QStringLiteral("RecentFile"),
                     recentFile.toString().isEmpty() ? QString() : m_files.filePath(recentFile.toString()));
    writeStore(store);
    QVERIFY(start());
    QCOMPARE(m_window->document()->fileName(), opened.isEmpty() ? QString() : m_files.filePath(opened));
    // There is a page to draw on in every row, also when no file was opened.
    QVERIFY(m_window->currentPage());
}

// The paths are deliberately not in alphabetical order, so a list that got sorted on the way would
// be noticed. The entry in second place has no file; once it is dropped, the remaining three are
// written without a gap.
void TestSettings::recentFilesRoundTrip()
{
    QStringList paths;
    for (const char *name : {"b.plv", "a.plv", "c.plv"}) {
        paths.append(m_files.filePath(QLatin1String(name)));
        touch(paths.last());
    }
    // Reopening is switched off because the files are empty and must not be loaded. The keys of an
    // array count from 1, while setArrayIndex() below counts from 0.
    writeStore(current({{"Options/General/OpenRecentFile", false},
                        {"RecentFiles/size", 4},
                        {"RecentFiles/1/File", paths.at(0)},
                        {"RecentFiles/2/File", m_files.filePath(QStringLiteral("missing.plv"))},
                        {"RecentFiles/3/File", paths.at(1)},
                        {"RecentFiles/4/File", paths.at(2)}}));
    QVERIFY(start());
    // A file that went missing meanwhile is dropped.
    QCOMPARE(m_window->recentFiles().count(), 3);
    m_window->close();
    PvSettings settings;
    QCOMPARE(settings.beginReadArray(QStringLiteral("RecentFiles")), 3);
    for (int i = 0; i < 3; ++i) {
        settings.setArrayIndex(i);
        QCOMPARE(settings.value(QStringLiteral("File")).toString(), paths.at(i));
    }
    // The array has to be ended first; until then a key is looked up inside it, and "RecentFile"
    // would not be found.
    settings.endArray();
    QCOMPARE(settings.value(QStringLiteral("RecentFile")).toString(), QString());
}

// A window linked to a host neither reads the recent files nor writes them. The store is changed
// while it is open, so a write at closing would show as the changed entries being lost.
void TestSettings::hostLinkedLeavesTheRecentFiles()
{
    const QString path = m_files.filePath(QStringLiteral("linked.plv"));
    touch(path);
    writeStore(current({{"RecentFile", path}, {"RecentFiles/size", 1}, {"RecentFiles/1/File", path}}));
    // Sets the link for as long as this object lives. A failed check returns from the test at
    // once, and the destructor still clears the globals, which would otherwise affect the tests
    // that follow.
    struct HostLink
    {
        HostLink() { Pv::hostProcessId = 4711; Pv::hostLinked = true; }
        ~HostLink() { Pv::hostProcessId = 0; Pv::hostLinked = false; }
    } hostLink;
    QVERIFY(start(false));
    QCOMPARE(m_window->recentFiles().count(), 0);
    writeStore(current({{"RecentFile", "kept.plv"}, {"RecentFiles/size", 1}, {"RecentFiles/1/File", path}}));
    m_window->close();
    QCOMPARE(storedAs("RecentFile", QMetaType::QString).toString(), QStringLiteral("kept.plv"));
    QCOMPARE(storedAs("RecentFiles/1/File", QMetaType::QString).toString(), path);
}

// Looks for the backup timer by its interval among the timers of the window: the default 5 minutes
// are 300000 ms. With the option off, no timer of that interval may be registered.
void TestSettings::backupTimerFollowsTheOption()
{
    // Reads m_window anew at each call, so after the second start it lists the timers of the new
    // window and not those of the old one.
    const auto intervals = [this] {
        QList<int> result;
        for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(m_window.get()))
            result.append(timer.interval);
        return result;
    };
    QVERIFY(start());
    QVERIFY(intervals().contains(5 * 60000));
    writeStore(current({{"Options/Save/AutoBackup", false}}));
    QVERIFY(start());
    QVERIFY(!intervals().contains(5 * 60000));
}

// Regression: the options were stored only when the window closed, so a crash lost what the
// options dialog had accepted.
void TestSettings::optionsAreStoredOnOk()
{
    writeStore(current({{"Options/Save/AutoBackupInterval", 5}, {"Options/User/Name", "Alt"}}));
    QVERIFY(start());
    PvTest::DialogAnswers dialogs;
    // The answer is registered before extrasOptions() opens the dialog, as the call does not
    // return until the dialog is done. Returning true stands for OK and false for Cancel.
    dialogs.answer(QStringLiteral("PvOptionsDialog"), [](QDialog *dialog) {
        auto *options = qobject_cast<PvOptionsDialog *>(dialog);
        if (!options)
            return false;
        options->autoBackupIntervalEdit->setValue(12);
        options->userNameEdit->setText(QStringLiteral("Neu"));
        return true;
    });
    m_window->extrasOptions();
    QVERIFY(dialogs.allTaken());
    // The window is still open here, so the values can only have been stored by the dialog's OK
    // and not by closing.
    QCOMPARE(storedAs("Options/Save/AutoBackupInterval", QMetaType::Int).toInt(), 12);
    QCOMPARE(PvSettings().value(QStringLiteral("Options/User/Name")).toString(), QStringLiteral("Neu"));
    // Cancel stores nothing.
    dialogs.answer(QStringLiteral("PvOptionsDialog"), [](QDialog *dialog) {
        if (auto *options = qobject_cast<PvOptionsDialog *>(dialog))
            options->userNameEdit->setText(QStringLiteral("Verworfen"));
        return false;
    });
    m_window->extrasOptions();
    QVERIFY(dialogs.allTaken());
    // "Neu" from the first round must still be there, though the dialog held another name when it
    // was cancelled.
    QCOMPARE(PvSettings().value(QStringLiteral("Options/User/Name")).toString(), QStringLiteral("Neu"));
}

// Regression: with two windows of the program open, the last to close wrote back the values it
// had read over those the other had stored meanwhile. A value it changed itself is written.
void TestSettings::lastWindowKeepsWhatTheOtherStored_data()
{
    QTest::addColumn<bool>("fresh"); // no store at all when this window starts
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("before"); // invalid: the store lacks the key
    QTest::addColumn<QVariant>("after");
    QTest::newRow("user name") << false << "Options/User/Name" << QVariant("Alt") << QVariant("Neu");
    QTest::newRow("backup minutes") << false << "Options/Save/AutoBackupInterval" << QVariant(5) << QVariant(12);
    QTest::newRow("library folder") << false << "Options/Directories/Library" << QVariant("")
                                    << QVariant("/srv/bibliothek");
    QTest::newRow("ruler") << false << "View/ShowRuler" << QVariant(true) << QVariant(false);
    QTest::newRow("clipboard question") << false << "Options/General/ClearClipboardCheck" << QVariant(1)
                                        << QVariant(0);
    // Regression: a key the store did not hold when this window read it counted as changed.
    QTest::newRow("fresh set-up: backup minutes") << true << "Options/Save/AutoBackupInterval" << QVariant()
                                                  << QVariant(33);
    QTest::newRow("fresh set-up: user name") << true << "Options/User/Name" << QVariant() << QVariant("Neu");
    QTest::newRow("key not yet stored: ruler") << false << "View/ShowRuler" << QVariant() << QVariant(false);
}

// First the other window changes a value this one left alone, and its value must survive the
// close. Then both change the same value, and the one closing last wins.
void TestSettings::lastWindowKeepsWhatTheOtherStored()
{
    QFETCH(bool, fresh);
    QFETCH(QString, key);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    // Three starting points: an empty store, one with the version and the old value, or one with
    // the version alone.
    writeStore(fresh ? Store() : before.isValid() ? current({{key, before}}) : current());
    QVERIFY(start(false));
    {
        // The other window stores its choice while this one is open, through a store object of
        // its own, as its options dialog does on OK.
        PvSettings other;
        // The version goes in as well, because a fresh store has none yet and its values would be
        // ignored at the next start.
        other.setValue(QStringLiteral("Version"), 8448);
        other.setValue(key, after);
    }
    m_window->close();
    m_window.reset();
    QCOMPARE(storedAs(key, after.userType()), after);

    // Changed here, the user's name is this window's to store.
    writeStore(current({{"Options/User/Name", "Alt"}}));
    QVERIFY(start(false));
    PvSettings().setValue(QStringLiteral("Options/User/Name"), QStringLiteral("Anderes Fenster"));
    // Changes the option in memory only. It now differs from the "Alt" read at the start, so
    // closing has to write it, even over what the other window stored in between.
    Pv::userName = QStringLiteral("Dieses Fenster");
    m_window->close();
    QCOMPARE(PvSettings().value(QStringLiteral("Options/User/Name")).toString(), QStringLiteral("Dieses Fenster"));
}

// Regression: after the options were stored on OK and the program then crashed, the next start
// found the layout mark without the window's keys and opened a small window at (100, 100).
void TestSettings::storedOptionsAloneOpenTheWindowAsAFirstStart()
{
    QVERIFY(start(false));
    // Taken from a start on the empty store, so the expected place follows the test screen and
    // need not be written out.
    const QRect firstStart(m_window->pos(), m_window->size());
    QVERIFY(m_window->windowState() & Qt::WindowMaximized);
    Pv::autoBackupIntervalOption = 33;
    m_window->writeOptions();
    // The crash: the window goes without its close.
    m_window.reset();
    QCOMPARE(storedAs("Options/Save/AutoBackupInterval", QMetaType::Int).toInt(), 33);
    // Confirms the case under test: the options are stored, but there is no position to go with
    // them.
    QVERIFY(!PvSettings().contains(QStringLiteral("MainWindow/Pos")));

    QVERIFY(start(false));
    QCOMPARE(Pv::autoBackupIntervalOption, 33);
    QVERIFY(m_window->windowState() & Qt::WindowMaximized);
    QCOMPARE(QRect(m_window->pos(), m_window->size()), firstStart);
}

PV_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
