/*
 * Dispatches one imported DXF record to the conversion for its type code, and supplies the
 * geometry that the conversion and the block's measuring share. Object points reach the scene
 * through the entity's matrix and its block, which also resolves the line and colour of the
 * attributes. An insert recurses: the block it names is prepared with a placement and then built,
 * under a depth count kept by the filter. The static helpers for planes and hatch edges depend on
 * their arguments alone.
 */
#include "PvDxfEntity.h"

#include "DxfExtrusion.h"
#include "PvDxfBlock.h"
#include "PvDxfFilter.h"
#include "PvItem.h"
#include "PvItemPolygon.h"

#include <QVector3D>

#include <cmath>

// The entity ends the record's life itself, so no record may be given to two entities. The matrix
// is kept by reference: a temporary passed here would dangle.
PvDxfEntity::PvDxfEntity(PvDxfBlock *block, DxfEntity *record, const DxfAttributes &attributes,
                         const QMatrix4x4 &objectMatrix)
    : m_block(block)
    , m_record(record)
    , m_attributes(attributes)
    , m_objectMatrix(objectMatrix)
{
}

bool PvDxfEntity::isPlanar(const DxfEntity &record)
{
    switch (record.type) {
    case DxfEntity::Polyline:
        // 3D polylines and both meshes lie in world coordinates.
        return (recordCast<DxfPolylineData>(&record)->flags & (0x10 | 0x40 | 0x80)) == 0;
    case DxfEntity::Arc:
    case DxfEntity::Circle:
    case DxfEntity::Ellipse:
    case DxfEntity::Insert:
    case DxfEntity::Text:
    case DxfEntity::MText:
    case DxfEntity::Trace:
    case DxfEntity::Ole2Frame:
        return true;
    default:
        return false;
    }
}

// The comparison is exact: (0, 0, 2) or a direction a rounding error away is not plain.
bool PvDxfEntity::isPlainDirection(const DxfExtrusion &extrusion)
{
    return extrusion.directionX() == 0.0 && extrusion.directionY() == 0.0 && extrusion.directionZ() == 1.0;
}

// One object that lives until the program ends, so entities can hold a reference to it.
const QMatrix4x4 &PvDxfEntity::identityMatrix()
{
    static const QMatrix4x4 identity;
    return identity;
}

QMatrix4x4 PvDxfEntity::arbitraryAxisMatrix(const DxfExtrusion &extrusion)
{
    const QVector3D n(float(extrusion.directionX()), float(extrusion.directionY()), float(extrusion.directionZ()));
    const float limit = 1.0f / 64.0f;
    // Near the z axis, Z × N would be almost zero and its normalised direction mostly rounding
    // error, so Y takes its place. For N = (0, 0, -1), Y × N gives Ax = (-1, 0, 0) and Ay = (0, 1,
    // 0): the plane is seen from behind, with x reversed.
    const QVector3D w = std::fabs(n.x()) < limit && std::fabs(n.y()) < limit ? QVector3D(0, 1, 0) : QVector3D(0, 0, 1);
    const QVector3D ax = QVector3D::crossProduct(w, n).normalized();
    const QVector3D ay = QVector3D::crossProduct(n, ax).normalized();
    QMatrix4x4 matrix(ax.x(), ay.x(), n.x(), 0.0f,
                      ax.y(), ay.y(), n.y(), 0.0f,
                      ax.z(), ay.z(), n.z(), 0.0f,
                      0.0f, 0.0f, 0.0f, 1.0f);
    matrix.optimize();
    return matrix;
}

