// Times the print preview of a drawing of 20 A4 pages with 1 000 items each: the window's own
// painting of every page into the preview's printer (paper set-up, brush caches, page render),
// beside QGraphicsScene::render of the same scenes into the same printer. Both run through a
// QPrintPreviewWidget, which asks for the pages as the preview dialog does.
#include "PvApplication.h"
#include "PvBenchWindow.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvProcessValues.h"
#include "PvResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int pageCount = 20;
constexpr int itemsPerPage = 1000;
constexpr int runs = 3;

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

// Rectangles, rounded rectangles, ellipses and diamonds in a grid over the sheet.
void fillPage(PvPage *page, int pageIndex)
{
    const PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    const QColor fills[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 80, 200), QColor(230, 200, 40)};
    const int columns = 40;
    const double cellW = page->settings().paperWidth / columns;
    const double cellH = page->settings().paperHeight / (itemsPerPage / columns);
    for (int i = 0; i < itemsPerPage; ++i) {
        const QSizeF size(cellW - 2.0, cellH - 2.0);
        const QPointF corner(size.width(), size.height());
        PvItemShape *item = nullptr;
        switch ((i + pageIndex) % 4) {
        case 0: item = new PvItemRoundRect(corner, 0); break;
        case 1: item = new PvItemRoundRect(corner, 2); break;
        case 2: item = new PvItemEllipse(0, corner, true, 0); break;
        default: item = new PvItemPolygon(diamond(size), true); break;
        }
        item->setPen(pen);
        item->setBrush(PvBrush(fills[(i / 4) % 4]));
        double z = i;
        page->addItem(item, nullptr, z, nullptr);
        item->setPos((i % columns) * cellW + 1.0, (i / columns) * cellH + 1.0);
    }
}

double bestOf(const std::function<void()> &work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    PvBench::prepareEnvironment();
    QApplication app(argc, argv);
    PvBench::configureApplication();

    PvMainWindow window;
    // The window's set-up (the first event) installs a document of its own; it runs first.
    if (!PvBench::waitForSetup())
        return 1;
    auto *document = new PvDocument;
    while (document->count() < pageCount)
        document->createObject(0);
    for (int i = 0; i < pageCount; ++i)
        fillPage(document->pageAt(i), i);
    window.setDocument(document);

    // The preview's printer, as the window makes it.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageMargins(QMarginsF(0.0, 0.0, 0.0, 0.0), QPageLayout::Millimeter);
    printer.setFullPage(true);

    QPrintPreviewWidget own(&printer);
    QObject::connect(&own, &QPrintPreviewWidget::paintRequested, &window,
                     [&window](QPrinter *p) { window.filePrintPreview(p); });
    QPrintPreviewWidget plain(&printer);
    QObject::connect(&plain, &QPrintPreviewWidget::paintRequested, [document](QPrinter *p) {
        QPainter painter(p);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int i = 0; i < document->count(); ++i) {
            if (i > 0)
                p->newPage();
            PvPage *page = document->pageAt(i);
            const QRectF paper(0, 0, page->settings().paperWidth, page->settings().paperHeight);
            page->scene()->QGraphicsScene::render(&painter, QRectF(p->pageLayout().paintRectPixels(p->resolution())), paper, Qt::KeepAspectRatio);
        }
    });

    const double qtMs = bestOf([&] { plain.updatePreview(); });
    const double pvMs = bestOf([&] { own.updatePreview(); });
    std::printf("print preview, %d pages x %d items (best of %d)\n", pageCount, itemsPerPage, runs);
    std::printf("  QGraphicsScene::render into the printer: %9.1f ms (%d pages)\n", qtMs, plain.pageCount());
    std::printf("  PvMainWindow::filePrintPreview:          %9.1f ms (%d pages)\n", pvMs, own.pageCount());
    std::printf("  ratio Plenvo / Qt:                       %9.2f\n", pvMs / qtMs);
    return 0;
}
