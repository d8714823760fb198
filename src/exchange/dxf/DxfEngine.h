#pragma once

#include "DxfEntity.h"

#include <cstdio>
#include <memory>
#include <vector>

class DxfAttributes;
class DxfCreationInterface;
class DxfWriter;
class DxfWriterA;

// The DXF engine. Its reading half turns an ASCII DXF file into calls on a receiver: it reads the
// file as pairs of lines (group code, value), keeps the last value per group code of the entity
// being read, and when the next code 0 or 9 arrives it converts them into the record of the
// finished entity or header variable and hands it on. Groups that repeat within an entity
// (vertices, spline points, leader vertices, hatch loops and edges) are collected as they come.
//
// The reader is tolerant: a code line that is no number is reported on the error stream and
// skipped, unknown entities and sections are ignored, and the caller learns only whether the file
// could be opened. A file is outside input: every count it announces is checked against what the
// rest of the file can hold and against a fixed cap before the reader acts on it, and buffers grow
// only with the groups that arrive.
class DxfEngine
{
public:
    // What is being read, from the value after code 0 (or 9).
    enum EntityKind {
        NoKind = 0,
        LayerKind = 10,
        BlockKind = 11,
        EndBlockKind = 12,
        AppIdKind = 14,
        SettingKind = 50, // a header variable: a value beginning with "$"
        PointKind = 100,
        LineKind = 101,
        PolylineKind = 102,
        LwPolylineKind = 103,
        VertexKind = 104,
        SplineKind = 105,
        ArcKind = 108,
        CircleKind = 109,
        EllipseKind = 110,
        InsertKind = 111,
        TextKind = 112,
        MTextKind = 113,
        DimensionKind = 114,
        LeaderKind = 115,
        HatchKind = 116,
        AttribKind = 117,
        ImageKind = 118,
        ImageDefKind = 119,
        TraceKind = 120,
        SolidKind = 121,
        Face3dKind = 122,
        SeqEndKind = 123,
        AttDefKind = 124,
        ViewPortKind = 125,
        Ole2FrameKind = 136,
    };

    // Group codes 0-1099 are kept; higher codes reach only the receiver's handleGroup.
    static constexpr int SlotCount = 1100;
    // Characters kept of one line; a longer line is read in pieces, each one a line of its own.
    static constexpr int LineLength = 1024;
    // No entity may announce more vertices, knots, control points, loops or edges than this
    // (a hatch counts its loops and all its edges together).
    static constexpr int MaxAnnouncedCount = 1 << 21;
    // Elements that the reader hands out beyond the groups it has read: vertices announced but
    // never given, edges of polyline boundaries, a buffer repeated into an entity without a count.
    // Past it such entities are skipped, so that a small file cannot make endless calls.
    static constexpr long long ZeroFillAllowance = 1 << 16;

    DxfEngine();
    ~DxfEngine();
    DxfEngine(const DxfEngine &) = delete;
    DxfEngine &operator=(const DxfEngine &) = delete;

    // Reads from the descriptor's current position to the end, through a duplicate of it; the
    // caller's descriptor stays open. A QFile caller opens the file unbuffered, or seeks the
    // descriptor to the file's position, since the reader sees only the descriptor. False only when
    // no stream could be opened on it; errors in the file are reported on the error stream.
    bool readFile(int fileDescriptor, DxfCreationInterface *receiver);

    // 0 AC1009, 1 AC1012, 2 AC1014, 3 AC1015 (also before any file was read).
    int version() const { return m_version; }
    void setVersion(int version) { m_version = version; }
    int entityKind() const { return m_entityKind; }
    // Version of the engine that wrote the file, from its tagged comment; 0 when none was seen.
    int libVersion() const { return m_libVersion; }

    // Valid when every character is a digit or a point, with at most one point; the value of the
    // leading digits, so "10.0" is 10 and an empty line is 0.
    static int parseGroupCode(const char *text, bool *ok);
    // Both read the leading number of the text whatever the process's locale; "," counts as a
    // decimal point. An empty text gives the default, text without a number 0.
    static double realValue(const char *text, double defaultValue);
    static int intValue(const char *text, int defaultValue);
    // "a.b.c.d" as a·2^24 + b·2^16 + c·2^8 + d; 0 with a message when there are not three points.
    static int getLibVersion(const char *text);

