#include "PvTest.h"

#include "PvApplication.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvHeaderFooter.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvViewEdit.h"

#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace {

PvPen line(double width, PvPen::PenStyle style = PvPen::SolidLine)
{
    PvPen pen(style, width, QColor(20, 40, 160), Pv::noColor);
    if (style != PvPen::SolidLine)
        pen.bkColor = QColor(250, 220, 220);
    return pen;
}

PvBrush brush(PvBrush::BrushStyle style, const QColor &color)
{
    PvBrush value(color);
    value.style = style;
    value.bkColor = QColor(255, 250, 200);
    return value;
}

QImage picture()
{
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(6 * x, 8 * y, 180));
    }
    return image;
}

// A decorated page with every kind of item, shown in an edit view on the screen. The pictures
// compared are those on the screen (the window's backing store), not fresh renderings.
struct ScrolledPage
{
    // With longLines, long slanted pipes cross the whole view; embedded puts the view into a
    // window with room around it, as in the main window, else it is a window of its own;
    // without screenFills there are no hatches, textures and gradients.
    // dense fills the page with short slanted lines of a device pixel at 100 %, as the
    // benchmark's page has them, crossing every edge of the view.
    ScrolledPage(int gridLayer, bool longLines = false, bool embedded = false, bool screenFills = true,
                 bool dense = false)
        : screenFills(screenFills)
    {
        PvApplication::started = true;
        PvPageFrame &frame = page->settings().frame;
        frame.type = 2;
        frame.frameWidth = 20;
        frame.sectorLines = true;
        frame.lineColor = QColor(60, 60, 60);
        frame.backgroundColor = QColor(255, 250, 220);
        frame.logoPos = 4;
        document.header().center = FieldPage;
        document.footer().left = FieldProduct;
        PvPageGrid &grid = page->settings().grid;
        grid.gridLayer = gridLayer;
        grid.gridType = gridLayer == 2 ? 1 : 0;
        addGuide(QPointF(500, 300), 90.0, false);
        addGuide(QPointF(430, 300), 0.0, true);
        addGuide(QPointF(600, 400), 30.0, true);
        addGuide(QPointF(300, 500), 120.0, false);
        addItems();
        if (longLines)
            addLongLines();
        if (dense)
            addDenseLines();
        if (embedded) {
            window.resize(900, 700);
            view.setParent(&window);
            view.setGeometry(90, 90, 720, 520);
            window.show();
            (void)QTest::qWaitForWindowExposed(&window);
        } else {
            view.resize(720, 520);
            view.show();
            (void)QTest::qWaitForWindowExposed(&view);
        }
        view.setPage(page);
    }
    void addGuide(const QPointF &at, double angle, bool onTop)
    {
        auto *guide = new PvGuideLine(page->guideLines());
        guide->setPosition(at);
        guide->setAngle(angle);
        guide->setColor(QColor(0, 150, 0));
        guide->setOnTop(onTop);
    }
    void add(PvItem *item, const QPointF &at, const QTransform &transform = QTransform())
    {
        item->setTransform(transform);
        item->setPos(at);
        page->scene()->addItem(item);
        item->updateLayerState();
        items.append(item);
    }
    void addLongLines()
    {
        // Pipes of one segment with flat and square ends, which Qt would draw by its line
        // rasteriser.
        for (int k = 0; k < 4; ++k) {
            QPainterPath run(QPointF(0, 0));
            run.lineTo(700 - k * 61.3, 760 - k * 23.9);
            auto *pipe = new PvItemPolygon(run, false);
            PvPen pen = line(k % 2 ? 1.0 : 2.3);
            pen.cap = k < 2 ? PvPen::FlatCap : PvPen::SquareCap;
            pipe->setPen(pen);
            add(pipe, QPointF(150 + k * 97.4, 20 + k * 11.3));
        }
        for (int k = 0; k < 12; ++k) {
            QPainterPath run(QPointF(0, 0));
            run.lineTo(1100, 700 - k * 37.3);
            run.lineTo(900 - k * 41.7, 830);
            auto *longLine = new PvItemPolygon(run, false);
            longLine->setPen(line(k % 3 ? 1.0 : 2.3));
            add(longLine, QPointF(20 + k * 13.1, 10 + k * 7.7));
        }
    }
    void addDenseLines()
    {
        for (int i = 0; i < 100 * 100; ++i) {
            const QSizeF size(5.9, 5.5);
            QPainterPath run(QPointF(0, size.height()));
            run.lineTo(size.width() * 0.3, 0);
            run.lineTo(size.width() * 0.6, size.height());
            run.lineTo(size.width(), size.height() * 0.5);
            auto *zigzag = new PvItemPolygon(run, false);
            zigzag->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
            add(zigzag, QPointF(40 + 8.4 * (i % 100), 30 + 7.8 * (i / 100)));
        }
    }
    PvBrush fill(PvBrush::BrushStyle style, const QColor &color) const
    {
        return brush(screenFills ? style : PvBrush::SolidFill, color);
    }
    void addItems()
    {
        for (int row = 0; row < 4; ++row) {
            const double y = 90 + 180 * row;
            auto *hatch = new PvItemRoundRect(QPointF(120, 70), row * 4.0);
            hatch->setPen(line(1.0));
            PvBrush hatched = fill(PvBrush::PatternFill, QColor(40, 120, 40));
            hatched.pattern = PvBrush::DiagCrossPattern;
            hatch->setBrush(hatched);
            add(hatch, QPointF(80, y));

            auto *texture = new PvItemRoundRect(QPointF(110, 80), 0.0);
            texture->setPen(line(2.8, PvPen::DashLine));
            PvBrush textured = fill(PvBrush::TextureFill, Qt::black);
            textured.texture = PvBrush::TextureStyle(3 + row);
            texture->setBrush(textured);
            add(texture, QPointF(260, y), QTransform().rotate(row * 7.0));

            auto *ellipse = new PvItemEllipse(20.0 * row, QPointF(90, 60), true, row == 0 ? 0.0 : 200.0);
            ellipse->setPen(line(1.5));
            ellipse->setBrush(fill(PvBrush::GradientFill, QColor(200, 60, 60)));
            add(ellipse, QPointF(420, y));

            QPainterPath run(QPointF(0, 0));
            run.lineTo(80, 0);
            run.lineTo(80, 50);
            run.cubicTo(QPointF(100, 90), QPointF(140, 10), QPointF(160, 60));
            auto *pipe = new PvItemPolygon(run, false);
            pipe->setPen(line(row % 2 ? 1.0 : 3.0, row % 2 ? PvPen::SolidLine : PvPen::DashDotLine));
            add(pipe, QPointF(560, y));

            auto *text = new PvItemText(QStringLiteral("<html><body><p>P-%1 <b>Pumpe</b></p><p><i>Zulauf</i> <u>DN 50</u></p>"
                                                       "</body></html>")
                                            .arg(101 + row));
            text->setPen(line(1.0));
            text->setBrush(fill(PvBrush::PatternFill, QColor(200, 200, 255)));
            text->setStoredRadius(row * 3.0);
            add(text, QPointF(760, y));

            auto *image = new PvItemPixmap(picture());
            image->setPen(line(1.0));
            add(image, QPointF(900, y), QTransform::fromScale(1.0 + 0.5 * row, 1.0));

            auto *group = new PvItemGroup;
            page->scene()->addItem(group);
            auto *a = new PvItemRoundRect(QPointF(40, 30), 0.0);
            a->setPen(line(1.0));
            a->setBrush(fill(PvBrush::PatternFill, QColor(120, 40, 120)));
            auto *b = new PvItemEllipse(0.0, QPointF(30, 30), true, 0.0);
            b->setPen(line(1.0));
            b->setPos(45, 10);
            group->addItems({a, b});
            group->setPos(1040, y);
            group->updateLayerState();
            items.append(group);
        }
    }
    // What the screen shows of the viewport.
    QImage shown()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QWidget *viewport = view.viewport();
        const QPoint corner = viewport->mapTo(view.window(), QPoint(0, 0));
        return view.screen()
            ->grabWindow(view.window()->winId(), corner.x(), corner.y(), viewport->width(), viewport->height())
            .toImage();
    }
    // What the screen shows after the whole viewport was painted afresh.
    QImage repainted()
    {
        view.viewport()->repaint();
        return shown();
    }
    bool screenFills;
    QWidget window;
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    QList<PvItem *> items;
};

