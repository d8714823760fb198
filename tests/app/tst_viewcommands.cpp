/*
 * Calls the command slots of a real main window directly and checks what they leave behind in the
 * page settings, the undo stack, the view and the global Pv options. Each test function and each
 * data row gets its own window, opened in init() and closed in cleanup(). The Pv options are
 * global and outlive the window, so tests that change them have to put back what later tests rely
 * on. Answers to dialogs and message boxes are queued before the command that opens them, because
 * the command does not return until its box is closed.
 */
#include "PvTest.h"

#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvDialogAnswers.h"
#include "PvDocument.h"
#include "PvGuideLineDialog.h"
#include "PvGuideLines.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"
#include "PvSnapToDialog.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvToolBar.h"
#include "PvUndoManager.h"
#include "PvUserOptions.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopWidget>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>

// The view commands of a started main window: handles, snapping, grid, drawing modes, desktops,
// guide lines and the zoom box.
class TestViewCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void handleBitsAreIndependent_data();
    void handleBitsAreIndependent();
    void snapping();
    void grid();
    void outlineMarksModified();
    void desktops();
    void savingTheUserDesktopKeepsTheRunOpen();
    void fullScreenEndsMaximised();
    void guideLines();
    void zoomBoxTips_data();
    void zoomBoxTips();

private:
    int steps() const
    {
        // Without an undo manager or a stack the count is 0. QUndoStack::count() includes undone
        // commands, so an undo() does not lower the result.
        PvUndoManager *manager = m_window->document()->undoManager();
        return manager && manager->stack() ? manager->stack()->count() : 0;
    }
    // Unlike steps(), this needs an existing undo manager and stack. It gives the text of the
    // command that would be undone next.
    QString lastStep() const { return m_window->document()->undoManager()->stack()->undoText(); }
    // A reference to the current page's own settings: writing through it changes the page at once,
    // without going through a window command.
    PvPageSettings &settings() const { return m_window->currentPage()->settings(); }

    PvTest::TemporarySettings m_settings;
    PvMainWindow *m_window = nullptr;
};

void TestViewCommands::initTestCase()
{
    Pv::showSplash = false;
    Pv::registerResources();
    // The tests compare with German box texts, undo texts and status tips, so the language must be
    // set before the first window is started.
    Pv::language = QStringLiteral("de");
}

