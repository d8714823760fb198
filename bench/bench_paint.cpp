// Times the edit view's painting over a mixed page beside plain Qt, on pages of 1 000 and
// 10 000 items (in every 20: 9 rectangles, 4 polylines, 2 Bezier curves, 2 filled ellipses and 3
// text labels, on an A4 landscape page whose right part stays empty). The baseline is a plain
// QGraphicsView of the same size over QGraphicsRectItem, QGraphicsPathItem,
// QGraphicsEllipseItem and QGraphicsSimpleTextItem of the same geometry, with equal non-cosmetic
// pens of one scene unit and the same fonts, measured in the same run.
//
// Figures, each printed as "<name> ... ratio R" (edit view / plain Qt), best of several runs of
// the thread's CPU time:
// - a full repaint at 25 %, 100 % and 400 %, and a 10 % zoom step (zoom, then a full repaint);
//   beside them the edit view over the plain items, the view's own share;
// - one wheel notch of scrolling at 100 %, 200 % and 400 %, through the event loop to the end
//   of the repaint, with the share of the viewport painted;
// - rubber-band moves over items and over the empty part of the page, through the event loop
//   to the end of the repaint: the mean and the slowest move.
// Goals: full repaint and zoom step at most 1.2 x plain at 100 % and 25 %; a scroll notch at
// most 2 x; every band move at most 3 x plain Qt's band or under 1 ms.
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvResources.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

constexpr int runs = 7;
// Smaller than the page at 100 %, so that every zoom from 100 % on can scroll.
const QSize viewSize(1000, 700);
// The items fill the page up to here; the rest of the page stays empty for the band.
constexpr double fieldRight = 880.0;

// The CPU time of this thread in milliseconds: everything timed here runs on it, and other
// processes on a shared machine disturb it far less than the wall clock.
double threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double best(const std::function<void()> &work)
{
    double result = 1e300;
    for (int run = 0; run < runs; ++run) {
        const double start = threadMs();
        work();
        result = std::min(result, threadMs() - start);
    }
    return result;
}