void wheel(QWidget *viewport, const QPoint &delta)
{
    const QPoint pos = viewport->rect().center();
    QWheelEvent event(QPointF(pos), QPointF(viewport->mapToGlobal(pos)), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// A click into the scroll bar's groove, away from its handle: one page step.
void clickGroove(QScrollBar *bar, bool towardsEnd)
{
    const QPoint end = bar->orientation() == Qt::Vertical ? QPoint(bar->width() / 2, towardsEnd ? bar->height() - 25 : 25)
                                                          : QPoint(towardsEnd ? bar->width() - 25 : 25, bar->height() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, end);
}

// The pixels of two pictures that differ, but for those excused, for the failure message;
// empty when there are none.
QString differences(const QImage &a, const QImage &b, const std::function<bool(const QPoint &)> &excused = nullptr)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && !(excused && excused(QPoint(x, y)))) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 pixels differ within (%2, %3) %4 x %5")
        .arg(count)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

// Where the scrolled picture may differ from the fresh one: by a few shades, where fresh
// pictures of the positions before and after the scroll differ too; earlier is the fresh
// picture before a scroll of moved pixels.
std::function<bool(const QPoint &)> positionDependentShades(const QImage &scrolled, const QImage &fresh,
                                                            const QImage &earlier, const QPoint &moved)
{
    return [&scrolled, &fresh, &earlier, moved](const QPoint &at) {
        const QRgb a = scrolled.pixel(at);
        const QRgb b = fresh.pixel(at);
        const QPoint before = at + moved;
        const bool positionDependent = earlier.rect().contains(before) && earlier.pixel(before) != b;
        return positionDependent && std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
               && std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
}

} // namespace

class TestScrollPaint : public QObject
{
    Q_OBJECT
private slots:
    void scrolledViewLooksFreshlyPainted_data();
    void scrolledViewLooksFreshlyPainted();
    void aWheelNotchPaintsWhatScrolledIn();
    void aWheelNotchOverThinLinesPaintsTheStripAndTheEdge();
    void aWheelNotchPaintsATurnedPictureAcrossTheEdgeWhole();
    void aBandOverTheEmptyPagePaintsLittleMoreThanItself();
};

void TestScrollPaint::scrolledViewLooksFreshlyPainted_data()
{
    QTest::addColumn<QString>("by");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("gridLayer");
    QTest::addColumn<bool>("longLines");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<bool>("dense");
    for (const char *by : {"wheel", "keys", "scroll bar"}) {
        QTest::addRow("%s, 100 %%, one selected", by)
            << QString(by) << 100 << 1 << int(Pv::ToolTransform) << 1 << false << false << false;
        QTest::addRow("%s, 173 %%, two selected, grid in front, embedded", by)
            << QString(by) << 173 << 2 << int(Pv::ToolTransform) << 2 << false << true << false;
        QTest::addRow("%s, 400 %%, nodes", by) << QString(by) << 400 << 1 << int(Pv::ToolNode) << 1 << false << false << false;
        QTest::addRow("%s, 67 %%, nothing selected, embedded", by)
            << QString(by) << 67 << 0 << int(Pv::ToolTransform) << 0 << false << true << false;
        // A long selected pipe: its frame and handles reach across the viewport's edges.
        QTest::addRow("%s, 100 %%, long lines, a long one selected, embedded", by)
            << QString(by) << 100 << -1 << int(Pv::ToolTransform) << 1 << true << true << false;
        QTest::addRow("%s, 250 %%, long lines, nodes", by)
            << QString(by) << 250 << -1 << int(Pv::ToolNode) << 0 << true << false << false;
    }
    QTest::addRow("wheel, 100 %%, short slanted lines everywhere")
        << QStringLiteral("wheel") << 100 << 0 << int(Pv::ToolTransform) << 0 << false << false << true;
}

void TestScrollPaint::scrolledViewLooksFreshlyPainted()
{
    QFETCH(QString, by);
    QFETCH(int, percent);
    QFETCH(int, selected);
    QFETCH(int, tool);
    QFETCH(int, gridLayer);
    QFETCH(bool, longLines);
    QFETCH(bool, embedded);
    QFETCH(bool, dense);
    ScrolledPage p(gridLayer, longLines, embedded, true, dense);
    p.view.setDpi(PvView::baseDpi * percent / 100.0);
    p.view.updateSceneRect(false);
    p.view.centerOn(p.items.at(8)->sceneBoundingRect().center());
    p.view.setTool(Pv::ToolState(tool));
    p.view.clearSelection(false);
    if (selected < 0)
        p.items.last()->setSelected(true);
    for (int i = 0; i < selected; ++i)
        p.items.at(8 + 7 * i)->setSelected(true);
    p.view.updateSelection(3, false);
    (void)p.repainted();

    QScrollBar *vertical = p.view.verticalScrollBar();
    QScrollBar *horizontal = p.view.horizontalScrollBar();
    QVERIFY(vertical->maximum() > vertical->minimum());
    // Down, right, up and left again, each step compared with a fresh picture of the same place.
    for (int step = 0; step < 4; ++step) {
        const bool towardsEnd = step < 2;
        QScrollBar *bar = step % 2 == 0 ? vertical : horizontal;
        const int before = bar->value();
        if (by == QLatin1String("wheel")) {
            const int delta = towardsEnd ? -120 : 120;
            wheel(p.view.viewport(), bar == vertical ? QPoint(0, delta) : QPoint(delta, 0));
        } else if (by == QLatin1String("keys")) {
            // With a selection the arrows move the items; the page keys scroll in any case.
            if (bar == vertical)
                QTest::keyClick(&p.view, towardsEnd ? Qt::Key_PageDown : Qt::Key_PageUp);
            else if (selected == 0)
                QTest::keyClick(&p.view, towardsEnd ? Qt::Key_Right : Qt::Key_Left);
            else
                bar->triggerAction(towardsEnd ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        } else {
            clickGroove(bar, towardsEnd);
        }
        if (bar->maximum() > bar->minimum())
            QVERIFY2(bar->value() != before, qPrintable(QStringLiteral("step %1 did not scroll").arg(step)));
        const QImage scrolled = p.shown();
        const QImage fresh = p.repainted();
        if (dense) {
            // Qt draws thin lines from device coordinates in steps of 1/64 pixel, so a line end
            // that lies exactly on such a step (here the half pixel at which one column of
            // zigzags ends) falls on one side or the other by the rounding of the scroll offset:
            // fresh pictures of two positions differ there by a few shades as well (moving the
            // zigzags by a billionth of a unit makes every step identical). Only those may
            // differ; the picture kept from before the scroll shows them as they were painted.
            const int after = bar->value();
            const QPoint moved = bar == vertical ? QPoint(0, after - before) : QPoint(after - before, 0);
            bar->setValue(before);
            const QImage earlier = p.repainted();
            bar->setValue(after);
            QCOMPARE(p.repainted(), fresh);
            const QString left = differences(scrolled, fresh, positionDependentShades(scrolled, fresh, earlier, moved));
            QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(left)));
            if (bar == horizontal)
                QEXPECT_FAIL("", "Qt draws a line end on a 1/64-pixel step differently at another scroll offset",
                             Continue);
        }
        QVERIFY2(scrolled == fresh, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(differences(scrolled, fresh))));
    }
}

