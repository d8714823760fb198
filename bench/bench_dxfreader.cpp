// Times the DXF reader with a receiver that only counts, on the R2000 file of 200 000 mixed
// entities of PvBenchDxfFile, against two plain line scans of the same file in the same run: fgets, which the reader itself reads through, and QFile::readLine.
// Reading DXF is a line scan plus number conversion; the reader should keep up with a third or
// more of the fgets scan.
#include "DxfCreationAdapter.h"
#include "DxfEngine.h"
#include "PvBenchDxfFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int rounds = 3;

// Each callback only bumps a counter and, where there is a number at hand, adds a field or two, so
// nearly all of the measured time belongs to the engine that parses the file and makes the calls.
class CountingReceiver : public DxfCreationAdapter
{
public:
    // Counts callbacks, not entities: one addPolyline followed by four addVertex calls makes 5,
    // and an endEntity adds one more.
    long long calls = 0;
    double sum = 0;

    void addLayer(const DxfLayerData &) override { ++calls; }
    void addLine(const DxfLineData &d) override { ++calls; sum += d.x1 + d.y2; }
    void addArc(const DxfArcData &d) override { ++calls; sum += d.radius; }
    void addCircle(const DxfCircleData &d) override { ++calls; sum += d.radius; }
    void addPolyline(const DxfPolylineData &d) override { ++calls; sum += d.vertexCount; }
    void addVertex(const DxfVertexData &d) override { ++calls; sum += d.x; }
    void addInsert(const DxfInsertData &d) override { ++calls; sum += d.scaleX; }
    void addText(const DxfTextData &d) override { ++calls; sum += d.height + double(d.text.size()); }
    void addHatch(const DxfHatchData &d) override { ++calls; sum += d.loopCount; }
    void addHatchLoop(const DxfHatchLoopData &d) override { ++calls; sum += d.edgeCount; }
    void addHatchEdge(const DxfHatchEdgeData &d) override { ++calls; sum += d.x1 + d.radius; }
    void endEntity() override { ++calls; }
    void addBlock(const DxfBlockData &) override { ++calls; }
    void endBlock() override { ++calls; }
    void setVariableVector(const char *, double x, double, double, int) override { ++calls; sum += x; }
    void setVariableString(const char *, const char *, int) override { ++calls; }
    void addAppId(const char *) override { ++calls; }
    void addAttDef(const DxfAttDefData &) override { ++calls; }
};

// Opening the file lies outside the timed span, while building the engine lies inside it. The
// receiver belongs to the caller, who reads its count afterwards.
double readWithEngine(const QString &path, CountingReceiver &receiver)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    QElapsedTimer timer;
    timer.start();
    DxfEngine engine;
    engine.readFile(fd, &receiver);
    const double ms = timer.nsecsElapsed() / 1e6;
    ::close(fd);
    return ms;
}

// Adds to lines without clearing it, so the caller must pass zero to get the count of one scan.
// Opening and closing the file are part of the time.
double scanWithFgets(const QString &path, long long &lines)
{
    QElapsedTimer timer;
    timer.start();
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "r");
    // One fgets call takes at most 1023 characters, so a longer line would be counted once for
    // each piece.
    char buffer[1024];
    long long sum = 0;
    while (std::fgets(buffer, sizeof buffer, file)) {
        ++lines;
        sum += buffer[0];
    }
    std::fclose(file);
    const double ms = timer.nsecsElapsed() / 1e6;
    // Using sum gives the compiler a reason to keep the additions in the loop. A sum of 0, as an
    // empty file gives, shows up as one extra line.
    lines += sum == 0 ? 1 : 0;
    return ms;
}

double scanWithQFile(const QString &path, long long &lines)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    char buffer[1024];
    // A blank line still returns its newline, length 1, so the loop ends only at the end of the
    // file or on an error.
    while (file.readLine(buffer, sizeof buffer) > 0)
        ++lines;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dxf"));
    const long long size = PvBench::writeDxfFile(path);
    if (size <= 0) {
        std::printf("could not write %s\n", qPrintable(path));
        return 1;
    }
    const double megabytes = size / 1e6;
    std::printf("DXF reader, R2000 file of %d entities, %.1f MB (best of %d runs)\n", PvBench::dxfEntityCount, megabytes, rounds);

    // Start values larger than any real time, so that the first round replaces them in std::min.
    double reader = 1e300, fgetsScan = 1e300, qfileScan = 1e300;
    long long calls = 0, lines = 0, qlines = 0;
    // The three scans take turns within each round, so a slow spell of the machine is less likely
    // to hit one of them alone; the fastest run of each counts.
    for (int r = 0; r < rounds; ++r) {
        CountingReceiver receiver;
        reader = std::min(reader, readWithEngine(path, receiver));
        calls = receiver.calls;
        lines = 0;
        fgetsScan = std::min(fgetsScan, scanWithFgets(path, lines));
        qlines = 0;
        qfileScan = std::min(qfileScan, scanWithQFile(path, qlines));
    }
    std::printf("  reader, counting receiver: %8.1f ms  %7.1f MB/s  (%lld calls)\n", reader, megabytes / reader * 1e3, calls);
    std::printf("  fgets line scan:           %8.1f ms  %7.1f MB/s  (%lld lines)\n", fgetsScan,
                megabytes / fgetsScan * 1e3, lines);
    std::printf("  QFile::readLine scan:      %8.1f ms  %7.1f MB/s  (%lld lines)\n", qfileScan,
                megabytes / qfileScan * 1e3, qlines);
    // Speed is size over time and the size is the same, so the ratio of speeds is the inverted
    // ratio of times: a scan of 100 ms against a reader of 250 ms gives 0.40.
    std::printf("  reader speed / fgets speed: %.2f (goal: 0.33 or more)\n", fgetsScan / reader);
    std::printf("  reader speed / QFile speed: %.2f\n", qfileScan / reader);
    return 0;
}
