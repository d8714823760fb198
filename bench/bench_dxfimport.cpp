// Times the full DXF import (reader, import model, conversion into the items of one page) of the
// R2000 file of PvBenchDxfFile through the document loader, with the reader alone (a receiver
// that ignores everything) and a plain fgets line scan of the same file in the same run. Prints
// time, MB/s, items per second and the peak resident memory, and the ratios, then the import of
// the same drawing with lines in place of its texts, and with every text a different one (texts
// of one font share their layout only when they are equal). The goal is 24 MB/s or more for the
// whole import. Last, when python3-ezdxf is installed, a drawing that it writes (200 000 lines,
// light-weight polylines, circles, arcs and texts, all different): the import and the reader
// beside the fgets scan of that file, the goal being 1/8 of the scan for the import and about
// half of it for the reader. An ezdxf file given as the argument is read in place of a new one.
#include "DxfCreationAdapter.h"
#include "DxfEngine.h"
#include "PvBenchDxfFile.h"
#include "PvDocument.h"
#include "PvDxfFilter.h"
#include "PvItemGroup.h"
#include "PvPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int rounds = 3;

class IgnoringReceiver : public DxfCreationAdapter
{
public:
    void addAppId(const char *) override {}
    void addAttDef(const DxfAttDefData &) override {}
};

double readAlone(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    QElapsedTimer timer;
    timer.start();
    IgnoringReceiver receiver;
    DxfEngine engine;
    engine.readFile(fd, &receiver);
    const double ms = timer.nsecsElapsed() / 1e6;
    ::close(fd);
    return ms;
}

double collectOnly(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    QElapsedTimer timer;
    timer.start();
    {
        PvDxfFilter filter;
        DxfEngine engine;
        engine.readFile(fd, &filter);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    ::close(fd);
    return ms;
}

double scanWithFgets(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "r");
    char buffer[1024];
    long long sum = 0;
    while (std::fgets(buffer, sizeof buffer, file))
        sum += buffer[0];
    std::fclose(file);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (sum == 0)
        std::printf(" ");
    return ms;
}

long long countItems(const QList<PvItem *> &items)
{
    long long n = 0;
    for (const PvItem *item : items) {
        ++n;
        if (item->type() == PvItem::GroupKind)
            n += countItems(static_cast<const PvItemGroup *>(item)->items());
    }
    return n;
}

// The milliseconds of openFile, -1 when it failed; the document goes after its scene has
// settled its pending updates, as it does in the program before anything takes a page down.
double importFile(const QString &path, long long *items)
{
    QElapsedTimer timer;
    timer.start();
    auto *document = new PvDocument;
    const bool ok = document->openFile(path, false);
    const double ms = timer.nsecsElapsed() / 1e6;
    *items = ok ? countItems(document->pageAt(0)->topLevelItems()) : 0;
    QCoreApplication::processEvents();
    delete document;
    return ok ? ms : -1.0;
}

double peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The drawing that bench/ezdxf_drawing.py has ezdxf write; empty when ezdxf is not installed.
QString writeEzdxfFile(const QString &path)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python)
        || QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
        return QString();
    QProcess writer;
    writer.start(python, {QStringLiteral(PV_BENCH_SOURCE_DIR "/ezdxf_drawing.py"), path, QStringLiteral("200000")});
    if (!writer.waitForFinished(-1) || writer.exitCode() != 0) {
        std::printf("ezdxf could not write the drawing: %s\n", writer.readAllStandardError().constData());
        return QString();
    }
    return path;
}