double ratio(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

QRectF cell(int i, int n)
{
    const int side = int(std::ceil(std::sqrt(double(n))));
    const double w = (fieldRight - 40.0) / side;
    const double h = 780.0 / side;
    return QRectF(40.0 + w * (i % side), 30.0 + h * (i / side), w * 0.7, h * 0.7);
}

QPainterPath zigzag(const QSizeF &s)
{
    QPainterPath path(QPointF(0, s.height()));
    path.lineTo(s.width() * 0.3, 0);
    path.lineTo(s.width() * 0.6, s.height());
    path.lineTo(s.width(), s.height() * 0.5);
    return path;
}

QPainterPath curve(const QSizeF &s)
{
    const QRectF r(QPointF(0, 0), s);
    QPainterPath path(r.bottomLeft());
    path.cubicTo(r.topLeft(), QPointF(r.center().x(), r.top()), r.center());
    path.cubicTo(QPointF(r.center().x(), r.bottom()), r.bottomRight(), r.topRight());
    return path;
}

const QColor rectFill(200, 220, 250);
const QColor ellipseFill(250, 210, 160);

// The mixed page; the plain scene gets items of the same geometry.
void fillPages(PvPage *page, QGraphicsScene *plain, QGraphicsScene *plainOnPage, int n)
{
    const PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    // The same line: width, cap and join of the items' pen, only not cosmetic.
    const QPen plainPen(QBrush(pen.color), pen.width, Qt::SolidLine, pen.qtCapStyle(), pen.qtJoinStyle());
    const int side = int(std::ceil(std::sqrt(double(n))));
    PvFont font;
    font.pixelSize = float(qMax(4.0, std::round(780.0 / side * 0.6)));
    const QFont qfont = font.toQFont();
    for (int i = 0; i < n; ++i) {
        const QRectF r = cell(i, n);
        const int kind = i % 20;
        PvItem *item = nullptr;
        std::function<QGraphicsItem *()> makePlain;
        if (kind < 9) {
            auto *rect = new PvItemRoundRect(QPointF(r.width(), r.height()), 0.0);
            rect->setPen(pen);
            rect->setBrush(PvBrush(rectFill));
            const QRectF g = rect->geometryRect();
            makePlain = [g]() -> QGraphicsItem * { return new QGraphicsRectItem(g); };
            item = rect;
        } else if (kind < 15) {
            const QPainterPath path = kind < 13 ? zigzag(r.size()) : curve(r.size());
            auto *polygon = new PvItemPolygon(path, false);
            polygon->setPen(pen);
            makePlain = [path]() -> QGraphicsItem * { return new QGraphicsPathItem(path); };
            item = polygon;
        } else if (kind < 17) {
            auto *ellipse = new PvItemEllipse(0.0, QPointF(r.width(), r.height()), true, 0.0);
            ellipse->setPen(pen);
            ellipse->setBrush(PvBrush(ellipseFill));
            const QRectF g = ellipse->geometryRect();
            makePlain = [g]() -> QGraphicsItem * { return new QGraphicsEllipseItem(g); };
            item = ellipse;
        } else {
            const QString label = QStringLiteral("P-%1").arg(100 + i % 900);
            auto *text = new PvItemText(label, &font);
            makePlain = [label, qfont]() -> QGraphicsItem * {
                auto *plainLabel = new QGraphicsSimpleTextItem(label);
                plainLabel->setFont(qfont);
                return plainLabel;
            };
            item = text;
        }
        item->setPos(r.topLeft());
        page->scene()->addItem(item);
        item->updateLayerState();
        for (QGraphicsScene *scene : {plain, plainOnPage}) {
            QGraphicsItem *plainItem = makePlain();
            if (kind < 17) {
                auto *shape = static_cast<QAbstractGraphicsShapeItem *>(plainItem);
                shape->setPen(plainPen);
                if (kind < 9)
                    shape->setBrush(rectFill);
                else if (kind >= 15)
                    shape->setBrush(ellipseFill);
            }
            plainItem->setPos(kind >= 17 ? r.topLeft() + QPointF(2.0, 0.0) : r.topLeft());
            scene->addItem(plainItem);
        }
    }
}

void placeEdit(PvViewEdit &view, double percent, const QPointF &centre)
{
    view.setDpi(PvView::baseDpi * percent / 100.0);
    view.updateSceneRect(false);
    view.centerOn(centre);
}

void placePlain(QGraphicsView &view, double percent, const QPointF &centre)
{
    view.setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
    view.centerOn(centre);
}

double fullRepaint(QWidget *viewport)
{
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    return best([&] { viewport->render(&image); });
}

// Sums the area of every paint event a viewport receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *viewport)
        : m_viewport(viewport)
    {
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Paint) {
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                m_area += double(r.width()) * r.height();
            ++m_paints;
        }
        return false;
    }
    void reset()
    {
        m_area = 0.0;
        m_paints = 0;
    }
    double share() const { return m_area / (double(m_viewport->width()) * m_viewport->height()); }
    int paints() const { return m_paints; }

private:
    QWidget *m_viewport;
    double m_area = 0.0;
    int m_paints = 0;
};

// Runs the event loop until the pending repaint is done.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