    // The writing half (DxfEngine_write.cpp): the fixed content of an AC1015 file and one entity
    // per call, in file order, all through the group writer. Angles of arcs, hatch edges and
    // texts are given in radians and written in degrees. Problems of the content (an empty
    // name) go to the error stream; the stream itself is the caller's to check.

    // A writer on the file (the name as the system takes it), or null when the file cannot be
    // opened for writing; the caller owns it. Sets the version to AC1015.
    DxfWriterA *createWriter(const char *fileName);
    // Opens the HEADER section and writes version and handle seed; the caller adds variables.
    void writeHeader(DxfWriter &dw, const char *comment);
    void writeLine(DxfWriter &dw, const DxfLineData &data, const DxfAttributes &attributes);
    void writeCircle(DxfWriter &dw, const DxfCircleData &data, const DxfAttributes &attributes);
    void writeArc(DxfWriter &dw, const DxfArcData &data, const DxfAttributes &attributes);
    void writeEllipse(DxfWriter &dw, const DxfEllipseData &data, const DxfAttributes &attributes);
    void writeText(DxfWriter &dw, const DxfTextData &data, const DxfAttributes &attributes);
    // The head of a polyline; its vertices follow through writeVertex.
    void writePolyline(DxfWriter &dw, const DxfPolylineData &data, const DxfAttributes &attributes);
    void writeVertex(DxfWriter &dw, const DxfVertexData &data);
    // The head of a hatch; the caller writes its loops, then writeHatchPattern ends it.
    void writeHatch(DxfWriter &dw, const DxfHatchData &data, const DxfAttributes &attributes);
    void writeHatchEdge(DxfWriter &dw, const DxfHatchEdgeData &data);
    // For "DOTS" the angle field is the dot spacing.
    void writeHatchPattern(DxfWriter &dw, const DxfHatchData &data);
    void writeVPort(DxfWriter &dw, double width, double height);
    void writeLineType(DxfWriter &dw, const DxfLineTypeData &data);
    void writeLayer(DxfWriter &dw, const DxfLayerData &data, const DxfAttributes &attributes);
    void writeStyle(DxfWriter &dw);
    void writeView(DxfWriter &dw);
    void writeUcs(DxfWriter &dw);
    void writeDimStyle(DxfWriter &dw, double arrowSize, double extensionLineExtension,
                       double extensionLineOffset, double dimensionGap, double textHeight);
    // Without its ENDTAB.
    void writeBlockRecord(DxfWriter &dw);
    void writeBlock(DxfWriter &dw, const DxfBlockData &data);
    void writeEndBlock(DxfWriter &dw, const char *name);
    // Without the ENDSEC of the section.
    void writeObjects(DxfWriter &dw, double limitX, double limitY);

private:
    struct Vertex
    {
        double x = 0, y = 0, z = 0, bulge = 0;
    };
    struct Point
    {
        double x = 0, y = 0, z = 0;
    };
    struct HatchLoop
    {
        int announcedEdges = 0;
        int edgeIndex = -1;
        std::vector<DxfHatchEdgeData> edges; // grows with the edges that arrive
    };

    bool readGroupPair(DxfCreationInterface *receiver);
    // Reads like fgets into a buffer of LineLength (a line, or its next LineLength - 1
    // characters), then trims; false at the end or after a read error. At the end nothing is
    // read and the line keeps what it held. The line is ended in place in the input buffer
    // where its line feed or blank was, so that it need not be copied; else it is copied into
    // the given buffer of LineLength + 1.
    bool readLine(char *buffer, const char **line, std::size_t *length);
    // Up to LineLength - 1 characters through the next line feed, as fgets takes them, from the
    // reader's own buffer; null when there are none. Sets m_atEnd where fgets would set the
    // stream's end.
    char *nextPiece(std::size_t *size);
    bool fillInput();
    // Copies the current code and value lines out of the input buffer before it changes.
    void keepLines();
    void readGroup(DxfCreationInterface *receiver, int code, const char *value);
    void endItem(DxfCreationInterface *receiver, const char *value);
    void dispatchSetting(DxfCreationInterface *receiver);