namespace {

// Counts the pixels the viewport paints.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget *viewport)
        : m_viewport(viewport)
    {
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Paint) {
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                area += r.width() * r.height();
        }
        return false;
    }
    qint64 area = 0;

private:
    QWidget *m_viewport;
};

// Paints the view afresh and scrolls it a wheel notch down: the rows it scrolled and the pixels
// painted for it.
QPair<int, qint64> paintedForANotchDown(ScrolledPage &p)
{
    (void)p.repainted();
    PaintedArea painted(p.view.viewport());
    const int before = p.view.verticalScrollBar()->value();
    wheel(p.view.viewport(), QPoint(0, -120));
    (void)p.shown();
    return {p.view.verticalScrollBar()->value() - before, painted.area};
}

} // namespace

void TestScrollPaint::aWheelNotchPaintsWhatScrolledIn()
{
    ScrolledPage p(1, false, true, false);
    p.view.setDpi(PvView::baseDpi * 2.0);
    p.view.updateSceneRect(false);
    p.view.centerOn(p.items.at(8)->sceneBoundingRect().center());
    const auto [scrolled, painted] = paintedForANotchDown(p);
    QVERIFY(scrolled > 0);
    // The strip that scrolled in and little more: not the whole viewport.
    const qint64 whole = qint64(p.view.viewport()->width()) * p.view.viewport()->height();
    const qint64 strip = qint64(p.view.viewport()->width()) * scrolled;
    QVERIFY2(painted >= strip && painted < strip + whole / 4,
             qPrintable(QStringLiteral("%1 of %2 pixels painted for a strip of %3").arg(painted).arg(whole).arg(strip)));
}

