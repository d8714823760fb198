// Times the group's bounds update, which every change of a group's children ends with, for
// large and for deeply nested groups, the deletion of a pasted group and its undo beside the
// paste of the same group, and the drawing of a large picture at several zoom levels, each beside
// a bare Qt pass over the same work.
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvXmlKeywords.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int runs = 7;

// The best of a few runs, in milliseconds.
double best(const std::function<void()> &work)
{
    double result = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        result = std::min(result, timer.nsecsElapsed() / 1e6);
    }
    return result;
}

double ratio(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

// A square of n rectangles, slightly turned, so that the hull has many candidates.
QList<PvItem *> addRects(PvPage *page, int n)
{
    QList<PvItem *> items;
    const int side = int(std::ceil(std::sqrt(double(n))));
    for (int i = 0; i < n; ++i) {
        auto *rect = new PvItemRoundRect(QPointF(8, 5), 1);
        rect->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        rect->setTransform(QTransform().rotate(i % 30));
        rect->setPos(12.0 * (i % side), 9.0 * (i / side));
        page->scene()->addItem(rect);
        rect->updateLayerState();
        items.append(rect);
    }
    return items;
}

QList<QGraphicsItem *> addQtRects(QGraphicsScene *scene, int n)
{
    QList<QGraphicsItem *> items;
    const int side = int(std::ceil(std::sqrt(double(n))));
    for (int i = 0; i < n; ++i) {
        auto *rect = scene->addRect(QRectF(0, 0, 8, 5));
        rect->setTransform(QTransform().rotate(i % 30));
        rect->setPos(12.0 * (i % side), 9.0 * (i / side));
        items.append(rect);
    }
    return items;
}

struct GroupTimes
{
    double build = 0.0;      // addItems of all children
    double update = 0.0;     // one updateBounds
    double qtBuild = 0.0;    // QGraphicsItemGroup::addToGroup of all children
    double qtUpdate = 0.0;   // the union of the children's mapped bounding rectangles
};

GroupTimes timeGroup(int n)
{
    GroupTimes times;
    times.build = 1e300;
    times.qtBuild = 1e300;
    for (int run = 0; run < 3; ++run) {
        PvDocument document;
        PvPage *page = document.pageAt(0);
        const QList<PvItem *> items = addRects(page, n);
        auto *group = new PvItemGroup;
        page->scene()->addItem(group);
        QElapsedTimer timer;
        timer.start();
        group->addItems(items);
        times.build = std::min(times.build, timer.nsecsElapsed() / 1e6);
        if (run == 0)
            times.update = best([group] { group->updateBounds(); });

        QGraphicsScene scene;
        const QList<QGraphicsItem *> qtItems = addQtRects(&scene, n);
        auto *qtGroup = new QGraphicsItemGroup;
        scene.addItem(qtGroup);
        timer.restart();
        for (QGraphicsItem *item : qtItems)
            qtGroup->addToGroup(item);
        times.qtBuild = std::min(times.qtBuild, timer.nsecsElapsed() / 1e6);
        if (run == 0) {
            times.qtUpdate = best([qtGroup] {
                QRectF bounds;
                for (const QGraphicsItem *child : qtGroup->childItems())
                    bounds |= child->mapToParent(child->boundingRect()).boundingRect();
                qtGroup->setData(0, bounds);
            });
        }
    }
    return times;
}

void groupSizes()
{
    const GroupTimes small = timeGroup(1000);
    const GroupTimes large = timeGroup(5000);
    std::printf("group bounds update (convex hull of every child's outline), best of %d:\n", runs);
    std::printf("  1000 children: %.2f ms, Qt union of bounding rects %.2f ms, ratio %.1f\n", small.update,
                small.qtUpdate, ratio(small.update, small.qtUpdate));
    std::printf("  5000 children: %.2f ms, Qt union of bounding rects %.2f ms, ratio %.1f\n", large.update,
                large.qtUpdate, ratio(large.update, large.qtUpdate));
    std::printf("  5000 / 1000 children: %.2f (linear about 5, quadratic about 25)\n",
                ratio(large.update, small.update));
    std::printf("grouping (addItems, ending with one bounds update), best of 3:\n");
    std::printf("  1000 children: %.2f ms, QGraphicsItemGroup::addToGroup %.2f ms, ratio %.1f\n", small.build,
                small.qtBuild, ratio(small.build, small.qtBuild));
    std::printf("  5000 children: %.2f ms, QGraphicsItemGroup::addToGroup %.2f ms, ratio %.1f\n", large.build,
                large.qtBuild, ratio(large.build, large.qtBuild));
    std::printf("  5000 / 1000 children: %.2f, Qt %.2f\n", ratio(large.build, small.build),
                ratio(large.qtBuild, small.qtBuild));
}

// A chain of groups depth deep; the innermost holds the rectangles. After a change inside the
// innermost group every group up to the top recomputes its bounds, innermost first.
void nesting(int depth, int rects)
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    std::vector<PvItemGroup *> chain;
    QList<PvItem *> members = addRects(page, rects);
    for (int level = 0; level < depth; ++level) {
        auto *group = new PvItemGroup;
        page->scene()->addItem(group);
        group->addItems(members);
        chain.push_back(group);
        members = {group};
    }
    const double chainTime = best([&chain] {
        for (PvItemGroup *group : chain)
            group->updateBounds();
    });
    const double innerTime = best([&chain] { chain.front()->updateBounds(); });

    QGraphicsScene scene;
    QList<QGraphicsItem *> qtMembers = addQtRects(&scene, rects);
    QGraphicsItem *moved = qtMembers.first();
    std::vector<QGraphicsItemGroup *> qtChain;
    for (int level = 0; level < depth; ++level) {
        auto *group = new QGraphicsItemGroup;
        scene.addItem(group);
        for (QGraphicsItem *item : qtMembers)
            group->addToGroup(item);
        qtChain.push_back(group);
        qtMembers = {group};
    }
    // Qt's own walk after a change inside: moving a child marks the cached bounds of every group
    // above it, and the top group's bounds are taken again over all descendants.
    const double qtTime = best([&qtChain, moved] {
        moved->moveBy(moved->pos().x() > 0.0 ? -0.5 : 0.5, 0.0);
        const QRectF bounds = qtChain.back()->childrenBoundingRect();
        qtChain.back()->setData(0, bounds);
    });
    std::printf("nesting depth %d, %d rectangles innermost: chain update %.3f ms, innermost group alone "
                "%.3f ms (chain / innermost %.2f), Qt childrenBoundingRect of the top %.3f ms, ratio %.1f\n",
                depth, rects, chainTime, innerTime, ratio(chainTime, innerTime), qtTime, ratio(chainTime, qtTime));
}

