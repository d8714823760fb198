// The conversions of the import: one drawing item of each DXF entity and the records it owns.
#include "PvDxfEntity.h"

#include "PvDxfBlock.h"
#include "PvDxfFilter.h"
#include "PvGeometry.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPolygonPath.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QVector3D>
#include <QtMath>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

bool inRange(double value)
{
    return std::isfinite(value) && std::fabs(value) <= PvDxfEntity::MaxSceneCoordinate;
}

bool inRange(const QPointF &point)
{
    return inRange(point.x()) && inRange(point.y());
}

bool inRange(const QSizeF &size)
{
    return inRange(size.width()) && inRange(size.height());
}

// Equal within a relative tolerance of 1e-12.
bool sameValue(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Turns the item about a scene point, clockwise on screen for a positive angle.
void rotateItem(PvItem *item, const QPointF &centre, double degrees)
{
    if (degrees == 0.0)
        return;
    item->rotate(item->mapRectToScene(item->geometryRect()), centre, degrees);
}

// A text for the conversion below, which reads and turns only its box: stored at once where its
// box is the one the live text has. A stored box never drops below the text's least height, a
// live one follows its text, so a text lower than that is made live; the caller stores it.
PvItemText *newText(const QString &plain, const PvFont &font)
{
    PvItemText *item = PvItemText::fromPlainText(plain, font);
    if (item->storedHeight() >= item->minHeight())
        return item;
    delete item;
    return PvItemText::livePlainText(plain, font);
}

const DxfVertexData *vertexOf(const PvDxfEntity *entity)
{
    return entity ? entity->recordAs<DxfVertexData>(DxfEntity::Vertex) : nullptr;
}

bool isSequenceEnd(const PvDxfEntity *entity)
{
    return entity && entity->recordAs<DxfSeqEndData>(DxfEntity::SeqEnd);
}

QVector3D objectPoint(const DxfVertexData *vertex)
{
    return QVector3D(float(vertex->x), float(vertex->y), float(vertex->z));
}

// The plain text of an MTEXT: paragraph codes become line feeds, escaped characters stay, every
// other format code and the grouping braces go.
QString plainMText(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c != QLatin1Char('\\')) {
            plain += c;
            continue;
        }
        if (i + 1 >= n)
            break;
        const QChar code = text.at(i + 1);
        if (QStringLiteral("KLOXklo~").contains(code)) {
            ++i;
        } else if (code == QLatin1Char('P')) {
            ++i;
            if (i + 1 < n)
                plain += QLatin1Char('\n');
            while (i + 1 < n && (text.at(i + 1) == QLatin1Char(' ') || text.at(i + 1) == QLatin1Char('\t')))
                ++i;
        } else if (code == QLatin1Char('\\') || code == QLatin1Char('{') || code == QLatin1Char('}')) {
            plain += code;
            ++i;
        } else {
            const int semicolon = text.indexOf(QLatin1Char(';'), i + 1);
            i = semicolon < 0 ? n : semicolon;
        }
    }
    return plain;
}

// A text within the import's caps of characters and paragraphs; the filter hears of a cut.
QString boundedText(QString text, PvDxfFilter *filter)
{
    bool cut = false;
    if (text.size() > PvDxfFilter::MaxTextCharacters) {
        text.truncate(PvDxfFilter::MaxTextCharacters);
        cut = true;
    }
    int paragraphs = 1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n') && ++paragraphs > PvDxfFilter::MaxTextParagraphs) {
            text.truncate(i);
            cut = true;
            break;
        }
    }
    if (cut)
        filter->textCut();
    return text;
}

