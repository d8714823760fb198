/*
 * Checks the zoom of a PvViewEdit: fixed steps, limits, wheel, back and forward history, fit modes
 * and the page size taken from a host image. Zoomed shows a view of 600 by 400 and converts
 * between its resolution and whole percents of PvView::baseDpi, in which the tests state their
 * expectations. The resolution belongs to the view, while the history and the fit mode (zoomState)
 * are read from the page. Calls that must change nothing are checked by comparing the history size
 * and the zoomChanged count before and after.
 */
#include "PvTest.h"

#include "PvEditedDocument.h"
#include "PvItemRoundRect.h"
#include "PvPageSettings.h"
#include "PvProcessValues.h"
#include "PvViewEdit.h"

#include <QScrollBar>
#include <QSignalSpy>

namespace {

struct Zoomed : PvTest::EditedDocument
{
    Zoomed()
    {
        // The size is set before showing, and the wait lets the window settle, because the fits
        // and scroll positions below depend on the real viewport.
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // Rounds to a whole percent, so tiny floating point differences in the resolution don't fail a
    // comparison.
    int percent() const { return qRound(view.dpi() / PvView::baseDpi * 100.0); }
    void setPercent(int p) { view.zoomDpi(PvView::baseDpi * p / 100.0); }
    PvItemRoundRect *addRect(const QRectF &r)
    {
        auto *item = new PvItemRoundRect(QPointF(r.width(), r.height()), 0.0);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        view.insertItem(item, r.topLeft());
        return item;
    }
};

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once per row
// with a new Zoomed.
class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void minusAtTheLowerLimit();
    void farBeyondTheLimitsHoldsThem();
    void wheelSteps();
    void wheelKeepsThePointUnderThePointer();
    void history();
    void historyHoldsTen();
    void fitThatChangesNothing();
    void fitModeFollowsTheZoom();
    void emptyRectangleChangesNothing();
    void zoomSelectionAndAll();
    void hostImagePageSize_data();
    void hostImagePageSize();
};

// Regression: a resolution far beyond the limits overflowed the percentage and gave the
// smallest zoom instead of the largest.
void TestZoom::farBeyondTheLimitsHoldsThem()
{
    Zoomed f;
    f.view.zoomDpi(1e12);
    QCOMPARE(f.view.dpi(), PvView::maxDpi);
    f.view.zoomDpi(-1e12);
    QCOMPARE(f.view.dpi(), PvView::minDpi);
    // Fitting so small a rectangle asks for a factor of some 6e11 (600 / 1e-9), so zoomRect() has
    // to hold the limit just as zoomDpi() does.
    f.view.zoomRect(QRectF(0, 0, 1e-9, 1e-9));
    QCOMPARE(f.view.dpi(), PvView::maxDpi);
}

// The step is 10 below 200 %, 20 from there to 500, 50 up to 1000 and 100 above. The rows lie on
// both sides of each change. On a boundary the direction decides: 200 goes up to 220 but down to
// 190, so that minus undoes plus.
void TestZoom::steps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("up");
    QTest::newRow("100") << 100 << 110;
    QTest::newRow("190") << 190 << 200;
    QTest::newRow("200") << 200 << 220;
    QTest::newRow("480") << 480 << 500;
    QTest::newRow("500") << 500 << 550;
    QTest::newRow("950") << 950 << 1000;
    QTest::newRow("1000") << 1000 << 1100;
    QTest::newRow("4900") << 4900 << 5000;
}

void TestZoom::steps()
{
    QFETCH(int, from);
    QFETCH(int, up);
    Zoomed f;
    f.setPercent(from);
    QCOMPARE(f.percent(), from);
    // Created after setPercent(), so the count of 2 covers just the plus and the minus.
    QSignalSpy zoomed(&f.view, &PvViewEdit::zoomChanged);
    f.view.zoomPlus();
    QCOMPARE(f.percent(), up);
    f.view.zoomMinus();
    QCOMPARE(f.percent(), from);
    QCOMPARE(zoomed.count(), 2);
}

void TestZoom::minusAtTheLowerLimit()
{
    Zoomed f;
    f.setPercent(10);
    const int history = f.page->backHistory().size();
    QSignalSpy zoomed(&f.view, &PvViewEdit::zoomChanged);
    // At the limit of 10 % a further minus must send no signal and leave no history entry, or
    // zoomPrev() would later have a step that shows no change. The upper limit is 5000 %.
    f.view.zoomMinus();
    QCOMPARE(f.percent(), 10);
    QCOMPARE(zoomed.count(), 0);
    QCOMPARE(f.page->backHistory().size(), history);
    f.setPercent(5000);
    f.view.zoomPlus();
    QCOMPARE(f.percent(), 5000);
}

