// The first paint of a page full of short plain texts as the importers make them: the view makes
// every text live (its document and control), then the scene is drawn into an image at a
// window's size. Three passes over the same texts in the same run: the program's texts, the
// same texts read from their HTML (as texts read from a file are made live), and a bare Qt pass
// (QGraphicsTextItem with setPlainText in the same font and colour, made and drawn the same
// way). Each is measured at three counts, so that the time per text shows whether it grows
// linearly.
//
//   bench_textpaint [count]
#include "PvDocument.h"
#include "PvFont.h"
#include "PvGraphicsScene.h"
#include "PvItemText.h"
#include "PvPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace {

// Labels as drawings hold them, in four colours of one small font.
QString label(int i)
{
    switch (i % 4) {
    case 0: return QStringLiteral("P-%1").arg(i);
    case 1: return QStringLiteral("DN %1").arg(25 + i % 200);
    case 2: return QStringLiteral("V-%1 Ventil").arg(i % 1000);
    default: return QStringLiteral("%1,5 m").arg(i % 97);
    }
}

PvFont labelFont(int i)
{
    static const QColor colours[] = {Qt::black, QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0)};
    PvFont font;
    font.pixelSize = 3.3333f;
    font.foreground = colours[(i / 4) % 4];
    return font;
}

QPointF place(int i)
{
    return QPointF(40.0 * (i % 200), 8.0 * (i / 200));
}

struct Figures
{
    double liveMs = 0.0;
    double paintMs = 0.0;
    double total() const { return liveMs + paintMs; }
};

// The program's page: made live as a view shows it, then drawn.
Figures programPass(int count, bool readFromHtml)
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    double z = 0.0;
    for (int i = 0; i < count; ++i) {
        PvItemText *text = PvItemText::fromPlainText(label(i), labelFont(i));
        if (readFromHtml)
            text->setHtml(text->htmlText());
        text->setPos(place(i));
        page->addItem(text, nullptr, z, nullptr);
    }
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QRectF rect = page->sceneRect();
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    page->activateItems();
    figures.liveMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    {
        QPainter painter(&image);
        page->scene()->render(&painter, QRectF(0, 0, 1400, 900), rect);
    }
    figures.paintMs = timer.nsecsElapsed() / 1e6;
    return figures;
}

Figures qtPass(int count)
{
    QGraphicsScene scene;
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const PvFont font = labelFont(i);
        auto *item = new QGraphicsTextItem;
        item->setFont(font.toQFont());
        item->setDefaultTextColor(font.foreground);
        item->setPlainText(label(i));
        item->setPos(place(i));
        scene.addItem(item);
    }
    figures.liveMs = timer.nsecsElapsed() / 1e6;
    const QRectF rect = scene.itemsBoundingRect();
    timer.restart();
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 1400, 900), rect);
    }
    figures.paintMs = timer.nsecsElapsed() / 1e6;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const int largest = argc > 1 ? qMax(4, QByteArray(argv[1]).toInt()) : 40000;
    std::printf("First paint of a page of short plain texts (live: made live; paint: scene drawn)\n");
    std::printf("%8s %-16s %10s %10s %10s %12s %14s\n", "texts", "pass", "live ms", "paint ms", "total ms",
                "us per text", "ratio to Qt");
    // Fonts, shapers and the formats of each colour's frame are set up once, before any row.
    programPass(64, false);
    programPass(64, true);
    qtPass(64);
    for (int count : {largest / 4, largest / 2, largest}) {
        const Figures built = programPass(count, false);
        const Figures read = programPass(count, true);
        const Figures qt = qtPass(count);
        const auto row = [&](const char *name, const Figures &f) {
            std::printf("%8d %-16s %10.1f %10.1f %10.1f %12.2f %14.2f\n", count, name, f.liveMs, f.paintMs,
                        f.total(), f.total() * 1000.0 / count, f.total() / qt.total());
        };
        row("program", built);
        row("read from HTML", read);
        row("Qt text items", qt);
        std::printf("%8d %-16s %10.2f %10s %10.2f\n", count, "built/read", built.liveMs / read.liveMs, "",
                    built.total() / read.total());
    }
    return 0;
}
