// Times exporting 100 pages of 1 000 items each (rectangles, polylines, texts) to PDF, SVG and
// PNG through the program's exporters, beside plain QGraphicsScenes of QGraphicsRectItem,
// QGraphicsPathItem and QGraphicsSimpleTextItem with the same geometry rendered onto the same
// devices; prints ms per page, output size, peak memory and the ratios.
#include "BitmapExporter.h"
#include "PdfExporter.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPen.h"
#include "SvgExporter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// Also the divisor for the time per page in measure, so both the document and the plain scenes
// must have exactly this many pages.
constexpr int pageCount = 100;
constexpr int itemsPerPage = 1000;

// The key includes its colon. A line "VmRSS:   20480 kB" loses the key, is trimmed and split at
// the space, and 20480 / 1024 gives 20.0. The result is -1 when the file cannot be read or has no
// such line.
double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1.0;
}

// Parses the line like statusMiB, but for the high-water mark of the resident size, which the
// kernel keeps since the process started or since the last reset by resetPeak.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1.0;
}

void resetPeak()
{
    // Hands free heap pages back to the system first, so that leftovers of the previous pass do
    // not raise the level from which the next one starts.
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Item i of a page: 0 filled rectangle, 1 polyline of three segments, 2 one-line text; on a grid
// over the A4 landscape sheet (1188 x 840 scene units).
struct Shape
{
    int kind;
    // Place of the item's own origin on the sheet; the geometry itself starts at 0,0 and spans
    // size.
    QPointF pos;
    QSizeF size;
    QColor fill;
};

// Both the document and the plain scenes take their items from here, which keeps the two sides
// comparable. With 40 columns and 25 rows a cell is 29.7 x 33.6 units; item 41 is a text (41 % 3 =
// 2) in column 1, row 1, at (30.7, 34.6), 27.7 x 31.6 in size.
Shape shapeAt(int page, int i)
{
    const int columns = 40;
    const double cellW = 1188.0 / columns;
    // The row count is an integer division, so itemsPerPage should stay a multiple of the columns:
    // 1010 items would still count 25 rows and put the last ten below the sheet.
    const double cellH = 840.0 / (itemsPerPage / columns);
    const QColor fills[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 80, 200)};
    // Rectangles have i % 3 = 0, so all those of one page share the colour fills[page % 3], and
    // the colour changes from page to page.
    return {i % 3, QPointF((i % columns) * cellW + 1.0, (i / columns) * cellH + 1.0), QSizeF(cellW - 2.0, cellH - 2.0),
            fills[(i + page) % 3]};
}

// An open path of three segments. Since y grows downwards, it starts at the bottom left and ends
// at the top right.
QPainterPath zigzag(const QSizeF &size)
{
    QPainterPath path;
    path.moveTo(0, size.height());
    path.lineTo(size.width() / 3, 0);
    path.lineTo(size.width() * 2 / 3, size.height());
    path.lineTo(size.width(), 0);
    return path;
}

// Page and index make each text different, so no text of the run is a repeat of another.
QString textAt(int page, int i)
{
    return QStringLiteral("P%1-%2").arg(page).arg(i);
}

constexpr int textPixels = 10;

void fillDocument(PvDocument *document)
{
    document->setCount(pageCount);
    const PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    for (int p = 0; p < pageCount; ++p) {
        PvPage *page = document->pageAt(p);
        page->setName(QStringLiteral("Seite %1").arg(p + 1));
        double z = 0.0;
        for (int i = 0; i < itemsPerPage; ++i) {
            const Shape s = shapeAt(p, i);
            PvItem *item = nullptr;
            if (s.kind == 0) {
                auto *rect = new PvItemRoundRect(QPointF(s.size.width(), s.size.height()), 0);
                rect->setPen(pen);
                rect->setBrush(PvBrush(s.fill));
                item = rect;
            } else if (s.kind == 1) {
                auto *line = new PvItemPolygon(zigzag(s.size), false);
                line->setPen(pen);
                line->setBrush(PvBrush());
                item = line;
            } else {
                // The pixel size in the style corresponds to the setPixelSize of the font in
                // plainScenes; both come from textPixels and have to change together.
                item = new PvItemText(QStringLiteral("<html><body><p style=\"font-size:%1px\">%2</p></body></html>")
                                          .arg(textPixels)
                                          .arg(textAt(p, i)));
            }
            page->addItem(item, nullptr, z, nullptr);
            item->setPos(s.pos);
        }
    }
}

