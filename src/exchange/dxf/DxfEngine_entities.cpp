// The reader's entity side: the hooks that collect repeating groups while an entity is read, the
// checks of the counts the file announces, and the handlers that turn a finished entity into
// records and receiver calls.
#include "DxfEngine.h"

#include "DxfCreationInterface.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double pi = 3.141592653589793;

// The shortest group that can carry an element: a two-digit code line and an empty value line.
constexpr long long minimumGroupBytes = 4;

// A real of the file cut toward zero; values beyond an int stop at its ends, NaN gives 0.
int truncated(double value)
{
    // Only NaN is unequal to itself. It has to be caught first, because every later comparison is
    // false for it and converting it to int is undefined.
    if (!(value == value))
        return 0;
    // The ends are tested before the cast, since casting a double outside the int range is
    // undefined. Both bounds are exact as doubles: 3e9 gives 2147483647, -3e9 gives -2147483648,
    // and -3.7 passes both tests and becomes -3.
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// Multiplies before dividing, so 90 becomes 90 · 6.2832 / 360 = 1.5708.
double fromDegrees(double degrees)
{
    return degrees * (2.0 * pi) / 360.0;
}

} // namespace

// Reports and marks the entity but touches none of the buffers. Each caller that gets a false back
// has to empty its own count as well, so that a later entity without a count does not repeat what
// was refused.
void DxfEngine::refuseEntity(const char *message, long long count)
{
    std::fprintf(stderr, "DXF read error: Line: %lld: %s (%lld); the entity is skipped\n", s_lineCounter, message,
                 count);
    ++m_errorCount;
    m_entityRefused = true;
}

// Called with positive counts before any buffer is sized by them. The count is what this one group
// announces, and entityTotal is what the entity has announced so far including it. The two differ
// for hatch edges alone, where the total runs over all loops; it is a long long, so the sum cannot
// overflow.
bool DxfEngine::acceptCount(int code, long long count, long long entityTotal)
{
    if (entityTotal > MaxAnnouncedCount) {
        char message[96];
        std::snprintf(message, sizeof message, "group %d announces more elements than %d", code, MaxAnnouncedCount);
        refuseEntity(message, entityTotal);
        return false;
    }
    // A pipe or other descriptor without a known size has only the cap above as its limit.
    if (m_streamSize >= 0) {
        // With 1000 bytes in the file, a start at 0 and 600 bytes read, 400 remain. They can hold
        // at most 400 / 4 = 100 groups, so a count of 100 passes and 101 is refused.
        long long rest = m_streamSize - m_streamStart - m_bytesRead;
        // More may have been read than the size first found; the rest then counts as empty and a
        // positive count is refused.
        if (rest < 0)
            rest = 0;
        if (count > rest / minimumGroupBytes) {
            char message[96];
            std::snprintf(message, sizeof message, "group %d announces more elements than the file holds", code);
            refuseEntity(message, count);
            return false;
        }
    }
    return true;
}

// Called by the handlers before their first receiver call, so that a refused entity leaves no
// half-finished record with the receiver. The budget covers the whole reading, not one entity:
// accepted elements add up, and a refused entity uses none of it.
bool DxfEngine::acceptDispatch(const char *entity, long long elements)
{
    // Zero and negative counts lead to no calls for elements and need no budget.
    if (elements <= 0)
        return true;
    // After 1000 groups, with nothing handed out yet, the limit is 1000 + 65536 = 66536 elements.
    // An entity of 70000 is refused, while one of 60000 passes and leaves 6536 plus whatever
    // groups are still to be read.
    if (m_elementsDispatched + elements > m_groupsRead + ZeroFillAllowance) {
        char message[96];
        std::snprintf(message, sizeof message, "%s would pass on elements that the file does not hold", entity);
        refuseEntity(message, elements);
        return false;
    }
    m_elementsDispatched += elements;
    return true;
}

