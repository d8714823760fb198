/*
 * Turns each callback that a DXF read makes into one line of text, so that a test can compare a
 * whole read with a list of expected strings. The helpers n(), s() and join() give numbers,
 * strings and whole lines one fixed form, and the add, set and end callbacks pass their fields
 * through them to record(), which stores the line with the attributes and extrusion current at
 * that moment. Comments and raw groups go to lists of their own and do not show up in lines().
 * readBytes() drives a read from bytes in memory, after which the lists hold what was called, in
 * order.
 */
#include "PvDxfRecorder.h"

#include "DxfEngine.h"

#include <QFile>
#include <QTemporaryFile>

namespace {

// Twelve significant digits hide the rounding noise of binary doubles: 0.1 + 0.2 gives "0.3" and
// 2.0 gives "2". Two values that differ only beyond the twelfth digit therefore give the same
// text, and large ones switch to exponent form, 1e15 becoming "1e+15".
QString n(double value)
{
    return QString::number(value, 'g', 12);
}

QString n(int value)
{
    return QString::number(value);
}

// The quotes keep an empty string visible as "" so that the fields after it do not seem to move
// up. Latin-1 maps each byte to one character, so bytes of any encoding come through one to one.
// Quotes and spaces inside the text are not escaped.
QString s(const char *text)
{
    return QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"');
}

// Goes through c_str(), so the text ends at the first NUL byte.
QString s(const std::string &text)
{
    return s(text.c_str());
}

// The operation comes first and single spaces separate the fields, as in addLayer "0" 0. Without
// fields there is no trailing space. The filtering lines() relies on the operation being the first
// word.
QString join(const char *operation, const QStringList &fields)
{
    return fields.isEmpty() ? QString::fromLatin1(operation)
                            : QString::fromLatin1(operation) + QLatin1Char(' ') + fields.join(QLatin1Char(' '));
}

// The 13 values common to all kinds of dimension, closed by a bar. What follows the bar in a line
// comes from the data of the particular kind, so the two groups can be told apart.
QStringList dimension(const DxfDimensionData &d)
{
    return {n(d.defX), n(d.defY), n(d.defZ), n(d.textX), n(d.textY), n(d.textZ), n(d.dimensionType),
            n(d.attachment), n(d.spacingStyle), n(d.spacingFactor), s(d.text), s(d.style), n(d.textAngle),
            QStringLiteral("|")};
}

// Ordered by axis, not by corner: all x values, then all y, then all z. An expected line written
// corner by corner would not match.
QStringList trace(const DxfTraceData &d)
{
    QStringList fields;
    for (double x : d.x)
        fields << n(x);
    for (double y : d.y)
        fields << n(y);
    for (double z : d.z)
        fields << n(z);
    return fields;
}

} // namespace

QStringList PvDxfRecorder::lines() const
{
    QStringList result;
    for (const Call &call : calls)
        result << call.line;
    return result;
}

// Keeps the order of the calls, not that of the given operations. An empty list of operations
// gives an empty result.
QStringList PvDxfRecorder::lines(const QStringList &operations) const
{
    QStringList result;
    for (const Call &call : calls) {
        // Compares the whole first word, so "addDim" does not select "addDimLinear".
        if (operations.contains(call.line.section(QLatin1Char(' '), 0, 0)))
            result << call.line;
    }
    return result;
}

// False means either that the temporary file could not be set up, in which case errors is left
// untouched, or that the engine's read returned false. The recorder is not cleared first, so a
// second read with the same one appends to its lists.
bool PvDxfRecorder::readBytes(DxfEngine &engine, const QByteArray &bytes, PvDxfRecorder &recorder, QByteArray *errors)
{
    QTemporaryFile file;
    // The flush is needed because the file is opened a second time below: bytes still in this
    // object's buffer would be missing there.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // A separate open starts at offset 0, while the handle used for writing stands at the end of
    // the data. The engine gets the bare descriptor, so input has to stay open until readFile()
    // returns.
    QFile input(file.fileName());
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    bool ok = false;
    // catchErrors() returns the caught output, so the result of the read comes out through the
    // captured ok.
    const QByteArray caught = catchErrors([&] { ok = engine.readFile(input.handle(), &recorder); });
    if (errors)
        *errors = caught;
    return ok;
}

