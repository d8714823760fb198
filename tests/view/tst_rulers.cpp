/*
 * Tests the rulers of an edit view and the widgets around them: scroll bars, corner widget and two
 * kinds of tool button. Tick and position tests set a unit and a resolution and compare the ruler
 * with known values or with the view's own mapFromScene. Drag tests send mouse events straight to
 * the ruler and count its signals with spies. Each test builds its own widgets, so the tests share
 * only the application style, which the scroll bar height test replaces and then sets back by
 * name.
 */
#include "PvTest.h"

#include "PvEditedDocument.h"
#include "PvOnOffToolButton.h"
#include "PvPageSettings.h"
#include "PvRuler.h"
#include "PvSendMouse.h"
#include "PvTestWindow.h"
#include "PvToolButton.h"
#include "PvViewCornerWidget.h"
#include "PvViewHScrollBar.h"
#include "PvViewVScrollBar.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalSpy>

namespace {

// A style whose scroll bars have a chosen width.
class ExtentStyle : public QProxyStyle
{
public:
    // Built on Fusion by name, so that the metrics which are not replaced come from the same style
    // whatever the desktop uses.
    explicit ExtentStyle(int extent)
        : QProxyStyle(QStringLiteral("Fusion"))
        , m_extent(extent)
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Only the scroll bar extent is replaced; every other metric goes on to the base style.
        if (metric == PM_ScrollBarExtent)
            return m_extent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_extent;
};

// A ruler above an edit view that shows the page at a chosen resolution in a chosen unit.
struct RulerFixture : PvTest::EditedDocument
{
    // The base struct is constructed before the member, so the view already exists when the ruler
    // receives its address. The ruler has no parent and is destroyed with the fixture, before the
    // view.
    RulerFixture(int unit, double dpi, int orientation = PvRuler::Horizontal)
        : ruler(nullptr, &view, orientation)
    {
        // The unit belongs to the page's settings and the resolution to the view, so a test picks
        // both here and never hands them to the ruler itself.
        page->settings().gridUnit = unit;
        view.resize(600, 400);
        view.setDpi(dpi);
        ruler.resize(600, 20);
    }
    PvRuler ruler;
};

} // namespace

using PvTest::sendMouse;

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of the function with the same name plus _data. A failed comparison leaves only the current
// slot, so later rows and tests still run.
class TestRulers : public QObject
{
    Q_OBJECT
private slots:
    void tickStep_data();
    void tickStep();
    void positionFollowsUnitAndScroll_data();
    void positionFollowsUnitAndScroll();
    void clickWithoutLeaving();
    void dragOutAndBack();
    void dragReportsShiftOfFirstOutsideMove();
    void cursorMark_data();
    void cursorMark();
    void selectionMarks();
    void sizeHints();
    void horizontalBarHeight_data();
    void horizontalBarHeight();
    void editViewUsesTheViewBars();
    void onOffButtonFaces();
    void dropDownArrowBesideTheIcon();
    void screenshot();
};

void TestRulers::tickStep_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("medium");
    // Labels stand on every tenth tick, so a step of 1 mm labels every 10 mm.
    QTest::newRow("mm at 100 %") << 1 << 101.6 << 1.0 << 10;
    QTest::newRow("px at 100 %") << 0 << 101.6 << 10.0 << 10;
    QTest::newRow("cm at 100 % stays at a tenth") << 2 << 101.6 << 0.1 << 10;
    QTest::newRow("in at 100 %") << 3 << 101.6 << 0.05 * 2 << 10;
    QTest::newRow("mm at 2000 % widened to a tenth") << 1 << 2032.0 << 0.1 << 10;
    // The last column counts the ticks from one medium tick to the next. Here 5 ticks of 2 mm put
    // a medium tick every 10 mm, halfway between labels 20 mm apart; in the next row 2 ticks of 5
    // mm also make 10 mm, with labels every 50 mm.
    QTest::newRow("mm at 50 %: steps of 2, medium every 5") << 1 << 50.8 << 2.0 << 5;
    QTest::newRow("mm at 25 %: steps of 5, medium every 2") << 1 << 25.4 << 5.0 << 2;
    QTest::newRow("mm at 10 %") << 1 << 10.16 << 10.0 << 10;
    QTest::newRow("px at 500 %") << 0 << 508.0 << 2.0 << 5;
    QTest::newRow("in at 50 %") << 3 << 50.8 << 0.1 << 10;
}