// Code 90 sets the count and empties the buffer, code 10 begins a vertex, and 20, 30 and 42 fill
// the vertex that is current. The count must therefore come before the vertices it covers.
// Returning true keeps the group out of the value store, even where its value is dropped.
bool DxfEngine::lwPolylineGroup(int code, const char *value)
{
    switch (code) {
    case 90: {
        const int count = intValue(value, 0);
        m_vertexIndex = -1;
        // Emptying matters as much as resetting the index: vertices announced here but not given
        // must come out as zeros, not as those of the previous polyline.
        m_vertices.clear();
        // A count of zero or less skips the check and is kept as it stands; the loops over it then
        // run no times.
        if (count > 0 && !acceptCount(code, count, count)) {
            m_vertexCount = 0;
            return true;
        }
        m_vertexCount = count;
        return true;
    }
    case 10:
    case 20:
    case 30:
    case 42: {
        // The index starts at -1, so with a count of 3 the first three codes 10 move it to 0, 1
        // and 2. After that no further vertex is begun.
        if (code == 10 && m_vertexIndex + 1 < m_vertexCount) {
            ++m_vertexIndex;
            // The buffer grows by one vertex per arriving group, so a large announced count costs
            // no memory by itself.
            if (m_vertices.size() <= std::size_t(m_vertexIndex))
                m_vertices.resize(std::size_t(m_vertexIndex) + 1);
        }
        // Values before the first code 10 find the index at -1 and are dropped. The count is
        // tested too, because a refused dispatch sets it to 0 while the index keeps its old
        // position.
        if (m_vertexIndex >= 0 && m_vertexIndex < m_vertexCount && std::size_t(m_vertexIndex) < m_vertices.size()) {
            Vertex &vertex = m_vertices[std::size_t(m_vertexIndex)];
            // A comparison of pointers, not of text: m_valueLength belongs to the current value
            // line, and the overload that takes it need not measure the text again. Any other
            // pointer has to go through the plain overload.
            const double number = value == m_value ? realValue(value, m_valueLength, 0.0) : realValue(value, 0.0);
            if (code == 10)
                vertex.x = number;
            else if (code == 20)
                vertex.y = number;
            else if (code == 30)
                vertex.z = number;
            else
                vertex.bulge = number;
        }
        return true;
    }
    default:
        return false;
    }
}

// Knots (count in 72, values in 40) and control points (count in 73, coordinates in 10, 20, 30)
// are collected independently, each with its own count, index and buffer. They may come in either
// order or mixed, as long as each count precedes its own values.
bool DxfEngine::splineGroup(int code, const char *value)
{
    switch (code) {
    case 72: {
        const int count = intValue(value, 0);
        m_knotIndex = -1;
        m_knots.clear();
        // The conditional applies to the whole test: a refused count becomes 0, while an accepted
        // one, and also zero or a negative one, is kept as read.
        m_knotCount = count > 0 && !acceptCount(code, count, count) ? 0 : count;
        return true;
    }
    case 73: {
        const int count = intValue(value, 0);
        m_controlPointIndex = -1;
        m_controlPoints.clear();
        m_controlPointCount = count > 0 && !acceptCount(code, count, count) ? 0 : count;
        return true;
    }
    case 40:
        // A knot is a single group, so each code 40 moves the index on. Knots beyond the announced
        // count are taken and dropped.
        if (m_knotIndex + 1 < m_knotCount) {
            ++m_knotIndex;
            if (m_knots.size() <= std::size_t(m_knotIndex))
                m_knots.resize(std::size_t(m_knotIndex) + 1, 0.0);
            m_knots[std::size_t(m_knotIndex)] = realValue(value, 0.0);
        }
        return true;
    case 10:
    case 20:
    case 30: {
        // Code 10 begins a control point, so x must come first; 20 and 30 go to the point that is
        // current.
        if (code == 10 && m_controlPointIndex + 1 < m_controlPointCount) {
            ++m_controlPointIndex;
            if (m_controlPoints.size() <= std::size_t(m_controlPointIndex))
                m_controlPoints.resize(std::size_t(m_controlPointIndex) + 1);
        }
        // Coordinates before the first code 10, or after the count was set to 0, have no point to
        // go to.
        if (m_controlPointIndex >= 0 && m_controlPointIndex < m_controlPointCount
            && std::size_t(m_controlPointIndex) < m_controlPoints.size()) {
            Point &point = m_controlPoints[std::size_t(m_controlPointIndex)];
            const double number = realValue(value, 0.0);
            (code == 10 ? point.x : code == 20 ? point.y : point.z) = number;
        }
        return true;
    }
    default:
        return false;
    }
}

