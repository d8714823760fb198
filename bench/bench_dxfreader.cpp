// Times the DXF reader with a receiver that only counts, on an R2000 file of 200 000 mixed
// entities written by a small generator of its own, against two plain line scans of the same
// file in the same run: fgets, which the reader itself reads through, and QFile::readLine.
// Reading DXF is a line scan plus number conversion; the reader should keep up with a third or
// more of the fgets scan.
#include "DxfCreationAdapter.h"
#include "DxfEngine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int entityCount = 200000;
constexpr int rounds = 3;

class CountingReceiver : public DxfCreationAdapter
{
public:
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

// Writes groups the way AC1015 files carry them: right-aligned codes, handles, subclass markers.
class Generator
{
public:
    explicit Generator(std::FILE *file) : m_file(file) {}
    void group(int code, const char *value) { std::fprintf(m_file, "%3d\n%s\n", code, value); }
    void real(int code, double value) { std::fprintf(m_file, "%3d\n%.6f\n", code, value); }
    void integer(int code, int value) { std::fprintf(m_file, "%3d\n%d\n", code, value); }
    void head(const char *name, const char *layer, const char *subclass)
    {
        group(0, name);
        std::fprintf(m_file, "  5\n%X\n", m_handle++);
        group(330, "1F");
        group(100, "AcDbEntity");
        group(8, layer);
        integer(62, 256);
        integer(370, -1);
        group(100, subclass);
    }

private:
    std::FILE *m_file;
    int m_handle = 0x100;
};

long long writeFile(const QString &path)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "w");
    if (!file)
        return -1;
    Generator g(file);
    g.group(999, "dxfeng 2.0.2.1");
    g.group(0, "SECTION");
    g.group(2, "HEADER");
    g.group(9, "$ACADVER");
    g.group(1, "AC1015");
    g.group(9, "$EXTMIN");
    g.real(10, 0);
    g.real(20, 0);
    g.real(30, 0);
    g.group(9, "$EXTMAX");
    g.real(10, 4200);
    g.real(20, 2970);
    g.real(30, 0);
    g.group(0, "ENDSEC");
    g.group(0, "SECTION");
    g.group(2, "TABLES");
    g.group(0, "TABLE");
    g.group(2, "LAYER");
    for (const char *name : {"0", "Rohre", "Armaturen", "Text"}) {
        g.group(0, "LAYER");
        g.group(2, name);
        g.integer(70, 0);
        g.integer(62, 7);
        g.group(6, "CONTINUOUS");
    }
    g.group(0, "ENDTAB");
    g.group(0, "ENDSEC");
    g.group(0, "SECTION");
    g.group(2, "BLOCKS");
    g.group(0, "BLOCK");
    g.group(2, "Ventil");
    g.integer(70, 0);
    g.real(10, 0);
    g.real(20, 0);
    g.head("LINE", "0", "AcDbLine");
    g.real(10, 0);
    g.real(20, 0);
    g.real(11, 10);
    g.real(21, 10);
    g.group(0, "ENDBLK");
    g.group(0, "ENDSEC");
    g.group(0, "SECTION");
    g.group(2, "ENTITIES");
    for (int i = 0; i < entityCount; ++i) {
        const double x = (i % 1000) * 4.2 + 0.123456;
        const double y = (i / 1000) * 14.85 + 0.654321;
        const int kind = i % 100;
        if (kind < 40) {
            g.head("LINE", "Rohre", "AcDbLine");
            g.real(10, x);
            g.real(20, y);
            g.real(30, 0);
            g.real(11, x + 3.5);
            g.real(21, y + 1.25);
            g.real(31, 0);
        } else if (kind < 60) {
            g.head("LWPOLYLINE", "Rohre", "AcDbPolyline");
            g.integer(90, 8);
            g.integer(70, 1);
            g.real(43, 0);
            for (int v = 0; v < 8; ++v) {
                g.real(10, x + v * 0.5);
                g.real(20, y + (v % 2) * 0.75);
                if (v == 3)
                    g.real(42, 0.414214);
            }
        } else if (kind < 75) {
            g.head("CIRCLE", "Armaturen", "AcDbCircle");
            g.real(10, x);
            g.real(20, y);
            g.real(30, 0);
            g.real(40, 1.75);
        } else if (kind < 85) {
            g.head("ARC", "Armaturen", "AcDbCircle");
            g.real(10, x);
            g.real(20, y);
            g.real(30, 0);
            g.real(40, 2.5);
            g.group(100, "AcDbArc");
            g.real(50, 30);
            g.real(51, 210);
        } else if (kind < 95) {
            g.head("TEXT", "Text", "AcDbText");
            g.real(10, x);
            g.real(20, y);
            g.real(30, 0);
            g.real(40, 2.5);
            g.group(1, "P-101 Kreiselpumpe");
            g.group(7, "STANDARD");
            g.real(50, 0);
            g.group(100, "AcDbText");
        } else if (kind < 98) {
            g.head("INSERT", "Armaturen", "AcDbBlockReference");
            g.group(2, "Ventil");
            g.real(10, x);
            g.real(20, y);
            g.real(30, 0);
            g.real(41, 1.5);
            g.real(42, 1.5);
            g.real(43, 1);
            g.real(50, 90);
        } else {
            g.head("HATCH", "0", "AcDbHatch");
            g.real(10, 0);
            g.real(20, 0);
            g.real(30, 0);
            g.real(210, 0);
            g.real(220, 0);
            g.real(230, 1);
            g.group(2, "SOLID");
            g.integer(70, 1);
            g.integer(71, 0);
            g.integer(91, 2);
            g.integer(92, 1);
            g.integer(93, 4);
            const double corners[5][2] = {{x, y}, {x + 3, y}, {x + 3, y + 2}, {x, y + 2}, {x, y}};
            for (int e = 0; e < 4; ++e) {
                g.integer(72, 1);
                g.real(10, corners[e][0]);
                g.real(20, corners[e][1]);
                g.real(11, corners[e + 1][0]);
                g.real(21, corners[e + 1][1]);
            }
            g.integer(97, 0);
            g.integer(92, 1);
            g.integer(93, 1);
            g.integer(72, 2);
            g.real(10, x + 1.5);
            g.real(20, y + 1);
            g.real(40, 0.5);
            g.real(50, 0);
            g.real(51, 360);
            g.integer(73, 1);
            g.integer(97, 0);
            g.integer(75, 0);
            g.integer(76, 1);
            g.integer(98, 0);
        }
    }
    g.group(0, "ENDSEC");
    g.group(0, "EOF");
    const long long size = std::ftell(file);
    std::fclose(file);
    return size;
}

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

double scanWithFgets(const QString &path, long long &lines)
{
    QElapsedTimer timer;
    timer.start();
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "r");
    char buffer[1024];
    long long sum = 0;
    while (std::fgets(buffer, sizeof buffer, file)) {
        ++lines;
        sum += buffer[0];
    }
    std::fclose(file);
    const double ms = timer.nsecsElapsed() / 1e6;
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
    while (file.readLine(buffer, sizeof buffer) > 0)
        ++lines;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dxf"));
    const long long size = writeFile(path);
    if (size <= 0) {
        std::printf("could not write %s\n", qPrintable(path));
        return 1;
    }
    const double megabytes = size / 1e6;
    std::printf("DXF reader, R2000 file of %d entities, %.1f MB (best of %d runs)\n", entityCount, megabytes, rounds);

    double reader = 1e300, fgetsScan = 1e300, qfileScan = 1e300;
    long long calls = 0, lines = 0, qlines = 0;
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
    std::printf("  reader speed / fgets speed: %.2f (goal: 0.33 or more)\n", fgetsScan / reader);
    std::printf("  reader speed / QFile speed: %.2f\n", qfileScan / reader);
    return 0;
}
