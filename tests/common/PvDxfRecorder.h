#pragma once

#include "DxfCreationInterface.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QVector>

#include <cstdio>
#include <unistd.h>

class DxfEngine;

// A receiver of the DXF reader that writes down every call with all its fields, one line per
// call ("addLine 1 2 0 3 4 0"), together with the attributes and extrusion in force at the call.
// Reals are written with 12 significant digits, strings quoted with their bytes as Latin-1.
// addComment and handleGroup are kept apart, since nearly every file has them.
class PvDxfRecorder : public DxfCreationInterface
{
public:
    struct Call
    {
        QString line;
        DxfAttributes attributes;
        DxfExtrusion extrusion;
    };

    QVector<Call> calls;
    QStringList comments;
    QVector<QPair<int, QByteArray>> groups;

    QStringList lines() const;
    // Lines of the calls whose operation is one of the given names.
    QStringList lines(const QStringList &operations) const;

    // Reads bytes through a file of their own; the reader's messages land in errors when given.
    static bool readBytes(DxfEngine &engine, const QByteArray &bytes, PvDxfRecorder &recorder,
                          QByteArray *errors = nullptr);
    // Runs a function with the process's standard error stream caught.
    template<typename F>
    static QByteArray catchErrors(F function);

    void handleGroup(int code, const char *value) override;
    void addLayer(const DxfLayerData &data) override;
    void addBlock(const DxfBlockData &data) override;
    void endBlock() override;
    void addPoint(const DxfPointData &data) override;
    void addLine(const DxfLineData &data) override;
    void addArc(const DxfArcData &data) override;
    void addCircle(const DxfCircleData &data) override;
    void addEllipse(const DxfEllipseData &data) override;
    void addPolyline(const DxfPolylineData &data) override;
    void addVertex(const DxfVertexData &data) override;
    void addSpline(const DxfSplineData &data) override;
    void addControlPoint(const DxfControlPointData &data) override;
    void addKnot(const DxfKnotData &data) override;
    void addInsert(const DxfInsertData &data) override;
    void addTrace(const DxfTraceData &data) override;
    void add3dFace(const DxfTraceData &data) override;
    void addSolid(const DxfTraceData &data) override;
    void addMText(const DxfMTextData &data) override;
    void addMTextPart(const char *text) override;
    void addText(const DxfTextData &data) override;
    void addDimAligned(const DxfDimensionData &dimension, const DxfDimAlignedData &data) override;
    void addDimLinear(const DxfDimensionData &dimension, const DxfDimLinearData &data) override;
    void addDimRadial(const DxfDimensionData &dimension, const DxfDimRadialData &data) override;
    void addDimDiametric(const DxfDimensionData &dimension, const DxfDimDiametricData &data) override;
    void addDimAngular(const DxfDimensionData &dimension, const DxfDimAngularData &data) override;
    void addDimAngular3P(const DxfDimensionData &dimension, const DxfDimAngular3PData &data) override;
    void addDimOrdinate(const DxfDimensionData &dimension, const DxfDimOrdinateData &data) override;
    void addLeader(const DxfLeaderData &data) override;
    void addLeaderVertex(const DxfLeaderVertexData &data) override;
    void addHatch(const DxfHatchData &data) override;
    void addImage(const DxfImageData &data) override;
    void addImageDef(const DxfImageDefData &data) override;
    void addHatchLoop(const DxfHatchLoopData &data) override;
    void addHatchEdge(const DxfHatchEdgeData &data) override;
    void endEntity() override;
    void addComment(const char *text) override;
    void setVariableVector(const char *name, double x, double y, double z, int code) override;
    void setVariableString(const char *name, const char *value, int code) override;
    void setVariableInt(const char *name, int value, int code) override;
    void setVariableDouble(const char *name, double value, int code) override;
    void endSequence() override;
    void addAppId(const char *name) override;
    void addAttDef(const DxfAttDefData &data) override;
    void addViewport(const DxfViewPortData &data) override;
    void addOle2Frame(const DxfOle2Frame &data) override;
    void addOle2FrameData(const char *line) override;

private:
    void record(const QString &line);
};

template<typename F>
QByteArray PvDxfRecorder::catchErrors(F function)
{
    QTemporaryFile sink;
    if (!sink.open()) {
        function();
        return QByteArray();
    }
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(sink.handle(), 2);
    function();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    sink.seek(0);
    return sink.readAll();
}