// The edges point into records owned by the entities, so the result must not outlive them. For a
// hatch at index 10 with one loop of four edges and a sequence end, last is 10 + 1 + 4 + 1 = 16.
PvDxfEntity::HatchBoundary PvDxfEntity::hatchBoundary(const std::deque<PvDxfEntity> &entities, int index)
{
    HatchBoundary boundary;
    std::size_t at = std::size_t(index);
    boundary.last = index;
    // A negative index turns into a huge unsigned one and also leaves here, with complete still
    // false.
    if (at >= entities.size())
        return boundary;
    const auto *hatch = entities[at].recordAs<DxfHatchData>(DxfEntity::Hatch);
    // This only peeks; the position moves once a record has been accepted, so a record of another
    // kind is left for the caller.
    auto next = [&]() -> const PvDxfEntity * { return at + 1 < entities.size() ? &entities[at + 1] : nullptr; };
    // The counts are the file's; the records that follow decide how far the loops go.
    for (int l = 0; hatch && l < hatch->loopCount; ++l) {
        const PvDxfEntity *entity = next();
        const auto *loop = entity ? entity->recordAs<DxfHatchLoopData>(DxfEntity::HatchLoop) : nullptr;
        if (!loop)
            break;
        ++at;
        for (int e = 0; e < loop->edgeCount; ++e) {
            entity = next();
            const auto *edge = entity ? entity->recordAs<DxfHatchEdgeData>(DxfEntity::NoType) : nullptr;
            if (!edge)
                break;
            ++at;
            // An edge of another kind rules out building the hatch, but the walk goes on so that
            // last still passes its remaining records.
            if (edge->edgeType != DxfHatchEdgeData::LineEdge && edge->edgeType != DxfHatchEdgeData::ArcEdge)
                boundary.buildable = false;
            // An edge the reader left undefined would pull the outline to the drawing's origin.
            else if (edge->defined)
                boundary.edges.push_back(edge);
        }
    }
    const PvDxfEntity *entity = next();
    if (entity && entity->recordAs<DxfSeqEndData>(DxfEntity::SeqEnd)) {
        ++at;
        boundary.complete = true;
    }
    boundary.last = int(at);
    return boundary;
}

PvDxfArc PvDxfEntity::arcOfEdge(const DxfHatchEdgeData &edge)
{
    const double r = edge.radius;
    // A clockwise edge gets its second half-axis pointing down, so growing angles run clockwise:
    // with radius 2, a quarter turn lies at (0, -2) from the centre.
    const double turn = edge.ccw ? 1.0 : -1.0;
    return PvDxfArc(QPointF(edge.centerX, edge.centerY), QPointF(r, 0.0), QPointF(0.0, turn * r), edge.startAngle,
                    PvDxfArc::sweepOf(edge.startAngle, edge.endAngle));
}

bool PvDxfEntity::isFinite(const DxfHatchEdgeData &edge)
{
    // Only the fields that the edge's kind uses are tested.
    if (edge.edgeType == DxfHatchEdgeData::ArcEdge) {
        return std::isfinite(edge.centerX) && std::isfinite(edge.centerY) && std::isfinite(edge.radius)
               && std::isfinite(edge.startAngle) && std::isfinite(edge.endAngle);
    }
    return std::isfinite(edge.x1) && std::isfinite(edge.y1) && std::isfinite(edge.x2) && std::isfinite(edge.y2);
}

QMatrix4x4 PvDxfEntity::sceneMatrix(const QMatrix4x4 &planeMatrix)
{
    if (planeMatrix.isIdentity())
        return planeMatrix;
    // Entries of the y row or the y column, but not both, change their sign; zeros stay zeros of
    // the same sign, so that a plane the mirror leaves alone keeps its matrix to the bit.
    const float *m = planeMatrix.constData();
    float rows[16];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // constData is stored by columns while the constructor below reads rows, hence the two
            // index orders. A turn of 30 degrees has -0.5 and 0.5 off the diagonal; swapping their
            // signs makes it a turn of -30.
            const float value = m[column * 4 + row];
            rows[row * 4 + column] = (row == 1) != (column == 1) ? 0.0f - value : value;
        }
    }
    QMatrix4x4 mirrored(rows);
    mirrored.optimize();
    return mirrored;
}

void PvDxfEntity::applyPen(PvItem *item) const
{
    const PvDxfBlock::Line &line = m_block->entityLine(m_attributes);
    PvPen pen;
    pen.style = PvPen::PenStyle(line.style);
    pen.width = line.width;
    pen.color = line.color;
    pen.bkColor = Pv::noColor;
    pen.cap = PvPen::RoundCap;
    pen.join = PvPen::RoundJoin;
    pen.antialiasing = PvPen::AlwaysSmooth;
    item->setPen(pen);
}