// Works like the control points of a spline, with the count in 76. Since that group is taken here
// and does not reach the store, the number itself is kept apart for the leader's record.
bool DxfEngine::leaderGroup(int code, const char *value)
{
    switch (code) {
    case 76: {
        const int count = intValue(value, 0);
        m_hasLeaderCount = true;
        // Kept as announced, even when the check below refuses it and the buffer count becomes 0.
        m_lastLeaderCount = count;
        m_leaderVertexIndex = -1;
        m_leaderVertices.clear();
        m_leaderVertexCount = count > 0 && !acceptCount(code, count, count) ? 0 : count;
        return true;
    }
    case 10:
    case 20:
    case 30: {
        if (code == 10 && m_leaderVertexIndex + 1 < m_leaderVertexCount) {
            ++m_leaderVertexIndex;
            if (m_leaderVertices.size() <= std::size_t(m_leaderVertexIndex))
                m_leaderVertices.resize(std::size_t(m_leaderVertexIndex) + 1);
        }
        if (m_leaderVertexIndex >= 0 && m_leaderVertexIndex < m_leaderVertexCount
            && std::size_t(m_leaderVertexIndex) < m_leaderVertices.size()) {
            Point &point = m_leaderVertices[std::size_t(m_leaderVertexIndex)];
            const double number = realValue(value, 0.0);
            (code == 10 ? point.x : code == 20 ? point.y : point.z) = number;
        }
        return true;
    }
    default:
        return false;
    }
}

// Forgets all loops, so that nothing is left for a following hatch to repeat. With m_loopsExist
// false, a later code 93 opens no loop until a new 91 is accepted. Whether edge groups are dropped
// is left to the caller to set.
void DxfEngine::releaseHatchLoops()
{
    m_loops.clear();
    m_loopCount = 0;
    m_loopIndex = -1;
    m_loopsExist = false;
    m_hatchEdgesAnnounced = 0;
}

