// The box of what a block draws, from its entity records: the page of an import is chosen by it.
#include "PvDxfBlock.h"

#include "PvDxfFilter.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // Vertices lie in the plane of the polyline they belong to.
    QMatrix4x4 vertexMatrix;
    for (const PvDxfEntity &entity : m_entities) {
        const DxfEntity *record = entity.record();
        const QMatrix4x4 &matrix = entity.objectMatrix();
        switch (record->type) {
        case DxfEntity::Point: {
            const auto *point = PvDxfEntity::recordCast<DxfPointData>(record);
            if (!point)
                break;
            addMapped(box, matrix, point->x, point->y, point->z);
            break;
        }
        case DxfEntity::Line: {
            const auto *line = PvDxfEntity::recordCast<DxfLineData>(record);
            if (!line)
                break;
            addMapped(box, matrix, line->x1, line->y1, line->z1);
            addMapped(box, matrix, line->x2, line->y2, line->z2);
            break;
        }
        case DxfEntity::Polyline:
            vertexMatrix = matrix;
            break;
        case DxfEntity::Vertex: {
            const auto *vertex = PvDxfEntity::recordCast<DxfVertexData>(record);
            if (!vertex)
                break;
            // The face records of a polyface mesh carry vertex numbers, not a point.
            if ((vertex->flags & 128) && !(vertex->flags & 64))
                break;
            addMapped(box, vertexMatrix, vertex->x, vertex->y, vertex->z);
            break;
        }
        case DxfEntity::ControlPoint: {
            const auto *point = PvDxfEntity::recordCast<DxfControlPointData>(record);
            if (!point)
                break;
            addMapped(box, matrix, point->x, point->y, point->z);
            break;
        }
        case DxfEntity::Arc:
        case DxfEntity::Circle: {
            double x, y, z, r;
            if (record->type == DxfEntity::Arc) {
                const auto *arc = PvDxfEntity::recordCast<DxfArcData>(record);
                x = arc->centerX, y = arc->centerY, z = arc->centerZ, r = arc->radius;
            } else {
                const auto *circle = PvDxfEntity::recordCast<DxfCircleData>(record);
                x = circle->centerX, y = circle->centerY, z = circle->centerZ, r = circle->radius;
            }
            r = std::fabs(r);
            addMapped(box, matrix, x - r, y - r, z);
            addMapped(box, matrix, x + r, y + r, z);
            addMapped(box, matrix, x - r, y + r, z);
            addMapped(box, matrix, x + r, y - r, z);
            break;
        }
        case DxfEntity::Ellipse: {
            const auto *ellipse = PvDxfEntity::recordCast<DxfEllipseData>(record);
            if (!ellipse)
                break;
            const double r = std::hypot(ellipse->majorX, ellipse->majorY);
            addMapped(box, matrix, ellipse->centerX - r, ellipse->centerY - r, ellipse->centerZ);
            addMapped(box, matrix, ellipse->centerX + r, ellipse->centerY + r, ellipse->centerZ);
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
        case DxfEntity::NoType: {
            // Hatch edges carry no type code of their own; only line edges are drawn.
            const auto *edge = PvDxfEntity::recordCast<DxfHatchEdgeData>(record);
            if (edge && edge->defined && edge->edgeType == DxfHatchEdgeData::LineEdge) {
                box.add(edge->x1, edge->y1);
                box.add(edge->x2, edge->y2);
            }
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