// Attributes and extrusion are read here, during the callback, because they can be different by
// the next entity. getExtrusion() is dereferenced unchecked and must not return null.
void PvDxfRecorder::record(const QString &line)
{
    calls.append({line, getAttributes(), *getExtrusion()});
}

// QByteArray copies the value up to its NUL, so the entry does not depend on the caller's buffer
// after the call.
void PvDxfRecorder::handleGroup(int code, const char *value)
{
    groups.append({code, QByteArray(value)});
}

void PvDxfRecorder::addLayer(const DxfLayerData &d)
{
    record(join("addLayer", {s(d.name), n(d.flags)}));
}

void PvDxfRecorder::addBlock(const DxfBlockData &d)
{
    record(join("addBlock", {s(d.name), n(d.flags), n(d.baseX), n(d.baseY), n(d.baseZ)}));
}

void PvDxfRecorder::endBlock()
{
    record(QStringLiteral("endBlock"));
}

void PvDxfRecorder::addPoint(const DxfPointData &d)
{
    record(join("addPoint", {n(d.x), n(d.y), n(d.z)}));
}

void PvDxfRecorder::addLine(const DxfLineData &d)
{
    record(join("addLine", {n(d.x1), n(d.y1), n(d.z1), n(d.x2), n(d.y2), n(d.z2)}));
}

void PvDxfRecorder::addArc(const DxfArcData &d)
{
    record(join("addArc", {n(d.centerX), n(d.centerY), n(d.centerZ), n(d.radius), n(d.startAngle), n(d.endAngle)}));
}

void PvDxfRecorder::addCircle(const DxfCircleData &d)
{
    record(join("addCircle", {n(d.centerX), n(d.centerY), n(d.centerZ), n(d.radius)}));
}

void PvDxfRecorder::addEllipse(const DxfEllipseData &d)
{
    record(join("addEllipse", {n(d.centerX), n(d.centerY), n(d.centerZ), n(d.majorX), n(d.majorY), n(d.majorZ),
                               n(d.ratio), n(d.startParam), n(d.endParam)}));
}

// Only the counts and flags stand here; each vertex is a line of its own from addVertex().
void PvDxfRecorder::addPolyline(const DxfPolylineData &d)
{
    record(join("addPolyline", {n(d.vertexCount), n(d.mCount), n(d.nCount), n(d.flags)}));
}

void PvDxfRecorder::addVertex(const DxfVertexData &d)
{
    record(join("addVertex", {n(d.x), n(d.y), n(d.z), n(d.bulge), n(d.flags), n(d.index1), n(d.index2),
                              n(d.index3), n(d.index4)}));
}

void PvDxfRecorder::addSpline(const DxfSplineData &d)
{
    record(join("addSpline", {n(d.degree), n(d.knotCount), n(d.controlPointCount), n(d.flags)}));
}

void PvDxfRecorder::addControlPoint(const DxfControlPointData &d)
{
    record(join("addControlPoint", {n(d.x), n(d.y), n(d.z)}));
}

void PvDxfRecorder::addKnot(const DxfKnotData &d)
{
    record(join("addKnot", {n(d.value)}));
}

void PvDxfRecorder::addInsert(const DxfInsertData &d)
{
    record(join("addInsert", {s(d.name), n(d.insertX), n(d.insertY), n(d.insertZ), n(d.scaleX), n(d.scaleY),
                              n(d.scaleZ), n(d.angle), n(d.columns), n(d.rows), n(d.columnSpacing),
                              n(d.rowSpacing), n(d.attributesFollow)}));
}

// Shares its field layout with add3dFace() and addSolid(); only the operation name tells the three
// apart.
void PvDxfRecorder::addTrace(const DxfTraceData &d)
{
    record(join("addTrace", trace(d)));
}

void PvDxfRecorder::add3dFace(const DxfTraceData &d)
{
    record(join("add3dFace", trace(d)));
}

void PvDxfRecorder::addSolid(const DxfTraceData &d)
{
    record(join("addSolid", trace(d)));
}