struct DeleteTimes
{
    double paste = 0.0;  // pasting the group from the clipboard, one step
    double remove = 0.0; // deleting it, one step
    double undo = 0.0;   // undoing the deletion
};

// A group of n rectangles is copied, pasted, deleted and the deletion undone, in an edit view as
// the user does it; every member's step once updated the bounds of all remaining members.
DeleteTimes timeDelete(int n, int rounds)
{
    DeleteTimes times{1e300, 1e300, 1e300};
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.resize(800, 600);
    view.setPage(page);
    const PvCurrentViewScope current(&view);
    auto *group = new PvItemGroup;
    page->scene()->addItem(group);
    group->addItems(addRects(page, n));
    group->setLayerIndex(0);
    view.selectItem(group);
    auto *data = new QMimeData;
    data->setData(PvXmlKeywords::fragmentMimeType(), view.selectionFragment());
    QGuiApplication::clipboard()->setMimeData(data);
    PvViewEdit::deleteItem(group);

    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        view.pasteAt(QPointF(100, 100));
        times.paste = std::min(times.paste, timer.nsecsElapsed() / 1e6);
        // Between two gestures the event loop runs: the scene polishes the new items.
        QCoreApplication::processEvents();
        timer.restart();
        view.deleteSelection();
        times.remove = std::min(times.remove, timer.nsecsElapsed() / 1e6);
        timer.restart();
        document.undo();
        times.undo = std::min(times.undo, timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        if (page->kindCount(PvItem::GroupKind) != 1)
            std::printf("  (the deletion did not come back whole)\n");
        view.selectAll();
        view.deleteSelection();
    }
    return times;
}

