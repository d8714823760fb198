// Times rendering a page of 5000 items into an A4 image at 150 dpi and building its 256-pixel
// preview, beside a plain QGraphicsScene of QGraphicsRectItem, QGraphicsEllipseItem and
// QGraphicsPathItem with the same geometry, pens and fills; prints the times, their ratio and
// the peak memory of each pass.
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvPen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int itemCount = 5000;
constexpr int runs = 5;

// Resident-size peak of the process in MiB since the last reset; -1 where the system does not tell.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    // Files under /proc report a size of 0, so the text is read to its end instead of by size.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The value is in kB: for "VmHWM: 204800 kB" the label is cut off, the first word left is
        // 204800, and the result is 200 MiB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1.0;
}

// Lets the next peakMiB tell the peak of the work after this call only (Linux 4.0 and later).
bool resetPeak()
{
    // Writing 5 sets the recorded peak back to the current resident size, not to zero. A later
    // peak therefore still includes what the process already holds, such as both scenes.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The fastest run in milliseconds and the memory peak over all runs of one pass. The time starts
// huge so that the first run replaces it; a peak of -1 means unknown.
struct Measure
{
    double ms = 1e300;
    double peak = -1.0;
};

Measure measure(const std::function<void()> &work)
{
    Measure m;
    // The result is not looked at here; main calls resetPeak once more at the end to decide
    // whether the peaks of the passes mean anything.
    resetPeak();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        m.ms = std::min(m.ms, timer.nsecsElapsed() / 1e6);
    }
    m.peak = peakMiB();
    return m;
}

// The shape of item i: 0 rectangle, 1 rounded rectangle, 2 ellipse, 3 polygon; spread over the
// A4 landscape sheet in a grid.
struct Shape
{
    int kind;
    QPointF pos;
    QSizeF size;
    QColor fill;
};

// Both scenes take their geometry from here, which keeps them alike. Item 250, for example, is an
// ellipse in column 50 of row 2, at (595, 34.6), 9.88 wide and 14.8 high, with the third fill.
Shape shapeAt(int i)
{
    const int columns = 100;
    const double cellW = 1188.0 / columns;
    // The inner division is between integers: 5000 / 100 gives 50 rows of 16.8 units. An item
    // count that is not a multiple of 100 would put its last, partial row below the sheet.
    const double cellH = 840.0 / (itemCount / columns);
    const QColor fills[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 80, 200), QColor(230, 200, 40)};
    // The fill changes every fourth item while the kind changes with each one, so all sixteen
    // pairs of kind and fill occur. Items are 2 units smaller than their cell, so even with the
    // 1-unit pen neighbours do not touch.
    return {i % 4, QPointF((i % columns) * cellW + 1.0, (i / columns) * cellH + 1.0),
            QSizeF(cellW - 2.0, cellH - 2.0), fills[(i / 4) % 4]};
}

// Joins the middles of the four sides of the given size. Both fill functions use it, so the
// polygons have the same outline in either scene.
QPainterPath diamond(const QSizeF &size)
{
    QPainterPath path;
    path.moveTo(size.width() / 2, 0);
    path.lineTo(size.width(), size.height() / 2);
    path.lineTo(size.width() / 2, size.height());
    path.lineTo(0, size.height() / 2);
    path.closeSubpath();
    return path;
}

void fillPage(PvPage *page)
{
    const PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    double z = 0.0;
    for (int i = 0; i < itemCount; ++i) {
        const Shape s = shapeAt(i);
        const QPointF size(s.size.width(), s.size.height());
        PvItemShape *item = nullptr;
        switch (s.kind) {
        case 0: item = new PvItemRoundRect(size, 0); break;
        case 1: item = new PvItemRoundRect(size, 2); break;
        case 2: item = new PvItemEllipse(0, size, true, 0); break;
        default: item = new PvItemPolygon(diamond(s.size), true); break;
        }
        item->setPen(pen);
        item->setBrush(PvBrush(s.fill));
        page->addItem(item, nullptr, z, nullptr);
        item->setPos(s.pos);
    }
}