void TestScrollPaint::aWheelNotchOverThinLinesPaintsTheStripAndTheEdge()
{
    // Lines of a device pixel come out alike whatever area a paint covers: the items crossing
    // the viewport's edges are not painted again, only the edge is, for the page's lines. That
    // the picture stays the same is the dense row of scrolledViewLooksFreshlyPainted.
    ScrolledPage p(0, false, false, false, true);
    const int zigzags = 100 * 100;
    const QList<PvItem *> others = p.items.mid(0, p.items.size() - zigzags);
    p.items = p.items.mid(others.size());
    qDeleteAll(others);
    p.page->settings().frame.type = 0;
    p.page->guideLines()->setVisible(false);
    p.view.setDpi(PvView::baseDpi);
    p.view.updateSceneRect(false);
    p.view.centerOn(QPointF(460, 420));
    const auto [scrolled, painted] = paintedForANotchDown(p);
    QVERIFY(scrolled > 0);
    const qint64 width = p.view.viewport()->width();
    QVERIFY2(painted >= width * scrolled && painted <= width * (scrolled + 3),
             qPrintable(QStringLiteral("%1 pixels painted for a strip of %2 rows of %3").arg(painted).arg(scrolled).arg(width)));
}

void TestScrollPaint::aWheelNotchPaintsATurnedPictureAcrossTheEdgeWhole()
{
    // A turned picture is smoothed differently for every painted area: where it reaches across
    // the edge that the picture scrolls away from, it is painted again whole, as the view knows
    // from the picture's last paint.
    ScrolledPage p(0, false, false, false);
    qDeleteAll(p.items);
    p.items.clear();
    p.page->settings().frame.type = 0;
    p.page->guideLines()->setVisible(false);
    auto *turned = new PvItemPixmap(picture());
    p.add(turned, QPointF(400, 300), QTransform().rotate(17.0).scale(4.0, 4.0));
    p.view.setDpi(PvView::baseDpi);
    p.view.updateSceneRect(false);
    p.view.centerOn(QPointF(480, 560));
    const auto [scrolled, painted] = paintedForANotchDown(p);
    QVERIFY(scrolled > 0);
    const QRect drawn = turned->drawnViewportRect(p.view.scale(), p.view.viewportTransform());
    QVERIFY2(drawn.top() < 0 && drawn.bottom() > 40, qPrintable(QStringLiteral("drawn from %1 to %2").arg(drawn.top()).arg(drawn.bottom())));
    const qint64 width = p.view.viewport()->width();
    QVERIFY2(painted >= width * (scrolled + drawn.bottom()),
             qPrintable(QStringLiteral("%1 pixels painted for a strip of %2 rows and a picture down to row %3 of %4")
                            .arg(painted)
                            .arg(scrolled)
                            .arg(drawn.bottom())
                            .arg(width)));
}