    // The value store: the last value per code since the last code 0 or 9. Only the slots that
    // were set are emptied again.
    bool isSet(int code) const { return m_slotLength[code] > 0; }
    const char *slot(int code) const { return isSet(code) ? slotText(code) : ""; }
    double real(int code, double defaultValue) const
    {
        return isSet(code) ? realValue(slotText(code), m_slotLength[code], defaultValue) : defaultValue;
    }
    // realValue of a text whose length is known.
    static double realValue(const char *text, std::size_t length, double defaultValue);
    int integer(int code, int defaultValue) const { return intValue(slot(code), defaultValue); }
    char *slotText(int code) const { return m_slots.get() + code * (LineLength + 1); }
    void store(int code, const char *value, std::size_t length);
    void clearStore();

    // Hooks of the entities whose groups repeat (DxfEngine_entities.cpp); true when they took the group.
    bool lwPolylineGroup(int code, const char *value);
    bool splineGroup(int code, const char *value);
    bool leaderGroup(int code, const char *value);
    bool hatchGroup(int code, const char *value);
    void releaseHatchLoops();
    void dispatchEntity(DxfCreationInterface *receiver, int kind);

    // Checks a count announced by group code: the file's rest must hold that many groups, and the
    // entity's total (all edges of a hatch) must stay within the cap. Refuses the entity when not.
    bool acceptCount(int code, long long count, long long entityTotal);
    // Checks elements about to be handed out against the groups read; refuses the entity when not.
    bool acceptDispatch(const char *entity, long long elements);
    void refuseEntity(const char *message, long long count);

    // The line number of the read error messages, one for the whole process; it counts only the
    // lines of accepted groups.
    static long long s_lineCounter;

    int m_version = 3;
    int m_entityKind = NoKind;
    int m_libVersion = 0;
    bool m_firstGroup = false;
    long long m_errorCount = 0;

    std::unique_ptr<char[]> m_slots;
    unsigned short m_slotLength[SlotCount] = {};
    bool m_slotListed[SlotCount] = {};
    unsigned short m_setSlots[SlotCount] = {};
    int m_setSlotCount = 0;

    char m_settingName[LineLength + 1] = {};
    char m_codeLine[LineLength + 1] = {};
    char m_valueLine[LineLength + 1] = {};
    // The current lines: in the input buffer, or in the arrays above.
    const char *m_code = m_codeLine;
    const char *m_value = m_valueLine;
    std::size_t m_valueLength = 0;

    // The input: the descriptor, read in large blocks, since a line-by-line stream costs more
    // than the rest of the reading.
    static constexpr std::size_t InputSize = 1 << 20;
    int m_input = -1;
    std::unique_ptr<char[]> m_inputBuffer;
    std::size_t m_inputPos = 0;
    std::size_t m_inputEnd = 0;
    // The first NUL byte at or after m_inputPos, NoNul when the buffer holds none there.
    static constexpr std::size_t NoNul = std::size_t(-1);
    std::size_t m_nulPos = NoNul;
    bool m_inputDrained = false; // the descriptor gave its end or an error
    bool m_atEnd = false;        // as feof or ferror of a stream would be

    // Where the stream stands, so that a count can be held against the rest of the file.
    long long m_streamSize = -1; // -1 when the descriptor is no regular file
    long long m_streamStart = 0;
    long long m_bytesRead = 0;
    long long m_groupsRead = 0;
    long long m_elementsDispatched = 0;

    // State of the entity being read.
    bool m_entityRefused = false;
    bool m_hasLoopCount = false; // code 91 seen; the hatch hook keeps it out of the store
    int m_lastLoopCount = 0;
    bool m_hasLeaderCount = false; // code 76 likewise
    int m_lastLeaderCount = 0;

    // Buffers of the repeating groups. They outlive the entity: an entity without its count
    // repeats the contents of the previous one of its kind.
    int m_vertexCount = 0;
    int m_vertexIndex = -1;
    std::vector<Vertex> m_vertices;
    int m_knotCount = 0;
    int m_knotIndex = -1;
    std::vector<double> m_knots;
    int m_controlPointCount = 0;
    int m_controlPointIndex = -1;
    std::vector<Point> m_controlPoints;
    int m_leaderVertexCount = 0;
    int m_leaderVertexIndex = -1;
    std::vector<Point> m_leaderVertices;
    int m_loopCount = 0;
    int m_loopIndex = -1;
    bool m_loopsExist = false;
    bool m_dropEdges = false;
    long long m_hatchEdgesAnnounced = 0;
    std::vector<HatchLoop> m_loops;
};