void fillPlainScene(QGraphicsScene *scene)
{
    const QPen pen(Qt::black, 1.0);
    for (int i = 0; i < itemCount; ++i) {
        const Shape s = shapeAt(i);
        const QRectF r(QPointF(0, 0), s.size);
        QAbstractGraphicsShapeItem *item = nullptr;
        switch (s.kind) {
        case 0: item = new QGraphicsRectItem(r); break;
        // Qt has no graphics item for a rounded rectangle, so a path item stands in, with the same
        // radius of 2 that fillPage passes.
        case 1: {
            QPainterPath rounded;
            rounded.addRoundedRect(r, 2, 2);
            item = new QGraphicsPathItem(rounded);
            break;
        }
        case 2: item = new QGraphicsEllipseItem(r); break;
        default: item = new QGraphicsPathItem(diamond(s.size)); break;
        }
        item->setPen(pen);
        item->setBrush(s.fill);
        item->setPos(s.pos);
        item->setZValue(i);
        // The scene takes ownership of the item and deletes it when it is destroyed itself.
        scene->addItem(item);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the QApplication, which chooses its platform plugin while it is
    // constructed. A platform set by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));

    PvDocument document;
    PvPage *page = document.pageAt(0);
    fillPage(page);
    QGraphicsScene plain;
    // A fixed depth replaces the one Qt works out from the number of items. Depth 8 splits the
    // scene into up to 256 areas, about 20 items in each.
    plain.setBspTreeDepth(8);
    fillPlainScene(&plain);

    // A4 landscape at 150 dpi.
    const QSize a4(qRound(297.0 / 25.4 * 150.0), qRound(210.0 / 25.4 * 150.0));
    const QRectF paper(0, 0, page->settings().paperWidth, page->settings().paperHeight);
    QImage image(a4, QImage::Format_ARGB32_Premultiplied);

    const Measure qtRender = measure([&] {
        // Clearing the image and setting up the painter count in the time of both render passes,
        // so they do not favour either side.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        plain.render(&painter, QRectF(image.rect()), paper, Qt::KeepAspectRatio);
    });
    const Measure pvRender = measure([&] {
        image.fill(Qt::white);
        // Printing and export clear the brush caches around their scale change.
        PvBrush::clearCache();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        page->render(&painter, nullptr);
        // Ends the painting before the cache is cleared, so the painter is no longer active on the
        // image at that point.
        painter.end();
        PvBrush::clearCache();
    });

    const Measure qtPreview = measure([&] {
        QPixmap pixmap(256, 256);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::darkGray);
        painter.drawRect(QRectF(4, 39.49, 252, 177.01));
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The source is a square centred on the 840-unit height of the sheet: (1188 - 840) / 2 =
        // 174 units are added above and below. The sheet then fills the width of the pixmap and
        // about 181 of its 256 rows.
        plain.render(&painter, QRectF(0, 0, 256, 256), QRectF(0, -174, 1188, 1188), Qt::KeepAspectRatio);
    });
    const Measure pvPreview = measure([&] { page->previewPixmap(); });

    std::printf("%d items (rectangles, rounded rectangles, ellipses, polygons; filled, 1-unit pens), "
                "best of %d runs:\n", itemCount, runs);
    // Ratios are the page's time over the plain scene's, so a value above 1 means that the page is
    // slower.
    std::printf("  A4 at 150 dpi (%d x %d): PvPage::render %.1f ms, plain QGraphicsScene::render %.1f ms, "
                "ratio %.2f\n", a4.width(), a4.height(), pvRender.ms, qtRender.ms,
                qtRender.ms > 0 ? pvRender.ms / qtRender.ms : 0.0);
    std::printf("  256-pixel preview: PvPage::previewPixmap %.1f ms, plain scene %.1f ms, ratio %.2f\n",
                pvPreview.ms, qtPreview.ms, qtPreview.ms > 0 ? pvPreview.ms / qtPreview.ms : 0.0);
    // Called only to learn whether peaks can be reset; the figures of the four passes are already
    // stored, so nothing is lost. Without a reset each peak would include the passes before it,
    // and a single figure for the process is printed instead.
    if (resetPeak()) {
        std::printf("  peak resident memory during each pass: render %.0f MiB (plain %.0f MiB), preview %.0f MiB "
                    "(plain %.0f MiB)\n", pvRender.peak, qtRender.peak, pvPreview.peak, qtPreview.peak);
    } else {
        std::printf("  peak resident memory of the process (no per-pass reset here): %.0f MiB\n", peakMiB());
    }
    return 0;
}