void TestZoom::wheelSteps()
{
    Zoomed f;
    f.setPercent(100);
    const QPoint centre(300, 200);
    // The wheel changes the zoom by a tenth of its present value: 100, 110, 121, then 133.1 shown
    // as 133. Down again a tenth of 133 is taken off, which gives about 120 and not the 121 it
    // came from.
    f.view.zoomWheel(centre, 1);
    QCOMPARE(f.percent(), 110);
    f.view.zoomWheel(centre, 1);
    QCOMPARE(f.percent(), 121);
    f.view.zoomWheel(centre, 1);
    QCOMPARE(f.percent(), 133);
    f.view.zoomWheel(centre, -1);
    QCOMPARE(f.percent(), 120);
}

void TestZoom::wheelKeepsThePointUnderThePointer()
{
    Zoomed f;
    f.setPercent(200);
    const QPoint pos(150, 120);
    const QPointF before = f.view.mapToScene(pos);
    f.view.zoomWheel(pos, 1);
    QCOMPARE(f.percent(), 220);
    const QPointF after = f.view.mapFromScene(before);
    // Scroll bars move by whole pixels, so the point may end up one pixel away from the pointer.
    QVERIFY2(std::abs(after.x() - pos.x()) <= 1.0 && std::abs(after.y() - pos.y()) <= 1.0,
             qPrintable(QStringLiteral("%1, %2").arg(after.x()).arg(after.y())));
}

void TestZoom::history()
{
    Zoomed f;
    f.setPercent(100);
    f.view.zoomDpi(PvView::baseDpi * 1.1);
    f.view.zoomDpi(PvView::baseDpi * 1.2);
    // Remembered while at 120 %, to show that going back restores the scroll position as well as
    // the zoom.
    const int h120 = f.view.horizontalScrollBar()->value();
    f.view.zoomDpi(PvView::baseDpi * 1.3);
    f.view.zoomPrev();
    QCOMPARE(f.percent(), 120);
    QCOMPARE(f.view.horizontalScrollBar()->value(), h120);
    f.view.zoomNext();
    QCOMPARE(f.percent(), 130);
    QCOMPARE(f.page->settings().zoomState, 0);

    Zoomed fresh;
    QSignalSpy zoomed(&fresh.view, &PvViewEdit::zoomChanged);
    // A page never zoomed has at most the state its first fit left.
    while (!fresh.page->backHistory().isEmpty())
        fresh.view.zoomPrev();
    zoomed.clear();
    const int now = fresh.percent();
    fresh.view.zoomPrev();
    QCOMPARE(zoomed.count(), 0);
    QCOMPARE(fresh.percent(), now);
}

void TestZoom::historyHoldsTen()
{
    Zoomed f;
    f.setPercent(100);
    // Goes from 100 to 220 % in twelve zooms, two more than the history keeps. Ten steps back from
    // 220 reach 120; the states at 100 and 110 have been dropped.
    for (int i = 1; i <= 12; ++i)
        f.setPercent(100 + 10 * i);
    int back = 0;
    int last = f.percent();
    for (;;) {
        f.view.zoomPrev();
        // Neighbouring states differ by 10 %, so an unchanged percentage means that the history is
        // used up.
        if (f.percent() == last)
            break;
        last = f.percent();
        ++back;
    }
    QCOMPARE(back, PvPage::HistoryLimit);
    QCOMPARE(f.percent(), 120);
}

void TestZoom::fitThatChangesNothing()
{
    Zoomed f;
    f.view.zoomPage();
    const double dpi = f.view.dpi();
    const int history = f.page->backHistory().size();
    f.page->settings().zoomState = 7; // whatever the last fit left
    f.view.horizontalScrollBar()->setValue(f.view.horizontalScrollBar()->minimum());
    QSignalSpy zoomed(&f.view, &PvViewEdit::zoomChanged);
    f.view.zoomPage();
    QCOMPARE(f.view.dpi(), dpi);
    QCOMPARE(f.page->backHistory().size(), history);
    QCOMPARE(f.page->settings().zoomState, 7);
    // The signal still comes once although resolution, history and fit mode stay as they were. An
    // empty rectangle, in contrast, sends none.
    QCOMPARE(zoomed.count(), 1);
}

