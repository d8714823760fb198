// The box of what a block draws, from its entity records: the page of an import is chosen by it.
#include "PvDxfBlock.h"

#include "PvDxfArc.h"
#include "PvDxfFilter.h"

#include <QVector3D>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// A text's box is not known before it is laid out. The import sets its font's pixel size to 4/3
// of the text height; a character of the usual fonts is then about 0.8 text heights wide and a
// line about 1.6 high, enough to keep a label on the page.
constexpr double CharacterWidth = 0.8;
constexpr double LineHeight = 1.6;
// Characters counted for a text's width: the box of a longer one is a guess anyway.
constexpr int MaxMeasuredCharacters = 4096;

void addMapped(PvDxfBlock::Extent &extent, const QMatrix4x4 &matrix, double x, double y, double z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return;
    const QVector3D p = matrix.map(QVector3D(float(x), float(y), float(z)));
    extent.add(double(p.x()), double(p.y()));
}

QPointF mapped(const QMatrix4x4 &matrix, double x, double y, double z)
{
    const QVector3D p = matrix.map(QVector3D(float(x), float(y), float(z)));
    return QPointF(double(p.x()), double(p.y()));
}

bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void addPoint(PvDxfBlock::Extent &extent, const QPointF &p)
{
    extent.add(p.x(), p.y());
}

// The circle or arc of radius r about the centre in the plane of the matrix, from start over
// sweep (radians): a tilted plane shows it as an ellipse.
void addCircleArc(PvDxfBlock::Extent &extent, const QMatrix4x4 &matrix, double x, double y, double z, double r,
                  double start, double sweep)
{
    if (!finite({x, y, z, r, start, sweep}))
        return;
    const QPointF u(r * double(matrix(0, 0)), r * double(matrix(1, 0)));
    const QPointF v(r * double(matrix(0, 1)), r * double(matrix(1, 1)));
    PvDxfArc(mapped(matrix, x, y, z), u, v, start, sweep).forEachExtreme([&](const QPointF &p) { addPoint(extent, p); });
}

// An arc from a to b (degrees) as an ellipse item draws it, as a start and a sweep (radians) that
// runs counter-clockwise: equal angles give the whole ellipse, an end before the start goes round
// once more, and a sweep still backwards is drawn backwards from the start.
struct Sweep
{
    double start;
    double sweep;
};

Sweep drawnSweep(double a, double b)
{
    double sweep = b - a;
    if (qFuzzyCompare(a + 1.0, b + 1.0))
        sweep = 360.0;
    else if (!(b > a))
        sweep += 360.0;
    double start = a;
    if (sweep < 0.0) {
        start += sweep;
        sweep = -sweep;
    }
    return {qDegreesToRadians(start), qDegreesToRadians(std::min(sweep, 360.0))};
}

// The exact box of a cubic: its ends and where either coordinate turns back.
void addCubic(PvDxfBlock::Extent &extent, const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    auto at = [&](double t) {
        const double s = 1.0 - t;
        return s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3;
    };
    addPoint(extent, p0);
    addPoint(extent, p3);
    auto roots = [&](double a0, double a1, double a2, double a3) {
        // The derivative, divided by 3: a t^2 + b t + c.
        const double a = -a0 + 3.0 * a1 - 3.0 * a2 + a3;
        const double b = 2.0 * (a0 - 2.0 * a1 + a2);
        const double c = a1 - a0;
        auto take = [&](double t) {
            if (t > 0.0 && t < 1.0)
                addPoint(extent, at(t));
        };
        if (std::fabs(a) < 1e-12 * (std::fabs(b) + std::fabs(c) + 1e-300)) {
            if (b != 0.0)
                take(-c / b);
            return;
        }
        const double d = b * b - 4.0 * a * c;
        if (d < 0.0)
            return;
        const double q = std::sqrt(d);
        take((-b + q) / (2.0 * a));
        take((-b - q) / (2.0 * a));
    };
    roots(p0.x(), p1.x(), p2.x(), p3.x());
    roots(p0.y(), p1.y(), p2.y(), p3.y());
}