// Each scene owns the items added to it, so dropping the returned vector frees all the pages with
// their items.
std::vector<std::unique_ptr<QGraphicsScene>> plainScenes()
{
    std::vector<std::unique_ptr<QGraphicsScene>> scenes;
    const QPen pen(Qt::black, 1.0);
    QFont font;
    font.setPixelSize(textPixels);
    for (int p = 0; p < pageCount; ++p) {
        // A fixed scene rectangle keeps the scene from computing one out of its items; it equals
        // the source rectangle that the plain renderers pass to render.
        auto scene = std::make_unique<QGraphicsScene>(0, 0, 1188, 840);
        for (int i = 0; i < itemsPerPage; ++i) {
            const Shape s = shapeAt(p, i);
            QGraphicsItem *item = nullptr;
            if (s.kind == 0) {
                auto *rect = new QGraphicsRectItem(QRectF(QPointF(0, 0), s.size));
                rect->setPen(pen);
                rect->setBrush(s.fill);
                item = rect;
            } else if (s.kind == 1) {
                auto *line = new QGraphicsPathItem(zigzag(s.size));
                line->setPen(pen);
                item = line;
            } else {
                auto *text = new QGraphicsSimpleTextItem(textAt(p, i));
                text->setFont(font);
                item = text;
            }
            item->setPos(s.pos);
            // States the stacking order explicitly: later items lie on top.
            item->setZValue(i);
            scene->addItem(item);
        }
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

struct Figures
{
    double msPerPage = 0.0;
    qint64 bytes = 0;
    double peak = 0.0;
    // What the pass added to the resident size it started with: the export's own memory.
    double added = 0.0;
    // When false, the table row ends in FAILED, but its figures are printed all the same.
    bool ok = true;
};

// Counts the files directly in the folder and does not go into subfolders. It gives one total
// whether a format writes a single file or one per page.
qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

// PV_BENCH_KEEP names a folder that keeps the PDF files (ours-plan.pdf, qt-plan.pdf), to compare
// renderings of two builds.
Figures measure(const std::function<bool(const QString &base)> &work, const QString &keptAs = QString())
{
    // A new folder for each pass, so that folderBytes sees this pass's output alone. It is deleted
    // on return, which is why the size is taken and the files are copied before that.
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("PV_BENCH_KEEP");
    if (!keptAs.isEmpty() && !keep.isEmpty())
        QDir().mkpath(keep);
    Figures f;
    resetPeak();
    // Read after the reset and before the timer starts: the baseline then matches the new peak,
    // and neither step counts as export time.
    const double before = statusMiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    f.ok = work(dir.filePath(QStringLiteral("plan")));
    f.msPerPage = timer.nsecsElapsed() / 1e6 / pageCount;
    f.peak = peakMiB();
    // With 300 MiB resident at the start and a peak of 340 MiB, the pass added 40 MiB.
    f.added = f.peak - before;
    f.bytes = folderBytes(dir.path());
    if (!keptAs.isEmpty() && !keep.isEmpty()) {
        for (const QFileInfo &info : QDir(dir.path()).entryInfoList(QDir::Files)) {
            const QString kept = QDir(keep).filePath(keptAs + info.fileName());
            // QFile::copy does not overwrite an existing file, so the one kept from an earlier run
            // has to go first.
            QFile::remove(kept);
            QFile::copy(info.filePath(), kept);
        }
    }
    return f;
}

// The plain baseline onto the devices the exporters use, with the same sizes and render hints.
bool plainPdf(const std::vector<std::unique_ptr<QGraphicsScene>> &scenes, const QString &base)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(base + QStringLiteral(".pdf"));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    // One painter serves the whole file: it begins on the first page, and newPage moves it on, so
    // the render hints are set once and stay in force.
    for (size_t p = 0; p < scenes.size(); ++p) {
        if (p == 0) {
            if (!painter.begin(&printer))
                return false;
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
        } else {
            printer.newPage();
        }
        scenes[p]->render(&painter, QRectF(0, 0, printer.width(), printer.height()), QRectF(0, 0, 1188, 840),
                          Qt::KeepAspectRatio);
    }
    // Ending the painter finishes the PDF, so the state is asked for only afterwards and covers
    // errors while writing the file too.
    painter.end();
    return printer.printerState() != QPrinter::Error;
}

bool plainSvg(const std::vector<std::unique_ptr<QGraphicsScene>> &scenes, const QString &base)
{
    // The factor is about 0.8928, so the sheet becomes about 1060.6 x 750.0; the generator's size
    // is rounded to 1061 x 750, while the target rectangle of render keeps the fractions.
    const double factor = 96.0 / 101.6 * 96.0 / 101.6;
    for (size_t p = 0; p < scenes.size(); ++p) {
        // An SVG file holds one page here, so each scene gets its own file, such as "plan.Seite
        // 1.svg".
        QFile file(base + QStringLiteral(".Seite %1.svg").arg(p + 1));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QSvgGenerator generator;
        generator.setResolution(90);
        generator.setSize(QSizeF(1188 * factor, 840 * factor).toSize());
        generator.setOutputDevice(&file);
        // Declared after the file and the generator, so it is destroyed first and finishes its
        // output while both still exist.
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        scenes[p]->render(&painter, QRectF(0, 0, 1188 * factor, 840 * factor), QRectF(0, 0, 1188, 840),
                          Qt::KeepAspectRatio);
    }
    return true;
}

bool plainPng(const std::vector<std::unique_ptr<QGraphicsScene>> &scenes, const QString &base)
{
    for (size_t p = 0; p < scenes.size(); ++p) {
        // One pixel per scene unit. A new QImage has undefined contents, so the white fill is
        // needed before painting.
        QImage image(1188, 840, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The painter lives in a block of its own so that it has ended before the image is
            // written.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            scenes[p]->render(&painter, QRectF(0, 0, 1188, 840), QRectF(0, 0, 1188, 840), Qt::KeepAspectRatio);
        }
        QFile file(base + QStringLiteral("Seite %1.png").arg(p + 1));
        if (!file.open(QIODevice::WriteOnly) || !QImageWriter(&file, "png").write(image))
            return false;
    }
    return true;
}

// As the export command switches the edit view: the paint state the items read.
void exportState(double dpi, bool vectorOutput)
{
    // These are globals that keep their values between passes, so each export sets them again
    // first. A dpi of 101.6, four units per millimetre, gives scale 1; 96 gives about 0.945.
    Pv::outputScale = dpi / 101.6;
    Pv::outputMode = vectorOutput ? 1 : 0;
    Pv::outlineMode = false;
}

// Each ratio is the program's figure over Qt's, so below 1 the program is faster or smaller: 5 ms
// against 4 ms prints 1.25x.
void print(const char *format, const Figures &pv, const Figures &qt)
{
    std::printf("%-4s  %9.2f %9.2f %6.2fx  %10.1f %10.1f %6.2fx  %8.1f %8.1f  %8.1f %8.1f %6.2fx  %s\n", format,
                pv.msPerPage, qt.msPerPage, pv.msPerPage / qt.msPerPage, pv.bytes / 1024.0, qt.bytes / 1024.0,
                double(pv.bytes) / qt.bytes, pv.peak, qt.peak, pv.added, qt.added, pv.added / qt.added,
                pv.ok && qt.ok ? "" : "FAILED");
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform is chosen when QApplication is constructed, so the variable must be set before.
    // A value from the caller wins, and offscreen is only the default.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Points the standard paths to test locations, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setApplicationVersion(QStringLiteral("2.2.3"));

    Figures qtPdf, qtSvg, qtPng;
    {
        // Built once for all three formats and outside measure, so building the scenes is not part
        // of any time.
        const auto scenes = plainScenes();
        qtPdf = measure([&](const QString &base) { return plainPdf(scenes, base); }, QStringLiteral("qt-"));
        qtSvg = measure([&](const QString &base) { return plainSvg(scenes, base); });
        qtPng = measure([&](const QString &base) { return plainPng(scenes, base); });
    }
    PvDocument document;
    fillDocument(&document);
    Figures pvPdf, pvSvg, pvPng;
    pvPdf = measure([&](const QString &base) {
        exportState(101.6, true);
        return PdfExporter(96.0).exportTo(base, &document);
    }, QStringLiteral("ours-"));
    pvSvg = measure([&](const QString &base) {
        exportState(96.0, true);
        return SvgExporter().exportTo(base, &document);
    });
    pvPng = measure([&](const QString &base) {
        // The PNG pass is the one with vector output switched off. Its 101.6 dpi corresponds to
        // the one pixel per unit of plainPng.
        exportState(101.6, false);
        return BitmapExporter(QStringLiteral("png"), Qt::white, 101.6).exportTo(base, &document);
    });

    std::printf("%d pages x %d items (rectangles, polylines, texts), A4 landscape\n", pageCount, itemsPerPage);
    std::printf("peak: resident-size peak of the process while the format was written, MiB, with the pages\n"
                "in memory (the plain scenes are gone before the document is built); added: the peak less\n"
                "the resident size the pass started with\n");
    std::printf("%-4s  %9s %9s %7s  %10s %10s %7s  %8s %8s  %8s %8s %7s\n", "", "ms/page", "Qt", "ratio", "KiB",
                "Qt KiB", "ratio", "peak", "Qt peak", "added", "Qt added", "ratio");
    print("pdf", pvPdf, qtPdf);
    print("svg", pvSvg, qtSvg);
    print("png", pvPng, qtPng);
    return 0;
}
