// Times the DXF export of one page of 10 000 items (lines, rectangles, ellipses, texts and
// fills) against the native save of the same document in the same run, and prints time and file
// size of both and their ratios. The aim is an export within twice the native save's time.
#include "DxfExporter.h"
#include "PvDocument.h"
#include "PvExportDriver.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int itemCount = 10000;
constexpr int rounds = 3;

// Lays the items out in 100 columns and 100 rows, with the five kinds taking turns, so that each
// makes up 2000 of them.
void fillPage(PvPage *page)
{
    double z = 0.0;
    const PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    PvBrush fill(QColor(200, 220, 255));
    fill.style = PvBrush::SolidFill;
    const PvPen noPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor);
    for (int i = 0; i < itemCount; ++i) {
        // Item 234 goes to column 34 and row 2, at (394, 36), and is a filled rectangle since 234
        // % 5 is 4. Steps of 11 by 8 keep the shapes, at most 9 by 6, apart.
        const QPointF pos(20 + (i % 100) * 11, 20 + (i / 100) * 8);
        PvItem *item = nullptr;
        switch (i % 5) {
        case 0: {
            QPainterPath path;
            path.moveTo(0, 0);
            path.lineTo(9, 6);
            item = new PvItemPolygon(path, false);
            item->setPen(pen);
            break;
        }
        case 1:
            item = new PvItemRoundRect(QPointF(9, 6), 0);
            item->setPen(pen);
            break;
        case 2:
            item = new PvItemEllipse(0, QPointF(8, 6), true, 0);
            item->setPen(pen);
            break;
        case 3:
            // The number makes every text different, so no two share their content.
            item = new PvItemText(QStringLiteral("P-%1").arg(i));
            break;
        default:
            item = new PvItemRoundRect(QPointF(9, 6), 0);
            item->setPen(noPen);
            item->setBrush(fill);
            break;
        }
        page->addItem(item, nullptr, z, nullptr);
        item->setPos(pos);
    }
}

// The fastest of the rounds is the one least disturbed by other work on the machine.
double best(const std::function<double()> &run)
{
    double fastest = 1e300;
    for (int i = 0; i < rounds; ++i)
        fastest = std::min(fastest, run());
    return fastest;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before anything asks for a standard path, so that the benchmark uses Qt's test locations
    // and not the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    Pv::registerResources();
    QTemporaryDir dir;
    PvDocument document;
    fillPage(document.pageAt(0));

    const QString dxfBase = dir.filePath(QStringLiteral("bench"));
    const QString native = dir.filePath(QStringLiteral("bench.plv"));
    bool ok = true;
    // A first export lays out every text once, as showing the page would.
    ok = exportDocument(&document, new DxfExporter(false), dxfBase).isEmpty() && ok;
    const double dxfMs = best([&] {
        QElapsedTimer timer;
        timer.start();
        // An empty string counts as success. The call stands left of "&& ok" so that it runs, and
        // is timed, even after an earlier failure, while ok stays false once a write has failed.
        ok = exportDocument(&document, new DxfExporter(false), dxfBase).isEmpty() && ok;
        return timer.nsecsElapsed() / 1e6;
    });
    const double nativeMs = best([&] {
        QElapsedTimer timer;
        timer.start();
        QFile file(native);
        // Here a failed open skips the save. The close() below lies within the timed part, so the
        // flush of the file's buffer is counted.
        ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && document.saveToDevice(&file) && ok;
        file.close();
        return timer.nsecsElapsed() / 1e6;
    });
    // The export gets its path without a suffix, and the file is looked up here with ".dxf" added.
    const double dxfSize = QFileInfo(dxfBase + QStringLiteral(".dxf")).size() / 1e6;
    const double nativeSize = QFileInfo(native).size() / 1e6;
    std::printf("%d items, best of %d rounds%s\n", itemCount, rounds, ok ? "" : " (A WRITE FAILED)");
    std::printf("DXF export   %9.1f ms  %7.2f MB\n", dxfMs, dxfSize);
    std::printf("native save  %9.1f ms  %7.2f MB\n", nativeMs, nativeSize);
    std::printf("ratio        %9.2f     %7.2f   (aim: time within 2.0)\n", dxfMs / nativeMs, dxfSize / nativeSize);
    // Only a failed write gives 1; a ratio beyond the aim is printed but doesn't change the exit
    // code.
    return ok ? 0 : 1;
}