void benchEzdxfFile(const QString &path)
{
    const double megabytes = QFileInfo(path).size() / 1e6;
    std::printf("\nDXF import, a drawing written by ezdxf, %.1f MB (reader and scan: best of %d runs)\n", megabytes,
                rounds);
    double reader = 1e300, fgetsScan = 1e300, collect = 1e300;
    for (int r = 0; r < rounds; ++r) {
        fgetsScan = std::min(fgetsScan, scanWithFgets(path));
        reader = std::min(reader, readAlone(path));
        collect = std::min(collect, collectOnly(path));
    }
    // Once: the texts' sizes stay known to the process, so a second import of the same file
    // would measure less than a user's first one.
    long long items = 0;
    const double import = importFile(path, &items);
    if (import < 0) {
        std::printf("  the import failed\n");
        return;
    }
    std::printf("  full import (openFile):    %8.1f ms  %7.1f MB/s  %9.0f items/s  (%lld items)\n", import,
                megabytes / import * 1e3, items / import * 1e3, items);
    std::printf("  reading into the model:    %8.1f ms  %7.1f MB/s\n", collect, megabytes / collect * 1e3);
    std::printf("  reader alone:              %8.1f ms  %7.1f MB/s\n", reader, megabytes / reader * 1e3);
    std::printf("  fgets line scan:           %8.1f ms  %7.1f MB/s\n", fgetsScan, megabytes / fgetsScan * 1e3);
    std::printf("  import speed / fgets speed:  %.3f  (goal: 0.125 or more)\n", fgetsScan / import);
    std::printf("  reader speed / fgets speed:  %.3f  (goal: about 0.5)\n", fgetsScan / reader);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dxf"));
    const long long size = PvBench::writeDxfFile(path);
    if (size <= 0) {
        std::printf("could not write %s\n", qPrintable(path));
        return 1;
    }
    const double megabytes = size / 1e6;
    std::printf("DXF import, R2000 file of %d entities, %.1f MB (reader and scan: best of %d runs)\n",
                PvBench::dxfEntityCount, megabytes, rounds);

    double reader = 1e300, fgetsScan = 1e300, collect = 1e300;
    for (int r = 0; r < rounds; ++r) {
        fgetsScan = std::min(fgetsScan, scanWithFgets(path));
        reader = std::min(reader, readAlone(path));
        collect = std::min(collect, collectOnly(path));
    }

    const double before = peakMegabytes();
    long long items = 0;
    const double import = importFile(path, &items);
    const double peak = peakMegabytes();
    if (import < 0) {
        std::printf("the import failed\n");
        return 1;
    }
    std::printf("  full import (openFile):    %8.1f ms  %7.1f MB/s  %9.0f items/s  (%lld items)\n", import,
                megabytes / import * 1e3, items / import * 1e3, items);
    std::printf("  reading into the model:    %8.1f ms  %7.1f MB/s\n", collect, megabytes / collect * 1e3);
    std::printf("  reader alone:              %8.1f ms  %7.1f MB/s\n", reader, megabytes / reader * 1e3);
    std::printf("  fgets line scan:           %8.1f ms  %7.1f MB/s\n", fgetsScan, megabytes / fgetsScan * 1e3);
    std::printf("  peak resident memory:      %8.1f MB  (%.1f MB before the import, %.0f bytes per item)\n", peak,
                before, (peak - before) * 1048576.0 / double(items));
    std::printf("  import speed / reader speed: %.2f\n", reader / import);
    std::printf("  import speed / fgets speed:  %.2f\n", fgetsScan / import);
    std::printf("  import: %.1f MB/s (goal: 24 MB/s or more)\n", megabytes / import * 1e3);

    // The same drawing with a line in place of each text: what the text items cost.
    const QString linesPath = dir.filePath(QStringLiteral("bench-lines.dxf"));
    const double linesMegabytes = PvBench::writeDxfFile(linesPath, false) / 1e6;
    long long lineItems = 0;
    const double lines = importFile(linesPath, &lineItems);
    std::printf("  the file with lines for its %d texts, %.1f MB: %.1f ms  %.1f MB/s  %.0f items/s  (%lld items)\n",
                PvBench::dxfEntityCount / 10, linesMegabytes, lines, linesMegabytes / lines * 1e3,
                lineItems / lines * 1e3, lineItems);
    std::printf("  the texts' share of the full import: %.0f %%\n", 100.0 * (import - lines) / import);

    // The same drawing with a number of its own in each text.
    const QString numberedPath = dir.filePath(QStringLiteral("bench-numbered.dxf"));
    double numberedMegabytes = 0.0;
    {
        QFile in(path);
        QFile out(numberedPath);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            std::printf("could not write %s\n", qPrintable(numberedPath));
            return 1;
        }
        const QByteArray label("P-101 Kreiselpumpe");
        const QByteArray data = in.readAll();
        QByteArray numbered;
        numbered.reserve(data.size() + data.size() / 50);
        int from = 0;
        int n = 0;
        for (int at = data.indexOf(label); at >= 0; at = data.indexOf(label, from)) {
            numbered.append(data.constData() + from, at - from);
            numbered.append("P-" + QByteArray::number(++n) + " Kreiselpumpe");
            from = at + label.size();
        }
        numbered.append(data.constData() + from, data.size() - from);
        out.write(numbered);
        numberedMegabytes = numbered.size() / 1e6;
    }
    long long numberedItems = 0;
    const double numberedTime = importFile(numberedPath, &numberedItems);
    std::printf("  the file with a different text each, %.1f MB: %.1f ms  %.1f MB/s  %.0f items/s  (%lld items)\n",
                numberedMegabytes, numberedTime, numberedMegabytes / numberedTime * 1e3,
                numberedItems / numberedTime * 1e3, numberedItems);

    const QString ezdxfPath =
        app.arguments().size() > 1 ? app.arguments().at(1) : writeEzdxfFile(dir.filePath(QStringLiteral("bench-ezdxf.dxf")));
    if (ezdxfPath.isEmpty())
        std::printf("\n(python3-ezdxf is not installed: the drawing written by ezdxf is left out)\n");
    else
        benchEzdxfFile(ezdxfPath);
    return 0;
}
