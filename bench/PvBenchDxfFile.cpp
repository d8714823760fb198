// The generated drawing of the DXF benchmarks.
#include "PvBenchDxfFile.h"

#include <QFile>

#include <cstdio>

namespace {

// Writes groups the way AC1015 files carry them: right-aligned codes, handles, subclass markers.
class Generator
{
public:
    // The generator only borrows the file: it has no destructor that closes it, so writeDxfFile
    // keeps the handle and closes it after the last group.
    explicit Generator(std::FILE *file) : m_file(file) {}
    void group(int code, const char *value) { std::fprintf(m_file, "%3d\n%s\n", code, value); }
    // Six decimals are fixed for each real, so 4200 becomes 4200.000000 and the grid offset
    // 0.123456 is kept in full.
    void real(int code, double value) { std::fprintf(m_file, "%3d\n%.6f\n", code, value); }
    void integer(int code, int value) { std::fprintf(m_file, "%3d\n%d\n", code, value); }
    // Writes what the entities have in common, in the order a DXF entity needs: type, handle,
    // owner, then the AcDbEntity groups with the layer, colour 256 and line weight -1 (both by
    // layer). The subclass marker comes last, so the caller must write that subclass's own groups
    // straight after the call.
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
    // Counts up by one with each head() call, so no two entities share a handle. The line in the
    // block takes 100 hex, and entity i of the main loop takes 257 + i.
    int m_handle = 0x100;
};

} // namespace

long long PvBench::writeDxfFile(const QString &path, bool texts)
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
    // The extents follow from the grid: 1000 columns of 4.2 are 4200, and 200000 / 1000 = 200 rows
    // of 14.85 are 2970. A change of entity count or spacing has to be carried over here.
    g.real(10, 4200);
    g.real(20, 2970);
    g.real(30, 0);
    g.group(0, "ENDSEC");
    g.group(0, "SECTION");
    g.group(2, "TABLES");
    g.group(0, "TABLE");
    g.group(2, "LAYER");
    // These are the layer names the head() calls below use; a new layer there needs its entry
    // here.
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
    for (int i = 0; i < dxfEntityCount; ++i) {
        // Column and row come from the remainder and the integer quotient: i = 1234 is column 234,
        // row 1, which gives x = 982.923456 and y = 15.504321. The odd offsets give the
        // coordinates digits in all six decimals.
        const double x = (i % 1000) * 4.2 + 0.123456;
        const double y = (i / 1000) * 14.85 + 0.654321;
        // The remainder is a percentage scale, so each hundred entities holds the same mix: 40
        // lines, 20 polylines, 15 circles, 10 arcs, 10 texts, 3 inserts and 2 hatches.
        int kind = i % 100;
        // Kind 0 leads into the line branch, so the entity count, positions and handles stay the
        // same and the share of lines rises from 40 to 50 in a hundred.
        if (!texts && kind >= 85 && kind < 95)
            kind = 0;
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
            // The announced vertex count has to match the loop below.
            g.integer(90, 8);
            g.integer(70, 1);
            g.real(43, 0);
            for (int v = 0; v < 8; ++v) {
                g.real(10, x + v * 0.5);
                g.real(20, y + (v % 2) * 0.75);
                // A bulge belongs to the vertex written just before it. It is the tangent of a
                // quarter of the arc's angle, so 0.414214 makes the segment from vertex 3 to
                // vertex 4 a quarter circle.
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
            // Centre and radius belong to the circle subclass, the two angles to the arc subclass,
            // hence a second marker between them.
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
            // The first corner is repeated at the end, so edge e runs from corner e to e + 1 and
            // the fourth edge closes the loop without a wrapped index.
            const double corners[5][2] = {{x, y}, {x + 3, y}, {x + 3, y + 2}, {x, y + 2}, {x, y}};
            for (int e = 0; e < 4; ++e) {
                g.integer(72, 1);
                g.real(10, corners[e][0]);
                g.real(20, corners[e][1]);
                g.real(11, corners[e + 1][0]);
                g.real(21, corners[e + 1][1]);
            }
            g.integer(97, 0);
            // The second of the two loops announced in group 91: a single arc edge from 0 to 360
            // degrees, a full circle in the middle of the 3 by 2 rectangle.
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
    // The position counts bytes still in the stream's buffer, but it must be asked for before
    // fclose ends the stream.
    const long long size = std::ftell(file);
    std::fclose(file);
    return size;
}