int patternOf(const DxfHatchData &hatch)
{
    const std::string &name = hatch.pattern;
    const double angle = hatch.angle;
    if (name == "LINE") {
        if (std::fabs(angle) <= 1e-12)
            return PvBrush::HorPattern;
        return sameValue(angle, 90.0) ? PvBrush::VerPattern : PvBrush::BDiagPattern;
    }
    if (name == "ANSI31")
        return sameValue(angle, 45.0) ? PvBrush::BDiagPattern : PvBrush::FDiagPattern;
    if (name == "NET")
        return std::fabs(angle) <= 1e-12 ? PvBrush::CrossPattern : PvBrush::DiagCrossPattern;
    if (name == "DOTS") {
        // The angle field carries the density that this program's own export writes there.
        static const double densities[8] = {4.0, 3.5, 3.0, 2.5, 2.0, 1.5, 1.0, 0.5};
        for (int i = 0; i < 8; ++i) {
            if (qFuzzyCompare(angle, densities[i]))
                return PvBrush::Dense8Pattern + i;
        }
        return PvBrush::Dense7Pattern;
    }
    return PvBrush::BDiagPattern;
}

} // namespace

QPointF PvDxfEntity::bulgeOffset(double px, double py, double vx, double vy, double bulge)
{
    // The control points stand off the chord, to its right for a positive bulge; for a half
    // circle (bulge 1) by four thirds of the radius.
    const double dx = vx - px;
    const double dy = vy - py;
    const double a = qDegreesToRadians(PvGeometry::vectorAngle(dx, dy));
    const double d = std::hypot(dx, dy) / 1.5 * bulge;
    return QPointF(std::sin(a) * d, -std::cos(a) * d);
}

bool PvDxfEntity::appendSegment(double x, double y, double z, PvPolygonPath &path, const QPointF &origin,
                                const QVector3D &previous, double bulge) const
{
    if (!(std::fabs(bulge) > 1e-12)) {
        const QPointF end = scenePoint(x, y, z);
        if (!inRange(end))
            return false;
        path.lineTo(end - origin);
        return true;
    }
    const double vx = double(float(x));
    const double vy = double(float(y));
    const QPointF offset = bulgeOffset(double(previous.x()), double(previous.y()), vx, vy, bulge);
    const double ox = offset.x();
    const double oy = offset.y();
    const QPointF c1 = scenePoint(double(previous.x()) + ox, double(previous.y()) + oy, double(previous.z()));
    const QPointF c2 = scenePoint(vx + ox, vy + oy, z);
    const QPointF end = scenePoint(x, y, z);
    if (!inRange(c1) || !inRange(c2) || !inRange(end))
        return false;
    path.cubicToCoordinates(c1.x() - origin.x(), c1.y() - origin.y(), c2.x() - origin.x(), c2.y() - origin.y(),
                            end.x() - origin.x(), end.y() - origin.y());
    return true;
}

void PvDxfEntity::convertLine()
{
    const auto *line = recordAs<DxfLineData>(DxfEntity::Line);
    if (!line)
        return;
    const QPointF p1 = scenePoint(line->x1, line->y1, line->z1);
    const QPointF p2 = scenePoint(line->x2, line->y2, line->z2);
    if (!inRange(p1) || !inRange(p2))
        return;
    PvPolygonPath path;
    path.moveTo(QPointF(0.0, 0.0));
    path.lineTo(p2 - p1);
    auto *item = outlinedPolygon(path, p1);
    m_block->place(item);
}

void PvDxfEntity::convertPolyline()
{
    const auto *polyline = recordAs<DxfPolylineData>(DxfEntity::Polyline);
    if (!polyline)
        return;
    if (polyline->flags & 0x10)
        convertMesh(polyline->flags, polyline->mCount, polyline->nCount);
    else if (polyline->flags & 0x40)
        convertPolyface();
    else
        convertPlainPolyline(polyline->flags);
}

