#pragma once

#include "DxfAttributes.h"
#include "DxfEntity.h"
#include "DxfExtrusion.h"

#include <utility>

// The receiver of the DXF reader: the reader turns a file into one call per finished table
// entry, entity, entity part, header variable, comment or raw group. Records and strings live
// only during the call; a receiver that keeps one copies it. Strings are zero-terminated bytes
// of the file.
//
// Before each entity dispatch the reader sets the attributes and the extrusion of that entity,
// so inside an add operation they belong to the record passed; handleGroup, addMTextPart,
// addComment and addOle2FrameData see those of the previous entity.
class DxfCreationInterface
{
public:
    DxfCreationInterface() = default;
    virtual ~DxfCreationInterface() = default;
    DxfCreationInterface(const DxfCreationInterface &) = delete;
    DxfCreationInterface &operator=(const DxfCreationInterface &) = delete;

    // Every group whose code line is a number, before anything else is done with it.
    virtual void handleGroup(int code, const char *value) = 0;

    virtual void addLayer(const DxfLayerData &data) = 0;
    virtual void addBlock(const DxfBlockData &data) = 0;
    virtual void endBlock() = 0;
    virtual void addPoint(const DxfPointData &data) = 0;
    virtual void addLine(const DxfLineData &data) = 0;
    virtual void addArc(const DxfArcData &data) = 0;
    virtual void addCircle(const DxfCircleData &data) = 0;
    virtual void addEllipse(const DxfEllipseData &data) = 0;
    // POLYLINE and LWPOLYLINE heads; their vertices follow through addVertex.
    virtual void addPolyline(const DxfPolylineData &data) = 0;
    virtual void addVertex(const DxfVertexData &data) = 0;
    // A spline head; its control points, then its knots follow.
    virtual void addSpline(const DxfSplineData &data) = 0;
    virtual void addControlPoint(const DxfControlPointData &data) = 0;
    virtual void addKnot(const DxfKnotData &data) = 0;
    virtual void addInsert(const DxfInsertData &data) = 0;
    virtual void addTrace(const DxfTraceData &data) = 0;
    virtual void add3dFace(const DxfTraceData &data) = 0;
    virtual void addSolid(const DxfTraceData &data) = 0;
    virtual void addMText(const DxfMTextData &data) = 0;
    // The earlier parts of an MTEXT's text (code 3), before the record itself.
    virtual void addMTextPart(const char *text) = 0;
    // TEXT and ATTRIB.
    virtual void addText(const DxfTextData &data) = 0;
    virtual void addDimAligned(const DxfDimensionData &dimension, const DxfDimAlignedData &data) = 0;
    virtual void addDimLinear(const DxfDimensionData &dimension, const DxfDimLinearData &data) = 0;
    virtual void addDimRadial(const DxfDimensionData &dimension, const DxfDimRadialData &data) = 0;
    virtual void addDimDiametric(const DxfDimensionData &dimension, const DxfDimDiametricData &data) = 0;
    virtual void addDimAngular(const DxfDimensionData &dimension, const DxfDimAngularData &data) = 0;
    virtual void addDimAngular3P(const DxfDimensionData &dimension, const DxfDimAngular3PData &data) = 0;
    virtual void addDimOrdinate(const DxfDimensionData &dimension, const DxfDimOrdinateData &data) = 0;
    virtual void addLeader(const DxfLeaderData &data) = 0;
    virtual void addLeaderVertex(const DxfLeaderVertexData &data) = 0;
    virtual void addHatch(const DxfHatchData &data) = 0;
    virtual void addImage(const DxfImageData &data) = 0;
    virtual void addImageDef(const DxfImageDefData &data) = 0;
    // Each loop of the current hatch, followed by its edges.
    virtual void addHatchLoop(const DxfHatchLoopData &data) = 0;
    virtual void addHatchEdge(const DxfHatchEdgeData &data) = 0;
    // Ends a HATCH, IMAGE, IMAGEDEF or LWPOLYLINE, and the vertex run of a POLYLINE.
    virtual void endEntity() = 0;
    virtual void addComment(const char *text) = 0;
    // Header variables, by the first group code that they carry.
    virtual void setVariableVector(const char *name, double x, double y, double z, int code) = 0;
    virtual void setVariableString(const char *name, const char *value, int code) = 0;
    virtual void setVariableInt(const char *name, int value, int code) = 0;
    virtual void setVariableDouble(const char *name, double value, int code) = 0;
    virtual void endSequence() = 0;
    virtual void addAppId(const char *name) = 0;
    virtual void addAttDef(const DxfAttDefData &data) = 0;
    virtual void addViewport(const DxfViewPortData &data) = 0;
    virtual void addOle2Frame(const DxfOle2Frame &data) = 0;
    // One line of an OLE2FRAME's hexadecimal data (code 310), before the frame itself.
    virtual void addOle2FrameData(const char *line) = 0;

    void setAttributes(const DxfAttributes &attributes)
    {
        m_attributes = attributes;
        ++m_attributesSet;
    }
    void setAttributes(DxfAttributes &&attributes)
    {
        m_attributes = std::move(attributes);
        ++m_attributesSet;
    }
    // Counts the calls above: a receiver that saw the same count before has the same attributes.
    unsigned long long attributesSet() const { return m_attributesSet; }
    const DxfAttributes &getAttributes() const { return m_attributes; }

    void setExtrusion(double dx, double dy, double dz, double elevation)
    {
        m_extrusion.setDirection(dx, dy, dz);
        m_extrusion.setElevation(elevation);
    }
    const DxfExtrusion *getExtrusion() const { return &m_extrusion; }

private:
    DxfAttributes m_attributes;
    unsigned long long m_attributesSet = 0;
    DxfExtrusion m_extrusion;
};