// The path's points are relative to the given position. The new item has no owner yet; the caller
// has to hand it on.
PvItemPolygon *PvDxfEntity::outlinedPolygon(const PvPolygonPath &path, const QPointF &at) const
{
    auto *item = new PvItemPolygon(path);
    item->setPos(at);
    applyPen(item);
    return item;
}

void PvDxfEntity::applyBrush(PvItem *item) const
{
    PvBrush brush;
    brush.style = PvBrush::SolidFill;
    brush.pattern = PvBrush::FDiagPattern;
    brush.gradient = PvBrush::GradientStyle(1);
    brush.texture = PvBrush::FirstTexture;
    brush.color = m_block->entityColor(m_attributes);
    brush.bkColor = Pv::noColor;
    item->setBrush(brush);
}

QPointF PvDxfEntity::scenePoint(double x, double y, double z) const
{
    return m_block->toScene(m_objectMatrix, x, y, z);
}

void PvDxfEntity::convert()
{
    switch (m_record->type) {
    case DxfEntity::Line: convertLine(); break;
    case DxfEntity::Polyline: convertPolyline(); break;
    case DxfEntity::Spline: convertSpline(); break;
    case DxfEntity::Arc: convertArc(); break;
    case DxfEntity::Circle: convertCircle(); break;
    case DxfEntity::Ellipse: convertEllipse(); break;
    case DxfEntity::Insert: convertInsert(); break;
    case DxfEntity::Text: convertText(); break;
    case DxfEntity::MText: convertMText(); break;
    case DxfEntity::Hatch: convertHatch(); break;
    case DxfEntity::Trace: convertTrace(); break;
    case FaceType:
    case Face3dType: convertFace(); break;
    default:
        break;
    }
    // Reached for kinds that draw nothing and after a conversion that gave up, too; otherwise the
    // block's index would stay on this record.
    m_block->advance();
}

void PvDxfEntity::convertInsert()
{
    const auto *insert = recordAs<DxfInsertData>(DxfEntity::Insert);
    if (!insert)
        return;
    PvDxfFilter *filter = m_block->filter();
    const QString name = PvDxfFilter::fromDxfString(insert->name);
    PvDxfBlock *found = m_block->childBlock(name);
    if (!found && m_block->parent())
        found = m_block->parent()->childBlock(name);
    // A block that is being built would insert itself without end; a chain of inserts deeper
    // than the cap is taken for one.
    if (!found || found->isBuilding() || filter->insertDepth() >= PvDxfFilter::MaxInsertDepth)
        return;

    // Counter-clockwise in the drawing is clockwise in the scene's mirror.
    QMatrix4x4 matrix = sceneMatrix(m_objectMatrix);
    // rotate multiplies from the right, so the turn happens within the insert's plane before the
    // plane is tilted.
    matrix.rotate(float(-insert->angle), 0.0f, 0.0f, 1.0f);
    const QTransform transform = matrix.toTransform();
    const double xScale = insert->scaleX * filter->scale();
    const double yScale = insert->scaleY * filter->scale();
    const QPointF position = scenePoint(insert->insertX, insert->insertY, insert->insertZ);
    auto finite = [](double v) { return std::isfinite(v) && std::fabs(v) <= MaxSceneCoordinate; };
    // The position must also lie within the scene's limit, while scales need only be finite, so a
    // negative, mirroring scale passes.
    if (!finite(position.x()) || !finite(position.y()) || !std::isfinite(xScale) || !std::isfinite(yScale)
        || !std::isfinite(transform.m11()) || !std::isfinite(transform.m12()) || !std::isfinite(transform.m21())
        || !std::isfinite(transform.m22()))
        return;

    const DxfBlockData &data = found->blockData();
    found->prepare(m_block->page(), m_block, matrix, position, xScale, yScale, QPointF(data.baseX, data.baseY),
                   name);
    // Entered after the last early return, so each entry is matched by the one leave in
    // DepthScope, even if build throws. The count is therefore the depth of the current chain, not
    // the number of inserts so far.
    filter->enterInsert();
    struct DepthScope
    {
        PvDxfFilter *filter;
        ~DepthScope() { filter->leaveInsert(); }
    } depth{filter};
    found->build();
}