void PvDxfEntity::convertPlainPolyline(int flags)
{
    const DxfVertexData *first = vertexOf(m_block->nextEntity());
    if (!first)
        return;
    m_block->advance();
    const QPointF origin = scenePoint(first->x, first->y, first->z);
    bool sane = inRange(origin);
    PvPolygonPath path;
    path.moveTo(QPointF(0.0, 0.0));
    QVector3D previous = objectPoint(first);
    double bulge = first->bulge;
    // The vertices are passed over also when a point is out of range, so that none of them is
    // converted on its own.
    while (const DxfVertexData *vertex = vertexOf(m_block->nextEntity())) {
        m_block->advance();
        if (sane)
            sane = appendSegment(vertex->x, vertex->y, vertex->z, path, origin, previous, bulge);
        previous = objectPoint(vertex);
        bulge = vertex->bulge;
    }
    if (!isSequenceEnd(m_block->nextEntity()))
        return;
    m_block->advance();
    if (sane && (flags & 1)) {
        sane = appendSegment(first->x, first->y, first->z, path, origin, previous, bulge);
        path.close();
    }
    if (!sane)
        return;
    auto *item = outlinedPolygon(path, origin);
    m_block->place(item);
}

void PvDxfEntity::convertMesh(int flags, int mCount, int nCount)
{
    std::vector<const DxfVertexData *> vertices;
    while (const DxfVertexData *vertex = vertexOf(m_block->nextEntity())) {
        m_block->advance();
        vertices.push_back(vertex);
    }
    if (vertices.empty())
        return;
    const bool sequenceEnd = isSequenceEnd(m_block->nextEntity());
    if (sequenceEnd)
        m_block->advance();
    // Both counts come from the file; in 64 bits their product cannot overflow.
    const qint64 m = mCount;
    const qint64 n = nCount;
    if (m <= 0 || n <= 0)
        return;
    if (qint64(vertices.size()) < m * n + (sequenceEnd ? 0 : 1))
        return;

    std::vector<QPointF> points(std::size_t(m * n));
    for (std::size_t k = 0; k < points.size(); ++k) {
        points[k] = scenePoint(vertices[k]->x, vertices[k]->y, vertices[k]->z);
        if (!inRange(points[k]))
            return;
    }

    // The mesh's group takes its place before its members, so that members reaching the caps
    // keep what they built.
    if (!m_block->reserve())
        return;
    auto *group = new PvItemGroup;
    double z = 0.0;
    // One polyline through count vertices from start on, stride apart.
    auto addLine = [&](qint64 start, qint64 stride, qint64 count, bool closed) {
        const DxfVertexData *startVertex = vertices[std::size_t(start)];
        const QPointF origin = points[std::size_t(start)];
        PvPolygonPath path;
        path.moveTo(QPointF(0.0, 0.0));
        QVector3D previous = objectPoint(startVertex);
        double bulge = startVertex->bulge;
        for (qint64 t = 1; t < count; ++t) {
            const DxfVertexData *vertex = vertices[std::size_t(start + t * stride)];
            if (!appendSegment(vertex->x, vertex->y, vertex->z, path, origin, previous, bulge))
                return false;
            previous = objectPoint(vertex);
            bulge = vertex->bulge;
        }
        if (closed) {
            if (!appendSegment(startVertex->x, startVertex->y, startVertex->z, path, origin, previous, bulge))
                return false;
            path.close();
        }
        auto *item = outlinedPolygon(path, origin);
        m_block->placeInto(item, group, z);
        return true;
    };
    // Past the caps nothing more is placed: the rest is not built.
    for (qint64 i = 0; i < m && m_block->filter()->roomFor(); ++i) {
        if (!addLine(i * n, 1, n, flags & 0x20)) {
            delete group;
            return;
        }
    }
    for (qint64 j = 0; j < n && m_block->filter()->roomFor(); ++j) {
        if (!addLine(j, n, m, flags & 1)) {
            delete group;
            return;
        }
    }
    group->updateBounds();
    group->moveOriginToTopLeft();
    m_block->placeReserved(group);
}