// The vertices of a polyline and the cubics of its bulges, as the conversion draws them; they
// count once the sequence end shows that it is drawn.
class PolylineBox
{
public:
    void start(const QMatrix4x4 &matrix, int flags)
    {
        m_matrix = &matrix;
        m_flags = flags;
        m_active = true;
        m_count = 0;
        m_box = PvDxfBlock::Extent();
    }
    void stop() { m_active = false; }
    bool isActive() const { return m_active; }
    bool isPlain() const { return !(m_flags & (0x10 | 0x40)); }
    const QMatrix4x4 &matrix() const { return *m_matrix; }

    void addVertex(const DxfVertexData &vertex)
    {
        const QVector3D point(float(vertex.x), float(vertex.y), float(vertex.z));
        if (m_count == 0)
            m_first = point;
        else
            addSegment(m_previous, point, m_bulge);
        addMapped(point);
        m_previous = point;
        m_bulge = vertex.bulge;
        ++m_count;
    }

    // At the sequence end: a closed polyline goes back to its first vertex.
    void finish(PvDxfBlock::Extent &extent)
    {
        if (m_count > 0 && (m_flags & 1))
            addSegment(m_previous, m_first, m_bulge);
        extent.add(m_box);
        m_active = false;
    }

private:
    void addMapped(const QVector3D &p) { addPoint(m_box, mapped(*m_matrix, p.x(), p.y(), p.z())); }

    void addSegment(const QVector3D &from, const QVector3D &to, double bulge)
    {
        if (!(std::fabs(bulge) > 1e-12) || !std::isfinite(bulge))
            return;
        const QPointF o = PvDxfEntity::bulgeOffset(from.x(), from.y(), to.x(), to.y(), bulge);
        addCubic(m_box, mapped(*m_matrix, from.x(), from.y(), from.z()),
                 mapped(*m_matrix, from.x() + o.x(), from.y() + o.y(), from.z()),
                 mapped(*m_matrix, to.x() + o.x(), to.y() + o.y(), to.z()), mapped(*m_matrix, to.x(), to.y(), to.z()));
    }

    const QMatrix4x4 *m_matrix = nullptr;
    int m_flags = 0;
    bool m_active = false;
    int m_count = 0;
    QVector3D m_first;
    QVector3D m_previous;
    double m_bulge = 0.0;
    PvDxfBlock::Extent m_box;
};

// The box of an unturned text whose anchor sits at (column, row) of it, in halves: (0, 0) is
// its top left, (2, 2) its bottom right.
void addTextBox(PvDxfBlock::Extent &extent, const QMatrix4x4 &matrix, double x, double y, double z, double width,
                double height, int column, int row)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    const double left = x - column * width / 2.0;
    const double top = y + row * height / 2.0;
    addMapped(extent, matrix, left, top, z);
    addMapped(extent, matrix, left + width, top - height, z);
}

int longestLine(const std::string &text, const char *separator)
{
    const std::size_t step = std::strlen(separator);
    int longest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        longest = std::max(longest, int(std::min<std::size_t>(end - start, MaxMeasuredCharacters)));
        if (longest >= MaxMeasuredCharacters)
            break;
        start = end + step;
    }
    return longest;
}

int lineCount(const std::string &text)
{
    int lines = 1;
    for (std::size_t at = text.find("\\P"); at != std::string::npos && lines < MaxMeasuredCharacters;
         at = text.find("\\P", at + 2))
        ++lines;
    return lines;
}

} // namespace

