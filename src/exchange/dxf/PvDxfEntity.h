#pragma once

#include "DxfAttributes.h"
#include "DxfEntity.h"
#include "PvDxfArc.h"

#include <QMatrix4x4>
#include <QPointF>

#include <deque>
#include <memory>
#include <vector>

class DxfExtrusion;
class PvDxfBlock;
class PvItem;
class PvItemPolygon;
class PvPolygonPath;

// One entity of an imported DXF file as the import model keeps it: its own copy of the reader's
// record, the attributes in force when it was read, and the matrix of its object coordinate
// system. convert turns it, together with the records that belong to it (vertices, control
// points, loops, edges, the sequence end), into one drawing item placed by its block.
//
// A drawing holds hundreds of thousands of these, most of them vertices, so an entity is small:
// the filter keeps the record's memory (PvDxfRecordStore), one copy of the attributes for the
// records read in a row with the same ones, and the matrices that are not the identity.
class PvDxfEntity
{
public:
    // Scene coordinates and sizes beyond this (in scene units, 25 km) come only from damaged
    // or hostile numbers: an entity whose points or sizes are not finite or lie beyond it is
    // dropped before it reaches the page.
    static constexpr double MaxSceneCoordinate = 1e8;
    // Font pixel sizes outside this range likewise drop the text.
    static constexpr double MinFontPixelSize = 0.5;
    static constexpr double MaxFontPixelSize = 20000.0;
    // The width factor of a TEXT, in magnitude.
    static constexpr double MinWidthFactor = 0.01;
    static constexpr double MaxWidthFactor = 100.0;

    // Type codes of corner records whose corners go round the outline, 1, 2, 3, 4. The reader
    // passes TRACE, SOLID and 3DFACE alike as DxfEntity::Trace; the filter tags a 3D face's copy.
    static constexpr int FaceType = 121;
    static constexpr int Face3dType = 122;

    // The record lives in memory of the filter's record store and goes with the entity; the
    // attributes and the matrix are the filter's and outlive it.
    PvDxfEntity(PvDxfBlock *block, DxfEntity *record, const DxfAttributes &attributes,
                const QMatrix4x4 &objectMatrix);
    PvDxfEntity(PvDxfEntity &&) = default;
    PvDxfEntity &operator=(PvDxfEntity &&) = delete;

    PvDxfBlock *block() const { return m_block; }
    const DxfEntity *record() const { return m_record.get(); }
    int type() const { return m_record->type; }
    const DxfAttributes &attributes() const { return m_attributes; }
    const QMatrix4x4 &objectMatrix() const { return m_objectMatrix; }

    // The record as T when its type code is the given one; null otherwise.
    template<typename T>
    const T *recordAs(int typeCode) const
    {
        return m_record->type == typeCode ? recordCast<T>(m_record.get()) : nullptr;
    }
    // The record of that type code as T. Only the filter makes records, and every code it gives
    // but NoType (hatch edges) belongs to one record class, so the code alone tells the class.
    template<typename T>
    static const T *recordCast(const DxfEntity *record)
    {
        if (record->type == DxfEntity::NoType)
            return dynamic_cast<const T *>(record);
        Q_ASSERT(dynamic_cast<const T *>(record));
        return static_cast<const T *>(record);
    }

    // The arbitrary-axis rule: columns Ax, Ay and N, so that a drawing point is
    // x·Ax + y·Ay + z·N. The identity for the plain direction (0, 0, 1).
    static QMatrix4x4 arbitraryAxisMatrix(const DxfExtrusion &extrusion);
    // Whether the record lies in the plane of its extrusion and so needs the matrix above for
    // any direction but the plain one; other records lie in world coordinates.
    static bool isPlanar(const DxfEntity &record);
    static bool isPlainDirection(const DxfExtrusion &extrusion);
    // The matrix of every record in world coordinates or of the plain direction.
    static const QMatrix4x4 &identityMatrix();

    // A segment with a bulge is drawn as one cubic from the previous vertex (px, py) to the
    // vertex (vx, vy), its control points standing this offset off both ends (object
    // coordinates).
    static QPointF bulgeOffset(double px, double py, double vx, double vy, double bulge);
    // A plane's matrix as the scene sees it, whose y axis points the other way: the matrix seen
    // in the mirror of that axis. Its 2D part maps offsets in the plane to scene offsets.
    static QMatrix4x4 sceneMatrix(const QMatrix4x4 &planeMatrix);

    // What the records after a hatch give it: its defined line and arc edges in file order, the
    // index of the last record that belongs to it, whether a sequence end closes them, and
    // whether every edge is of a kind the import builds (ellipse and spline edges are not read).
    struct HatchBoundary
    {
        std::vector<const DxfHatchEdgeData *> edges;
        int last = 0;
        bool complete = false;
        bool buildable = true;
    };
    static HatchBoundary hatchBoundary(const std::deque<PvDxfEntity> &entities, int index);
    // An arc edge as the curve it draws, in the hatch's object coordinates; a clockwise edge
    // gives its angles clockwise from the x axis.
    static PvDxfArc arcOfEdge(const DxfHatchEdgeData &edge);
    static bool isFinite(const DxfHatchEdgeData &edge);

    void applyPen(PvItem *item) const;
    void applyBrush(PvItem *item) const;
    // A polygon item of the path, placed at the given point, drawn in the entity's line.
    PvItemPolygon *outlinedPolygon(const PvPolygonPath &path, const QPointF &at) const;

    // Converts the record and moves the block's conversion index past every record it used.
    void convert();
    void convertInsert();

private:
    void convertLine();
    void convertPolyline();
    void convertPlainPolyline(int flags);
    void convertMesh(int flags, int mCount, int nCount);
    void convertPolyface();
    void convertSpline();
    void convertArc();
    void convertCircle();
    void convertEllipse();
    void convertText();
    void convertMText();
    void convertHatch();
    // TRACE and SOLID: the corners 1, 2, 4, 3 make the outline.
    void convertTrace();
    // 3D faces: the corners in their order.
    void convertFace();
    // order: the corner indices 0 to 3 round the outline
    void convertCorners(const int order[4]);

    // The scene point of an object point through this entity's matrix and its block.
    QPointF scenePoint(double x, double y, double z) const;
    // One segment from the previous vertex (object coordinates) to the vertex, as a line or, for
    // a bulge, one cubic; points are relative to the item's origin. False when a point is out
    // of range.
    bool appendSegment(double x, double y, double z, PvPolygonPath &path, const QPointF &origin,
                       const QVector3D &previous, double bulge) const;

    // Ends the record's life; its memory belongs to the store.
    struct RecordEnd
    {
        void operator()(DxfEntity *record) const { record->~DxfEntity(); }
    };

    PvDxfBlock *m_block;
    std::unique_ptr<DxfEntity, RecordEnd> m_record;
    const DxfAttributes &m_attributes;
    const QMatrix4x4 &m_objectMatrix;
};