void PvDxfEntity::convertPolyface()
{
    std::vector<const DxfVertexData *> meshVertices;
    std::vector<const DxfVertexData *> faces;
    while (const DxfVertexData *vertex = vertexOf(m_block->nextEntity())) {
        m_block->advance();
        if ((vertex->flags & 64) && (vertex->flags & 128))
            meshVertices.push_back(vertex);
        else if (vertex->flags & 128)
            faces.push_back(vertex);
    }
    if (isSequenceEnd(m_block->nextEntity()))
        m_block->advance();

    // The mesh's group takes its place before its members, so that members reaching the caps
    // keep what they built.
    if (!m_block->reserve())
        return;
    auto *group = new PvItemGroup;
    double z = 0.0;
    const qint64 count = qint64(meshVertices.size());
    // Vertex numbers count from 1; a negative one marks an invisible edge.
    auto valid = [count](qint64 number) { return number >= 1 && number <= count; };
    for (const DxfVertexData *face : faces) {
        // Past the caps nothing more is placed: the rest is not built.
        if (!m_block->filter()->roomFor())
            break;
        const qint64 numbers[4] = {std::llabs(qint64(face->index1)), std::llabs(qint64(face->index2)),
                                   std::llabs(qint64(face->index3)), std::llabs(qint64(face->index4))};
        if (!valid(numbers[0]) || !valid(numbers[1]) || !valid(numbers[2]))
            break;
        // A fourth number 0 makes the face a triangle.
        int corners = 4;
        if (numbers[3] == 0)
            corners = 3;
        else if (!valid(numbers[3]))
            break;
        const DxfVertexData *first = meshVertices[std::size_t(numbers[0] - 1)];
        const QPointF origin = scenePoint(first->x, first->y, first->z);
        bool sane = inRange(origin);
        PvPolygonPath path;
        path.moveTo(QPointF(0.0, 0.0));
        QVector3D previous = objectPoint(first);
        double bulge = first->bulge;
        for (int c = 1; c < corners && sane; ++c) {
            const DxfVertexData *vertex = meshVertices[std::size_t(numbers[c] - 1)];
            sane = appendSegment(vertex->x, vertex->y, vertex->z, path, origin, previous, bulge);
            previous = objectPoint(vertex);
            bulge = vertex->bulge;
        }
        if (sane)
            sane = appendSegment(first->x, first->y, first->z, path, origin, previous, bulge);
        if (!sane) {
            delete group;
            return;
        }
        path.close();
        auto *item = outlinedPolygon(path, origin);
        m_block->placeInto(item, group, z);
    }
    group->updateBounds();
    group->moveOriginToTopLeft();
    m_block->placeReserved(group);
}

void PvDxfEntity::convertSpline()
{
    auto controlPoint = [](const PvDxfEntity *entity) {
        return entity ? entity->recordAs<DxfControlPointData>(DxfEntity::ControlPoint) : nullptr;
    };
    const DxfControlPointData *first = controlPoint(m_block->nextEntity());
    if (!first)
        return;
    m_block->advance();
    const QPointF origin = scenePoint(first->x, first->y, first->z);
    bool sane = inRange(origin);
    PvPolygonPath path;
    path.moveTo(QPointF(0.0, 0.0));
    while (const DxfControlPointData *point = controlPoint(m_block->nextEntity())) {
        m_block->advance();
        const QPointF p = scenePoint(point->x, point->y, point->z);
        sane = sane && inRange(p);
        if (sane)
            path.lineTo(p - origin);
    }
    if (!sane)
        return;
    // Drawn as the open polygon of its control points.
    auto *item = outlinedPolygon(path, origin);
    m_block->place(item);
}

