// Times the edit view's painting over a mixed page beside plain Qt, on pages of 1 000, 10 000
// and 100 000 items (in every 20: 9 rectangles, 4 polylines, 2 Bezier curves, 2 filled ellipses and 3
// text labels, on an A4 landscape page whose right part stays empty). The baseline is a plain
// QGraphicsView of the same size over QGraphicsRectItem, QGraphicsPathItem,
// QGraphicsEllipseItem and QGraphicsSimpleTextItem of the same geometry, with equal non-cosmetic
// pens of one scene unit and the same fonts, measured in the same run.
//
// Figures, each printed as "<name> ... ratio R" (edit view / plain Qt), the median of several
// runs of the thread's CPU time:
// - a full repaint at 25 %, 100 % and 400 %, and a 10 % zoom step (zoom, then a full repaint);
//   beside them the edit view over the plain items, the view's own share;
// - one wheel notch of scrolling at 100 %, 200 % and 400 %, through the event loop to the end
//   of the repaint, with the share of the viewport painted; beside it the slowest notch;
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
#include <memory>
#include <vector>
#include <string>
#include <utility>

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

// The times of each work over several rounds; every round runs each work once, so that a
// change of the machine's load meanwhile touches all sides of a ratio alike.
std::vector<std::vector<double>> timesOfEach(const std::vector<std::function<void()>> &works)
{
    std::vector<std::vector<double>> result(works.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < works.size(); ++i) {
            const double start = threadMs();
            works[i]();
            result[i].push_back(threadMs() - start);
        }
    }
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double slowest(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The median time of each work over the rounds.
std::vector<double> medianOfEach(const std::vector<std::function<void()>> &works)
{
    std::vector<double> result;
    for (const std::vector<double> &times : timesOfEach(works))
        result.push_back(median(times));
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

std::function<void()> fullRepaint(QWidget *viewport)
{
    auto image = std::make_shared<QImage>(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    return [viewport, image] { viewport->render(image.get()); };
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

// One notch down, timed to the end of its repaint, then one up again untimed; the share of the
// viewport painted by the last notch down.
std::function<void()> scrollNotch(QWidget *viewport, PaintCounter &counter, double *share)
{
    return [viewport, &counter, share] {
        counter.reset();
        wheel(viewport, -120);
        settle();
        *share = counter.share();
    };
}

void scrollBack(QWidget *viewport)
{
    wheel(viewport, 120);
    settle();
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
// repaint; the best of the runs so far for the mean and for the slowest move.
template<typename Map>
void band(QWidget *viewport, Map map, const QPointF &from, const QPointF &to, int steps, BandTimes &times)
{
    {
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
}

// Every figure printed, by name, for each number of items: the growth from the fewer to the
// more items is printed at the end.
struct Figure
{
    std::string name;
    double edit;
    double plain;
};
std::vector<std::pair<int, std::vector<Figure>>> figures;

void line(const char *name, double edit, double plain, const char *extra = "")
{
    std::printf("  %-34s %9.2f ms  plain Qt %9.2f ms  %s ratio %.2f\n", name, edit, plain, extra, ratio(edit, plain));
    if (!figures.empty())
        figures.back().second.push_back({name, edit, plain});
}

void growth()
{
    if (figures.size() < 2)
        return;
    const auto &fewer = figures.front();
    const auto &more = figures.back();
    std::printf("growth from %d to %d items (%.0f times the items)\n", fewer.first, more.first,
                double(more.first) / fewer.first);
    for (const Figure &m : more.second) {
        for (const Figure &f : fewer.second) {
            if (f.name == m.name)
                std::printf("  %-34s %9.1f times  plain Qt %9.1f times\n", m.name.c_str(), ratio(m.edit, f.edit),
                            ratio(m.plain, f.plain));
        }
    }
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
    std::printf("%d items, a %dx%d view, median of %d\n", n, viewSize.width(), viewSize.height(), runs);
    for (int percent : {25, 100, 400}) {
        placeEdit(view, percent, centre);
        placeEdit(viewOfPlainItems, percent, centre);
        placePlain(plainView, percent, centre);
        const std::vector<double> times = medianOfEach(
            {fullRepaint(view.viewport()), fullRepaint(plainView.viewport()), fullRepaint(viewOfPlainItems.viewport())});
        const double edit = times[0];
        const double plain = times[1];
        const double viewOnly = times[2];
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
        bool editIn = true;
        bool plainIn = true;
        const std::vector<double> times = medianOfEach({[&] {
                                                          placeEdit(view, editIn ? 110 : 100, centre);
                                                          view.viewport()->render(&image);
                                                          editIn = !editIn;
                                                      },
                                                      [&] {
                                                          placePlain(plainView, plainIn ? 110 : 100, centre);
                                                          plainView.viewport()->render(&image);
                                                          plainIn = !plainIn;
                                                      }});
        line("zoom step 100 % <-> 110 %", times[0], times[1]);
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
        const auto editNotch = scrollNotch(view.viewport(), editPaints, &editShare);
        const auto plainNotch = scrollNotch(plainView.viewport(), plainPaints, &plainShare);
        // The way back is not timed: it runs between the rounds, outside the timed works.
        const std::vector<std::vector<double>> times = timesOfEach(
            {editNotch, [&] { scrollBack(view.viewport()); }, plainNotch, [&] { scrollBack(plainView.viewport()); }});
        char name[64];
        std::snprintf(name, sizeof name, "scroll notch %d %%", percent);
        char extra[96];
        std::snprintf(extra, sizeof extra, "(painted %3.0f %% / %3.0f %% of the viewport)", editShare * 100.0,
                      plainShare * 100.0);
        line(name, median(times[0]), median(times[2]), extra);
        // A single slow notch among the rounds is a stutter the median hides.
        std::snprintf(name, sizeof name, "scroll notch %d %%, slowest", percent);
        line(name, slowest(times[0]), slowest(times[2]));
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
    BandTimes overEdit{1e300, 1e300};
    BandTimes overPlain{1e300, 1e300};
    BandTimes emptyEdit{1e300, 1e300};
    BandTimes emptyPlain{1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        band(view.viewport(), editMap, overFrom, overTo, 40, overEdit);
        band(plainView.viewport(), plainMap, overFrom, overTo, 40, overPlain);
        band(view.viewport(), editMap, emptyFrom, emptyTo, 40, emptyEdit);
        band(plainView.viewport(), plainMap, emptyFrom, emptyTo, 40, emptyPlain);
    }
    line("band over items, mean move", overEdit.mean, overPlain.mean);
    line("band over items, slowest move", overEdit.worst, overPlain.worst);
    line("band over empty page, mean move", emptyEdit.mean, emptyPlain.mean);
    line("band over empty page, slowest move", emptyEdit.worst, emptyPlain.worst);
}

// For a profiler: only one kind of work on the page, in a function of its own that the profiler
// can be told to collect in.
Q_NEVER_INLINE void profiledWork(int count, const std::function<void(int)> &work)
{
    for (int i = 0; i < count; ++i)
        work(i);
}

// what: "still" full repaints, "zoom" a zoom step before each, "scroll" a wheel notch down and
// up again through the event loop, "band" the moves of a rubber band over the empty page.
void profile(double percent, bool plain, const QString &what, int count, int items)
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.resize(viewSize);
    view.show();
    view.setPage(page);
    QGraphicsScene plainScene(QRectF(-32, -32, 1188 + 64, 840 + 64));
    QGraphicsScene plainOnPage;
    fillPages(page, &plainScene, &plainOnPage, items);
    placeEdit(view, percent, QPointF(594, 420));
    QGraphicsView plainView(&plainScene);
    plainView.setRenderHint(QPainter::Antialiasing, true);
    plainView.resize(viewSize);
    plainView.setBackgroundBrush(Qt::white);
    plainView.show();
    placePlain(plainView, percent, QPointF(594, 420));
    PvApplication::started = true;
    settle();
    QWidget *viewport = plain ? plainView.viewport() : view.viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    auto map = [&](const QPointF &p) { return plain ? plainView.mapFromScene(p) : view.mapFromScene(p); };
    const QPointF bandFrom(fieldRight + 40.0, 60.0);
    const QPointF bandTo(1150.0, 700.0);
    if (what == QLatin1String("band")) {
        mouse(viewport, QEvent::MouseMove, map(bandFrom), Qt::NoButton, Qt::NoButton);
        mouse(viewport, QEvent::MouseButtonPress, map(bandFrom), Qt::LeftButton, Qt::LeftButton);
        settle();
    }
    profiledWork(count, [&](int i) {
        if (what == QLatin1String("band")) {
            mouse(viewport, QEvent::MouseMove, map(bandFrom + (bandTo - bandFrom) * ((i + 1.0) / count)), Qt::NoButton,
                  Qt::LeftButton);
            settle();
            return;
        }
        if (what == QLatin1String("scroll")) {
            wheel(viewport, i % 2 == 0 ? -120 : 120);
            settle();
            return;
        }
        if (what == QLatin1String("zoom")) {
            const double at = i % 2 == 0 ? percent * 1.1 : percent;
            if (plain)
                placePlain(plainView, at, QPointF(594, 420));
            else
                placeEdit(view, at, QPointF(594, 420));
        }
        viewport->render(&image);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Pv::registerResources();
    // PV_BENCH_SHOTS names a folder for the pictures of the full repaints.
    const QString shots = qEnvironmentVariable("PV_BENCH_SHOTS");
    // "profile [percent [plain|edit [still|zoom|scroll|band [count [items]]]]]": count (10) repeats
    // of one kind of work on a page of items (10 000) in the edit view or the plain view, nothing
    // else.
    if (argc > 1 && qstrcmp(argv[1], "profile") == 0) {
        profile(argc > 2 ? std::atof(argv[2]) : 100.0, argc > 3 && qstrcmp(argv[3], "plain") == 0,
                argc > 4 ? QString::fromLatin1(argv[4]) : QStringLiteral("still"), argc > 5 ? std::atoi(argv[5]) : 10,
                argc > 6 ? std::atoi(argv[6]) : 10000);
        return 0;
    }
    for (int n : {1000, 10000, 100000}) {
        figures.push_back({n, {}});
        measure(n, shots);
    }
    growth();
    return 0;
}