void PvDxfRecorder::addMText(const DxfMTextData &d)
{
    record(join("addMText", {n(d.insertX), n(d.insertY), n(d.insertZ), n(d.height), n(d.width), n(d.attachment),
                             n(d.direction), n(d.spacingStyle), n(d.spacingFactor), s(d.text), s(d.style),
                             n(d.angle)}));
}

void PvDxfRecorder::addMTextPart(const char *text)
{
    record(join("addMTextPart", {s(text)}));
}

void PvDxfRecorder::addText(const DxfTextData &d)
{
    record(join("addText", {n(d.insertX), n(d.insertY), n(d.insertZ), n(d.alignX), n(d.alignY), n(d.alignZ),
                            n(d.height), n(d.widthFactor), n(d.generationFlags), n(d.hAlign), n(d.vAlign),
                            s(d.text), s(d.style), n(d.angle), n(d.obliqueAngle)}));
}

void PvDxfRecorder::addDimAligned(const DxfDimensionData &dim, const DxfDimAlignedData &d)
{
    record(join("addDimAligned", dimension(dim) + QStringList{n(d.ext1X), n(d.ext1Y), n(d.ext1Z), n(d.ext2X),
                                                              n(d.ext2Y), n(d.ext2Z)}));
}

void PvDxfRecorder::addDimLinear(const DxfDimensionData &dim, const DxfDimLinearData &d)
{
    record(join("addDimLinear", dimension(dim) + QStringList{n(d.def1X), n(d.def1Y), n(d.def1Z), n(d.def2X),
                                                             n(d.def2Y), n(d.def2Z), n(d.angle), n(d.oblique)}));
}

// The defX, defY and defZ after the bar belong to d; those of dim are already written before it by
// dimension().
void PvDxfRecorder::addDimRadial(const DxfDimensionData &dim, const DxfDimRadialData &d)
{
    record(join("addDimRadial", dimension(dim) + QStringList{n(d.defX), n(d.defY), n(d.defZ), n(d.leaderLength)}));
}

void PvDxfRecorder::addDimDiametric(const DxfDimensionData &dim, const DxfDimDiametricData &d)
{
    record(join("addDimDiametric",
                dimension(dim) + QStringList{n(d.defX), n(d.defY), n(d.defZ), n(d.leaderLength)}));
}

void PvDxfRecorder::addDimAngular(const DxfDimensionData &dim, const DxfDimAngularData &d)
{
    record(join("addDimAngular", dimension(dim) + QStringList{n(d.def1X), n(d.def1Y), n(d.def1Z), n(d.def2X),
                                                              n(d.def2Y), n(d.def2Z), n(d.def3X), n(d.def3Y),
                                                              n(d.def3Z), n(d.def4X), n(d.def4Y), n(d.def4Z)}));
}

void PvDxfRecorder::addDimAngular3P(const DxfDimensionData &dim, const DxfDimAngular3PData &d)
{
    record(join("addDimAngular3P", dimension(dim) + QStringList{n(d.def1X), n(d.def1Y), n(d.def1Z), n(d.def2X),
                                                                n(d.def2Y), n(d.def2Z), n(d.def3X), n(d.def3Y),
                                                                n(d.def3Z)}));
}

void PvDxfRecorder::addDimOrdinate(const DxfDimensionData &dim, const DxfDimOrdinateData &d)
{
    record(join("addDimOrdinate", dimension(dim) + QStringList{n(d.def1X), n(d.def1Y), n(d.def1Z), n(d.def2X),
                                                               n(d.def2Y), n(d.def2Z), n(int(d.xType))}));
}

void PvDxfRecorder::addLeader(const DxfLeaderData &d)
{
    record(join("addLeader", {n(d.arrowHead), n(d.pathType), n(d.creationFlag), n(d.hooklineDirection),
                              n(d.hookline), n(d.annotationHeight), n(d.annotationWidth), n(d.vertexCount)}));
}

void PvDxfRecorder::addLeaderVertex(const DxfLeaderVertexData &d)
{
    record(join("addLeaderVertex", {n(d.x), n(d.y), n(d.z)}));
}

void PvDxfRecorder::addHatch(const DxfHatchData &d)
{
    record(join("addHatch", {n(d.loopCount), n(int(d.solid)), n(d.scale), n(d.angle), s(d.pattern)}));
}