void deleteAndUndo()
{
    const int rounds = 3;
    const DeleteTimes small = timeDelete(1000, rounds);
    const DeleteTimes large = timeDelete(10000, rounds);
    std::printf("deleting a pasted group and undoing it, beside pasting it, best of %d, time per member:\n",
                rounds);
    for (const auto &entry : {std::make_pair(1000, small), std::make_pair(10000, large)}) {
        const double n = entry.first;
        const DeleteTimes &t = entry.second;
        std::printf("  %5d members: paste %.2f us, delete %.2f us (%.2f of paste), undo %.2f us (%.2f of paste)\n",
                    entry.first, t.paste * 1000.0 / n, t.remove * 1000.0 / n, ratio(t.remove, t.paste),
                    t.undo * 1000.0 / n, ratio(t.undo, t.paste));
    }
    std::printf("  10000 / 1000 members, per member: delete %.2f, undo %.2f, paste %.2f (linear about 1)\n",
                ratio(large.remove / 10000.0, small.remove / 1000.0), ratio(large.undo / 10000.0, small.undo / 1000.0),
                ratio(large.paste / 10000.0, small.paste / 1000.0));
}

void pictureZooms()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.resize(1000, 750);
    view.setPage(page);
    QImage image(4000, 3000, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, Qt::blue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(image.rect(), gradient);
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    auto *item = new PvItemPixmap(pixmap);
    const PvCurrentViewScope current(&view);
    view.insertItem(item, QPointF(0, 0));
    view.clearSelection(false);

    QImage device(1000, 750, QImage::Format_ARGB32_Premultiplied);
    const int paints = 10;
    std::printf("drawing a 4000 x 3000 picture into a 1000 x 750 device, mean of %d paints after the first:\n",
                paints);
    for (double zoom : {0.1, 0.2, 0.24, 0.5, 1.0}) {
        view.setDpi(PvView::baseDpi * zoom);
        const double scale = view.scale();
        auto paintItem = [&] {
            QPainter painter(&device);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(QTransform::fromScale(scale, scale));
            item->paint(&painter, nullptr, nullptr);
        };
        item->refresh();
        QElapsedTimer timer;
        timer.start();
        paintItem();
        const double first = timer.nsecsElapsed() / 1e6;
        timer.restart();
        for (int i = 0; i < paints; ++i)
            paintItem();
        const double again = timer.nsecsElapsed() / 1e6 / paints;

        timer.restart();
        for (int i = 0; i < paints; ++i) {
            QPainter painter(&device);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(QTransform::fromScale(scale, scale));
            painter.drawPixmap(QPointF(0, 0), pixmap);
        }
        const double qt = timer.nsecsElapsed() / 1e6 / paints;
        std::printf("  zoom %3.0f %%: first paint %.2f ms (%s), later paints %.3f ms, "
                    "QPainter::drawPixmap %.3f ms, ratio %.2f\n",
                    zoom * 100.0, first, item->cachePixmap().isNull() ? "drawn directly" : "cached copy made",
                    again, qt, ratio(again, qt));
    }
}

// The offscreen platform cannot make the edit view's bitmap cursors; its warning for each of
// them would bury the figures.
void quietCursors(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("QCursor: Cannot create bitmap cursor")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietCursors);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));

    groupSizes();
    for (int depth : {1, 10})
        nesting(depth, 1000);
    deleteAndUndo();
    pictureZooms();
    return 0;
}