void TestRulers::tickStep()
{
    QFETCH(int, unit);
    QFETCH(double, dpi);
    QFETCH(double, step);
    QFETCH(int, medium);
    int k = 0;
    // The step is the return value; the medium interval comes back through the pointer.
    QCOMPARE(PvRuler::tickStep(dpi, unit, &k), step);
    QCOMPARE(k, medium);
    // The labels, every tenth tick, are whole numbers.
    QVERIFY(step * 10.0 >= 0.9999);
}

// The expected pixels are distances from the origin at 101.6 dpi: 10 mm x 4 = 40, one inch is
// 101.6 and rounds to 102, and px map one to one. A negative value must land left of the origin.
void TestRulers::positionFollowsUnitAndScroll_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixels");
    QTest::newRow("10 mm") << 1 << 10.0 << 40;
    QTest::newRow("1 cm") << 2 << 1.0 << 40;
    QTest::newRow("1 in") << 3 << 1.0 << 102;
    QTest::newRow("100 px") << 0 << 100.0 << 100;
    QTest::newRow("left of the origin") << 1 << -5.0 << -20;
}

void TestRulers::positionFollowsUnitAndScroll()
{
    QFETCH(int, unit);
    QFETCH(double, value);
    QFETCH(int, pixels);
    RulerFixture f(unit, 101.6);
    const int origin = f.ruler.positionOf(0.0);
    // The ruler's coordinates lie one pixel further on than the view's, hence the + 1, which the
    // cursor and selection marks need as well.
    QCOMPARE(origin, f.view.mapFromScene(QPointF(0, 0)).x() + 1);
    // One pixel of tolerance, because the origin and the value are rounded to whole pixels
    // separately.
    QVERIFY(qAbs(f.ruler.positionOf(value) - origin - pixels) <= 1);
}

