// Opens hostile files, each in a child process of its own, and paints the first page as the
// window shows it; prints each one's time and peak resident memory (getrusage ru_maxrss of the
// child) beside a plain baseline measured in the same child: an fgets scan of the same file.
// Every input must open, or fail with its error, within 5 s and 1 GiB. By suffix: DXF drawings
// (".dxf") go through the document loader; native drawings (".plv") and first-generation ones
// (".qmr") through the document loader too, their first page then shown in an edit view, which
// makes its texts live as the window does; clipboard and library fragments (".xml") through the
// edit view's fragment reader into the page that view shows.
//
//   bench_dxfhostile [folder or file ...]
//
// Without arguments it takes the small hostile files of the fuzz findings, DXF and native. Their
// generators write larger ones (the DXF one about 0.9 GB; the native one by name, "python3
// gen.py NAME..."): run them in a temporary folder and pass that folder.
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvPage.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <sys/resource.h>

namespace {

const char *const defaultFolders[] = {"/work/shared/fuzz-findings/dxf", "/work/shared/fuzz-findings/native"};
const QStringList inputPatterns{QStringLiteral("*.dxf"), QStringLiteral("*.plv"), QStringLiteral("*.qmr"),
                                QStringLiteral("*.xml")};
constexpr double limitSeconds = 5.0;
constexpr double limitMiB = 1024.0;
// Far past the bound: what runs this long is reported as killed.
constexpr int childTimeoutMs = 60000;

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// The baseline: every line of the file through fgets, as the reader takes them.
double scanMs(const QString &path, long long &lines)
{
    QElapsedTimer timer;
    timer.start();
    lines = 0;
    if (FILE *file = std::fopen(QFile::encodeName(path).constData(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, file))
            ++lines;
        std::fclose(file);
    }
    return timer.nsecsElapsed() / 1e6;
}

void paintFirstPage(PvPage *page)
{
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->scene()->render(&painter, QRectF(0, 0, 1400, 900), page->sceneRect());
}

// The child: baseline, then the reading and the first page painted at a window's size.
int runChild(const QString &path)
{
    long long lines = 0;
    const double baselineMs = scanMs(path, lines);
    const double baselineMiB = peakMiB();
    const QString suffix = QFileInfo(path).suffix().toLower();

    QElapsedTimer timer;
    timer.start();
    auto *document = new PvDocument;
    bool ok = false;
    int items = 0;
    if (suffix == QLatin1String("xml")) {
        // A paste into the page an edit view shows, as the clipboard and the library hand it over.
        auto *view = new PvViewEdit;
        view->resize(1400, 900);
        view->setPage(document->pageAt(0));
        const PvCurrentViewScope current(view);
        QFile file(path);
        QString error;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            ok = !view->readFragment(bytes, QPointF(100, 100), &error).isEmpty() && error.isEmpty();
        }
        PvPage *page = document->pageAt(0);
        items = page->scene()->items().size();
        paintFirstPage(page);
    } else {
        ok = document->openFile(path, false);
        if (document->count() > 0) {
            PvPage *page = document->pageAt(0);
            if (suffix != QLatin1String("dxf")) {
                auto *view = new PvViewEdit;
                view->resize(1400, 900);
                view->setPage(page);
            }
            items = page->scene()->items().size();
            paintFirstPage(page);
        }
    }
    const double importMs = timer.nsecsElapsed() / 1e6;
    std::printf("%d %d %.1f %.1f %.1f %.1f\n", ok ? 1 : 0, items, importMs, baselineMs, peakMiB(), baselineMiB);
    std::fflush(stdout);
    // The process ends here; tearing the document down is not part of opening it.
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Plenvo"));
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return runChild(QString::fromLocal8Bit(argv[2]));
    }

    QCoreApplication app(argc, argv);
    QStringList files;
    QStringList places = app.arguments().mid(1);
    if (places.isEmpty()) {
        for (const char *folder : defaultFolders)
            places << QString::fromLatin1(folder);
    }
    for (const QString &place : places) {
        const QFileInfo info(place);
        if (info.isDir()) {
            const QDir dir(place);
            for (const QString &name : dir.entryList(inputPatterns, QDir::Files, QDir::Name))
                files << dir.filePath(name);
        } else if (info.isFile()) {
            files << place;
        }
    }

    std::printf("%-44s %9s %8s %10s %10s %8s %9s %9s %7s  %s\n", "file", "KB", "items", "open ms", "fgets ms",
                "ratio", "peak MiB", "base MiB", "read", "within 5 s, 1 GiB");
    int over = 0;
    for (const QString &file : files) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer wall;
        wall.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), file});
        const bool finished = child.waitForFinished(childTimeoutMs);
        if (!finished) {
            child.kill();
            child.waitForFinished();
        }
        const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).simplified().split(' ');
        const QString name = QFileInfo(file).fileName();
        const double kb = QFileInfo(file).size() / 1024.0;
        if (!finished || figures.size() != 6) {
            std::printf("%-44s %9.0f %8s %10.0f %10s %8s %9s %9s %7s  no (%s)\n", qPrintable(name), kb, "-",
                        double(wall.elapsed()), "-", "-", "-", "-", "-", finished ? "crashed" : "killed");
            ++over;
            continue;
        }
        const double openMs = figures.at(2).toDouble();
        const double scan = figures.at(3).toDouble();
        const double peak = figures.at(4).toDouble();
        const bool within = openMs <= limitSeconds * 1000.0 && peak <= limitMiB;
        over += within ? 0 : 1;
        // Read: the file opened (the fragment gave items); error: it failed with its message.
        std::printf("%-44s %9.0f %8s %10.1f %10.1f %8.1f %9.1f %9.1f %7s  %s\n", qPrintable(name), kb,
                    qPrintable(figures.at(1)), openMs, scan, scan > 0.0 ? openMs / scan : 0.0, peak,
                    figures.at(5).toDouble(), figures.at(0) == QLatin1String("1") ? "read" : "error",
                    within ? "yes" : "NO");
        std::fflush(stdout);
    }
    std::printf("%d of %d inputs beyond 5 s or 1 GiB\n", over, int(files.size()));
    return 0;
}
