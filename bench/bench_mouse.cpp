// Times the transform tool's two heavy gestures per mouse move, on pages of 1 000 and 10 000
// items: a rubber band dragged over about a hundred items, and a drag of 1 000 selected items.
// Beside them a bare Qt pass over the same work: the scene's items(rect) for the band and
// setPos on 1 000 QGraphicsRectItems for the drag. A move should stay under 16 ms.
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvResources.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int moves = 60;
constexpr int runs = 5;

// The best of a few runs, in milliseconds per move.
double bestPerMove(const std::function<void()> &work)
{
    double result = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        result = std::min(result, timer.nsecsElapsed() / 1e6 / moves);
    }
    return result;
}

double ratio(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

// Places item i in a grid filled row by row. With 1000 items side is 32, so item 33 is in column 1
// of row 1, at (12, 9). The view's items and the plain Qt rectangles both take their places from
// here, which keeps the two passes comparable.
QPointF cell(int i, int side)
{
    return QPointF(12.0 * (i % side), 9.0 * (i / side));
}

// Delivers the event synchronously, so the caller's timer covers its whole handling and the event
// can live on the stack. For a move, button is NoButton and buttons holds what is pressed, as Qt
// reports it.
void send(QWidget *viewport, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The four times are milliseconds per move; underBand is the number of items selected after the
// last band run.
struct Times
{
    double band = 0.0;
    double bandQt = 0.0;
    double drag = 0.0;
    double dragQt = 0.0;
    int underBand = 0;
};

// Builds one page of n items and times both gestures on it, then repeats the work on a plain
// scene. Items are appended in grid order to both lists, so the same index means the same cell in
// each. The view is declared after the document and is therefore destroyed before it.
Times measure(int n)
{
    Times times;
    const int side = int(std::ceil(std::sqrt(double(n))));

    PvDocument document;
    PvPage *page = document.pageAt(0);
    page->settings().snapEnabled = false;
    QList<PvItem *> items;
    for (int i = 0; i < n; ++i) {
        auto *rect = new PvItemRoundRect(QPointF(8, 5), 0.0);
        rect->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        rect->setBrush(PvBrush(Qt::yellow));
        rect->setPos(cell(i, side));
        page->scene()->addItem(rect);
        rect->updateLayerState();
        rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
        items.append(rect);
    }
    PvViewEdit view;
    view.resize(1000, 800);
    view.setPage(page);
    view.setDpi(101.6);
    view.centerOn(200.0, 150.0);
    view.setUpdatesEnabled(false); // the gestures are timed, not the painting
    QWidget *viewport = view.viewport();

    // The band starts left of the items and sweeps about ten by ten of them.
    const QPoint bandStart = view.mapFromScene(QPointF(-20.0, 40.0));
    // Each run is a complete gesture, from a move without buttons to the release, so the next run
    // starts with no button held.
    times.band = bestPerMove([&] {
        send(viewport, QEvent::MouseMove, bandStart, Qt::NoButton, Qt::NoButton);
        send(viewport, QEvent::MouseButtonPress, bandStart, Qt::LeftButton, Qt::LeftButton);
        for (int m = 0; m < moves; ++m) {
            // The corner cycles through six places, and its y differs between neighbouring moves,
            // so no move repeats the band of the one before.
            const QPointF corner(100.0 + 12.0 * (m % 3), 130.0 + 9.0 * (m % 2));
            send(viewport, QEvent::MouseMove, view.mapFromScene(corner), Qt::NoButton, Qt::LeftButton);
        }
        send(viewport, QEvent::MouseButtonRelease, view.mapFromScene(QPointF(100.0, 130.0)), Qt::LeftButton,
             Qt::NoButton);
    });

    // Taken before the selection is cleared for the drag, and printed at the end so that a band
    // which caught nothing would show.
    times.underBand = view.selectedItems().size();

    // 1 000 items selected, the first of them grabbed.
    view.clearSelection(true);
    // The small page has all its items selected, the large one its first ten rows of 100, so both
    // drags move the same number of items.
    for (int i = 0; i < 1000 && i < n; ++i)
        items.at(i)->setSelected(true);
    // The loop above selected the items directly and not through the view, so this call has to
    // come after it and before the drag.
    view.updateSelection(3, true);
    // The point is 2 units right of the centre, still inside an item 8 units wide, so the press
    // lands on a selected item.
    const QPoint grab = view.mapFromScene(items.first()->sceneBoundingRect().center() + QPointF(2.0, 0.0));
    times.drag = bestPerMove([&] {
        send(viewport, QEvent::MouseMove, grab, Qt::NoButton, Qt::NoButton);
        send(viewport, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        // Offsets are viewport pixels counted from the grab point, 5 to 11 across and 3 to 7 down.
        // They do not add up, so the items stay near their start however many moves there are.
        for (int m = 0; m < moves; ++m)
            send(viewport, QEvent::MouseMove, grab + QPoint(5 + m % 7, 3 + m % 5), Qt::NoButton, Qt::LeftButton);
        send(viewport, QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
        // The undo runs inside the timed work, so its cost is part of the drag's figure.
        document.undo(); // back to the start, so that every run drags the same way
    });

    // The bare Qt pass: the same items as plain rectangles.
    QGraphicsScene scene;
    QList<QGraphicsRectItem *> plain;
    for (int i = 0; i < n; ++i) {
        QGraphicsRectItem *rect = scene.addRect(QRectF(0, 0, 8, 5));
        rect->setPos(cell(i, side));
        rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
        plain.append(rect);
    }
    times.bandQt = bestPerMove([&] {
        for (int m = 0; m < moves; ++m) {
            // The same corners as in the view's gesture. The smallest band, to (100, 130), holds 8
            // columns and 9 rows whole, 72 items; the largest, to (124, 139), holds 10 by 10. Both
            // page sizes have at least that many rows and columns, so the number caught does not
            // depend on n.
            const QRectF band(QPointF(-20.0, 40.0), QPointF(100.0 + 12.0 * (m % 3), 130.0 + 9.0 * (m % 2)));
            QPainterPath path;
            path.addRect(band);
            // This replaces the scene's selection on each move, and ContainsItemShape takes only
            // items lying wholly inside the band.
            scene.setSelectionArea(path, Qt::ContainsItemShape);
        }
    });
    times.dragQt = bestPerMove([&] {
        // The start positions are collected within the timed work, and each move is set from them
        // instead of from the last position, so the offsets do not accumulate. Here they are scene
        // units, not pixels.
        QList<QPointF> start;
        for (int i = 0; i < 1000 && i < n; ++i)
            start.append(plain.at(i)->pos());
        for (int m = 0; m < moves; ++m) {
            const QPointF delta(5 + m % 7, 3 + m % 5);
            for (int i = 0; i < start.size(); ++i)
                plain.at(i)->setPos(start.at(i) + delta);
        }
        // Puts the rectangles back for the next run, the counterpart of the undo in the view's
        // drag.
        for (int i = 0; i < start.size(); ++i)
            plain.at(i)->setPos(start.at(i));
    });
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform
    // plugin. A value already in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Pv::registerResources();

    const Times small = measure(1000);
    const Times large = measure(10000);
    // The last column shows growth with the page: near 1 the cost follows the items touched, which
    // are equally many on both pages, and near 10 it follows all items on the page.
    std::printf("ms per move          1 000 items   10 000 items   10 000 / 1 000\n");
    std::printf("rubber band           %10.3f     %10.3f       %6.2f\n", small.band, large.band,
                ratio(large.band, small.band));
    std::printf("  Qt setSelectionArea %10.3f     %10.3f       %6.2f\n", small.bandQt, large.bandQt,
                ratio(large.bandQt, small.bandQt));
    // Above 1 the view takes longer than the bare Qt pass; a Qt time of zero prints as 0.
    std::printf("  ratio to Qt         %10.2f     %10.2f\n", ratio(small.band, small.bandQt),
                ratio(large.band, large.bandQt));
    std::printf("drag of 1 000 items   %10.3f     %10.3f       %6.2f\n", small.drag, large.drag,
                ratio(large.drag, small.drag));
    std::printf("  Qt setPos           %10.3f     %10.3f       %6.2f\n", small.dragQt, large.dragQt,
                ratio(large.dragQt, small.dragQt));
    std::printf("  ratio to Qt         %10.2f     %10.2f\n", ratio(small.drag, small.dragQt),
                ratio(large.drag, large.dragQt));
    std::printf("items selected by the band: %d and %d\n", small.underBand, large.underBand);
    std::printf("budget per move: 16 ms\n");
    return 0;
}