void PvDxfEntity::convertArc()
{
    const auto *arc = recordAs<DxfArcData>(DxfEntity::Arc);
    if (!arc)
        return;
    const double r = arc->radius;
    const QSizeF size(2.0 * r * m_block->xScale(), 2.0 * r * m_block->yScale());
    const QPointF position = scenePoint(arc->centerX - r, arc->centerY + r, arc->centerZ);
    const QTransform transform = sceneMatrix(m_objectMatrix).toTransform();
    if (!inRange(size) || !inRange(position) || !std::isfinite(arc->startAngle) || !std::isfinite(arc->endAngle))
        return;
    double a1 = arc->startAngle;
    double a2 = arc->endAngle;
    if (a1 > a2)
        a2 += 360.0;
    // Counter-clockwise from a1 to a2, as the drawing has it.
    const PvPolygonPath path(PvItemEllipse::ellipsePath(false, size, a1, a2), false);
    auto *item = new PvItemPolygon(path);
    // A new item has no transform; setting the identity would only give it transform data.
    if (!transform.isIdentity())
        item->setTransform(transform);
    item->setPos(position);
    applyPen(item);
    m_block->placeCentred(item);
}

void PvDxfEntity::convertCircle()
{
    const auto *circle = recordAs<DxfCircleData>(DxfEntity::Circle);
    if (!circle)
        return;
    const double r = circle->radius;
    const QSizeF size(2.0 * r * m_block->xScale(), 2.0 * r * m_block->yScale());
    const QPointF position = scenePoint(circle->centerX - r, circle->centerY + r, circle->centerZ);
    if (!inRange(size) || !inRange(position))
        return;
    // A full ellipse without fill.
    auto *item = new PvItemEllipse(0.0, QPointF(size.width(), size.height()), true, 0.0);
    if (!m_objectMatrix.isIdentity())
        item->setTransform(sceneMatrix(m_objectMatrix).toTransform());
    item->setPos(position);
    applyPen(item);
    m_block->placeCentred(item);
}

void PvDxfEntity::convertEllipse()
{
    const auto *ellipse = recordAs<DxfEllipseData>(DxfEntity::Ellipse);
    if (!ellipse)
        return;
    const double major = std::hypot(ellipse->majorX * m_block->xScale(), ellipse->majorY * m_block->yScale());
    const double minor = ellipse->ratio * major;
    const double direction = PvGeometry::vectorAngle(ellipse->majorX, ellipse->majorY);
    const QPointF centre = scenePoint(ellipse->centerX, ellipse->centerY, ellipse->centerZ);
    const double start = qRadiansToDegrees(ellipse->startParam);
    const double stop = qRadiansToDegrees(ellipse->endParam);
    if (!inRange(QSizeF(2.0 * major, 2.0 * minor)) || !inRange(centre) || !std::isfinite(direction)
        || !std::isfinite(start) || !std::isfinite(stop))
        return;
    // An arc, also for the whole ellipse from 0 to 360 degrees.
    auto *item = new PvItemEllipse(start, QPointF(2.0 * major, 2.0 * minor), false, stop);
    item->setPos(centre - QPointF(major, minor));
    rotateItem(item, centre, -direction);
    applyPen(item);
    m_block->placeCentred(item);
}

void PvDxfEntity::convertText()
{
    const auto *data = recordAs<DxfTextData>(DxfEntity::Text);
    if (!data)
        return;
    const QString text = boundedText(PvDxfFilter::fromDxfString(data->text), m_block->filter());
    if (text.isEmpty())
        return;
    PvFont font;
    font.pixelSize = float(data->height * m_block->yScale()) * 96.0f / 72.0f;
    font.foreground = m_block->entityColor(m_attributes);
    font.bold = m_block->entityPenWidth(m_attributes) > 1.04 ? 1 : 0;
    const QPointF insertion = scenePoint(data->insertX, data->insertY, data->insertZ);
    const QPointF alignment = scenePoint(data->alignX, data->alignY, data->alignZ);
    const double widthFactor = std::fabs(data->widthFactor);
    const double angle = qRadiansToDegrees(data->angle);
    if (!(font.pixelSize >= MinFontPixelSize && font.pixelSize <= MaxFontPixelSize) || !inRange(insertion)
        || !inRange(alignment) || !(widthFactor >= MinWidthFactor && widthFactor <= MaxWidthFactor)
        || !std::isfinite(angle))
        return;
    if (!m_block->filter()->spendOnText(text.size(), font.pixelSize))
        return;

    auto *item = newText(text, font);
    // The box is measured only where the alignment needs it: most texts sit on their baseline
    // at the left.
    double x = insertion.x();
    double referenceX = insertion.x();
    switch (data->hAlign) {
    case 1: // centre
    case 4: // middle
        x = alignment.x() - item->width() / 2.0;
        referenceX = alignment.x();
        break;
    case 2: // right
        x = alignment.x() - item->width();
        referenceX = alignment.x();
        break;
    default: // left, aligned, fit
        break;
    }
    double y = alignment.y();
    double referenceY = alignment.y();
    switch (data->vAlign) {
    case 1: y = alignment.y() - item->height(); break; // bottom
    case 2: y = alignment.y() - item->height() / 2.0; break;
    case 3: break; // top
    default: // baseline
        y = insertion.y() - m_block->filter()->fontAscent(font);
        referenceY = insertion.y();
        break;
    }
    item->setPos(x, y);
    if (data->widthFactor != 1.0)
        item->setTransform(QTransform::fromScale(data->widthFactor, 1.0));
    rotateItem(item, QPointF(referenceX, referenceY), -angle);
    item->updateFontFromDocument();
    m_block->place(item);
}

