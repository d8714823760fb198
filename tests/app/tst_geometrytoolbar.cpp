/*
 * Drives the geometry tool bar of a started main window through its tabs, fields, actions and lock
 * button, and checks what the edit view and the selection make of it. Control runs both ways: a
 * tab turned by hand sets the view's geometry state and may change its tool, while a tool change
 * or the view's geometryChanged signal turns the tab unless the lock is checked. Tests that need
 * an item go through select(), which leaves it as the sole selection. The tests share one window
 * pointer, but init() starts a new window behind it for each run, so nothing carries over.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvStartedMainWindow.h"
#include "PvToolBar.h"

#include <QDir>
#include "PvDoubleSpinBox.h"
#include <QImage>
#include <QLabel>
#include <QUndoStack>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// Qt Test calls init() and cleanup() around each data row, not just each function, so a row of
// fieldRanges() sees untouched fields even though the row before it pushed one to its maximum.
class TestGeometryToolBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pages();
    void fieldRanges_data();
    void fieldRanges();
    void mixedValueOnlyOnTheNodePage_data();
    void mixedValueOnlyOnTheNodePage();
    void doubleClickTogglesTheLock();
    void pagesChooseTheTool_data();
    void pagesChooseTheTool();
    void lockKeepsThePage();
    void toolsTurnThePages_data();
    void toolsTurnThePages();
    void fieldsReachTheSelection();
    void commandsReachTheSelection();
    void nodePageShowsWhatTheSelectionHas_data();
    void nodePageShowsWhatTheSelectionHas();
    void screenshotsOfEveryPage();
    void deletedWithAFieldFocused();

private:
    // Puts the item on the page and selects it alone.
    PvItem *select(PvItem *item, const QPointF &pos);

    // Filled by startMainWindow() in init() and given to closeMainWindow() in cleanup().
    // deletedWithAFieldFocused() closes the window itself, so closeMainWindow() has to cope with
    // what its first call left in this member.
    PvMainWindow *m_window = nullptr;
};

void TestGeometryToolBar::initTestCase()
{
    // Runs once, ahead of the first init(), so the splash flag is off and the resources are
    // registered before any window is built.
    Pv::showSplash = false;
    Pv::registerResources();
}

void TestGeometryToolBar::init()
{
    // If this fails, Qt Test does not run the test function, which is why the tests use m_window
    // without checking it for null.
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestGeometryToolBar::cleanup()
{
    PvTest::closeMainWindow(m_window);
}

void TestGeometryToolBar::pages()
{
    QTabWidget *tabs = m_window->geometryToolBar()->tabWidget();
    QVERIFY(tabs);
    // The page order is a contract: tab indexes are compared directly with the view's geometry
    // state, so 0 to 4 stand for GeometryPosSize, GeometryAngle, GeometryOrigin, GeometryTransform
    // and GeometryNodes. Moving a tab breaks that mapping.
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Position / Größe"));
    QCOMPARE(tabs->tabText(4), QStringLiteral("Knoten / Geometrie"));
    // As the corner widget of the tabs the lock belongs to no page, so it stays within reach
    // whichever page is current.
    QCOMPARE(tabs->cornerWidget(Qt::TopRightCorner), m_window->geometryLockButton());
    QCOMPARE(m_window->geometryToolBar()->objectName(), QStringLiteral("Style"));
    // The start-angle label sits before the field that carries the stop angle.
    QWidget *page = tabs->widget(4);
    PvDoubleSpinBox *stop = m_window->geometryField(QStringLiteral("ellipseStopAngle"));
    QCOMPARE(stop->parentWidget(), page);
    QCOMPARE(stop->toolTip(), QStringLiteral("Anfangswinkel der ausgewählten Kreis-/Ellipsebögen"));
}

void TestGeometryToolBar::fieldRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("initial");
    // commandsReachTheSelection() counts on the start values of this row and the next: its first
    // size-up multiplies by 1.25 and its first rotation turns by 5 degrees.
    QTest::newRow("size factor") << "sizeFactor" << 1.0 << 10.0 << 0.05 << 2 << 1.25;
    QTest::newRow("rotation step") << "rotateStep" << 1.0 << 90.0 << 1.0 << 1 << 5.0;
    QTest::newRow("width") << "sizeWidth" << 0.0 << 9999.0 << 1.0 << 2 << 0.0;
    QTest::newRow("angle") << "angle" << -360.0 << 360.0 << 1.0 << 1 << 0.0;
    QTest::newRow("scale") << "scaleX" << -999.0 << 999.0 << 0.1 << 5 << 0.0;
    // The absolute node position goes down to -999 only, while the delta in the next row reaches
    // -9999.
    QTest::newRow("node x") << "nodeX" << -999.0 << 9999.0 << 1.0 << 2 << 0.0;
    QTest::newRow("node delta x") << "nodeDeltaX" << -9999.0 << 9999.0 << 1.0 << 2 << 0.0;
    QTest::newRow("corner radius") << "roundRectRadius" << 0.0 << 9999.0 << 1.0 << 2 << 0.0;
}

void TestGeometryToolBar::fieldRanges()
{
    QFETCH(QString, name);
    PvDoubleSpinBox *box = m_window->geometryField(name);
    QVERIFY(box);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(double, initial);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    QCOMPARE(box->decimals(), decimals);
    // This has to come before the setValue() below, while the field still holds what the new
    // window gave it.
    QCOMPARE(box->value(), initial);
    // Out of range is clamped, never taken.
    box->setValue(box->maximum() + 100);
    // The width row asks for 10099 and is left with 9999; the size factor asks for 110 and is left
    // with 10.
    QCOMPARE(box->value(), box->maximum());
}

void TestGeometryToolBar::mixedValueOnlyOnTheNodePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("disables");
    QTest::newRow("node x") << "nodeX" << true;
    QTest::newRow("arc angle") << "ellipseStartAngle" << true;
    QTest::newRow("x position") << "sizeX" << false;
    QTest::newRow("origin y") << "originY" << false;
}

void TestGeometryToolBar::mixedValueOnlyOnTheNodePage()
{
    QFETCH(QString, name);
    QFETCH(bool, disables);
    PvDoubleSpinBox *box = m_window->geometryField(name);
    // Without a selection the refresh disables the position and origin fields; here only the
    // field's own answer to the marker counts.
    box->setEnabled(true);
    // The number cannot be mistaken for a real entry: nodeX, for one, rounds to two decimals, so
    // no typed value equals it.
    const double marker = 0.000123;
    box->setMixedValue(marker);
    QCOMPARE(box->isEnabled(), !disables);
    // A field that reacts to the marker shows 0 instead of it. For the other two only the enabled
    // state counts; what they show is not checked.
    if (disables)
        QCOMPARE(box->value(), 0.0);
    // An ordinary number has to lift the effect of the marker. Otherwise a node field would stay
    // disabled once it had been given the marker.
    box->setMixedValue(12.5);
    QVERIFY(box->isEnabled());
    QCOMPARE(box->value(), 12.5);
}

void TestGeometryToolBar::doubleClickTogglesTheLock()
{
    QToolButton *lock = m_window->geometryLockButton();
    QVERIFY(lock->isCheckable());
    QVERIFY(!lock->isChecked());
    QCOMPARE(lock->toolTip(), QStringLiteral("'Geometrie' - Werkzeugleiste verriegeln"));
    QTabBar *bar = m_window->geometryToolBar()->tabWidget()->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    QVERIFY(lock->isChecked());
    // The second double-click lands on a different tab, which shows that the whole bar toggles the
    // lock and not just one page's tab.
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    QVERIFY(!lock->isChecked());
}

PvItem *TestGeometryToolBar::select(PvItem *item, const QPointF &pos)
{
    PvViewEdit *view = m_window->view();
    // Qt ignores setSelected(true) on an item without this flag, so it is set first. Callers pass
    // a fresh item and do not delete it.
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    view->insertItem(item, pos);
    // Cleared after the insertion, so that anything the insertion itself selected goes too and the
    // item ends up alone.
    view->clearSelection(false);
    item->setSelected(true);
    // The view is refreshed before the window, so that the fields the window fills agree with the
    // view's measures; fieldsReachTheSelection() compares the two straight afterwards.
    view->updateSelection(3, true);
    m_window->updateSelection();
    return item;
}

void TestGeometryToolBar::pagesChooseTheTool_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("expected");
    // The transform, node and text edit tools give way to the page: page 4 brings the node tool,
    // pages 0 and 1 bring the transform tool.
    QTest::newRow("nodes from transform") << int(Pv::ToolTransform) << 4 << int(Pv::ToolNode);
    QTest::newRow("position from node") << int(Pv::ToolNode) << 0 << int(Pv::ToolTransform);
    QTest::newRow("angle from text edit") << int(Pv::ToolEdit) << 1 << int(Pv::ToolTransform);
    // The line and zoom tools outlast a page turn, so opening the node page does not take the line
    // tool out of the user's hand.
    QTest::newRow("nodes from line tool") << int(Pv::ToolLine) << 4 << int(Pv::ToolLine);
    QTest::newRow("origin from zoom") << int(Pv::ToolZoom) << 2 << int(Pv::ToolZoom);
}

void TestGeometryToolBar::pagesChooseTheTool()
{
    QFETCH(int, tool);
    QFETCH(int, page);
    QFETCH(int, expected);
    PvViewEdit *view = m_window->view();
    view->setTool(Pv::ToolState(tool));
    QTabWidget *tabs = m_window->geometryToolBar()->tabWidget();
    // Selecting the page that is already current emits no change, so the test first steps to
    // another one: page 0 is reached by way of 1, the others by way of 0. The detour may itself
    // change the tool; the expected tool is the one after both steps.
    tabs->setCurrentIndex(page == 0 ? 1 : 0);
    tabs->setCurrentIndex(page);
    QCOMPARE(int(view->geometryState()), page);
    QCOMPARE(int(view->tool()), expected);
}

void TestGeometryToolBar::lockKeepsThePage()
{
    PvViewEdit *view = m_window->view();
    QTabWidget *tabs = m_window->geometryToolBar()->tabWidget();
    m_window->geometryLockButton()->setChecked(true);
    // The request arrives by the view's signal, not by a click on a tab. While locked, it must
    // move neither the view's state nor the tab.
    emit view->geometryChanged(Pv::GeometryOrigin);
    // Gives a queued page turn the chance to happen. Without it the locked case could pass merely
    // because nothing had run yet.
    QCoreApplication::processEvents();
    QCOMPARE(view->geometryState(), Pv::GeometryPosSize);
    QCOMPARE(tabs->currentIndex(), 0);
    // The user's own tab choice still counts while locked.
    tabs->setCurrentIndex(3);
    QCOMPARE(view->geometryState(), Pv::GeometryTransform);

    m_window->geometryLockButton()->setChecked(false);
    // The refused request is not expected to come back by itself. The same signal is sent again
    // and now turns page 3 to page 2.
    emit view->geometryChanged(Pv::GeometryOrigin);
    QCoreApplication::processEvents();
    QCOMPARE(view->geometryState(), Pv::GeometryOrigin);
    QCOMPARE(tabs->currentIndex(), 2);
}

void TestGeometryToolBar::toolsTurnThePages_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("geometry");
    QTest::addColumn<int>("style");
    QTest::newRow("text") << int(Pv::ToolText) << false << int(Pv::GeometryNodes) << int(Pv::StyleFont);
    // The lock holds the geometry bar only: its page stays where the test put it, while the style
    // bar still turns to the font page.
    QTest::newRow("text, locked") << int(Pv::ToolText) << true << int(Pv::GeometryAngle) << int(Pv::StyleFont);
    QTest::newRow("rectangle") << int(Pv::ToolRect) << false << int(Pv::GeometryNodes) << int(Pv::StylePen);
    QTest::newRow("transform") << int(Pv::ToolTransform) << false << int(Pv::GeometryPosSize) << int(Pv::StylePen);
    // Zoom and pipette ask for no geometry page, so the one set at the start of the test is
    // expected to remain.
    QTest::newRow("zoom") << int(Pv::ToolZoom) << false << int(Pv::GeometryAngle) << int(Pv::StylePen);
    QTest::newRow("pipette") << int(Pv::ToolPipette) << false << int(Pv::GeometryAngle) << int(Pv::StylePen);
}

void TestGeometryToolBar::toolsTurnThePages()
{
    QFETCH(int, tool);
    QFETCH(bool, locked);
    QFETCH(int, geometry);
    QFETCH(int, style);
    // No tool in the table turns to the angle page, so finding it afterwards means that the page
    // was left alone.
    m_window->geometryToolBar()->tabWidget()->setCurrentIndex(Pv::GeometryAngle);
    m_window->geometryLockButton()->setChecked(locked);
    m_window->updateTool(Pv::ToolState(tool));
    // State and visible tab are compared separately, since the view could change without the tab
    // following, or the other way round.
    QCOMPARE(int(m_window->view()->geometryState()), geometry);
    QCOMPARE(m_window->geometryToolBar()->tabWidget()->currentIndex(), geometry);
    QCOMPARE(int(m_window->view()->styleState()), style);
    QCOMPARE(m_window->styleToolBar()->tabWidget()->currentIndex(), style);
}

void TestGeometryToolBar::fieldsReachTheSelection()
{
    PvViewEdit *view = m_window->view();
    select(new PvItemRoundRect(QPointF(40, 20), 0.0), QPointF(10, 10));
    // Selecting alone has to fill the field; nothing has been typed yet.
    QCOMPARE(m_window->geometryField(QStringLiteral("sizeWidth"))->value(), view->selectionWidth());

    PvDoubleSpinBox *x = m_window->geometryField(QStringLiteral("sizeX"));
    x->setValue(5);
    // setValue() only fills the field. The signal stands for the user finishing the entry and is
    // what carries the value to the selection.
    emit x->editingApply();
    QCOMPARE(view->selectionXPos(), 5.0);
    PvDoubleSpinBox *width = m_window->geometryField(QStringLiteral("sizeWidth"));
    const double before = view->selectionWidth();
    width->setValue(before * 2);
    emit width->editingApply();
    QCOMPARE(view->selectionWidth(), before * 2);
    // Each typed value is one step to undo.
    QUndoStack *stack = m_window->document()->ensureUndoManager()->stack();
    // The two steps are the x position and the width, so the insertion made by select() is not
    // among them.
    QCOMPARE(stack->count(), 2);

    m_window->geometryToolBar()->tabWidget()->setCurrentIndex(Pv::GeometryAngle);
    PvDoubleSpinBox *angle = m_window->geometryField(QStringLiteral("angle"));
    angle->setValue(30);
    emit angle->editingApply();
    QCOMPARE(view->rotationAngle(), 30.0);
}

void TestGeometryToolBar::commandsReachTheSelection()
{
    PvViewEdit *view = m_window->view();
    select(new PvItemRoundRect(QPointF(40, 20), 0.0), QPointF(10, 10));
    const double width = view->selectionWidth();
    m_window->geometryAction(QStringLiteral("sizeUp"))->trigger();
    QCOMPARE(view->selectionWidth(), width * 1.25);
    m_window->geometryField(QStringLiteral("sizeFactor"))->setValue(2);
    m_window->geometryAction(QStringLiteral("sizeDown"))->trigger();
    // Size-down divides by the factor as it stands when triggered: 1.25 times the width divided by
    // 2 is 0.625 times the width, not a return to the start.
    QCOMPARE(view->selectionWidth(), width * 1.25 / 2);

    m_window->geometryToolBar()->tabWidget()->setCurrentIndex(Pv::GeometryAngle);
    m_window->geometryAction(QStringLiteral("angleRotateRight"))->trigger();
    QCOMPARE(view->rotationAngle(), 5.0);
    m_window->geometryField(QStringLiteral("rotateStep"))->setValue(20);
    m_window->geometryAction(QStringLiteral("angleRotateLeft"))->trigger();
    // Angles are kept from 0 upwards: 5 degrees less the new step of 20 is -15, which is reported
    // as 345.
    QCOMPARE(view->rotationAngle(), 345.0);
    // Held down, the free-rotation buttons repeat.
    PvToolBar *page = qobject_cast<PvToolBar *>(m_window->geometryToolBar()->tabWidget()->widget(1));
    auto *button = qobject_cast<QToolButton *>(
        page->widgetForAction(m_window->geometryAction(QStringLiteral("angleRotateLeft"))));
    // The null check stands in the same condition, so a button missing from the page fails the
    // test instead of crashing it.
    QVERIFY(button && button->autoRepeat());
    m_window->geometryAction(QStringLiteral("transformReset"))->trigger();
    QCOMPARE(view->rotationAngle(), 0.0);
}

void TestGeometryToolBar::nodePageShowsWhatTheSelectionHas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("delta");
    QTest::addColumn<bool>("radius");
    QTest::addColumn<bool>("arc");
    // The kind number picks the item built in the test. Only the polygon has node deltas, only the
    // rounded rectangle a radius and only the ellipse an arc.
    QTest::newRow("polygon") << 0 << true << false << false;
    QTest::newRow("rounded rectangle") << 1 << false << true << false;
    QTest::newRow("ellipse") << 2 << false << false << true;
}

void TestGeometryToolBar::nodePageShowsWhatTheSelectionHas()
{
    QFETCH(int, kind);
    QFETCH(bool, delta);
    QFETCH(bool, radius);
    QFETCH(bool, arc);
    PvItem *item = nullptr;
    if (kind == 0) {
        QPainterPath path(QPointF(0, 0));
        path.lineTo(30, 0);
        path.lineTo(30, 20);
        item = new PvItemPolygon(path, false);
    } else if (kind == 1) {
        item = new PvItemRoundRect(QPointF(40, 20), 4.0);
    } else {
        item = new PvItemEllipse(30, QPointF(40, 20), false, 200);
    }
    select(item, QPointF(5, 5));
    m_window->geometryToolBar()->tabWidget()->setCurrentIndex(Pv::GeometryNodes);
    PvToolBar *page = qobject_cast<PvToolBar *>(m_window->geometryToolBar()->tabWidget()->widget(4));
    // A tool bar shows or hides an embedded widget through the action that carries it. Asking the
    // action also keeps the answer independent of whether the page itself is on the screen.
    const auto shown = [page](QWidget *widget) { return page->actionForWidget(widget)->isVisible(); };
    QVERIFY(shown(m_window->geometryField(QStringLiteral("nodeX"))));
    QCOMPARE(shown(m_window->geometryField(QStringLiteral("nodeDeltaX"))), delta);
    QCOMPARE(shown(m_window->geometryLabel(QStringLiteral("nodeDeltaX"))), delta);
    // The rectangle width and the convert command below are the counterpart of node editing: they
    // are hidden for the polygon and shown for the other two, hence the negated flag.
    QCOMPARE(shown(m_window->geometryField(QStringLiteral("rectWidth"))), !delta);
    QCOMPARE(shown(m_window->geometryField(QStringLiteral("roundRectRadius"))), radius);
    QCOMPARE(shown(m_window->geometryField(QStringLiteral("ellipseStopAngle"))), arc);
    // The size is checked first because first() must not be called on an empty list. That first
    // separator belongs to the arc fields and comes and goes with them.
    QCOMPARE(m_window->nodeGroupSeparators().size(), 6);
    QCOMPARE(m_window->nodeGroupSeparators().first()->isVisible(), arc);
    QCOMPARE(m_window->geometryAction(QStringLiteral("nodeAdd"))->isVisible(), delta);
    QCOMPARE(m_window->geometryAction(QStringLiteral("nodeConvertToPath"))->isVisible(), !delta);
    if (arc) {
        // The field after "  Anfangswinkel:" shows the arc's stop angle.
        QCOMPARE(m_window->geometryField(QStringLiteral("ellipseStopAngle"))->value(),
                 m_window->view()->ellipseStopAngle());
        QCOMPARE(m_window->geometryField(QStringLiteral("ellipseStartAngle"))->value(),
                 m_window->view()->ellipseStartAngle());
    }
}

void TestGeometryToolBar::screenshotsOfEveryPage()
{
    // Pictures of every page of both tab bars; kept in PV_SCREENSHOT_DIR when it is set (run
    // under xvfb-run for real fonts), else only checked for being drawn.
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    const QList<QPair<QString, PvToolBar *>> bars = {{QStringLiteral("style"), m_window->styleToolBar()},
                                                     {QStringLiteral("geometry"), m_window->geometryToolBar()}};
    for (const auto &bar : bars) {
        // The two bars share a row; each is shot alone so that it gets the row's full width.
        for (const auto &other : bars)
            other.second->setVisible(other.second == bar.second);
        QTabWidget *tabs = bar.second->tabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Lets the layout of the newly turned page settle before it is grabbed.
            QCoreApplication::processEvents();
            const QImage picture = bar.second->grab().toImage();
            QVERIFY(!picture.isNull());
            QVERIFY(picture.width() > 0 && picture.height() > 0);
            // Files are named by bar and page index, such as style-0.png. The folder has to exist,
            // since save() does not create it and a failed save fails the test.
            if (!folder.isEmpty())
                QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(bar.first).arg(i))));
        }
    }
}

void TestGeometryToolBar::deletedWithAFieldFocused()
{
    // Regression: a window deleted with a geometry field focused ran the field's editing end on
    // its freed edit view while it hid (a crash, or an AddressSanitizer report).
    select(new PvItemRoundRect(QPointF(40, 20), 0.0), QPointF(100, 100));
    m_window->activateWindow();
    // A widget has the focus only inside the active window, so the window is activated before
    // setFocus() and the result is waited for.
    QApplication::setActiveWindow(m_window);
    PvDoubleSpinBox *field = m_window->geometryField(QStringLiteral("sizeX"));
    QVERIFY(field);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // The typed digit leaves an entry that was never finished, so the field still has an edit to
    // end when the window goes.
    QTest::keyClicks(field, QStringLiteral("7"));
    // Coming back from this call is the whole test; no check follows it.
    PvTest::closeMainWindow(m_window);
}

PV_TEST_MAIN(TestGeometryToolBar)
#include "tst_geometrytoolbar.moc"
