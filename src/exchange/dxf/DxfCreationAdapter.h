/*
 * Gives the DXF receiver's operations empty bodies, so that reader calls a subclass does not
 * override end here without effect. The attributes and the extrusion are kept by the base class,
 * so they stay current even where the entities themselves are ignored. The class remains abstract
 * until a subclass supplies the two operations left out.
 */
#pragma once

#include "DxfCreationInterface.h"

// A receiver that ignores everything, so that a subclass overrides only what it needs.
// addAppId and addAttDef stay for every receiver to implement.
class DxfCreationAdapter : public DxfCreationInterface
{
public:
    void handleGroup(int, const char *) override {}
    void addLayer(const DxfLayerData &) override {}
    void addBlock(const DxfBlockData &) override {}
    void endBlock() override {}
    void addPoint(const DxfPointData &) override {}
    void addLine(const DxfLineData &) override {}
    void addArc(const DxfArcData &) override {}
    void addCircle(const DxfCircleData &) override {}
    void addEllipse(const DxfEllipseData &) override {}
    void addPolyline(const DxfPolylineData &) override {}
    // Vertices arrive apart from their head: a subclass that overrides addPolyline needs this one
    // and endEntity too, to know the points and when the run is over.
    void addVertex(const DxfVertexData &) override {}
    void addSpline(const DxfSplineData &) override {}
    void addControlPoint(const DxfControlPointData &) override {}
    void addKnot(const DxfKnotData &) override {}
    void addInsert(const DxfInsertData &) override {}
    void addTrace(const DxfTraceData &) override {}
    // Traces, faces and solids share one record type, so only the operation called tells them
    // apart.
    void add3dFace(const DxfTraceData &) override {}
    void addSolid(const DxfTraceData &) override {}
    void addMText(const DxfMTextData &) override {}
    // A subclass that overrides addMText alone loses the earlier parts of a long text.
    void addMTextPart(const char *) override {}
    void addText(const DxfTextData &) override {}
    void addDimAligned(const DxfDimensionData &, const DxfDimAlignedData &) override {}
    void addDimLinear(const DxfDimensionData &, const DxfDimLinearData &) override {}
    void addDimRadial(const DxfDimensionData &, const DxfDimRadialData &) override {}
    void addDimDiametric(const DxfDimensionData &, const DxfDimDiametricData &) override {}
    void addDimAngular(const DxfDimensionData &, const DxfDimAngularData &) override {}
    void addDimAngular3P(const DxfDimensionData &, const DxfDimAngular3PData &) override {}
    void addDimOrdinate(const DxfDimensionData &, const DxfDimOrdinateData &) override {}
    void addLeader(const DxfLeaderData &) override {}
    void addLeaderVertex(const DxfLeaderVertexData &) override {}
    void addHatch(const DxfHatchData &) override {}
    void addImage(const DxfImageData &) override {}
    void addImageDef(const DxfImageDefData &) override {}
    void addHatchLoop(const DxfHatchLoopData &) override {}
    void addHatchEdge(const DxfHatchEdgeData &) override {}
    void endEntity() override {}
    void addComment(const char *) override {}
    // A header variable reaches just one of these four operations, chosen by its group code.
    void setVariableVector(const char *, double, double, double, int) override {}
    void setVariableString(const char *, const char *, int) override {}
    void setVariableInt(const char *, int, int) override {}
    void setVariableDouble(const char *, double, int) override {}
    void endSequence() override {}
    void addViewport(const DxfViewPortData &) override {}
    void addOle2Frame(const DxfOle2Frame &) override {}
    void addOle2FrameData(const char *) override {}
};