void PvDxfRecorder::addImage(const DxfImageData &d)
{
    record(join("addImage", {s(d.defHandle), n(d.insertX), n(d.insertY), n(d.insertZ), n(d.uX), n(d.uY), n(d.uZ),
                             n(d.vX), n(d.vY), n(d.vZ), n(d.pixelWidth), n(d.pixelHeight), n(d.brightness),
                             n(d.contrast), n(d.fade)}));
}

void PvDxfRecorder::addImageDef(const DxfImageDefData &d)
{
    record(join("addImageDef", {s(d.handle), s(d.fileName)}));
}

void PvDxfRecorder::addHatchLoop(const DxfHatchLoopData &d)
{
    record(join("addHatchLoop", {n(d.edgeCount)}));
}

// Every field is written whatever the edge type, so an expected line needs values also for the
// fields its type does not use.
void PvDxfRecorder::addHatchEdge(const DxfHatchEdgeData &d)
{
    record(join("addHatchEdge", {n(d.edgeType), n(int(d.defined)), n(d.x1), n(d.y1), n(d.x2), n(d.y2),
                                 n(d.centerX), n(d.centerY), n(d.radius), n(d.startAngle), n(d.endAngle),
                                 n(int(d.ccw))}));
}

void PvDxfRecorder::endEntity()
{
    record(QStringLiteral("endEntity"));
}

// Kept without quotes and outside calls, so comments do not disturb a comparison of lines().
void PvDxfRecorder::addComment(const char *text)
{
    comments << QString::fromLatin1(text);
}

// The name stands without quotes and the group code comes last: $EXTMIN with 0, 0, 0 and code 10
// gives setVariableVector $EXTMIN 0 0 0 10.
void PvDxfRecorder::setVariableVector(const char *name, double x, double y, double z, int code)
{
    record(join("setVariableVector", {QString::fromLatin1(name), n(x), n(y), n(z), n(code)}));
}

// Unlike the name, the value is quoted, so an empty one still shows as "".
void PvDxfRecorder::setVariableString(const char *name, const char *value, int code)
{
    record(join("setVariableString", {QString::fromLatin1(name), s(value), n(code)}));
}

void PvDxfRecorder::setVariableInt(const char *name, int value, int code)
{
    record(join("setVariableInt", {QString::fromLatin1(name), n(value), n(code)}));
}

void PvDxfRecorder::setVariableDouble(const char *name, double value, int code)
{
    record(join("setVariableDouble", {QString::fromLatin1(name), n(value), n(code)}));
}

void PvDxfRecorder::endSequence()
{
    record(QStringLiteral("endSequence"));
}

void PvDxfRecorder::addAppId(const char *name)
{
    record(join("addAppId", {s(name)}));
}

void PvDxfRecorder::addAttDef(const DxfAttDefData &d)
{
    record(join("addAttDef", {n(d.insertX), n(d.insertY), n(d.insertZ), n(d.alignX), n(d.alignY), n(d.alignZ),
                              n(d.height), n(d.widthFactor), n(d.generationFlags), n(d.hAlign), n(d.vAlign),
                              n(d.attributeFlags), s(d.prompt), s(d.tag), s(d.defaultValue), s(d.style),
                              n(d.angle), n(d.obliqueAngle)}));
}

void PvDxfRecorder::addViewport(const DxfViewPortData &d)
{
    record(join("addViewport", {n(d.centerX), n(d.centerY), n(d.centerZ), n(d.width), n(d.height)}));
}

// The data is written as text up to its first NUL; dataLength is only a field beside it and does
// not limit it.
void PvDxfRecorder::addOle2Frame(const DxfOle2Frame &d)
{
    record(join("addOle2Frame", {n(d.version), n(d.upperLeftX), n(d.upperLeftY), n(d.upperLeftZ),
                                 n(d.lowerRightX), n(d.lowerRightY), n(d.lowerRightZ), n(d.objectType),
                                 n(d.tileMode), n(d.dataLength), s(d.data)}));
}

void PvDxfRecorder::addOle2FrameData(const char *line)
{
    record(join("addOle2FrameData", {s(line)}));
}