void TestRulers::clickWithoutLeaving()
{
    // The ruler is 600 x 20, so both points, at y 10, lie inside it. The last argument of
    // sendMouse is the set of buttons held, which is why the release passes none.
    RulerFixture f(1, 101.6);
    QSignalSpy clicked(&f.ruler, &PvRuler::clicked);
    QSignalSpy init(&f.ruler, &PvRuler::initDrag);
    QSignalSpy move(&f.ruler, &PvRuler::moveDrag);
    QSignalSpy done(&f.ruler, &PvRuler::doneDrag);
    sendMouse(&f.ruler, QEvent::MouseButtonPress, QPoint(50, 10), Qt::LeftButton);
    sendMouse(&f.ruler, QEvent::MouseMove, QPoint(60, 10), Qt::LeftButton);
    sendMouse(&f.ruler, QEvent::MouseButtonRelease, QPoint(60, 10), Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(init.count() + move.count() + done.count(), 0);
}

// Follows one drag through its states. The first move outside the ruler emits initDrag alone, each
// later move with the left button held emits moveDrag, and the release emits doneDrag in place of
// clicked. All positions are global.
void TestRulers::dragOutAndBack()
{
    RulerFixture f(1, 101.6);
    QSignalSpy clicked(&f.ruler, &PvRuler::clicked);
    QSignalSpy init(&f.ruler, &PvRuler::initDrag);
    QSignalSpy move(&f.ruler, &PvRuler::moveDrag);
    QSignalSpy done(&f.ruler, &PvRuler::doneDrag);
    sendMouse(&f.ruler, QEvent::MouseButtonPress, QPoint(50, 10), Qt::LeftButton);
    sendMouse(&f.ruler, QEvent::MouseMove, QPoint(50, 40), Qt::LeftButton);
    // y 40 is below the 20 pixel high ruler, so this move starts the drag and is not reported a
    // second time as a moveDrag.
    QCOMPARE(init.count(), 1);
    QCOMPARE(init.at(0).at(0).toPoint(), f.ruler.mapToGlobal(QPoint(50, 40)));
    QCOMPARE(move.count(), 0);
    sendMouse(&f.ruler, QEvent::MouseMove, QPoint(50, 60), Qt::LeftButton);
    // Back inside the ruler the drag goes on.
    sendMouse(&f.ruler, QEvent::MouseMove, QPoint(50, 10), Qt::LeftButton);
    QCOMPARE(move.count(), 2);
    QCOMPARE(move.at(1).at(0).toPoint(), f.ruler.mapToGlobal(QPoint(50, 10)));
    // A move without the left button is no part of the drag.
    sendMouse(&f.ruler, QEvent::MouseMove, QPoint(50, 70), Qt::NoButton);
    QCOMPARE(move.count(), 2);
    sendMouse(&f.ruler, QEvent::MouseButtonRelease, QPoint(50, 80), Qt::NoButton);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toPoint(), f.ruler.mapToGlobal(QPoint(50, 80)));
    QCOMPARE(init.count(), 1);
    QCOMPARE(clicked.count(), 0);

    // A new press starts afresh: release inside without leaving is a click again.
    sendMouse(&f.ruler, QEvent::MouseButtonPress, QPoint(50, 10), Qt::LeftButton);
    // Checks that the press has cleared the state of the previous drag; if it were kept, this
    // release would emit a second doneDrag instead of a click.
    sendMouse(&f.ruler, QEvent::MouseButtonRelease, QPoint(50, 10), Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(done.count(), 1);
}

void TestRulers::dragReportsShiftOfFirstOutsideMove()
{
    RulerFixture f(1, 101.6, PvRuler::Corner);
    f.ruler.resize(20, 20);
    QSignalSpy init(&f.ruler, &PvRuler::initDrag);
    sendMouse(&f.ruler, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    // The border row is not strictly inside.
    sendMouse(&f.ruler, QEvent::MouseMove, QPoint(10, 19), Qt::LeftButton, Qt::ShiftModifier);
    // The drag has already begun at y 19 with Shift held, so this move without Shift must neither
    // start another drag nor change the reported flag. Were the last row counted as inside, the
    // drag would begin here and report false.
    sendMouse(&f.ruler, QEvent::MouseMove, QPoint(10, 30), Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(init.count(), 1);
    QCOMPARE(init.at(0).at(1).toBool(), true);
}

void TestRulers::cursorMark_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("mark");
    QTest::newRow("a position is drawn one pixel on") << 10 << 11;
    QTest::newRow("zero clears") << 0 << 0;
    QTest::newRow("none") << -1 << -1;
}

void TestRulers::cursorMark()
{
    QFETCH(int, pos);
    QFETCH(int, mark);
    RulerFixture f(1, 101.6);
    // A mark is set first, so that the rows for 0 and -1 show it being removed and not just a
    // ruler that never had one.
    f.ruler.setCursorPos(25);
    QCOMPARE(f.ruler.cursorMark(), 26);
    f.ruler.setCursorPos(pos);
    QCOMPARE(f.ruler.cursorMark(), mark);
}

// The marks are the selection rectangle's edges, aligned to device pixels, mapped to view
// coordinates and moved on by one pixel. The horizontal ruler takes x, the vertical one y.
void TestRulers::selectionMarks()
{
    PvTestWindow window;
    window.addSampleItems();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PvViewEdit *view = window.view();
    PvRuler horizontal(nullptr, view, PvRuler::Horizontal);
    PvRuler vertical(nullptr, view, PvRuler::Vertical);
    view->updateSelection(2, false);
    QVERIFY(!view->selectedItems().isEmpty());
    horizontal.updateSelection();
    vertical.updateSelection();
    const QRectF r = view->selectionRect();
    QCOMPARE(horizontal.selectionStart(), view->mapFromScene(view->alignToPixel(r.topLeft(), false)).x() + 1);
    QCOMPARE(vertical.selectionEnd(), view->mapFromScene(view->alignToPixel(r.bottomRight(), false)).y() + 1);
    QVERIFY(horizontal.selectionEnd() > horizontal.selectionStart());

    view->scene()->clearSelection();
    view->updateSelection(2, false);
    horizontal.updateSelection();
    // With nothing selected the end lies before the start, which stands for an empty range.
    QCOMPARE(horizontal.selectionStart(), 0);
    QCOMPARE(horizontal.selectionEnd(), -1);
}

void TestRulers::sizeHints()
{
    PvViewEdit view;
    // The thickness follows from the ascent of an 11 pixel font, so it is computed here rather
    // than written as a number that would depend on the installed fonts.
    QFont font;
    font.setPixelSize(11);
    const int a = QFontMetrics(font).ascent();
    QCOMPARE(PvRuler(nullptr, &view, PvRuler::Horizontal).sizeHint(), QSize(10000, a + 5));
    QCOMPARE(PvRuler(nullptr, &view, PvRuler::Vertical).sizeHint(), QSize(a + 7, 10000));
    // The corner takes the vertical ruler's width and the horizontal ruler's height, so it fills
    // the gap where the two meet.
    QCOMPARE(PvRuler(nullptr, &view, PvRuler::Corner).sizeHint(), QSize(a + 7, a + 5));
}

void TestRulers::horizontalBarHeight_data()
{
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("height");
    QTest::newRow("narrow style bars grow to 20") << 17 << 20;
    QTest::newRow("wide style bars keep their width") << 25 << 25;
}

void TestRulers::horizontalBarHeight()
{
    QFETCH(int, extent);
    QFETCH(int, height);
    const QString previous = QApplication::style()->objectName();
    PvViewEdit view;
    // The height is fixed from the style the bar has when it is made.
    QApplication::setStyle(new ExtentStyle(extent));
    // Must be created after the style is set. It is also declared after the view, and so destroyed
    // before it.
    PvViewHScrollBar fresh(&view);
    QCOMPARE(fresh.height(), height);
    QCOMPARE(fresh.minimumHeight(), height);
    QCOMPARE(fresh.maximumHeight(), height);
    QCOMPARE(fresh.focusPolicy(), Qt::NoFocus);
    QVERIFY(fresh.testAttribute(Qt::WA_LayoutUsesWidgetRect));
    PvViewVScrollBar vertical;
    // The vertical bar keeps the style's extent even below 20: an extent of 17 gives a width of 17
    // here but a height of 20 for the horizontal bar.
    QCOMPARE(vertical.sizeHint(), QSize(extent, 100));
    QCOMPARE(vertical.orientation(), Qt::Vertical);
    QApplication::setStyle(previous);
}

void TestRulers::editViewUsesTheViewBars()
{
    PvViewEdit view;
    QVERIFY(qobject_cast<PvViewHScrollBar *>(view.horizontalScrollBar()));
    QVERIFY(qobject_cast<PvViewVScrollBar *>(view.verticalScrollBar()));
    QVERIFY(qobject_cast<PvViewCornerWidget *>(view.cornerWidget()));
    QCOMPARE(view.verticalScrollBar()->focusPolicy(), Qt::NoFocus);
    // Scrolling still reaches the rulers through the view's signal.
    QSignalSpy scaled(&view, &PvViewEdit::scaleChanged);
    // The range comes before the value because a slider clamps its value to the range. Only the
    // two value changes may emit the signal, hence the count of 2.
    view.horizontalScrollBar()->setRange(0, 100);
    view.horizontalScrollBar()->setValue(50);
    view.verticalScrollBar()->setRange(0, 100);
    view.verticalScrollBar()->setValue(50);
    QCOMPARE(scaled.count(), 2);
}

void TestRulers::onOffButtonFaces()
{
    PvOnOffToolButton button;
    QVERIFY(button.icon().isNull());
    QVERIFY(button.text().isEmpty());
    QPixmap on(16, 16);
    on.fill(Qt::green);
    QPixmap off(16, 16);
    off.fill(Qt::red);
    button.setOnIcon(QIcon(on));
    button.setOffIcon(QIcon(off));
    button.setOnText(QStringLiteral("on"));
    button.setOffText(QStringLiteral("off"));
    QSignalSpy toggled(&button, &QToolButton::toggled);
    button.setOn(true);
    QCOMPARE(button.text(), QStringLiteral("on"));
    QVERIFY(button.isOn());
    // The owner's slot sees the new face already.
    QString seen;
    connect(&button, &QToolButton::clicked, &button, [&] { seen = button.text(); });
    button.click();
    // The click has turned the button off before the connected slot runs, so a slot may read the
    // text or isOn() to learn the new state.
    QCOMPARE(seen, QStringLiteral("off"));
    QVERIFY(!button.isOn());
    QCOMPARE(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // The on state is separate from Qt's checked state: neither setOn nor the click emits toggled.
    QCOMPARE(toggled.count(), 0);
}

void TestRulers::dropDownArrowBesideTheIcon()
{
    PvToolButton button;
    button.setAutoRaise(true);
    button.setIconSize(QSize(16, 16));
    button.setFixedSize(30, 30);
    QImage image(30, 30, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is filled first; otherwise leftover pixels could
    // pass for the arrow or spoil the last check.
    image.fill(Qt::white);
    button.render(&image);
    // The 5 x 3 arrow's top row starts at x (0 + 29 + 16 + 4) / 2 = 24, y 0 + 16 / 2 + 4 = 12.
    QCOMPARE(image.pixelColor(24, 12), QColor(Qt::black));
    // The tip of the arrow: its rows cover x 24 to 28, 25 to 27 and then 26 alone. The pixel at
    // (24, 14) is therefore beside the tip and shows that the arrow narrows downwards.
    QCOMPARE(image.pixelColor(26, 14), QColor(Qt::black));
    QVERIFY(image.pixelColor(24, 14) != QColor(Qt::black));
}

void TestRulers::screenshot()
{
    // Look at the rulers by eye: PV_SCREENSHOT_DIR=folder under xvfb-run.
    const QString dir = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("no screenshot folder given");
    PvTestWindow window;
    window.addSampleItems();
    auto *rulers = new QWidget;
    auto *grid = new QGridLayout(rulers);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    PvViewEdit *view = window.view();
    auto *corner = new PvRuler(rulers, view, PvRuler::Corner);
    auto *horizontal = new PvRuler(rulers, view, PvRuler::Horizontal);
    auto *vertical = new PvRuler(rulers, view, PvRuler::Vertical);
    // The rulers ask for a length of 10000, so Expanding lets the layout cut them down to the room
    // there is, while Fixed keeps their thickness.
    horizontal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    vertical->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(horizontal, 0, 1);
    grid->addWidget(vertical, 1, 0);
    // Done before setCentralWidget, since a QMainWindow deletes the central widget it replaces,
    // along with any children still in it.
    view->setParent(rulers);
    grid->addWidget(view, 1, 1);
    window.setCentralWidget(rulers);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->zoomPage();
    view->updateSelection(2, false);
    // The marks are in view pixels and go stale when the view scrolls or zooms, so they are
    // computed again before the repaint. The pointers are captured by value because the lambda may
    // run after the local variables are gone.
    QObject::connect(view, &PvViewEdit::scaleChanged, horizontal, [=] {
        horizontal->computeSelectionMarks();
        vertical->computeSelectionMarks();
        horizontal->update();
        vertical->update();
    });
    horizontal->updateSelection();
    vertical->updateSelection();
    horizontal->setCursorPos(300);
    vertical->setCursorPos(200);
    // Runs the event loop for a while, so that pending layout and paint events are handled before
    // the window is grabbed.
    QTest::qWait(100);
    QVERIFY(window.grab().save(dir + QStringLiteral("/rulers.png")));
}

PV_TEST_MAIN(TestRulers)
#include "tst_rulers.moc"
