// Times the file dialog's preview panel on a document of 5000 items and on the generated DXF
// drawing of PvBenchDxfFile: a miss of the preview cache (the document is read and its first page
// drawn, all on the GUI thread) beside a bare PvDocument::openFile of the same file, and a hit
// (one PNG read) beside a plain QPixmap load of the same PNG, which should come out at about 1x.
//
// Usage: bench_previews [rounds]; the default of 3 keeps a run under a minute.
#include "PvBenchDxfFile.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvDocumentPreviewCache.h"
#include "PvFilePreview.h"
#include "PvItemEllipse.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int itemCount = 5000;

bool writeDocument(const QString &path)
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    double z = 1.0;
    for (int i = 0; i < itemCount; ++i) {
        PvItem *item = nullptr;
        switch (i % 3) {
        case 0: item = new PvItemRoundRect(QPointF(30 + i % 7, 20 + i % 5), i % 2 ? 4 : 0); break;
        case 1: item = new PvItemEllipse(0, QPointF(25, 25), true, 0); break;
        default: item = new PvItemText(QStringLiteral("P-%1").arg(i)); break;
        }
        if (i % 3 != 2) {
            item->setPen(PvPen(PvPen::SolidLine, 1.0, QColor(i % 256, 40, 90), Pv::noColor));
            item->setBrush(PvBrush(QColor(200, 220, (i * 7) % 256)));
        }
        item->setPos(QPointF(40.0 * (i % 100), 40.0 * (i / 100)));
        page->addItem(item, nullptr, z, nullptr);
    }
    return document.saveAs(path);
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// A panel of the dialog's size, not shown: the timing covers the cache, the reading and the
// scaling into the panel, not the painting.
double panelPreview(const QString &path)
{
    PvFilePreview panel;
    panel.resize(264, 600);
    return milliseconds([&] { panel.updatePreview(path); });
}

void measure(const char *title, const QString &path, int rounds)
{
    const QString picture = PvDocumentPreviewCache::cacheFileName(QFileInfo(path), 1);
    std::vector<double> miss, open, hit, plain;
    for (int r = 0; r < rounds; ++r) {
        // Both sides read the file afresh: the baseline first, so that neither finds it in the
        // system's file cache alone.
        open.push_back(milliseconds([&] {
            PvDocument document;
            document.openFile(path, false);
        }));
        QFile::remove(picture);
        miss.push_back(panelPreview(path));
        // QPixmap::load keeps what it read in QPixmapCache; each load must decode the PNG.
        QPixmapCache::clear();
        hit.push_back(panelPreview(path));
        QPixmapCache::clear();
        plain.push_back(milliseconds([&] {
            QPixmap pixmap;
            pixmap.load(picture, "PNG");
        }));
    }
    const double m = median(miss), o = median(open), h = median(hit), p = median(plain);
    std::printf("%s (%.1f MB)\n", title, QFileInfo(path).size() / 1e6);
    std::printf("  miss (GUI thread blocked)  %9.2f ms   bare openFile %9.2f ms   ratio %.2fx\n", m, o, m / o);
    std::printf("  hit                        %9.3f ms   QPixmap load  %9.3f ms   ratio %.2fx\n", h, p, h / p);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir dir;
    const QString plv = dir.filePath(QStringLiteral("gross.plv"));
    const QString dxf = dir.filePath(QStringLiteral("gross.dxf"));
    if (!writeDocument(plv) || PvBench::writeDxfFile(dxf) < 0) {
        std::fprintf(stderr, "could not write the drawings\n");
        return 1;
    }
    PvDocumentPreviewCache::createDir();
    std::printf("Preview panel, median of %d rounds\n", rounds);
    measure("native drawing, 5000 items", plv, rounds);
    measure(qPrintable(QStringLiteral("DXF drawing, %1 entities").arg(PvBench::dxfEntityCount)), dxf, rounds);
    return 0;
}