void PvDxfEntity::convertMText()
{
    const auto *data = recordAs<DxfMTextData>(DxfEntity::MText);
    if (!data)
        return;
    const QString text = PvDxfFilter::fromDxfString(data->text);
    if (text.isEmpty())
        return;
    PvFont font;
    font.family = QString::fromUtf8(data->style.c_str());
    font.pixelSize = float(data->height * m_block->yScale()) * 96.0f / 72.0f;
    font.foreground = m_block->entityColor(m_attributes);
    font.bold = m_block->entityPenWidth(m_attributes) > 1.04 ? 1 : 0;
    const QPointF p = scenePoint(data->insertX, data->insertY, data->insertZ);
    const double angle = qRadiansToDegrees(data->angle);
    if (!(font.pixelSize >= MinFontPixelSize && font.pixelSize <= MaxFontPixelSize) || !inRange(p)
        || !std::isfinite(angle))
        return;

    // Attachment 1 to 9 runs from top left to bottom right; a centred or right-aligned text
    // keeps its box, so that it stays on its point when it is edited.
    const int attachment = data->attachment >= 1 && data->attachment <= 9 ? data->attachment : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    // A centred or right-aligned text takes its fixed box through the control.
    const QString plain = boundedText(plainMText(text), m_block->filter());
    if (plain.isEmpty() || !m_block->filter()->spendOnText(plain.size(), font.pixelSize))
        return;
    auto *item = column == 0 ? newText(plain, font) : PvItemText::livePlainText(plain, font);
    const double w = item->width();
    const double h = item->height();
    const double x = p.x() - column * w / 2.0;
    const double y = p.y() - row * h / 2.0;
    bool fontChanged = false;
    if (column == 1) {
        font.hAlign = 4;
        font.fixedSize = 1;
        fontChanged = true;
    } else if (column == 2) {
        font.hAlign = 2;
        font.fixedSize = 1;
        fontChanged = true;
    }
    item->setPos(x, y);
    rotateItem(item, p, -angle);
    if (fontChanged)
        item->setFont(font);
    item->updateFontFromDocument();
    m_block->place(item);
}