void wheel(QWidget *viewport, int delta)
{
    const QPoint pos = viewport->rect().center();
    QWheelEvent event(QPointF(pos), QPointF(viewport->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// One notch down, timed to the end of its repaint, then one up again untimed: best of runs.
double scrollNotch(QWidget *viewport, PaintCounter &counter, double *share)
{
    double result = 1e300;
    settle();
    for (int run = 0; run < runs; ++run) {
        counter.reset();
        const double start = threadMs();
        wheel(viewport, -120);
        settle();
        const double ms = threadMs() - start;
        if (ms < result) {
            result = ms;
            *share = counter.share();
        }
        wheel(viewport, 120);
        settle();
    }
    return result;
}

void mouse(QWidget *viewport, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

struct BandTimes
{
    double mean = 0.0;
    double worst = 0.0;
};

// A band pressed at from and pulled towards to in steps, each move timed to the end of its
// repaint; the best of runs for the mean and for the slowest move.
template<typename Map>
BandTimes band(QWidget *viewport, Map map, const QPointF &from, const QPointF &to, int steps)
{
    BandTimes times{1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        const QPoint press = map(from);
        mouse(viewport, QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
        mouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        settle();
        double total = 0.0;
        double worst = 0.0;
        for (int s = 1; s <= steps; ++s) {
            const QPointF p = from + (to - from) * (double(s) / steps);
            const double start = threadMs();
            mouse(viewport, QEvent::MouseMove, map(p), Qt::NoButton, Qt::LeftButton);
            settle();
            const double ms = threadMs() - start;
            total += ms;
            worst = std::max(worst, ms);
        }
        mouse(viewport, QEvent::MouseButtonRelease, map(to), Qt::LeftButton, Qt::NoButton);
        settle();
        // A click on the empty page clears the selection for the next run.
        mouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
        settle();
        times.mean = std::min(times.mean, total / steps);
        times.worst = std::min(times.worst, worst);
    }
    return times;
}

void line(const char *name, double edit, double plain, const char *extra = "")
{
    std::printf("  %-34s %9.2f ms  plain Qt %9.2f ms  %s ratio %.2f\n", name, edit, plain, extra, ratio(edit, plain));
}

void measure(int n, const QString &shots)
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    page->settings().snapEnabled = false;
    PvViewEdit view;
    view.resize(viewSize);
    view.show();
    view.setPage(page);

    PvDocument plainDocument;
    PvPage *plainPage = plainDocument.pageAt(0);
    PvViewEdit viewOfPlainItems;
    viewOfPlainItems.resize(viewSize);
    viewOfPlainItems.show();
    viewOfPlainItems.setPage(plainPage);

    QGraphicsScene plainScene(QRectF(-32, -32, 1188 + 64, 840 + 64));
    fillPages(page, &plainScene, plainPage->scene(), n);
    QGraphicsView plainView(&plainScene);
    plainView.setRenderHint(QPainter::Antialiasing, true);
    plainView.resize(viewSize);
    plainView.setBackgroundBrush(Qt::white);
    plainView.setDragMode(QGraphicsView::RubberBandDrag);
    plainView.show();
    for (QGraphicsItem *item : plainScene.items())
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Let the index of every scene be built before timing.
    settle();

    const QPointF centre(594, 420);
    std::printf("%d items, a %dx%d view, best of %d\n", n, viewSize.width(), viewSize.height(), runs);
    for (int percent : {25, 100, 400}) {
        placeEdit(view, percent, centre);
        placeEdit(viewOfPlainItems, percent, centre);
        placePlain(plainView, percent, centre);
        const double plain = fullRepaint(plainView.viewport());
        const double edit = fullRepaint(view.viewport());
        const double viewOnly = fullRepaint(viewOfPlainItems.viewport());
        if (!shots.isEmpty()) {
            // Both pictures side by side, to see that the pages match.
            for (QWidget *viewport : {view.viewport(), plainView.viewport()})
                viewport->grab().save(QStringLiteral("%1/%2-%3-%4.png")
                                          .arg(shots)
                                          .arg(n)
                                          .arg(percent)
                                          .arg(viewport == view.viewport() ? "edit" : "plain"));
        }
        char name[64];
        std::snprintf(name, sizeof name, "full repaint %d %%", percent);
        char extra[64];
        std::snprintf(extra, sizeof extra, "(view over Qt items %6.2f ms)", viewOnly);
        line(name, edit, plain, extra);
    }

    // A zoom step of 10 % and back, each followed by a full repaint.
    {
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        bool in = true;
        const double edit = best([&] {
            placeEdit(view, in ? 110 : 100, centre);
            view.viewport()->render(&image);
            in = !in;
        });
        in = true;
        const double plain = best([&] {
            placePlain(plainView, in ? 110 : 100, centre);
            plainView.viewport()->render(&image);
            in = !in;
        });
        line("zoom step 100 % <-> 110 %", edit, plain);
    }

    // Scrolling by the wheel, through the event loop.
    PvApplication::started = true;
    PaintCounter editPaints(view.viewport());
    PaintCounter plainPaints(plainView.viewport());
    for (int percent : {100, 200, 400}) {
        const QPointF at(500, 400);
        placeEdit(view, percent, at);
        placePlain(plainView, percent, at);
        settle();
        double editShare = 0.0;
        double plainShare = 0.0;
        const double edit = scrollNotch(view.viewport(), editPaints, &editShare);
        const double plain = scrollNotch(plainView.viewport(), plainPaints, &plainShare);
        char name[64];
        std::snprintf(name, sizeof name, "scroll notch %d %%", percent);
        char extra[96];
        std::snprintf(extra, sizeof extra, "(painted %3.0f %% / %3.0f %% of the viewport)", editShare * 100.0,
                      plainShare * 100.0);
        line(name, edit, plain, extra);
    }

    // Rubber bands at 100 %: from the page's top-left margin diagonally over the items, and
    // inside the empty right part of the page.
    placeEdit(view, 100, centre);
    placePlain(plainView, 100, centre);
    settle();
    auto editMap = [&view](const QPointF &p) { return view.mapFromScene(p); };
    auto plainMap = [&plainView](const QPointF &p) { return plainView.mapFromScene(p); };
    const QPointF overFrom(12, 10);
    const QPointF overTo(400, 300);
    const QPointF emptyFrom(fieldRight + 40.0, 60.0);
    const QPointF emptyTo(1150.0, 700.0);
    const BandTimes overEdit = band(view.viewport(), editMap, overFrom, overTo, 40);
    const BandTimes overPlain = band(plainView.viewport(), plainMap, overFrom, overTo, 40);
    const BandTimes emptyEdit = band(view.viewport(), editMap, emptyFrom, emptyTo, 40);
    const BandTimes emptyPlain = band(plainView.viewport(), plainMap, emptyFrom, emptyTo, 40);
    line("band over items, mean move", overEdit.mean, overPlain.mean);
    line("band over items, slowest move", overEdit.worst, overPlain.worst);
    line("band over empty page, mean move", emptyEdit.mean, emptyPlain.mean);
    line("band over empty page, slowest move", emptyEdit.worst, emptyPlain.worst);
}

// For a profiler: only full repaints of the edit view at one zoom, in a function of their own
// that the profiler can be told to collect in.
Q_NEVER_INLINE void profiledRepaints(QWidget *viewport, int count, const std::function<void(int)> &before)
{
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < count; ++i) {
        before(i);
        viewport->render(&image);
    }
}

void profile(int n, double percent, bool plain, bool zoom)
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.resize(viewSize);
    view.show();
    view.setPage(page);
    QGraphicsScene plainScene;
    QGraphicsScene plainOnPage;
    fillPages(page, &plainScene, &plainOnPage, n);
    placeEdit(view, percent, QPointF(594, 420));
    QGraphicsView plainView(&plainScene);
    plainView.setRenderHint(QPainter::Antialiasing, true);
    plainView.resize(viewSize);
    plainView.show();
    placePlain(plainView, percent, QPointF(594, 420));
    settle();
    // With zoom, every repaint follows a zoom step (between percent and 10 % more).
    const auto step = [&](int i) {
        if (!zoom)
            return;
        const double at = i % 2 == 0 ? percent * 1.1 : percent;
        if (plain)
            placePlain(plainView, at, QPointF(594, 420));
        else
            placeEdit(view, at, QPointF(594, 420));
    };
    profiledRepaints(plain ? plainView.viewport() : view.viewport(), 10, step);
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Pv::registerResources();
    // PV_BENCH_SHOTS names a folder for the pictures of the full repaints.
    const QString shots = qEnvironmentVariable("PV_BENCH_SHOTS");
    // "profile [percent [plain|edit [zoom]]]": ten full repaints of the 10 000 items in the edit
    // view (or in the plain view), each after a zoom step with "zoom", nothing else.
    if (argc > 1 && qstrcmp(argv[1], "profile") == 0) {
        profile(10000, argc > 2 ? std::atof(argv[2]) : 100.0, argc > 3 && qstrcmp(argv[3], "plain") == 0,
                argc > 4 && qstrcmp(argv[4], "zoom") == 0);
        return 0;
    }
    for (int n : {1000, 10000})
        measure(n, shots);
    return 0;
}