void TestScrollPaint::aBandOverTheEmptyPagePaintsLittleMoreThanItself()
{
    // Nothing selected before and nothing under the band: the selection's rectangle stays empty
    // all along, and an empty rectangle must not repaint the whole view.
    ScrolledPage p(1, false, false, false);
    p.view.setDpi(PvView::baseDpi);
    p.view.updateSceneRect(false);
    p.view.setTool(Pv::ToolTransform);
    p.view.clearSelection(false);
    p.view.centerOn(QPointF(900, 80));
    (void)p.repainted();
    QWidget *viewport = p.view.viewport();
    const QPoint from = p.view.mapFromScene(QPointF(560, 30));
    QVERIFY(viewport->rect().contains(from));
    auto send = [viewport](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    (void)p.shown();
    PaintedArea painted(viewport);
    const qint64 whole = qint64(viewport->width()) * viewport->height();
    for (int step = 1; step <= 4; ++step) {
        painted.area = 0;
        send(QEvent::MouseMove, from + QPoint(10 * step, 6 * step), Qt::NoButton, Qt::LeftButton);
        (void)p.shown();
        QVERIFY2(painted.area > 0 && painted.area < whole / 10,
                 qPrintable(QStringLiteral("move %1: %2 of %3 pixels painted").arg(step).arg(painted.area).arg(whole)));
    }
    send(QEvent::MouseButtonRelease, from + QPoint(40, 24), Qt::LeftButton, Qt::NoButton);
    QVERIFY(p.view.selectedItems().isEmpty());
}

PV_TEST_MAIN(TestScrollPaint)
#include "tst_scrollpaint.moc"