void TestZoom::fitModeFollowsTheZoom()
{
    Zoomed f;
    f.setPercent(300);
    f.view.zoomPageWidth();
    QCOMPARE(f.page->settings().zoomState, 3);
    const double fitted = f.view.dpi();
    // A wider window keeps the width fitted.
    f.view.resize(900, 400);
    // Lets pending events run, so that the view has handled its new size before the resolution is
    // read.
    QCoreApplication::processEvents();
    QVERIFY(f.view.dpi() > fitted);
    QCOMPARE(f.page->settings().zoomState, 3);
    f.view.zoom1_1();
    QCOMPARE(f.percent(), 100);
    QCOMPARE(f.page->settings().zoomState, 0);
    f.view.zoomPageHeight();
    QCOMPARE(f.page->settings().zoomState, 4);
    // A fit mode lasts until the next zoom by hand: zoom1_1() and zoomPlus() both set it back to
    // 0.
    f.view.zoomPlus();
    QCOMPARE(f.page->settings().zoomState, 0);
}

void TestZoom::emptyRectangleChangesNothing()
{
    Zoomed f;
    f.setPercent(150);
    const int history = f.page->backHistory().size();
    const int h = f.view.horizontalScrollBar()->value();
    QSignalSpy zoomed(&f.view, &PvViewEdit::zoomChanged);
    // One side of zero length is enough to count as empty, since no finite factor would fit it to
    // the view.
    f.view.zoomRect(QRectF(100, 100, 0, 50));
    f.view.zoomRect(QRectF());
    f.view.zoomAll(); // a page without items
    f.view.zoomSelection(); // nothing selected
    QCOMPARE(f.percent(), 150);
    QCOMPARE(f.view.horizontalScrollBar()->value(), h);
    QCOMPARE(f.page->backHistory().size(), history);
    QCOMPARE(zoomed.count(), 0);
}

void TestZoom::zoomSelectionAndAll()
{
    Zoomed f;
    PvItemRoundRect *a = f.addRect(QRectF(100, 100, 60, 40));
    f.addRect(QRectF(400, 300, 60, 40));
    a->setSelected(true);
    f.view.updateSelection(3, true);
    f.view.zoomSelection();
    // The bounding rectangle carries the margin of the handles, so less than 580 / 60.
    QVERIFY(f.percent() > 250);
    QVERIFY(f.view.mapToScene(f.view.viewport()->rect()).boundingRect().contains(QRectF(100, 100, 60, 40)));
    QVERIFY(f.view.mapToScene(f.view.viewport()->rect()).boundingRect().contains(QPointF(130, 120)));
    f.view.zoomAll();
    // The two items span 100 to 460 across and 100 to 340 down. A window of 600 by 400 shows these
    // 360 by 240 units at no more than about 1.67 times.
    QVERIFY(f.percent() < 200);
    const QRectF visible = f.view.mapToScene(f.view.viewport()->rect()).boundingRect();
    // No margin: the whole percent may cut a unit off the edges.
    QVERIFY(visible.contains(QRectF(100, 100, 360, 240).adjusted(2, 2, -2, -2)));
    // The counterpart to the check above: 20 more units on each side must not fit, so the zoom
    // isn't needlessly small.
    QVERIFY(!visible.contains(QRectF(100, 100, 360, 240).adjusted(-20, -20, 20, 20)));
}

void TestZoom::hostImagePageSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSizeF>("paper");
    // Both rows agree with a factor of 1.25, held within limits: 4000 gives 5000, while 20 would
    // give 25 and becomes 40; 10000 would give 12500 and becomes 8000, while 400 gives 500.
    QTest::newRow("wide and thin") << QSize(4000, 20) << QSizeF(5000, 40);
    QTest::newRow("too wide") << QSize(10000, 400) << QSizeF(8000, 500);
}

void TestZoom::hostImagePageSize()
{
    QFETCH(QSize, image);
    QFETCH(QSizeF, paper);
    Zoomed f;
    QImage picture(image, QImage::Format_RGB32);
    QImage *before = Pv::hostBackgroundImage;
    Pv::hostBackgroundImage = &picture;
    f.view.fitPageToBackgroundImage();
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the global pointer on a picture that no longer exists.
    Pv::hostBackgroundImage = before;
    QCOMPARE(f.page->settings().paperSize, 30);
    QCOMPARE(QSizeF(f.page->settings().paperWidth, f.page->settings().paperHeight), paper);
}

PV_TEST_MAIN(TestZoom)
#include "tst_zoom.moc"