void PvDxfEntity::convertHatch()
{
    const auto *hatch = recordAs<DxfHatchData>(DxfEntity::Hatch);
    if (!hatch)
        return;
    const HatchBoundary boundary = hatchBoundary(m_block->entities(), m_block->conversionIndex());
    // The records it used are not converted again, whether it is drawn or not.
    while (m_block->conversionIndex() < boundary.last)
        m_block->advance();
    // A hatch with an edge the import cannot build would be filled along another outline.
    if (!boundary.complete || !boundary.buildable)
        return;

    PvPolygonPath path;
    path.moveTo(QPointF(0.0, 0.0));
    QPointF origin;
    QPointF last;
    bool first = true;
    bool lastWasArc = false;
    // All loops go into one path: each edge starts with a line from where the one before ended,
    // left out where an arc meets its neighbour within its rounding.
    auto startAt = [&](const QPointF &start, bool arc) {
        if (first) {
            origin = start;
            first = false;
        } else if (!((arc || lastWasArc) && QLineF(last, start).length() <= 1e-6)) {
            path.lineTo(start - origin);
        }
        last = start;
        lastWasArc = arc;
    };
    for (const DxfHatchEdgeData *edge : boundary.edges) {
        if (!isFinite(*edge))
            return;
        if (edge->edgeType == DxfHatchEdgeData::LineEdge) {
            const QPointF start = scenePoint(edge->x1, edge->y1, 0.0);
            const QPointF end = scenePoint(edge->x2, edge->y2, 0.0);
            if (!inRange(start) || !inRange(end))
                return;
            startAt(start, false);
            path.lineTo(end - origin);
            last = end;
            continue;
        }
        // Along the arc in the direction the edge gives.
        const PvDxfArc arc = arcOfEdge(*edge);
        const QPointF start = scenePoint(arc.startPoint().x(), arc.startPoint().y(), 0.0);
        if (!inRange(start))
            return;
        startAt(start, true);
        bool sane = true;
        arc.forEachCubic([&](const QPointF &c1, const QPointF &c2, const QPointF &end) {
            const QPointF s1 = scenePoint(c1.x(), c1.y(), 0.0);
            const QPointF s2 = scenePoint(c2.x(), c2.y(), 0.0);
            const QPointF s3 = scenePoint(end.x(), end.y(), 0.0);
            sane = sane && inRange(s1) && inRange(s2) && inRange(s3);
            if (!sane)
                return;
            path.cubicTo(s1 - origin, s2 - origin, s3 - origin);
            last = s3;
        });
        if (!sane)
            return;
    }
    path.close();

    PvBrush brush;
    brush.style = PvBrush::NoFill;
    brush.pattern = PvBrush::FDiagPattern;
    brush.gradient = PvBrush::GradientStyle(1);
    brush.texture = PvBrush::FirstTexture;
    brush.color = QColor(Qt::black);
    brush.bkColor = Pv::noColor;
    const QColor color = m_block->entityColor(m_attributes);
    if (color != Pv::noColor)
        brush.color = color;
    if (hatch->solid) {
        brush.style = PvBrush::SolidFill;
    } else {
        brush.style = PvBrush::PatternFill;
        brush.pattern = PvBrush::PatternStyle(patternOf(*hatch));
    }
    // No outline.
    const PvPen pen(PvPen::NoLine, 1.0, QColor(Qt::black), Pv::noColor);

    auto *item = new PvItemPolygon(path);
    item->setPos(origin);
    item->setPen(pen);
    item->setBrush(brush);
    m_block->place(item);
}

void PvDxfEntity::convertTrace()
{
    static const int order[4] = {0, 1, 3, 2};
    convertCorners(order);
}

void PvDxfEntity::convertFace()
{
    static const int order[4] = {0, 1, 2, 3};
    convertCorners(order);
}

void PvDxfEntity::convertCorners(const int order[4])
{
    const auto *trace = dynamic_cast<const DxfTraceData *>(m_record.get());
    if (!trace)
        return;
    const QPointF p1 = scenePoint(trace->x[0], trace->y[0], trace->z[0]);
    if (!inRange(p1))
        return;
    PvPolygonPath path;
    path.moveTo(QPointF(0.0, 0.0));
    for (int i = 1; i < 4; ++i) {
        const int c = order[i];
        const QPointF corner = scenePoint(trace->x[c], trace->y[c], trace->z[c]);
        if (!inRange(corner))
            return;
        path.lineTo(corner - p1);
    }
    path.close();
    auto *item = outlinedPolygon(path, p1);
    applyBrush(item);
    m_block->place(item);
}