// The groups nest: 91 announces the loops, 93 opens the next loop with its number of edges, 72
// begins an edge, and coordinates and angles fill that edge until its last group closes it. Groups
// that belong to none of these return false and go to the store, code 92 among them, which is how
// its value can be read back from there.
bool DxfEngine::hatchGroup(int code, const char *value)
{
    // Polyline boundaries (bit 2 of code 92) carry vertices, not edges; their groups stay in the store.
    const bool polylineBoundary = (integer(92, 0) & 2) != 0;

    if (code == 91) {
        const int count = intValue(value, 0);
        // An empty value counts as no announcement, so the hatch record falls back to its default
        // of 1 instead of 0.
        if (*value) {
            m_hasLoopCount = true;
            m_lastLoopCount = count;
        }
        if (count <= 0)
            return false; // stored; the previous hatch's loops are repeated
        releaseHatchLoops();
        m_dropEdges = false;
        // On refusal the group is still taken, and the edge groups that follow are kept from the
        // buffers.
        if (!acceptCount(code, count, count)) {
            m_dropEdges = true;
            return true;
        }
        m_loopCount = count;
        m_loopsExist = true;
        return true;
    }

    if (code == 93) {
        const int count = intValue(value, 0);
        // A count below 1 opens no loop and falls through to the store.
        if (count >= 1) {
            if (m_loopsExist && m_loopIndex + 1 < m_loopCount) {
                // The cap is held against all edges of the hatch. Two loops of 1500000 and 700000
                // edges each stay under 2097152, but together they make 2200000, so the second is
                // refused.
                if (!acceptCount(code, count, m_hatchEdgesAnnounced + count)) {
                    // One refused loop gives up the whole hatch, including the loops already read.
                    releaseHatchLoops();
                    m_dropEdges = true;
                    return true;
                }
                m_dropEdges = false;
                ++m_loopIndex;
                if (m_loops.size() <= std::size_t(m_loopIndex))
                    m_loops.resize(std::size_t(m_loopIndex) + 1);
                HatchLoop &loop = m_loops[std::size_t(m_loopIndex)];
                loop.announcedEdges = count;
                loop.edgeIndex = -1;
                loop.edges.clear();
                m_hatchEdgesAnnounced += count;
            } else {
                // A loop beyond the announced number, or one without any accepted 91. Without this
                // its edges would be written into the last loop that was opened.
                m_dropEdges = true;
            }
            return true;
        }
    }

    const bool loopCurrent = m_loopIndex >= 0 && m_loopIndex < m_loopCount && std::size_t(m_loopIndex) < m_loops.size();
    // Begins the next edge of the current loop. On a polyline boundary, or once all announced
    // edges have begun, code 72 goes to the store instead.
    if (code == 72 && loopCurrent && !polylineBoundary) {
        HatchLoop &loop = m_loops[std::size_t(m_loopIndex)];
        if (loop.edgeIndex + 1 < loop.announcedEdges) {
            if (m_dropEdges)
                return false;
            ++loop.edgeIndex;
            if (loop.edges.size() <= std::size_t(loop.edgeIndex))
                loop.edges.resize(std::size_t(loop.edgeIndex) + 1);
            DxfHatchEdgeData &edge = loop.edges[std::size_t(loop.edgeIndex)];
            // The edge stays open, with defined false, until the group that ends its type arrives.
            edge = DxfHatchEdgeData();
            edge.edgeType = intValue(value, 0);
            edge.defined = false;
            return true;
        }
    }

    // The codes an edge can consist of; all others, such as 41 and 52 for the pattern, belong to
    // the hatch itself and go to the store.
    switch (code) {
    case 10:
    case 11:
    case 20:
    case 21:
    case 40:
    case 50:
    case 51:
    case 73:
        break;
    default:
        return false;
    }
    if (m_dropEdges || !loopCurrent || polylineBoundary)
        return false;
    HatchLoop &loop = m_loops[std::size_t(m_loopIndex)];
    // No edge has begun in this loop yet, so the group is the hatch's own.
    if (loop.edgeIndex < 0 || loop.edgeIndex >= loop.announcedEdges || std::size_t(loop.edgeIndex) >= loop.edges.size())
        return false;
    DxfHatchEdgeData &edge = loop.edges[std::size_t(loop.edgeIndex)];
    // A closed edge swallows these codes until the next 72. Seed points, for example, follow the
    // last edge with codes 10 and 20 and would otherwise overwrite its start.
    if (edge.defined)
        return true;
    // A line is closed by code 21, an arc by code 73, so these have to come last within their
    // edge; values arriving later are ignored.
    if (edge.edgeType == DxfHatchEdgeData::LineEdge) {
        const double number = realValue(value, 0.0);
        switch (code) {
        case 10: edge.x1 = number; break;
        case 20: edge.y1 = number; break;
        case 11: edge.x2 = number; break;
        case 21:
            edge.y2 = number;
            edge.defined = true;
            break;
        default: break;
        }
    } else if (edge.edgeType == DxfHatchEdgeData::ArcEdge) {
        switch (code) {
        case 10: edge.centerX = realValue(value, 0.0); break;
        case 20: edge.centerY = realValue(value, 0.0); break;
        case 40: edge.radius = realValue(value, 0.0); break;
        // Degrees become radians here: 90 / 360 · 6.2832 = 1.5708.
        case 50: edge.startAngle = realValue(value, 0.0) / 360.0 * (2.0 * pi); break;
        case 51: edge.endAngle = realValue(value, 0.0) / 360.0 * (2.0 * pi); break;
        case 73:
            edge.ccw = intValue(value, 0) != 0;
            edge.defined = true;
            break;
        default: break;
        }
    }
    // Edges of other types are taken too, but none of their values is kept. They are handed on
    // with their type and with defined still false.
    return true;
}

