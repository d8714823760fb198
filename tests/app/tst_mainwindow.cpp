/*
 * Starts a real main window for every test and compares its actions, tool bars, rulers, dock and
 * stored settings with fixed expectations, most of them German texts. A message handler installed
 * once collects the warnings of each window's construction, and one test searches them for failed
 * connections. Actions are looked up by their key and tool bars by their index in the window's
 * list. Tests that restart the window put the new one into the same member, so that the clean-up
 * closes whichever window is current.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvLibrary.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvPageSettings.h"
#include "PvProcessValues.h"
#include "PvRuler.h"
#include "PvSettings.h"
#include "PvStartedMainWindow.h"
#include "PvTestShape.h"
#include "PvToolBar.h"
#include "PvUndoManager.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <QWidgetAction>

namespace {

// Every warning of the construction; a connection to a missing slot or signal is only a warning.
QStringList *capturedWarnings = nullptr;
// The handler that was active before this one; messages are passed on to it so that the test
// framework still sees them.
QtMessageHandler previousHandler = nullptr;

// Runs for every Qt message, but collects warnings just while a target list is set, which is
// during the window's construction in init().
void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedWarnings && type == QtWarningMsg)
        capturedWarnings->append(message);
    // Null until initTestCase() has stored the replaced handler.
    if (previousHandler)
        previousHandler(type, context, message);
}

// Joins shortcuts into one comparable string in portable notation, which doesn't depend on the
// platform's key names or the language. Delete and Ctrl+E give "Del|Ctrl+E"; an action without
// shortcuts gives an empty string, as the table rows expect.
QString keys(const QList<QKeySequence> &sequences)
{
    QStringList texts;
    for (const QKeySequence &sequence : sequences)
        texts.append(sequence.toString(QKeySequence::PortableText));
    return texts.join(QLatin1Char('|'));
}

// The bindings are asked for at run time because they differ between platforms; a literal would
// hold on one of them alone.
QString standardKeys(QKeySequence::StandardKey key)
{
    return keys(QKeySequence::keyBindings(key));
}

// Sends a left-button mouse event straight to a widget, whatever lies under the global position.
// That imitates the mouse grab of a drag: the pressed widget goes on receiving events after the
// pointer has left it.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    // Qt reports no causing button for a move; the held ones are in the separate button state. For
    // a release the caller passes that state without the left button.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    // Delivery is synchronous, so the event may live on the stack and its direct effects are
    // visible on return.
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Each test function, and each row of a data-driven one, gets its own window from init() and loses
// it in cleanup(), so changes to tool bars, tools or the document don't reach the next test.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyConnectionSucceeds();
    void actionCounts();
    void actionTable_data();
    void actionTable();
    void deleteKeepsDuplicateFree();
    void statusTips();
    void toolBarsInTheirOrderAndAreas();
    void toolBarContents();
    void savedStatePutsEveryToolBarBack();
    void desktops();
    void toolActions();
    void gridDensityIsExclusive();
    void scrollBarWidgets();
    void unitIcons();
    void rulersInTheirCells();
    void rulersFollowTheView();
    void rulerActionHidesAndShowsThem();
    void libraryDock();
    void rulerDragMakesAGuideLine();
    void startsWithANewDocument();
    void hostLinkedVariants();
    void closingKeepsTheStoredLanguage_data();
    void closingKeepsTheStoredLanguage();

private:
    // Tests may delete and replace this window themselves; it must then point to the new window or
    // be null, because cleanup() hands it on for closing.
    PvMainWindow *m_window = nullptr;
    // Filled through the global pointer while init() builds the window, and still readable by the
    // test after that.
    QStringList m_warnings;
};

void TestMainWindow::initTestCase()
{
    // Set before the first window is started, as init() runs after this function.
    Pv::showSplash = false;
    previousHandler = qInstallMessageHandler(captureWarnings);
}

void TestMainWindow::init()
{
    m_warnings.clear();
    // Collecting has to be switched on before the window is built, since the connections are made
    // during construction.
    capturedWarnings = &m_warnings;
    QVERIFY(PvTest::startMainWindow(m_window));
    // Warnings that a test provokes later don't belong to the construction and are not collected.
    capturedWarnings = nullptr;
}

void TestMainWindow::cleanup()
{
    // Cleared again because a failed start leaves init() before its own reset, and the list would
    // then go on collecting.
    capturedWarnings = nullptr;
    PvTest::closeMainWindow(m_window);
}

// A string-based connection to a misspelt signal or slot compiles and merely warns at run time, so
// the collected texts are the evidence that all of them were made.
void TestMainWindow::everyConnectionSucceeds()
{
    for (const QString &warning : qAsConst(m_warnings)) {
        // The failure message is the warning itself, which names the connection concerned.
        QVERIFY2(!warning.contains(QLatin1String("No such slot")) && !warning.contains(QLatin1String("No such signal"))
                     && !warning.contains(QLatin1String("QObject::connect"))
                     && !warning.contains(QLatin1String("could not be connected")),
                 qPrintable(warning));
    }
}

void TestMainWindow::actionCounts()
{
    // The style and geometry tool bars add commands of their own beside the action table: 16 on
    // the font page, 25 on the geometry pages; the page and layer menus one per page and layer;
    // the unit menu its four entries.
    QCOMPARE(m_window->pageMenu()->actions().size(), 1);
    QCOMPARE(m_window->layerMenu()->actions().size(), 1);
    // The search is recursive, so it finds the actions of tool bars and menus too. With the 159
    // table entries the sum is 159 + 47 = 206, and 205 in the host edition. A new action outside
    // the table needs its number added here.
    QCOMPARE(m_window->findChildren<PvAction *>().size(), m_window->actionKeys().size() + 16 + 25 + 1 + 1 + 4);
    QList<PvAction *> all;
    for (const QString &key : m_window->actionKeys())
        all.append(m_window->action(key));
#ifdef PV_HOST_EDITION
    // The host edition has no update check, hence one action fewer than the other edition.
    QCOMPARE(all.size(), 158);
    QVERIFY(!m_window->action(QStringLiteral("helpCheckUpdate")));
#else
    QCOMPARE(all.size(), 159);
    QVERIFY(m_window->action(QStringLiteral("helpCheckUpdate")));
#endif
    QCOMPARE(m_window->actionKeys().size(), all.size());
    int checkable = 0;
    for (PvAction *action : all) {
        // A bool counts as 0 or 1 here.
        checkable += action->isCheckable();
        // In a fresh window a checked action must be the transform tool or one without an object
        // name.
        QVERIFY(!action->isChecked() || action == m_window->action(QStringLiteral("toolTransform"))
                || action->objectName().isEmpty());
    }
    QCOMPARE(checkable, 52);
    // The ten template and ten recent-file entries exist from the start, but are hidden while they
    // have nothing to show.
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!m_window->action(QStringLiteral("templateActions%1").arg(i))->isVisible());
        QVERIFY(!m_window->action(QStringLiteral("recentFileActions%1").arg(i))->isVisible());
    }
}

// Each row describes one action: its key, the exact text with mnemonic, the shortcuts in the
// notation of keys(), whether it can be checked, and whether a menu really shows an icon for it.
void TestMainWindow::actionTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcuts");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("iconInMenu");

    // Qt Test converts these literals to QString as UTF-8, so the umlauts arrive intact as long as
    // the source is stored in that encoding.
    QTest::newRow("new") << "fileNew" << "&Neu" << standardKeys(QKeySequence::New) << false << true;
    // The tool-bar variant has the same text but no shortcut. Were both to carry it, Qt would
    // treat the key as ambiguous and trigger neither.
    QTest::newRow("new button") << "fileNewPopup" << "&Neu" << "" << false << true;
    QTest::newRow("open") << "fileOpen" << "&Öffnen..." << standardKeys(QKeySequence::Open) << false << true;
    QTest::newRow("open button") << "fileOpenPopup" << "&Öffnen..." << "" << false << true;
    QTest::newRow("save") << "fileSave" << "&Speichern" << standardKeys(QKeySequence::Save) << false << true;
    QTest::newRow("save as: fixed keys, no menu icon") << "fileSaveAs" << "Speichern &unter..." << "Ctrl+Shift+S"
                                                       << false << false;
    QTest::newRow("export: no menu icon") << "fileExport" << "E&xportieren..." << "" << false << false;
    QTest::newRow("print") << "filePrint" << "&Drucken..." << standardKeys(QKeySequence::Print) << false << true;
    // A menu shows what follows the tab in its shortcut column. That text is fixed, while the real
    // shortcuts are the platform's keys for quitting.
    QTest::newRow("exit") << "fileExit" << "&Beenden\t Alt+F4" << standardKeys(QKeySequence::Quit) << false << true;
    QTest::newRow("undo") << "editUndo" << "&Rückgängig" << standardKeys(QKeySequence::Undo) << false << true;
    QTest::newRow("redo") << "editRedo" << "&Wiederherstellen" << standardKeys(QKeySequence::Redo) << false << true;
    QTest::newRow("copy") << "editCopy" << "&Kopieren" << standardKeys(QKeySequence::Copy) << false << true;
    QTest::newRow("paste") << "editPaste" << "&Einfügen" << standardKeys(QKeySequence::Paste) << false << true;
    QTest::newRow("cut") << "editCut" << "Auss&chneiden" << standardKeys(QKeySequence::Cut) << false << true;
    QTest::newRow("select all") << "editSelectAll" << "&Alles auswählen" << standardKeys(QKeySequence::SelectAll)
                                << false << true;
    QTest::newRow("clear selection") << "editClearSelect" << "Auswahl a&ufheben" << "Esc" << false << true;
    QTest::newRow("duplicate") << "editDuplicate" << "&Duplizieren" << "Ctrl+D" << false << true;
    QTest::newRow("full screen: F11") << "viewToggleFullScreen" << "&Vollbildmodus" << "F11" << true << true;
    QTest::newRow("help") << "helpContext" << "&Hilfe" << standardKeys(QKeySequence::HelpContents) << false << false;
    QTest::newRow("about") << "helpAbout" << "Über &Plenvo..." << "" << false << false;
    QTest::newRow("zoom out") << "zoomMinus" << "Zoomfaktor ver&kleinern" << standardKeys(QKeySequence::ZoomOut)
                              << false << true;
    QTest::newRow("zoom in") << "zoomPlus" << "Zoomfaktor ver&größern" << standardKeys(QKeySequence::ZoomIn)
                             << false << true;
    QTest::newRow("whole page") << "zoomPage" << "Ganze &Seite" << "" << false << true;
    QTest::newRow("snap to nodes") << "snapToNode" << "An &Knoten einrasten" << "" << true << true;
    QTest::newRow("hinting, no icon") << "viewShowHinting" << "&Linien ausrichten" << "" << true << false;
    QTest::newRow("tool-bar switch") << "viewShowToolToolBar" << "Werkzeuge" << "" << true << false;
    QTest::newRow("host update switch") << "viewAutoUpdate" << "Trevanta &Automatisch aktualisieren" << "" << true
                                        << false;
    // Not checkable although its key begins like the tools; toolActions() shows what follows from
    // that.
    QTest::newRow("picture tool is a command") << "toolPixmap" << "Bild ein&fügen..." << "" << false << true;
    QTest::newRow("zoom tool") << "toolZoom" << "Maus &Zoom" << "" << true << true;
    // The blank at the end is part of the comparison, so trimming either side makes this row fail.
    QTest::newRow("align right at guide, trailing blank") << "alignRightGuideLine" << "&Rechts von Hilfslinie " << ""
                                                         << false << true;
    QTest::newRow("paper shares the page text") << "paperProperties" << "&Eigenschaften von Seite..." << "" << false
                                                << true;
    QTest::newRow("guide lines shown") << "viewGuideLinesSetVisible" << "&Anzeigen" << "" << true << true;
}

void TestMainWindow::actionTable()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, shortcuts);
    QFETCH(bool, checkable);
    QFETCH(bool, iconInMenu);
    PvAction *action = m_window->action(key);
    // Checked before the first use, so an unknown key fails with its name instead of crashing the
    // test.
    QVERIFY2(action, qPrintable(key));
    QCOMPARE(action->text(), text);
    QCOMPARE(keys(action->shortcuts()), shortcuts);
    QCOMPARE(action->isCheckable(), checkable);
    // The visibility flag can be set on an action without an icon, so both conditions together
    // tell what the menu shows. A row with false therefore covers a suppressed icon as well as a
    // missing one.
    QCOMPARE(action->isIconVisibleInMenu() && !action->icon().isNull(), iconInMenu);
}

void TestMainWindow::deleteKeepsDuplicateFree()
{
    // Delete reacts to the platform's delete key and to Ctrl+E, never to Duplicate's Ctrl+D.
    const QList<QKeySequence> shortcuts = m_window->action(QStringLiteral("editDelete"))->shortcuts();
    // The platform may bind several keys to deleting, so the test fixes the first and the last
    // entry and leaves the number between them open.
    QVERIFY(shortcuts.size() >= 2);
    QCOMPARE(shortcuts.first(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(shortcuts.last(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY(!shortcuts.contains(QKeySequence(Qt::CTRL | Qt::Key_D)));

    // No two actions share a shortcut.
    QHash<QString, QString> owners;
    for (const QString &key : m_window->actionKeys()) {
        for (const QKeySequence &sequence : m_window->action(key)->shortcuts()) {
            const QString text = sequence.toString(QKeySequence::PortableText);
            // Holds the key of the action that took the shortcut first. The failure message names
            // the shortcut and both actions.
            QVERIFY2(!owners.contains(text), qPrintable(text + QLatin1Char(' ') + owners.value(text) + QLatin1Char(' ')
                                                        + key));
            owners.insert(text, key);
        }
    }
}

void TestMainWindow::statusTips()
{
    // Every command explains itself in the status bar, except the file entries; undo, redo,
    // delete and the transform tool get theirs from the refresh.
    for (const QString &key : m_window->actionKeys()) {
        PvAction *action = m_window->action(key);
        const bool fileEntry = key.startsWith(QLatin1String("templateActions"))
            || key.startsWith(QLatin1String("recentFileActions"));
        // Works in both directions: a command without a tip fails, and so does a file entry that
        // has one.
        QCOMPARE(action->normalStatusTip().isEmpty(), fileEntry);
        // A remaining placeholder would mean that the name was not filled in.
        QVERIFY2(!action->statusTip().contains(QLatin1String("%1")), qPrintable(key));
    }
    // Without a template list the default template has no name.
    QCOMPARE(m_window->action(QStringLiteral("fileNew"))->statusTip(),
             QStringLiteral("Erzeugt eine neue Plenvo Datei aus Vorlage ''"));
    // Both variants must show the same filled-in template name, even when it is empty as here.
    QCOMPARE(m_window->action(QStringLiteral("fileNewPopup"))->statusTip(),
             m_window->action(QStringLiteral("fileNew"))->statusTip());
    QCOMPARE(m_window->action(QStringLiteral("fileExit"))->statusTip(),
             QStringLiteral("Schließt alle offenen Dateien und beendet Plenvo"));
    QCOMPARE(m_window->action(QStringLiteral("viewShowGroupToolBar"))->statusTip(),
             QStringLiteral("'Gruppen' - Werkzeugleiste ein-/ausblenden"));
    QCOMPARE(m_window->action(QStringLiteral("toolText"))->statusTip(),
             QStringLiteral("Mit <b>Links-Klick</b> neuen Text schreiben. "));
}

// Fixes the order on which the other tests rely when they pick a bar by index, for example 3 for
// Zoom, 9 for Snap and 11 for Tools. A bar inserted in the middle shifts the indexes in all of
// them.
void TestMainWindow::toolBarsInTheirOrderAndAreas()
{
    const QList<PvToolBar *> bars = m_window->toolBars();
    QStringList names;
    QStringList titles;
    for (PvToolBar *bar : bars) {
        names.append(bar->objectName());
        titles.append(bar->windowTitle());
    }
    // Style and Geometry share one object name, so the titles below are what tells indexes 7 and 8
    // apart.
    QCOMPARE(names, QStringList({"File", "Edit", "Undo", "Zoom", "Group", "Arrange", "Align", "Style", "Style", "Snap",
                                 "Grid", "Tools", "Extra"}));
    QCOMPARE(titles, QStringList({"Datei", "Bearbeiten", "Rückgängig", "Zoom", "Gruppe", "Anordnen", "Ausrichten",
                                  "Stil", "Geometrie", "Einrasten", "Gitter", "Werkzeuge", "Zusätzlich"}));
    for (int i = 0; i < bars.size(); ++i) {
        // Indexes 0 to 8 lie at the top, 9 to 12 on the left.
        const Qt::ToolBarArea area = i < 9 ? Qt::TopToolBarArea : Qt::LeftToolBarArea;
        QCOMPARE(m_window->toolBarArea(bars.at(i)), area);
        // The bars at the top may move to the bottom but not to the sides; the left ones may go
        // anywhere.
        QCOMPARE(bars.at(i)->allowedAreas(), i < 9 ? Qt::TopToolBarArea | Qt::BottomToolBarArea : Qt::AllToolBarAreas);
    }
    // Style begins the second top row; Tools begins the second left column.
    QVERIFY(m_window->toolBarBreak(bars.at(7)));
    // A break before a bar starts a new row, or a new column in a side area.
    QVERIFY(m_window->toolBarBreak(bars.at(11)));
    QVERIFY(!m_window->toolBarBreak(bars.at(8)));
    // The standard desktop hides Snap and Grid.
    QVERIFY(bars.at(9)->isHidden());
    QVERIFY(bars.at(10)->isHidden());
    QVERIFY(!bars.at(0)->isHidden());
    // The switches in the menu must agree with the visibility that the desktop has set.
    QVERIFY(!m_window->action(QStringLiteral("viewShowSnapToolBar"))->isChecked());
    QVERIFY(m_window->action(QStringLiteral("viewShowFileToolBar"))->isChecked());
}

void TestMainWindow::toolBarContents()
{
    // Turns a bar into one readable string, with a stroke for a separator and "combo" for a combo
    // box. An action that is neither in the table nor a combo box adds nothing.
    const auto keysOf = [this](PvToolBar *bar) {
        QStringList result;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator()) {
                result.append(QStringLiteral("|"));
                continue;
            }
            // Compares pointers, so the bar must contain the very action of the table; one with
            // the same text doesn't count.
            for (const QString &candidate : m_window->actionKeys()) {
                if (m_window->action(candidate) == action) {
                    result.append(candidate);
                    break;
                }
            }
            if (qobject_cast<QWidgetAction *>(action)) {
                // The bar may hold a widget created for the action, so the bar is asked for it.
                if (qobject_cast<QComboBox *>(bar->widgetForAction(action)))
                    result.append(QStringLiteral("combo"));
            }
        }
        return result.join(QLatin1Char(' '));
    };
    const QList<PvToolBar *> bars = m_window->toolBars();
    // The bar uses the variants without shortcuts for New and Open, but the ordinary actions for
    // Save and Print.
    QCOMPARE(keysOf(bars.at(0)), QStringLiteral("fileNewPopup fileOpenPopup fileSave filePrint"));
    QCOMPARE(keysOf(bars.at(3)), QStringLiteral("zoomMinus zoomPlus combo zoomPage zoom1_1"));
    QCOMPARE(keysOf(bars.at(6)), QStringLiteral("alignLeft alignHCenter alignRight alignTop alignVCenter alignBottom"));
    QCOMPARE(keysOf(bars.at(11)), QStringLiteral("toolTransform toolNode toolEdit | toolLine toolCurve toolFreeLine | "
                                                 "toolRect toolEllipse toolText | toolZoom pipette"));
    QCOMPARE(keysOf(bars.at(12)), QStringLiteral("viewToolRotate viewToolShear viewToolTransRect | viewShowOutline "
                                                 "gridVisible viewGuideLinesSetVisible snapEnabled"));
    // The grid, snapping and guide-line buttons open their dialog or menu on a right click.
    for (const char *key : {"gridVisible", "snapEnabled", "viewGuideLinesSetVisible"}) {
        // For an ordinary action this is the button that the bar made for it, or null if the
        // action isn't on the bar.
        QWidget *button = bars.at(12)->widgetForAction(m_window->action(QLatin1String(key)));
        QVERIFY(button);
        // With this policy a right click emits a signal instead of opening a default menu. The
        // test checks the policy and doesn't open anything.
        QCOMPARE(button->contextMenuPolicy(), Qt::CustomContextMenu);
    }
    // A tool bar's icons are never empty.
    for (PvToolBar *bar : bars) {
        for (QAction *action : bar->actions()) {
            // Separators and embedded widgets are left out because they need no icon.
            if (!action->isSeparator() && !qobject_cast<QWidgetAction *>(action))
                QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        }
    }
}

void TestMainWindow::savedStatePutsEveryToolBarBack()
{
    const QList<PvToolBar *> bars = m_window->toolBars();
    // Adding a bar that is already in the window moves it. Together with the next steps this
    // changes three things: Snap goes to the right and appears, Undo goes to the bottom, and Group
    // disappears.
    m_window->addToolBar(Qt::RightToolBarArea, bars.at(9));
    bars.at(9)->show();
    m_window->addToolBar(Qt::BottomToolBarArea, bars.at(2));
    bars.at(4)->hide();
    // Lets pending layout and visibility events finish before the state is recorded.
    QCoreApplication::processEvents();
    // The 0 is a version number; restoring with a different one is refused, so both sides must use
    // the same.
    const QByteArray state = m_window->saveState(0);
    QList<Qt::ToolBarArea> areas;
    QList<bool> hidden;
    for (PvToolBar *bar : bars) {
        // Recorded separately from the saved bytes, so the restored layout is compared with what
        // the window really had.
        areas.append(m_window->toolBarArea(bar));
        hidden.append(bar->isHidden());
    }

    // Back to the standard desktop, then the saved state.
    QVERIFY(m_window->restoreState(m_window->desktop(PvMainWindow::StandardDesktop), 0));
    // Snap is back on the left, which proves that the later match comes from the saved state and
    // not from bars that had stayed in place.
    QCOMPARE(m_window->toolBarArea(bars.at(9)), Qt::LeftToolBarArea);
    QVERIFY(m_window->restoreState(state, 0));
    for (int i = 0; i < bars.size(); ++i) {
        QCOMPARE(m_window->toolBarArea(bars.at(i)), areas.at(i));
        QCOMPARE(bars.at(i)->isHidden(), hidden.at(i));
    }

    // And across starts: the closing window stores the state, the next one restores it.
    m_window->close();
    // The old window has to store its state by closing before the new one is built and reads it.
    delete m_window;
    // The flag is still true from the first window; without the reset the wait below would end
    // before the new one is ready.
    PvApplication::started = false;
    m_window = new PvMainWindow;
    m_window->show();
    QTRY_VERIFY(PvApplication::started);
    // The earlier pointers died with the old window. The new list has the same order, so the
    // recorded areas and visibilities can be compared by index.
    const QList<PvToolBar *> again = m_window->toolBars();
    for (int i = 0; i < again.size(); ++i) {
        QCOMPARE(m_window->toolBarArea(again.at(i)), areas.at(i));
        QCOMPARE(again.at(i)->isHidden(), hidden.at(i));
    }
}

void TestMainWindow::desktops()
{
    const QList<PvToolBar *> bars = m_window->toolBars();
    // Lists the titles of the bars that are not explicitly hidden, in the order of the window's
    // list and not of the screen.
    const auto shown = [&bars] {
        QStringList titles;
        for (PvToolBar *bar : bars) {
            if (!bar->isHidden())
                titles.append(bar->windowTitle());
        }
        return titles;
    };
    QVERIFY(m_window->restoreState(m_window->desktop(PvMainWindow::MinimalDesktop), 0));
    QCOMPARE(shown(), QStringList({"Stil", "Geometrie", "Werkzeuge"}));
    // Style and Geometry join the first row.
    QVERIFY(!m_window->toolBarBreak(bars.at(7)));
    QVERIFY(m_window->restoreState(m_window->desktop(PvMainWindow::MaximalDesktop), 0));
    QCOMPARE(shown().size(), 13);
    QVERIFY(m_window->restoreState(m_window->desktop(PvMainWindow::StandardDesktop), 0));
    // All 13 without Snap and Grid.
    QCOMPARE(shown().size(), 11);
    QVERIFY(!shown().contains(QStringLiteral("Einrasten")));
}

void TestMainWindow::toolActions()
{
    PvAction *line = m_window->action(QStringLiteral("toolLine"));
    PvAction *rect = m_window->action(QStringLiteral("toolRect"));
    PvAction *pixmap = m_window->action(QStringLiteral("toolPixmap"));
    // The action's data carries the tool's number, from which a handler can tell which tool was
    // meant.
    QCOMPARE(m_window->action(QStringLiteral("toolZoom"))->data().toInt(), int(Pv::ToolZoom));
    QCOMPARE(m_window->action(QStringLiteral("pipette"))->data().toInt(), int(Pv::ToolPipette));
    line->trigger();
    QVERIFY(line->isChecked());
    QCOMPARE(m_window->view()->tool(), Pv::ToolLine);
    rect->trigger();
    QVERIFY(rect->isChecked());
    // The tools exclude each other: choosing one unchecks the one before.
    QVERIFY(!line->isChecked());
    // The picture tool is a command: the checked tool stays checked.
    QSignalSpy reported(line->actionGroup(), &QActionGroup::triggered);
    pixmap->trigger();
    // The group reports the trigger although the action can't be checked, so a listener hears of
    // the picture command in the same way as of a tool change.
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).at(0).value<QAction *>()->data().toInt(), int(Pv::ToolPixmap));
    // The command has neither unchecked the current tool nor become checked itself.
    QVERIFY(rect->isChecked());
    QVERIFY(!pixmap->isChecked());
}

void TestMainWindow::gridDensityIsExclusive()
{
    PvAction *full = m_window->action(QStringLiteral("gridFullDensity"));
    PvAction *half = m_window->action(QStringLiteral("gridHalfDensity"));
    PvAction *quarter = m_window->action(QStringLiteral("gridQuarterDensity"));
    full->trigger();
    // Full was checked first, so its later unchecked state comes from this step.
    half->trigger();
    QVERIFY(half->isChecked());
    QVERIFY(!full->isChecked());
    quarter->trigger();
    QVERIFY(!half->isChecked());
    QCOMPARE(full->toolTip(), QStringLiteral("Basisgitter"));
    QCOMPARE(full->statusTip(), QStringLiteral("Ganzes Basisgitter"));
}

void TestMainWindow::scrollBarWidgets()
{
    // Standalone: previous page, page selector, next page on the left; layer selector and the
    // locked, visible and printable buttons on the right of the horizontal scroll bar.
    const QWidgetList left = m_window->view()->scrollBarWidgets(Qt::AlignLeft);
    const QWidgetList right = m_window->view()->scrollBarWidgets(Qt::AlignRight);
    QCOMPARE(left.size(), 3);
    QCOMPARE(right.size(), 4);
    // The selectors are found by position: the middle one of three on the left, the first of four
    // on the right.
    QVERIFY(qobject_cast<QComboBox *>(left.at(1)));
    QVERIFY(qobject_cast<QComboBox *>(right.at(0)));
    QCOMPARE(left.at(0)->toolTip(), QStringLiteral("Vorherige Seite"));
    QCOMPARE(left.at(2)->toolTip(), QStringLiteral("Nächste Seite"));
    QCOMPARE(right.at(1)->toolTip(), QStringLiteral("Ebene nicht gesperrt/gesperrt"));
    QCOMPARE(right.at(3)->toolTip(), QStringLiteral("Ebene druckbar/nicht druckbar"));
    const int h = m_window->view()->horizontalScrollBar()->sizeHint().height();
    // The buttons are squares with the scroll bar's preferred height, so a height of 17 gives 17
    // by 17.
    QCOMPARE(right.at(1)->size(), QSize(h, h));
}

void TestMainWindow::unitIcons()
{
    // Numbers outside the known units give a substitute icon, not an empty one. Both -1 and 4 lead
    // to it, while 1 has a picture of its own. Images are compared because QIcon has no equality
    // operator.
    const QImage unknown = PvMainWindow::unitIcon(-1).pixmap(16).toImage();
    QVERIFY(!unknown.isNull());
    QCOMPARE(PvMainWindow::unitIcon(4).pixmap(16).toImage(), unknown);
    QVERIFY(PvMainWindow::unitIcon(1).pixmap(16).toImage() != unknown);
}

void TestMainWindow::rulersInTheirCells()
{
    auto *grid = qobject_cast<QGridLayout *>(m_window->centralWidget()->layout());
    // The cast gives null for any other kind of layout, and the cells below would then be read
    // through a null pointer.
    QVERIFY(grid);
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), m_window->cornerRuler());
    QCOMPARE(grid->itemAtPosition(0, 1)->widget(), m_window->horizontalRuler());
    QCOMPARE(grid->itemAtPosition(1, 0)->widget(), m_window->verticalRuler());
    QCOMPARE(grid->itemAtPosition(1, 1)->widget(), m_window->view());
    // Converted to int because the ruler reports its orientation as a number.
    QCOMPARE(m_window->cornerRuler()->orientation(), int(PvRuler::Corner));
    QCOMPARE(m_window->horizontalRuler()->orientation(), int(PvRuler::Horizontal));
    QCOMPARE(m_window->verticalRuler()->orientation(), int(PvRuler::Vertical));
    // The rulers line up with the view and take no more room than their thickness.
    const QRect view = m_window->view()->geometry();
    QCOMPARE(m_window->horizontalRuler()->geometry().left(), view.left());
    // Equal left edge and width are needed for a tick to stand above the matching point of the
    // view.
    QCOMPARE(m_window->horizontalRuler()->width(), view.width());
    QCOMPARE(m_window->verticalRuler()->height(), view.height());
    QCOMPARE(m_window->horizontalRuler()->height(), m_window->horizontalRuler()->sizeHint().height());
    // The corner fills the gap between the two rulers: as wide as the vertical one, as high as the
    // horizontal one.
    QCOMPARE(m_window->cornerRuler()->size(),
             QSize(m_window->verticalRuler()->width(), m_window->horizontalRuler()->height()));
    QVERIFY(m_window->horizontalRuler()->isVisible());
    QCOMPARE(m_window->cornerRuler()->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(m_window->cornerRuler()->toolTip(), QStringLiteral("Einheit des Lineals per Kontextmenü änderbar."));
}

void TestMainWindow::rulersFollowTheView()
{
    PvViewEdit *view = m_window->view();
    PvRuler *horizontal = m_window->horizontalRuler();
    PvRuler *vertical = m_window->verticalRuler();
    // The triangle is 200 units wide and 100 high, so both rulers have a band to show.
    auto *item = new PvTestShape(QPolygonF({QPointF(200, 200), QPointF(400, 200), QPointF(400, 300)}));
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    // The scene owns the shape from here on, so the test doesn't delete it.
    view->scene()->addItem(item);
    item->setSelected(true);
    view->updateSelection(2, false);
    // The selection band follows the selection...
    QTRY_VERIFY(horizontal->selectionEnd() > horizontal->selectionStart());
    QVERIFY(vertical->selectionEnd() > vertical->selectionStart());
    // Taken before the zoom, as the reference for the doubled band.
    const int width = horizontal->selectionEnd() - horizontal->selectionStart();
    // ...and the zoom: twice the resolution, twice the band.
    view->setDpi(view->dpi() * 2);
    // The ends of the band are whole pixels, so rounding may shift them a little. A band of 100
    // pixels passes with 198 to 202 after doubling.
    QTRY_VERIFY(qAbs(horizontal->selectionEnd() - horizontal->selectionStart() - 2 * width) <= 2);

    // The pointer position from the view moves the marks; none clears them.
    QPoint pos(120, 80);
    // The signal is emitted by hand in place of a real mouse movement; the null pointer further
    // down stands for no position.
    emit view->selectionSizeChanged(false, &pos);
    QTRY_COMPARE(horizontal->cursorMark(), 121);
    // The mark lies one pixel beyond the reported position: 120 becomes 121 and 80 becomes 81.
    QCOMPARE(vertical->cursorMark(), 81);
    emit view->selectionSizeChanged(false, nullptr);
    QTRY_COMPARE(horizontal->cursorMark(), -1);
    QCOMPARE(vertical->cursorMark(), -1);

    // The corner names the view's unit and the ticks follow it.
    m_window->currentPage()->settings().gridUnit = 1;
    // Rendered before the unit changes, so that the two pictures of the corner can be compared.
    const QImage mm = m_window->cornerRuler()->grab().toImage();
    const int mmTick = horizontal->positionOf(10.0);
    m_window->currentPage()->settings().gridUnit = 3;
    m_window->updateUi();
    QVERIFY(m_window->cornerRuler()->grab().toImage() != mm);
    // Ten of unit 3 reach further along the ruler than ten of unit 1.
    QVERIFY(horizontal->positionOf(10.0) > mmTick);
}

void TestMainWindow::rulerActionHidesAndShowsThem()
{
    PvAction *action = m_window->action(QStringLiteral("viewShowRuler"));
    QVERIFY(action->isChecked());
    const QList<PvRuler *> rulers{m_window->cornerRuler(), m_window->horizontalRuler(), m_window->verticalRuler()};
    action->trigger();
    // The triggered action has to change its check mark together with the three rulers.
    QVERIFY(!action->isChecked());
    for (PvRuler *ruler : rulers)
        QVERIFY(ruler->isHidden());
    // The view takes the freed room.
    QTRY_COMPARE(m_window->view()->geometry().topLeft(), QPoint(0, 0));
    action->trigger();
    for (PvRuler *ruler : rulers)
        QVERIFY(ruler->isVisible());
    // A refresh must not reset the check mark.
    m_window->updateUi();
    QVERIFY(action->isChecked());

    // The choice is kept for the next start.
    action->trigger();
    m_window->close();
    // Closing is what writes the choice; the new window below then has to read it.
    QCOMPARE(PvSettings().value(QStringLiteral("View/ShowRuler")).toBool(), false);
    delete m_window;
    // Stored in the member so that cleanup() closes this window and not the deleted one.
    m_window = new PvMainWindow;
    m_window->show();
    QTRY_VERIFY(PvApplication::started);
    QVERIFY(!m_window->action(QStringLiteral("viewShowRuler"))->isChecked());
    QVERIFY(m_window->horizontalRuler()->isHidden());
}

void TestMainWindow::libraryDock()
{
    auto *dock = m_window->findChild<PvLibrary *>(QStringLiteral("Library"));
    QVERIFY(dock);
    // The object name must lead to the same dock that the window returns, because the name is also
    // the key under which Qt saves its state.
    QCOMPARE(dock, m_window->library());
    QCOMPARE(m_window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QCOMPARE(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    QVERIFY(dock->isVisible());
    PvAction *action = m_window->action(QStringLiteral("viewShowLibrary"));
    QVERIFY(action->isChecked());
    action->trigger();
    QVERIFY(dock->isHidden());
    QVERIFY(!action->isChecked());
    action->trigger();
    QVERIFY(dock->isVisible());
    QVERIFY(action->isChecked());
    // Closed by its own button, the dock unchecks the action.
    dock->close();
    // The check mark follows the dock's visibility even when the action was not used.
    QTRY_VERIFY(!action->isChecked());
    // The saved window state knows the dock by its name.
    const QByteArray hidden = m_window->saveState(0);
    // Shown again first, so that the hidden dock at the end can be the work of the restored state
    // alone.
    dock->show();
    QVERIFY(m_window->restoreState(hidden, 0));
    QVERIFY(dock->isHidden());
}

// Plays a whole drag from the horizontal ruler into the view and checks the line, its place and
// the undo step.
void TestMainWindow::rulerDragMakesAGuideLine()
{
    PvViewEdit *view = m_window->view();
    PvRuler *ruler = m_window->horizontalRuler();
    PvPage *page = m_window->currentPage();
    // A page may have no guide-line list yet, which counts as zero.
    const int before = page->guideLines() ? page->guideLines()->count() : 0;
    page->settings().snapEnabled = false; // where released, not the grid line nearby
    const QPoint inRuler = ruler->mapToGlobal(QPoint(ruler->width() / 2, ruler->height() / 2));
    // Uses the viewport and not the view, because the scene mapping below works in viewport
    // coordinates as well.
    const QPoint inView = view->viewport()->mapToGlobal(QPoint(300, 200));
    const QPoint target = view->viewport()->mapToGlobal(QPoint(300, 240));
    // All four events go to the ruler, although the pointer is over the view from the second one
    // on.
    sendMouse(ruler, QEvent::MouseButtonPress, inRuler, Qt::LeftButton);
    sendMouse(ruler, QEvent::MouseMove, inView, Qt::LeftButton);
    // A second move inside the view separates the point of entry, y = 200, from the point of
    // release, y = 240. The line must stand at the latter.
    sendMouse(ruler, QEvent::MouseMove, target, Qt::LeftButton);
    sendMouse(ruler, QEvent::MouseButtonRelease, target, Qt::NoButton);
    // The list must exist by now, even if the page had none before.
    QVERIFY(page->guideLines());
    QCOMPARE(page->guideLines()->count(), before + 1);
    // The new line is the last one, so the old count is its index.
    PvGuideLine *line = page->guideLines()->lineAt(before);
    QCOMPARE(line->angle(), 90.0);
    // Mapped back to pixels, where rounding may cost one: 239 to 241 is accepted.
    QVERIFY(qAbs(view->mapFromScene(line->position()).y() - 240) <= 1);
    QUndoStack *stack = m_window->document()->undoManager()->stack();
    // The whole drag is one undo step, not one for each move.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->command(0)->text(), QStringLiteral("Hilfslinie erzeugen"));
}

void TestMainWindow::startsWithANewDocument()
{
    QVERIFY(m_window->document());
    QVERIFY(m_window->currentPage());
    QCOMPARE(m_window->currentPage(), m_window->document()->pageAt(0));
    // The [*] is Qt's placeholder for the mark of a modified window. The title is returned with
    // it, whether or not the mark is shown.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Plenvo - Unbenannt[*]    "));
    // A second new document replaces the first in the view.
    m_window->fileNew();
    QCOMPARE(m_window->currentPage(), m_window->document()->pageAt(0));
}

void TestMainWindow::hostLinkedVariants()
{
    // The window from init() was built without a host, so it goes before the link is switched on.
    // The null keeps cleanup() from receiving a dead pointer.
    delete m_window;
    m_window = nullptr;
    // Otherwise the wait at the end would be satisfied by the start of the first window.
    PvApplication::started = false;
    // Resets the two globals in its destructor, so that a failing check, which leaves the function
    // early, doesn't leave later tests linked.
    struct HostLink
    {
        HostLink() { Pv::hostProcessId = 4711; Pv::hostLinked = true; }
        ~HostLink() { Pv::hostProcessId = 0; Pv::hostLinked = false; }
    } hostLink;
    // Must come after the link object: the link is then set while the window is built, and the
    // window is destroyed before the link is reset.
    PvMainWindow linked;
    QCOMPARE(linked.action(QStringLiteral("fileSave"))->text(), QStringLiteral("&Übernehmen"));
    QCOMPARE(linked.action(QStringLiteral("fileSave"))->shortcuts(), QKeySequence::keyBindings(QKeySequence::Save));
    QCOMPARE(linked.action(QStringLiteral("fileExit"))->text(), QStringLiteral("&Zurück zu Trevanta"));
    // This is the default role of an action, in which the platform guesses the menu place from the
    // text.
    QCOMPARE(linked.action(QStringLiteral("fileExit"))->menuRole(), QAction::TextHeuristicRole);
    QCOMPARE(linked.action(QStringLiteral("zoomPage"))->text(), QStringLiteral("Ganzes &Arbeitsblatt"));
    QCOMPARE(linked.action(QStringLiteral("zoom1_1"))->toolTip(), QStringLiteral("Größe auf Trevanta Arbeitsblatt anzeigen"));
    // Still 159 actions, the four in their linked variants.
#ifdef PV_HOST_EDITION
    QCOMPARE(linked.actionKeys().size(), 158);
#else
    QCOMPARE(linked.actionKeys().size(), 159);
#endif
    // Two buttons on the File bar; no page navigator, the layer controls stay.
    QCOMPARE(linked.toolBars().first()->actions(),
             QList<QAction *>({linked.action(QStringLiteral("fileSave")), linked.action(QStringLiteral("fileExit"))}));
    // Without a page navigator the left side stays empty, while the right side keeps the four
    // layer widgets of the standalone window.
    QVERIFY(linked.view()->scrollBarWidgets(Qt::AlignLeft).isEmpty());
    QCOMPARE(linked.view()->scrollBarWidgets(Qt::AlignRight).size(), 4);
    // No file is opened by setup when linked: the host sends one.
    QTRY_VERIFY(PvApplication::started);
    // Checked after the start has finished, so a file opened late in the start-up would be
    // noticed.
    QVERIFY(!linked.currentPage());
}

// Each row gives the origin of the language at closing and the setting expected afterwards. The
// setting holds "de" before the window closes, so "de" means left alone and "en" means
// overwritten.
void TestMainWindow::closingKeepsTheStoredLanguage_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("stored");
    QTest::newRow("stored choice") << "en" << "en";
    // Unchanged since the window read it: what another instance stored meanwhile stays.
    QTest::newRow("system, as read") << "system" << "de";
    // Regression: a one-off /LANG= start overwrote the stored choice with "cmdline".
    QTest::newRow("command line") << "cmdline" << "de";
}

void TestMainWindow::closingKeepsTheStoredLanguage()
{
    QFETCH(QString, origin);
    QFETCH(QString, stored);
    // Written while the window is already open, just as another running instance would do it.
    PvSettings().setValue(QStringLiteral("Options/Language"), QStringLiteral("de"));
    const QString saved = Pv::languageOrigin;
    // Changed after the window was built, so it is the closing that has to look at the origin.
    Pv::languageOrigin = origin;
    m_window->close();
    // Restored before the checks, because a failing one would otherwise leave the changed origin
    // to the following tests.
    Pv::languageOrigin = saved;
    QCOMPARE(PvSettings().value(QStringLiteral("Options/Language")).toString(), stored);
    // Closing also has to leave the status at 0, whatever the language's origin.
    QCOMPARE(PvSettings().value(QStringLiteral("Status")).toInt(), 0);
}

// The include after this line brings in the meta-object code, which a Q_OBJECT class defined in a
// source file needs there, after its definition.
PV_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