void PvDxfBlock::Extent::add(double x, double y)
{
    if (!(std::fabs(x) <= MaxCoordinate) || !(std::fabs(y) <= MaxCoordinate))
        return;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

void PvDxfBlock::Extent::add(const Extent &other)
{
    if (other.isEmpty())
        return;
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
}

bool PvDxfBlock::Extent::holds(const Extent &other) const
{
    if (isEmpty())
        return false;
    if (other.isEmpty())
        return true;
    const double slack = 1e-6 * std::max({width(), height(), std::fabs(minX), std::fabs(minY), std::fabs(maxX),
                                          std::fabs(maxY), 1.0});
    return other.minX >= minX - slack && other.minY >= minY - slack && other.maxX <= maxX + slack
           && other.maxY <= maxY + slack;
}

const PvDxfBlock::Extent &PvDxfBlock::extent(int depth)
{
    if (m_extentState != ExtentState::Unknown)
        return m_extent;
    m_extentState = ExtentState::Measuring;
    Extent box;
    // What is measured is what the conversion draws: points are not drawn, and a polyline or a
    // hatch only with the records that make it.
    PolylineBox polyline;
    const int count = int(m_entities.size());
    for (int index = 0; index < count; ++index) {
        const PvDxfEntity &entity = m_entities[std::size_t(index)];
        const DxfEntity *record = entity.record();
        const QMatrix4x4 &matrix = entity.objectMatrix();
        if (polyline.isActive() && record->type != DxfEntity::Vertex) {
            if (record->type == DxfEntity::SeqEnd && polyline.isPlain())
                polyline.finish(box);
            polyline.stop();
        }
        switch (record->type) {
        case DxfEntity::Line: {
            const auto *line = PvDxfEntity::recordCast<DxfLineData>(record);
            if (!line)
                break;
            addMapped(box, matrix, line->x1, line->y1, line->z1);
            addMapped(box, matrix, line->x2, line->y2, line->z2);
            break;
        }
        case DxfEntity::Polyline: {
            const auto *data = PvDxfEntity::recordCast<DxfPolylineData>(record);
            if (data)
                polyline.start(matrix, data->flags);
            break;
        }
        case DxfEntity::Vertex: {
            const auto *vertex = PvDxfEntity::recordCast<DxfVertexData>(record);
            if (!vertex || !polyline.isActive())
                break;
            if (polyline.isPlain()) {
                polyline.addVertex(*vertex);
                break;
            }
            // Meshes are drawn through their vertices; the face records of a polyface mesh
            // carry vertex numbers, not a point.
            if ((vertex->flags & 128) && !(vertex->flags & 64))
                break;
            addMapped(box, polyline.matrix(), vertex->x, vertex->y, vertex->z);
            break;
        }
        case DxfEntity::ControlPoint: {
            const auto *point = PvDxfEntity::recordCast<DxfControlPointData>(record);
            if (!point)
                break;
            addMapped(box, matrix, point->x, point->y, point->z);
            break;
        }
        case DxfEntity::Arc: {
            const auto *arc = PvDxfEntity::recordCast<DxfArcData>(record);
            double a2 = arc->endAngle;
            if (arc->startAngle > a2)
                a2 += 360.0;
            const Sweep drawn = drawnSweep(arc->startAngle, a2);
            addCircleArc(box, matrix, arc->centerX, arc->centerY, arc->centerZ, arc->radius, drawn.start, drawn.sweep);
            break;
        }
        case DxfEntity::Circle: {
            const auto *circle = PvDxfEntity::recordCast<DxfCircleData>(record);
            addCircleArc(box, matrix, circle->centerX, circle->centerY, circle->centerZ, std::fabs(circle->radius),
                         0.0, 2.0 * M_PI);
            break;
        }
        case DxfEntity::Ellipse: {
            const auto *ellipse = PvDxfEntity::recordCast<DxfEllipseData>(record);
            if (!ellipse)
                break;
            // The centre lies in the plane; the axes are taken as the file gives them, the minor
            // one a quarter turn counter-clockwise from the major one.
            const double start = qRadiansToDegrees(ellipse->startParam);
            const double stop = qRadiansToDegrees(ellipse->endParam);
            if (!finite({ellipse->centerX, ellipse->centerY, ellipse->centerZ, ellipse->majorX, ellipse->majorY,
                         ellipse->ratio, start, stop}))
                break;
            const QPointF u(ellipse->majorX, ellipse->majorY);
            const QPointF v(-ellipse->ratio * ellipse->majorY, ellipse->ratio * ellipse->majorX);
            const Sweep drawn = drawnSweep(start, stop);
            PvDxfArc(mapped(matrix, ellipse->centerX, ellipse->centerY, ellipse->centerZ), u, v, drawn.start, drawn.sweep)
                .forEachExtreme([&box](const QPointF &p) { addPoint(box, p); });
            break;
        }
        case DxfEntity::Text: {
            const auto *text = PvDxfEntity::recordCast<DxfTextData>(record);
            if (!text)
                break;
            const double height = std::fabs(text->height);
            const double width =
                CharacterWidth * height * std::fabs(text->widthFactor) * longestLine(text->text, "\n");
            const bool aligned = text->hAlign == 1 || text->hAlign == 2 || text->hAlign == 4;
            const int column = text->hAlign == 1 || text->hAlign == 4 ? 1 : text->hAlign == 2 ? 2 : 0;
            const bool byAlignment = aligned || (text->vAlign >= 1 && text->vAlign <= 3);
            const double x = aligned ? text->alignX : text->insertX;
            const double y = byAlignment ? text->alignY : text->insertY;
            // Baseline and bottom: the text stands above its point; middle: about it; top: below.
            const int row = text->vAlign == 2 ? 1 : text->vAlign == 3 ? 0 : 2;
            addTextBox(box, matrix, x, y, byAlignment ? text->alignZ : text->insertZ, width, LineHeight * height,
                       column, row);
            break;
        }
        case DxfEntity::MText: {
            const auto *text = PvDxfEntity::recordCast<DxfMTextData>(record);
            if (!text)
                break;
            const double height = std::fabs(text->height);
            // The text is not wrapped to the reference width: its lines make its box.
            const double width = CharacterWidth * height * longestLine(text->text, "\\P");
            const int attachment = text->attachment >= 1 && text->attachment <= 9 ? text->attachment : 1;
            addTextBox(box, matrix, text->insertX, text->insertY, text->insertZ, width,
                       LineHeight * height * lineCount(text->text), (attachment - 1) % 3, (attachment - 1) / 3);
            break;
        }
        case DxfEntity::Trace:
        case PvDxfEntity::FaceType:
        case PvDxfEntity::Face3dType: {
            const auto *trace = PvDxfEntity::recordCast<DxfTraceData>(record);
            if (!trace)
                break;
            for (int i = 0; i < 4; ++i)
                addMapped(box, matrix, trace->x[i], trace->y[i], trace->z[i]);
            break;
        }
        case DxfEntity::Hatch: {
            const PvDxfEntity::HatchBoundary boundary = PvDxfEntity::hatchBoundary(m_entities, index);
            if (!boundary.complete || !boundary.buildable)
                break;
            Extent outline;
            bool sane = true;
            for (const DxfHatchEdgeData *edge : boundary.edges) {
                sane = sane && PvDxfEntity::isFinite(*edge);
                if (!sane)
                    break;
                if (edge->edgeType == DxfHatchEdgeData::LineEdge) {
                    outline.add(edge->x1, edge->y1);
                    outline.add(edge->x2, edge->y2);
                } else {
                    PvDxfEntity::arcOfEdge(*edge).forEachExtreme([&outline](const QPointF &p) { addPoint(outline, p); });
                }
            }
            if (sane)
                box.add(outline);
            index = boundary.last;
            break;
        }
        case DxfEntity::Insert: {
            if (depth >= PvDxfFilter::MaxInsertDepth)
                break;
            const auto *insert = PvDxfEntity::recordCast<DxfInsertData>(record);
            if (!insert)
                break;
            const QString name = PvDxfFilter::fromDxfString(insert->name);
            PvDxfBlock *block = childBlock(name);
            if (!block && m_parent)
                block = m_parent->childBlock(name);
            if (!block)
                break;
            const Extent &inner = block->extent(depth + 1);
            if (inner.isEmpty())
                break;
            // The block's box is laid out from its base point, scaled, turned and moved to the
            // insertion point, in the INSERT's plane.
            const DxfBlockData &data = block->blockData();
            const double angle = insert->angle * M_PI / 180.0;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            const double xs[2] = {inner.minX, inner.maxX};
            const double ys[2] = {inner.minY, inner.maxY};
            for (double bx : xs) {
                for (double by : ys) {
                    const double lx = (bx - data.baseX) * insert->scaleX;
                    const double ly = (by - data.baseY) * insert->scaleY;
                    addMapped(box, matrix, insert->insertX + c * lx - s * ly, insert->insertY + s * lx + c * ly,
                              insert->insertZ);
                }
            }
            break;
        }
        default:
            break;
        }
    }
    m_extent = box;
    m_extentState = ExtentState::Known;
    return m_extent;
}