// Builds the record from the last value stored per group code, with a default for each code that
// was not given, so it must run before the store is cleared. Entities with repeating groups draw
// on their buffers as well, and those check their element count before the first receiver call.
void DxfEngine::dispatchEntity(DxfCreationInterface *receiver, int kind)
{
    switch (kind) {
    case LayerKind:
        receiver->addLayer(DxfLayerData(slot(2), integer(70, 0)));
        break;
    case BlockKind:
        receiver->addBlock(DxfBlockData(slot(2), integer(70, 0), real(10, 0.0), real(20, 0.0), real(30, 0.0)));
        break;
    case EndBlockKind:
        receiver->endBlock();
        break;
    case AppIdKind:
        receiver->addAppId(slot(2));
        break;
    case PointKind:
        receiver->addPoint(DxfPointData(real(10, 0.0), real(20, 0.0), real(30, 0.0)));
        break;
    case LineKind:
        receiver->addLine(DxfLineData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(11, 0.0), real(21, 0.0),
                                      real(31, 0.0)));
        break;
    case PolylineKind:
        // The vertices follow as VERTEX entities; the count is whatever the vertex buffer holds.
        receiver->addPolyline(DxfPolylineData(m_vertexCount, integer(71, 0), integer(72, 0), integer(70, 0)));
        break;
    case LwPolylineKind: {
        // The check covers a buffer repeated from an earlier polyline too. Setting the count to 0
        // keeps the next entity without a code 90 from repeating it.
        if (!acceptDispatch("LWPOLYLINE", m_vertexCount)) {
            m_vertexCount = 0;
            break;
        }
        receiver->addPolyline(DxfPolylineData(m_vertexCount, integer(71, 0), integer(72, 0), integer(70, 0)));
        for (int i = 0; i < m_vertexCount; ++i) {
            // Vertices announced but not given become zeros: with a count of 5 and three vertices
            // read, the last two are at the origin with bulge 0.
            const Vertex vertex = std::size_t(i) < m_vertices.size() ? m_vertices[std::size_t(i)] : Vertex();
            receiver->addVertex(DxfVertexData(vertex.x, vertex.y, vertex.z, vertex.bulge, 0, 0, 0, 0, 0));
        }
        // This entity holds its vertices itself and ends here, whereas a POLYLINE stays open for
        // its VERTEX entities until SEQEND leads to endSequence.
        receiver->endEntity();
        break;
    }
    case VertexKind: {
        const int flags = integer(70, 0);
        // Codes 71 to 74 are passed on only with nonzero flags; otherwise the receiver gets zeros
        // for them whatever the file holds.
        if (isSet(70) && flags != 0) {
            receiver->addVertex(DxfVertexData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(42, 0.0), flags,
                                              integer(71, 0), integer(72, 0), integer(73, 0), integer(74, 0)));
        } else {
            receiver->addVertex(DxfVertexData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(42, 0.0), 0, 0, 0, 0, 0));
        }
        break;
    }
    case SplineKind: {
        // A negative count must not offset the other one. Both are capped at 2097152, so their int
        // sum of at most 4194304 fits.
        const long long elements = (m_knotCount > 0 ? m_knotCount : 0) + (m_controlPointCount > 0 ? m_controlPointCount : 0);
        if (!acceptDispatch("SPLINE", elements)) {
            m_knotCount = m_controlPointCount = 0;
            break;
        }
        receiver->addSpline(DxfSplineData(integer(71, 3), m_knotCount, m_controlPointCount, integer(70, 4)));
        // The receiver gets control points first and knots second, whatever their order in the
        // file. Those that were announced but not given are passed as zeros.
        for (int i = 0; i < m_controlPointCount; ++i) {
            const Point point = std::size_t(i) < m_controlPoints.size() ? m_controlPoints[std::size_t(i)] : Point();
            receiver->addControlPoint(DxfControlPointData(point.x, point.y, point.z));
        }
        for (int i = 0; i < m_knotCount; ++i)
            receiver->addKnot(DxfKnotData(std::size_t(i) < m_knots.size() ? m_knots[std::size_t(i)] : 0.0));
        break;
    }
    case ArcKind:
        // Start and end angle are passed on as read, without the conversion to radians that the
        // texts get.
        receiver->addArc(DxfArcData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(40, 0.0), real(50, 0.0),
                                    real(51, 0.0)));
        break;
    case CircleKind:
        receiver->addCircle(DxfCircleData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(40, 0.0)));
        break;
    case EllipseKind:
        // Codes 41 and 42 are parameters in radians. When both are missing, the range from 0 to 2π
        // gives the full ellipse.
        receiver->addEllipse(DxfEllipseData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(11, 0.0),
                                            real(21, 0.0), real(31, 0.0), real(40, 1.0), real(41, 0.0),
                                            real(42, 2.0 * pi)));
        break;
    case InsertKind:
        // The defaults describe one plain insertion: scale 1 on each axis, one column and one row,
        // no spacing and no rotation.
        receiver->addInsert(DxfInsertData(slot(2), real(10, 0.0), real(20, 0.0), real(30, 0.0), real(41, 1.0),
                                          real(42, 1.0), real(43, 1.0), real(50, 0.0), integer(70, 1),
                                          integer(71, 1), real(44, 0.0), real(45, 0.0), integer(66, 0)));
        break;
    case TextKind:
    case AttribKind:
        receiver->addText(DxfTextData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(11, 0.0), real(21, 0.0),
                                      real(31, 0.0), real(40, 2.5), real(41, 1.0), integer(71, 0), integer(72, 0),
                                      integer(kind == TextKind ? 73 : 74, 0), slot(1), slot(7),
                                      fromDegrees(real(50, 0.0)), fromDegrees(real(51, 0.0))));
        break;
    case MTextKind: {
        double angle = 0.0;
        // An explicit angle in 50 goes before the direction vector in 11 and 21, which is used
        // only when both of its parts are present.
        if (isSet(50)) {
            angle = real(50, 0.0);
            if (m_libVersion > 0x02000200)
                angle = fromDegrees(angle);
        } else if (isSet(11) && isSet(21)) {
            const double dx = real(11, 0.0);
            const double dy = real(21, 0.0);
            // A direction that is vertical within the tolerance gets its angle from the sign of dy
            // alone: (0, 1) gives π/2 and (0, -1) gives 3π/2.
            if (std::fabs(dx) < 1.0e-6) {
                angle = dy > 0.0 ? 1.5707963267948966 : 4.71238898038469;
            } else {
                angle = std::atan2(dy, dx);
                // atan2 returns values from -π to π, and negative ones are moved up by a full
                // turn: (1, -1) gives -0.785 and becomes 5.498.
                if (angle < 0.0)
                    angle += 2.0 * pi;
            }
        }
        receiver->addMText(DxfMTextData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(40, 2.5), real(41, 100.0),
                                        integer(71, 1), integer(72, 1), integer(73, 1), real(44, 1.0), slot(1),
                                        slot(7), angle));
        break;
    }
    case DimensionKind: {
        const int type = integer(70, 0);
        const DxfDimensionData dimension(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(11, 0.0), real(21, 0.0),
                                         real(31, 0.0), type, integer(71, 5), integer(72, 1), real(41, 1.0), slot(1),
                                         slot(3), real(53, 0.0));
        // The low three bits select the kind of dimension and the higher bits are flags. A value
        // of 70 is 64 + 6: 70 & 7 = 6 makes it an ordinate dimension, and the 64 is passed on
        // below as its flag. Kind 7 has no handler and is ignored.
        switch (type & 7) {
        case 0:
            receiver->addDimLinear(dimension, DxfDimLinearData(real(13, 0.0), real(23, 0.0), real(33, 0.0),
                                                               real(14, 0.0), real(24, 0.0), real(34, 0.0),
                                                               real(50, 0.0), real(52, 0.0)));
            break;
        case 1:
            receiver->addDimAligned(dimension, DxfDimAlignedData(real(13, 0.0), real(23, 0.0), real(33, 0.0),
                                                                 real(14, 0.0), real(24, 0.0), real(34, 0.0)));
            break;
        case 2:
            receiver->addDimAngular(dimension, DxfDimAngularData(real(13, 0.0), real(23, 0.0), real(33, 0.0),
                                                                 real(14, 0.0), real(24, 0.0), real(34, 0.0),
                                                                 real(15, 0.0), real(25, 0.0), real(35, 0.0),
                                                                 real(16, 0.0), real(26, 0.0), real(36, 0.0)));
            break;
        case 3:
            // Diametric and radial dimensions read the same groups, 15, 25, 35 and 40; the
            // receiver tells them apart by the method called.
            receiver->addDimDiametric(dimension, DxfDimDiametricData(real(15, 0.0), real(25, 0.0), real(35, 0.0),
                                                                     real(40, 0.0)));
            break;
        case 4:
            receiver->addDimRadial(dimension, DxfDimRadialData(real(15, 0.0), real(25, 0.0), real(35, 0.0),
                                                               real(40, 0.0)));
            break;
        case 5:
            receiver->addDimAngular3P(dimension, DxfDimAngular3PData(real(13, 0.0), real(23, 0.0), real(33, 0.0),
                                                                     real(14, 0.0), real(24, 0.0), real(34, 0.0),
                                                                     real(15, 0.0), real(25, 0.0), real(35, 0.0)));
            break;
        case 6:
            receiver->addDimOrdinate(dimension, DxfDimOrdinateData(real(13, 0.0), real(23, 0.0), real(33, 0.0),
                                                                   real(14, 0.0), real(24, 0.0), real(34, 0.0),
                                                                   (type & 64) != 0));
            break;
        default:
            break;
        }
        break;
    }
    case LeaderKind: {
        if (!acceptDispatch("LEADER", m_leaderVertexCount)) {
            m_leaderVertexCount = 0;
            break;
        }
        // The number in the record is this leader's own code 76, or 0 when it had none. The
        // vertices below come from the buffer, which then may still hold those of an earlier
        // leader.
        receiver->addLeader(DxfLeaderData(integer(71, 1), integer(72, 0), integer(73, 3), integer(74, 1),
                                          integer(75, 0), real(40, 1.0), real(41, 1.0),
                                          m_hasLeaderCount ? m_lastLeaderCount : 0));
        for (int i = 0; i < m_leaderVertexCount; ++i) {
            const Point point = std::size_t(i) < m_leaderVertices.size() ? m_leaderVertices[std::size_t(i)] : Point();
            receiver->addLeaderVertex(DxfLeaderVertexData(point.x, point.y, point.z));
        }
        break;
    }
    case HatchKind: {
        // Every loop and every announced edge is one receiver call: two loops of four edges make 2
        // + 8 = 10 elements. Announced loops that were not opened count as one each.
        long long elements = m_loopCount > 0 ? m_loopCount : 0;
        for (int l = 0; l < m_loopCount && std::size_t(l) < m_loops.size(); ++l)
            elements += m_loops[std::size_t(l)].announcedEdges;
        if (!acceptDispatch("HATCH", elements)) {
            releaseHatchLoops();
            break;
        }
        receiver->addHatch(DxfHatchData(m_hasLoopCount ? m_lastLoopCount : integer(91, 1), integer(70, 0) != 0,
                                        real(41, 1.0), real(52, 0.0), slot(2)));
        // Stands in for edges that were announced but did not arrive. On polyline boundaries these
        // are all of them, since their code 93 is a count of vertices and no edges are collected.
        const DxfHatchEdgeData undefinedEdge;
        // Runs over the announced loops, so one that was not opened is still handed on, as a loop
        // without edges.
        for (int l = 0; l < m_loopCount; ++l) {
            const HatchLoop *loop = std::size_t(l) < m_loops.size() ? &m_loops[std::size_t(l)] : nullptr;
            const int edgeCount = loop ? loop->announcedEdges : 0;
            receiver->addHatchLoop(DxfHatchLoopData(edgeCount));
            // Where loop is null the edge count is 0, so the pointer is not used.
            for (int e = 0; e < edgeCount; ++e)
                receiver->addHatchEdge(std::size_t(e) < loop->edges.size() ? loop->edges[std::size_t(e)] : undefinedEdge);
        }
        receiver->endEntity();
        break;
    }
    case ImageKind:
        // Without direction groups the image lies along the axes, with vectors (1, 0, 0) and (0,
        // 1, 0). Its size in 13 and 23 is written as reals and cut to whole numbers. Code 340
        // holds the handle of the image definition, which that object carries in its own code 5.
        receiver->addImage(DxfImageData(slot(340), real(10, 0.0), real(20, 0.0), real(30, 0.0), real(11, 1.0),
                                        real(21, 0.0), real(31, 0.0), real(12, 0.0), real(22, 1.0), real(32, 0.0),
                                        truncated(real(13, 1.0)), truncated(real(23, 1.0)), integer(281, 50),
                                        integer(282, 50), integer(283, 0)));
        receiver->endEntity();
        break;
    case ImageDefKind:
        receiver->addImageDef(DxfImageDefData(slot(5), slot(1)));
        receiver->endEntity();
        break;
    case TraceKind:
    case SolidKind:
    case Face3dKind: {
        double x[4], y[4], z[4];
        // The corners use consecutive codes, so i = 2 reads 12, 22 and 32. A corner that was not
        // given lies at the origin.
        for (int i = 0; i < 4; ++i) {
            x[i] = real(10 + i, 0.0);
            y[i] = real(20 + i, 0.0);
            z[i] = real(30 + i, 0.0);
        }
        const DxfTraceData trace(x, y, z);
        if (kind == TraceKind)
            receiver->addTrace(trace);
        else if (kind == SolidKind)
            receiver->addSolid(trace);
        else
            receiver->add3dFace(trace);
        break;
    }
    case SeqEndKind:
        receiver->endSequence();
        break;
    case AttDefKind:
        // Reads the groups of a text plus the flags in 70 and the strings in 2 and 3, and takes 74
        // where TEXT has 73, as ATTRIB does.
        receiver->addAttDef(DxfAttDefData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(11, 0.0), real(21, 0.0),
                                          real(31, 0.0), real(40, 2.5), real(41, 1.0), integer(71, 0),
                                          integer(72, 0), integer(74, 0), integer(70, 0), slot(3), slot(2), slot(1),
                                          slot(7), fromDegrees(real(50, 0.0)), fromDegrees(real(51, 0.0))));
        break;
    case ViewPortKind:
        receiver->addViewport(DxfViewPortData(real(10, 0.0), real(20, 0.0), real(30, 0.0), real(40, 0.0),
                                              real(41, 0.0)));
        break;
    case Ole2FrameKind:
        // The record takes whole numbers, so the coordinates are cut toward zero: 12.9 becomes 12.
        receiver->addOle2Frame(DxfOle2Frame(integer(70, 2), truncated(real(10, 0.0)), truncated(real(20, 0.0)),
                                            truncated(real(30, 0.0)), truncated(real(11, 0.0)),
                                            truncated(real(21, 0.0)), truncated(real(31, 0.0)), integer(71, 2),
                                            integer(72, 0), integer(90, 0), std::string()));
        break;
    // NoKind, SettingKind and any other kind without a case lead to no receiver call.
    default:
        break;
    }
}