void TestViewCommands::init()
{
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestViewCommands::cleanup()
{
    PvTest::closeMainWindow(m_window);
    // The handle flags are global, and the rows of handleBitsAreIndependent() count from 25, that
    // is 0x10 + 0x08 + 0x01.
    Pv::selectionHandleFlags = 25;
}

void TestViewCommands::handleBitsAreIndependent_data()
{
    QTest::addColumn<QString>("commands"); // r/s/t rotate, shear, transformed rect; + on, - off
    // The expected flags start from 25: r+ adds 0x02 and gives 27, s+ adds 0x04 and gives 31, and
    // t- takes away 0x10 and gives 15, which is 9 | 0x02 | 0x04.
    QTest::addColumn<int>("flags");
    QTest::newRow("rotate on") << "r+" << (25 | 0x02);
    QTest::newRow("rotate and shear on") << "r+s+" << (25 | 0x02 | 0x04);
    QTest::newRow("frame off keeps the others") << "r+s+t-" << (9 | 0x02 | 0x04);
    QTest::newRow("unchanged bit") << "t+" << 25;
}

void TestViewCommands::handleBitsAreIndependent()
{
    QFETCH(QString, commands);
    QFETCH(int, flags);
    // Reads the commands in pairs of letter and sign; the bound makes sure that a sign follows
    // each letter read.
    for (int i = 0; i + 1 < commands.size(); i += 2) {
        // Every handle command returns to the transform tool, a changed bit or not.
        m_window->view()->setTool(Pv::ToolRect);
        const bool on = commands.at(i + 1) == QLatin1Char('+');
        switch (commands.at(i).toLatin1()) {
        case 'r': m_window->viewToolRotate(on); break;
        case 's': m_window->viewToolShear(on); break;
        case 't': m_window->viewToolTransRect(on); break;
        }
        QCOMPARE(m_window->view()->tool(), Pv::ToolTransform);
    }
    QCOMPARE(Pv::selectionHandleFlags, flags);
}

void TestViewCommands::snapping()
{
    PvTest::DialogAnswers answers;
    // With targets, switching on asks nothing.
    settings().snapEnabled = false;
    // Relies on the started page already having snap targets; only the enabled flag was cleared
    // above.
    m_window->snapEnabled(true);
    QVERIFY(settings().snapEnabled);
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(steps(), 1);

    // Without a target, the snap dialog opens, its boxes named like the snap actions.
    m_window->snapEnabled(false);
    // Clearing the targets directly is what makes the next switching on ask for them.
    settings().snapPoints = 0;
    QString firstBox;
    answers.answer(QStringLiteral("PvSnapToDialog"), [&firstBox](QDialog *dialog) {
        // The text is copied out here because the dialog is at hand only while it is being
        // answered.
        firstBox = static_cast<PvSnapToDialog *>(dialog)->targetChecks().first()->text();
        return false;
    });
    m_window->snapEnabled(true);
    QCOMPARE(answers.titles.size(), 1);
    QCOMPARE(firstBox, m_window->action(QStringLiteral("snapToNode"))->text());

    // Target clicks set their own bit and merge as one step.
    const int before = steps();
    // Starting from 0, node sets 0x01 and grid sets 0x80, together 0x81; taking node away again
    // leaves 0x80.
    m_window->snapToNode(true);
    m_window->snapToGrid(true);
    QCOMPARE(settings().snapPoints, 0x81);
    m_window->snapToNode(false);
    QCOMPARE(settings().snapPoints, 0x80);
    // An upper bound, since the three clicks may also merge into a step that was already there.
    QVERIFY(steps() <= before + 1);
    QVERIFY(m_window->document()->isModified());
    QVERIFY(answers.allTaken());
}

void TestViewCommands::grid()
{
    // gridVisibleLayer remembers where a visible grid is drawn, and gridLayer is the layer in
    // force, with 0 for hidden. Showing the grid copies the first into the second, so both 2 and 1
    // are tried.
    PvPageGrid &grid = settings().grid;
    grid.gridBase = QSizeF(10, 10);
    grid.gridVisibleLayer = 2;
    m_window->gridVisible(true);
    QCOMPARE(grid.gridLayer, 2);
    m_window->gridVisible(false);
    QCOMPARE(grid.gridLayer, 0);
    grid.gridVisibleLayer = 1;
    m_window->gridVisible(true);
    QCOMPARE(grid.gridLayer, 1);

    // The interval is the base divided by docGrid: 10 / 4 = 2.5, 10 / 2 = 5 and 10 / 1 = 10. The
    // base itself stays, so the densities can be chosen in any order.
    m_window->gridQuarterDensity();
    QCOMPARE(grid.gridInterval, QSizeF(2.5, 2.5));
    QCOMPARE(grid.docGrid, 4);
    m_window->gridHalfDensity();
    QCOMPARE(grid.gridInterval, QSizeF(5, 5));
    QCOMPARE(grid.docGrid, 2);
    m_window->gridFullDensity();
    QCOMPARE(grid.gridInterval, QSizeF(10, 10));
    QCOMPARE(grid.docGrid, 1);
    QVERIFY(steps() >= 1);
}

void TestViewCommands::outlineMarksModified()
{
    QVERIFY(!m_window->document()->isModified());
    m_window->viewShowOutline(true);
    // The command has to change both the global option and the state flag of the open view.
    QVERIFY(Pv::outlineModeOption);
    QVERIFY(m_window->view()->testStateFlag(PvView::OutlineMode));
    QVERIFY(m_window->document()->isModified());
    m_window->viewShowOutline(false);
    QVERIFY(!m_window->view()->testStateFlag(PvView::OutlineMode));
    m_window->viewShowHinting(false);
    QVERIFY(!Pv::pixelHintingOption);
    QVERIFY(!m_window->view()->testStateFlag(PvView::PixelHinting));
    // Hinting is a global option and would otherwise stay off for the windows of later tests.
    m_window->viewShowHinting(true);
}

void TestViewCommands::desktops()
{
    PvTest::Answers boxes;
    // Declined: nothing changes.
    boxes.box(QMessageBox::No);
    m_window->viewMinimalDesktop();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Minimal Desktop setzen?")});
    QVERIFY(m_window->statusBar()->isVisible());
    QVERIFY(Pv::showStatusBarOption);

    boxes.box(QMessageBox::Yes);
    m_window->viewMinimalDesktop();
    QVERIFY(!m_window->statusBar()->isVisible());
    QVERIFY(!Pv::showStatusBarOption);
    QVERIFY(!Pv::showRulerOption);
    QVERIFY(Pv::smallIconsOption);
    QVERIFY(!Pv::showIconTextOption);
    QVERIFY(Pv::lockToolBarsOption);
    QVERIFY(!m_window->toolBars().first()->isFloatable());

    boxes.box(QMessageBox::Yes);
    m_window->viewStandardDesktop();
    // The expected icon size and texts depend on the screen, so they come from the window's own
    // rules for this width and not from fixed values.
    const int width = QApplication::desktop()->width();
    QVERIFY(m_window->statusBar()->isVisible());
    QVERIFY(Pv::showRulerOption);
    QCOMPARE(Pv::smallIconsOption, PvMainWindow::smallIconsFor(width));
    QCOMPARE(Pv::showIconTextOption, PvMainWindow::iconTextFor(width));
    QVERIFY(Pv::pixelHintingOption);
    QVERIFY(boxes.allTaken());
}

void TestViewCommands::savingTheUserDesktopKeepsTheRunOpen()
{
    PvTest::Answers boxes;
    boxes.box(QMessageBox::Yes);
    Pv::showRulerOption = false;
    m_window->viewSaveUserDesktop();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Aktuellen Desktop als Benutzer Desktop speichern?")});
    // The saved user option must take over the current value, which was set to false just before.
    QVERIFY(!Pv::userShowRulerOption);
    // Only closing the window ends the run normally.
    QCOMPARE(PvSettings().value(QStringLiteral("Status")).toInt(), 1);
    Pv::showRulerOption = true;
}

void TestViewCommands::fullScreenEndsMaximised()
{
    // Starting from a normal window shows that leaving full screen maximises it, and does not
    // merely restore the earlier state.
    m_window->showNormal();
    m_window->viewToggleFullScreen();
    // The window system may report a state change late, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(m_window->isFullScreen());
    m_window->viewToggleFullScreen();
    QTRY_VERIFY(m_window->isMaximized());
}

void TestViewCommands::guideLines()
{
    PvGuideLines *lines = m_window->currentPage()->guideLines();
    const int before = lines->count();
    PvTest::DialogAnswers answers;
    answers.cancel(QStringLiteral("PvGuideLineDialog"));
    m_window->guideLineAdd();
    QCOMPARE(answers.titles.size(), 1);
    QCOMPARE(lines->count(), before);
    QCOMPARE(steps(), 0);
    // Even the cancelled dialog marks the document as modified, although it adds neither a line
    // nor an undo step.
    QVERIFY(m_window->document()->isModified());

    answers.ok(QStringLiteral("PvGuideLineDialog"));
    m_window->guideLineAdd();
    QCOMPARE(lines->count(), before + 1);
    QCOMPARE(steps(), 1);
    QCOMPARE(lastStep(), QStringLiteral("Hilfslinie erzeugen"));

    // Deleting the selected guide line also lets go of it as the hovered one.
    PvViewEdit *view = m_window->view();
    // A new guide line is appended, so it is the last one.
    PvGuideLine *added = lines->lineAt(lines->count() - 1);
    view->setHighlightedGuideLine(added);
    view->setHoverGuideLine(added);
    m_window->guideLineDelete();
    QCOMPARE(lines->count(), before);
    QCOMPARE(lastStep(), QStringLiteral("Hilfsline löschen"));
    QVERIFY(!view->highlightedGuideLine());
    QVERIFY(!view->hoverGuideLine());
    // Undo brings the deleted line back, which gives the delete-all command below something to
    // remove.
    m_window->document()->undoManager()->stack()->undo();
    QCOMPARE(lines->count(), before + 1);

    PvTest::Answers boxes;
    // The answers are used in order: No keeps the lines at the first call, Yes removes them at the
    // second.
    boxes.box(QMessageBox::No).box(QMessageBox::Yes);
    m_window->viewGuideLinesDeleteAll();
    QCOMPARE(lines->count(), before + 1);
    m_window->viewGuideLinesDeleteAll();
    QCOMPARE(lines->count(), before);
    QCOMPARE(boxes.texts().first(), QStringLiteral("<p>Alle Hilfslinien löschen?</p>"));
    QVERIFY(boxes.allTaken());
    QVERIFY(answers.allTaken());
}

void TestViewCommands::zoomBoxTips_data()
{
    QTest::addColumn<int>("state");
    // Names the action whose status tip is expected. Empty stands for the text with the zoom
    // factor, and "-" for an empty message.
    QTest::addColumn<QString>("tipOf");
    QTest::newRow("factor") << 0 << "";
    QTest::newRow("original") << 1 << "zoom1_1";
    QTest::newRow("page") << 2 << "zoomPage";
    QTest::newRow("height shows the page tip") << 4 << "zoomPage";
    QTest::newRow("width") << 3 << "zoomPageWidth";
    QTest::newRow("selection") << 5 << "zoomSelection";
    QTest::newRow("all") << 6 << "zoomAll";
    // 9 lies outside the states 0 to 6 used above and has to clear the message.
    QTest::newRow("unknown") << 9 << "-";
}

void TestViewCommands::zoomBoxTips()
{
    QFETCH(int, state);
    QFETCH(QString, tipOf);
    auto *bar = qobject_cast<KvStatusBar *>(m_window->statusBar());
    QVERIFY(bar);
    // An earlier message must be there, or the unknown state could pass without anything having
    // been cleared.
    bar->showMessage(QStringLiteral("vorher"));
    m_window->zoomComboHighlighted(Pv::ZoomState(state), QStringLiteral("150%"));
    const QString shown = bar->messageLabel()->text();
    if (tipOf.isEmpty())
        QCOMPARE(shown, QStringLiteral("Zoomfaktor auf 150% einstellen"));
    else if (tipOf == QLatin1String("-"))
        QCOMPARE(shown, QString());
    else
        QCOMPARE(shown, m_window->action(tipOf)->statusTip());
}

PV_TEST_MAIN(TestViewCommands)
#include "tst_viewcommands.moc"
