// The writing half of the engine: header start, tables, blocks, objects and entities of AC1015.
#include "DxfEngine.h"

#include "DxfAttributes.h"
#include "DxfWriterA.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

// Converts by way of full turns: pi/2 / 6.283185307179586 is 0.25, times 360 gives 90. Nothing is
// normalized, so -pi/2 comes out as -90 and a value above two pi stays above 360.
double degrees(double radians)
{
    return radians / 6.283185307179586 * 360.0;
}

// Compares without regard to case, so "ByLayer" matches "BYLAYER". Reserved handles are chosen
// through this test, and a spelling variant must not end up with a different handle.
bool sameName(const std::string &a, const char *b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// One built-in line type as it goes into the LTYPE table. Lengths are in drawing units; a positive
// element is a dash, a negative one a gap and zero a dot.
struct LineTypePattern
{
    const char *name;
    const char *description;
    // Number of leading entries of elements that are in use. It drives the loop in writeLineType,
    // so it must not exceed the array size of 6.
    int count;
    // Total length of one repeat, which is the sum of the absolute element values. DASHDOT, for
    // example, has 12.7 + 6.35 + 0 + 6.35 = 25.4. Change it together with the elements.
    double length;
    double elements[6];
};

// Searched from top to bottom by writeLineType, ignoring case. The first three rows are continuous
// and carry no elements, so they are written with count 0 and length 0.
const LineTypePattern lineTypePatterns[] = {
    {"BYBLOCK", "", 0, 0.0, {}},
    {"BYLAYER", "", 0, 0.0, {}},
    {"CONTINUOUS", "Solid line", 0, 0.0, {}},
    {"ACAD_ISO02W100", "ISO Dashed __ __ __ __ __ __ __ __ __ __ _", 2, 15.0, {12.0, -3.0}},
    {"ACAD_ISO03W100", "ISO Dashed with Distance __    __    __    _", 2, 30.0, {12.0, -18.0}},
    {"ACAD_ISO04W100", "ISO Long Dashed Dotted ____ . ____ . __", 4, 30.0, {24.0, -3.0, 0.0, -3.0}},
    {"ACAD_ISO05W100", "ISO Long Dashed Double Dotted ____ .. __", 6, 33.0, {24.0, -3.0, 0.0, -3.0, 0.0, -3.0}},
    {"BORDER", "Border __ __ . __ __ . __ __ . __ __ . __ __ .", 6, 44.45, {12.7, -6.35, 12.7, -6.35, 0.0, -6.35}},
    {"BORDER2", "Border (.5x) __.__.__.__.__.__.__.__.__.__.__.", 6, 22.225,
     {6.35, -3.175, 6.35, -3.175, 0.0, -3.175}},
    {"BORDERX2", "Border (2x) ____  ____  .  ____  ____  .  ___", 6, 88.9, {25.4, -12.7, 25.4, -12.7, 0.0, -12.7}},
    {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", 4, 50.8, {31.75, -6.35, 6.35, -6.35}},
    {"CENTER2", "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___", 4, 28.575, {19.05, -3.175, 3.175, -3.175}},
    {"CENTERX2", "Center (2x) ________  __  ________  __  _____", 4, 101.6, {63.5, -12.7, 12.7, -12.7}},
    {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __", 4, 25.4, {12.7, -6.35, 0.0, -6.35}},
    {"DASHDOT2", "Dash dot (.5x) _._._._._._._._._._._._._._._.", 4, 12.7, {6.35, -3.175, 0.0, -3.175}},
    {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .  ____  .  ___", 4, 50.8, {25.4, -12.7, 0.0, -12.7}},
    {"DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", 2, 19.05, {12.7, -6.35}},
    {"DASHED2", "Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", 2, 9.525, {6.35, -3.175}},
    {"DASHEDX2", "Dashed (2x) ____  ____  ____  ____  ____  ___", 2, 38.1, {25.4, -12.7}},
    {"DIVIDE", "Divide ____ . . ____ . . ____ . . ____ . . ____", 6, 31.75, {12.7, -6.35, 0.0, -6.35, 0.0, -6.35}},
    {"DIVIDE2", "Divide (.5x) __..__..__..__..__..__..__..__.._", 6, 15.875,
     {6.35, -3.175, 0.0, -3.175, 0.0, -3.175}},
    {"DIVIDEX2", "Divide (2x) ________  .  .  ________  .  .  _", 6, 63.5, {25.4, -12.7, 0.0, -12.7, 0.0, -12.7}},
    {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . .", 2, 6.35, {0.0, -6.35}},
    {"DOT2", "Dot (.5x) .....................................", 2, 3.175, {0.0, -3.175}},
    {"DOTX2", "Dot (2x) .  .  .  .  .  .  .  .  .  .  .  .  .", 2, 12.7, {0.0, -12.7}},
};

// Writes the part common to the graphic entities: type name and handle data, the AcDbEntity marker
// with the shared attributes, then the marker of the first specific subclass. A reader assigns
// group codes to the subclass marker before them, so the geometry has to be written after this
// call.
void writeEntityStart(DxfWriter &dw, const char *name, const DxfAttributes &attributes, const char *subclass)
{
    dw.writeEntityHead(name);
    dw.writeString(100, "AcDbEntity");
    dw.writeEntityAttributes(attributes);
    dw.writeString(100, subclass);
}

// The plot settings and layout parts shared by the three layouts.
struct Layout
{
    // Fixed handle of the LAYOUT object. The same number appears in the ACAD_LAYOUT dictionary and
    // in the matching block record, so all three places have to change together.
    int handle;
    int flags;
    int plotType;
    int standardScale;
    const char *name;
    int tabOrder;
    double limitX, limitY;
    double extentsMin, extentsMax;
    // Handle of the block record that holds this layout's entities; it closes the link that
    // writeBlockRecord opens with its group 340.
    int owner;
};

// Emits one LAYOUT object in two subclass parts. Groups 1 and 70 occur in both with different
// meanings: under AcDbPlotSettings they are the page setup name and plot flags, under AcDbLayout
// the layout name and layout flags. Moving a line across the second marker would therefore change
// what it says.
void writeLayout(DxfWriter &dw, const Layout &layout)
{
    dw.writeString(0, "LAYOUT");
    dw.writeHex(5, layout.handle);
    dw.writeString(100, "AcDbPlotSettings");
    dw.writeString(1, "");
    dw.writeString(2, "");
    dw.writeString(4, "");
    dw.writeString(6, "");
    for (int code = 40; code <= 49; ++code)
        dw.writeReal(code, 0.0);
    dw.writeReal(140, 0.0);
    dw.writeReal(141, 0.0);
    dw.writeReal(142, 1.0);
    dw.writeReal(143, 1.0);
    dw.writeInt(70, layout.flags);
    dw.writeInt(72, 0);
    dw.writeInt(73, 0);
    dw.writeInt(74, layout.plotType);
    dw.writeString(7, "");
    dw.writeInt(75, layout.standardScale);
    dw.writeReal(147, 1.0);
    dw.writeReal(148, 0.0);
    dw.writeReal(149, 0.0);
    dw.writeString(100, "AcDbLayout");
    dw.writeString(1, layout.name);
    dw.writeInt(70, 1);
    dw.writeInt(71, layout.tabOrder);
    dw.writeReal(10, 0.0);
    dw.writeReal(20, 0.0);
    dw.writeReal(11, layout.limitX);
    dw.writeReal(21, layout.limitY);
    dw.writeReal(12, 0.0);
    dw.writeReal(22, 0.0);
    dw.writeReal(32, 0.0);
    dw.writeReal(14, layout.extentsMin);
    dw.writeReal(24, layout.extentsMin);
    dw.writeReal(34, layout.extentsMin);
    dw.writeReal(15, layout.extentsMax);
    dw.writeReal(25, layout.extentsMax);
    dw.writeReal(35, layout.extentsMax);
    dw.writeReal(146, 0.0);
    dw.writeReal(13, 0.0);
    dw.writeReal(23, 0.0);
    dw.writeReal(33, 0.0);
    // Groups 16/26/36 and 17/27/37 are the X and Y axes of the layout's coordinate system, here
    // (1,0,0) and (0,1,0), which keeps it aligned with the world system.
    dw.writeReal(16, 1.0);
    dw.writeReal(26, 0.0);
    dw.writeReal(36, 0.0);
    dw.writeReal(17, 0.0);
    dw.writeReal(27, 1.0);
    dw.writeReal(37, 0.0);
    dw.writeInt(76, 0);
    dw.writeHex(330, layout.owner);
}

// Writes one family of parallel lines for a hatch pattern. The angle is in degrees, the base point
// is the origin, and the offset is the step from one line to the next. The closing 79 of zero
// means no dash lengths follow, so the lines are continuous.
void writePatternLine(DxfWriter &dw, double angle, double offsetX, double offsetY)
{
    dw.writeReal(53, angle);
    dw.writeReal(43, 0.0);
    dw.writeReal(44, 0.0);
    dw.writeReal(45, offsetX);
    dw.writeReal(46, offsetY);
    dw.writeInt(79, 0);
}

// X and Y share of the step between diagonal lines. Taken equally on both axes it gives a
// perpendicular spacing of 2.245064 * sqrt(2) = 3.175.
constexpr double Ansi31Offset = 2.245064030267288;

} // namespace

// Returns a writer the caller has to delete, or null when the file could not be opened. The
// version is recorded in the engine before the attempt, so it stays set to 3 even after a failure,
// and it has to agree with the number handed to the writer.
DxfWriterA *DxfEngine::createWriter(const char *fileName)
{
    m_version = 3;
    auto *writer = new DxfWriterA(fileName, 3);
    if (!writer->isOpen()) {
        delete writer;
        return nullptr;
    }
    return writer;
}

// Leaves the HEADER section open: no ENDSEC is written, so the caller can append more variables
// and must then close the section itself.
void DxfEngine::writeHeader(DxfWriter &dw, const char *comment)
{
    dw.writeComment(comment);
    dw.writeSectionHead("HEADER");
    dw.writeString(9, "$ACADVER");
    dw.writeString(1, "AC1015");
    dw.writeString(9, "$HANDSEED");
    // The handle seed tells a reader where new handles may start. Handles given out while writing
    // have to stay below 0xFFFF for this to hold.
    dw.writeHex(5, 0xFFFF);
}

void DxfEngine::writeLine(DxfWriter &dw, const DxfLineData &data, const DxfAttributes &attributes)
{
    writeEntityStart(dw, "LINE", attributes, "AcDbLine");
    dw.writeReal(10, data.x1);
    dw.writeReal(20, data.y1);
    dw.writeReal(30, 0.0);
    dw.writeReal(11, data.x2);
    dw.writeReal(21, data.y2);
    dw.writeReal(31, 0.0);
}

void DxfEngine::writeCircle(DxfWriter &dw, const DxfCircleData &data, const DxfAttributes &attributes)
{
    writeEntityStart(dw, "CIRCLE", attributes, "AcDbCircle");
    dw.writeReal(10, data.centerX);
    dw.writeReal(20, data.centerY);
    dw.writeReal(30, 0.0);
    dw.writeReal(40, data.radius);
}

// An arc is stored as a circle plus an angle range, hence the two subclass markers: centre and
// radius belong to AcDbCircle, the angles to AcDbArc. Angles arrive in radians and leave in
// degrees.
void DxfEngine::writeArc(DxfWriter &dw, const DxfArcData &data, const DxfAttributes &attributes)
{
    writeEntityStart(dw, "ARC", attributes, "AcDbCircle");
    dw.writeReal(10, data.centerX);
    dw.writeReal(20, data.centerY);
    dw.writeReal(30, 0.0);
    dw.writeReal(40, data.radius);
    dw.writeString(100, "AcDbArc");
    dw.writeReal(50, degrees(data.startAngle));
    dw.writeReal(51, degrees(data.endAngle));
}

void DxfEngine::writeEllipse(DxfWriter &dw, const DxfEllipseData &data, const DxfAttributes &attributes)
{
    writeEntityStart(dw, "ELLIPSE", attributes, "AcDbEllipse");
    dw.writeReal(10, data.centerX);
    dw.writeReal(20, data.centerY);
    dw.writeReal(30, 0.0);
    // Group 11/21 is read as the end of the major axis relative to the centre, not as an absolute
    // point. With centre (10,5) and a half axis of 4 along X, the pair is (4,0).
    dw.writeReal(11, data.majorX);
    dw.writeReal(21, data.majorY);
    dw.writeReal(31, 0.0);
    dw.writeReal(40, data.ratio);
    // Ellipse parameters are radians in DXF, so unlike the arc angles they go out without
    // conversion.
    dw.writeReal(41, data.startParam);
    dw.writeReal(42, data.endParam);
}

// Optional groups are left out when they hold the DXF default, which a reader then fills in: angle
// 0, width factor 1, style STANDARD, and 0 for flags and alignment. A new optional value needs its
// test against the format's default, not simply against zero.
void DxfEngine::writeText(DxfWriter &dw, const DxfTextData &data, const DxfAttributes &attributes)
{
    writeEntityStart(dw, "TEXT", attributes, "AcDbText");
    dw.writeReal(10, data.insertX);
    dw.writeReal(20, data.insertY);
    dw.writeReal(30, 0.0);
    dw.writeReal(40, data.height);
    dw.writeString(1, data.text);
    if (data.angle != 0.0)
        dw.writeReal(50, degrees(data.angle));
    if (data.obliqueAngle != 0.0)
        dw.writeReal(51, degrees(data.obliqueAngle));
    if (data.widthFactor != 1.0)
        dw.writeReal(41, data.widthFactor);
    if (!data.style.empty() && data.style != "STANDARD")
        dw.writeString(7, data.style);
    if (data.generationFlags != 0)
        dw.writeInt(71, data.generationFlags);
    if (data.hAlign != 0)
        dw.writeInt(72, data.hAlign);
    if (data.alignX != 0.0 || data.alignY != 0.0) {
        dw.writeReal(11, data.alignX);
        dw.writeReal(21, data.alignY);
        dw.writeReal(31, 0.0);
    }
    // TEXT carries the AcDbText marker twice by definition of the format. The vertical alignment
    // in group 73 belongs to the second part, so it cannot be moved up beside group 72.
    dw.writeString(100, "AcDbText");
    if (data.vAlign != 0)
        dw.writeInt(73, data.vAlign);
}

// Writes only the head of the polyline. The caller must follow it with exactly vertexCount calls
// of writeVertex, since the count is already in the file by then.
void DxfEngine::writePolyline(DxfWriter &dw, const DxfPolylineData &data, const DxfAttributes &attributes)
{
    writeEntityStart(dw, "LWPOLYLINE", attributes, "AcDbPolyline");
    dw.writeInt(90, data.vertexCount);
    dw.writeInt(70, data.flags);
}

void DxfEngine::writeVertex(DxfWriter &dw, const DxfVertexData &data)
{
    dw.writeReal(10, data.x);
    dw.writeReal(20, data.y);
    dw.writeReal(30, data.z);
    // Bulge is the tangent of a quarter of the arc's included angle, so a half circle has 1 and a
    // straight segment 0. Values within 1e-10 of zero are dropped, and the segment is read as
    // straight.
    if (std::fabs(data.bulge) > 1e-10)
        dw.writeReal(42, data.bulge);
}

// Starts a hatch and announces its boundary loops. The loops with their writeHatchEdge calls come
// next and writeHatchPattern last, because the group order of a HATCH is significant.
void DxfEngine::writeHatch(DxfWriter &dw, const DxfHatchData &data, const DxfAttributes &attributes)
{
    writeEntityStart(dw, "HATCH", attributes, "AcDbHatch");
    dw.writeReal(10, 0.0);
    dw.writeReal(20, 0.0);
    dw.writeReal(30, 0.0);
    // Extrusion direction (0,0,1): the hatch lies in the XY plane, at the zero elevation written
    // above.
    dw.writeReal(210, 0.0);
    dw.writeReal(220, 0.0);
    dw.writeReal(230, 1.0);
    // The solid flag wins over the pattern name: a solid fill is written as SOLID whatever pattern
    // holds, and group 70 has to say the same.
    dw.writeString(2, data.solid ? std::string("SOLID") : data.pattern);
    dw.writeInt(70, data.solid ? 1 : 0);
    dw.writeInt(71, 0);
    dw.writeInt(91, data.loopCount);
}

// The type code in group 72 decides which groups a reader expects next, so it goes first. Arc
// angles are converted from radians, and group 73 gives the direction in which they are to be
// followed.
void DxfEngine::writeHatchEdge(DxfWriter &dw, const DxfHatchEdgeData &data)
{
    dw.writeInt(72, data.edgeType);
    if (data.edgeType == DxfHatchEdgeData::LineEdge) {
        dw.writeReal(10, data.x1);
        dw.writeReal(20, data.y1);
        dw.writeReal(11, data.x2);
        dw.writeReal(21, data.y2);
    } else if (data.edgeType == DxfHatchEdgeData::ArcEdge) {
        dw.writeReal(10, data.centerX);
        dw.writeReal(20, data.centerY);
        dw.writeReal(40, data.radius);
        dw.writeReal(50, degrees(data.startAngle));
        dw.writeReal(51, degrees(data.endAngle));
        dw.writeInt(73, data.ccw ? 1 : 0);
    }
}

// Finishes the hatch begun by writeHatch, after the boundary loops. Here data.angle is already in
// degrees, as the comparisons with 45.0 show, and must not be passed through degrees().
void DxfEngine::writeHatchPattern(DxfWriter &dw, const DxfHatchData &data)
{
    dw.writeInt(75, 0);
    dw.writeInt(76, 1);
    // A solid fill has no angle, scale or line definitions, so only the seed point count of zero
    // remains to be written.
    if (data.solid) {
        dw.writeInt(98, 0);
        return;
    }
    dw.writeReal(52, data.angle);
    dw.writeReal(41, data.scale);
    dw.writeInt(77, 0);
    const double angle = data.angle;
    if (data.pattern == "ANSI31") {
        dw.writeInt(78, 1);
        // The step has to be perpendicular to the lines. At 45 degrees that is (-2.245, 2.245);
        // the other branch gives (-2.245, -2.245), which is perpendicular at 135 degrees.
        writePatternLine(dw, angle, -Ansi31Offset, angle == 45.0 ? Ansi31Offset : -Ansi31Offset);
    } else if (data.pattern == "LINE") {
        dw.writeInt(78, 1);
        // Horizontal lines are stepped upwards by 3.25. The other branch steps sideways by 3.25,
        // which fits vertical lines.
        if (angle == 0.0)
            writePatternLine(dw, angle, 0.0, 3.25);
        else
            writePatternLine(dw, angle, 3.25, 0.0);
    } else if (data.pattern == "NET") {
        dw.writeInt(78, 2);
        if (angle == 45.0) {
            writePatternLine(dw, angle, -Ansi31Offset, Ansi31Offset);
            writePatternLine(dw, angle + 90.0, -Ansi31Offset, -Ansi31Offset);
        } else {
            writePatternLine(dw, angle, 0.0, 3.25);
            writePatternLine(dw, angle + 90.0, 3.25, 0.0);
        }
    } else if (data.pattern == "DOTS") {
        dw.writeInt(78, 1);
        dw.writeReal(53, 0.0);
        dw.writeReal(43, 0.0);
        dw.writeReal(44, 0.0);
        dw.writeReal(45, 0.0);
        dw.writeReal(46, angle);
        dw.writeInt(79, 2);
        dw.writeReal(49, 0.0);
        dw.writeReal(49, -angle);
    }
    dw.writeInt(98, 0);
}

// Writes the complete VPORT table with its single *Active entry, from TABLE to ENDTAB. The view is
// centred on an area starting at the origin: 420 by 297 gives centre (210, 148.5), height 297 and
// aspect ratio about 1.414. The height must not be zero, as it is the divisor of that ratio.
void DxfEngine::writeVPort(DxfWriter &dw, double width, double height)
{
    dw.writeString(0, "TABLE");
    dw.writeString(2, "VPORT");
    dw.writeHex(5, 8);
    dw.writeString(100, "AcDbSymbolTable");
    dw.writeInt(70, 1);
    dw.writeString(0, "VPORT");
    dw.writeHandle(5);
    dw.writeString(100, "AcDbSymbolTableRecord");
    dw.writeString(100, "AcDbViewportTableRecord");
    dw.writeString(2, "*Active");
    dw.writeInt(70, 0);
    dw.writeReal(10, 0.0);
    dw.writeReal(20, 0.0);
    dw.writeReal(11, 1.0);
    dw.writeReal(21, 1.0);
    dw.writeReal(12, width * 0.5);
    dw.writeReal(22, height * 0.5);
    dw.writeReal(13, 0.0);
    dw.writeReal(23, 0.0);
    dw.writeReal(14, 0.1);
    dw.writeReal(24, 0.1);
    dw.writeReal(15, 0.1);
    dw.writeReal(25, 0.1);
    dw.writeReal(16, 0.0);
    dw.writeReal(26, 0.0);
    dw.writeReal(36, 1.0);
    dw.writeReal(17, 0.0);
    dw.writeReal(27, 0.0);
    dw.writeReal(37, 0.0);
    dw.writeReal(40, height);
    dw.writeReal(41, width / height);
    dw.writeReal(42, 50.0);
    dw.writeReal(43, 0.0);
    dw.writeReal(44, 0.0);
    dw.writeReal(50, 0.0);
    dw.writeReal(51, 0.0);
    dw.writeInt(71, 16);
    dw.writeInt(72, 100);
    dw.writeInt(73, 1);
    dw.writeInt(74, 3);
    dw.writeInt(75, 1);
    dw.writeInt(76, 1);
    dw.writeInt(77, 0);
    dw.writeInt(78, 0);
    dw.writeInt(281, 0);
    dw.writeInt(65, 1);
    dw.writeReal(110, 0.0);
    dw.writeReal(120, 0.0);
    dw.writeReal(130, 0.0);
    dw.writeReal(111, 1.0);
    dw.writeReal(121, 0.0);
    dw.writeReal(131, 0.0);
    dw.writeReal(112, 0.0);
    dw.writeReal(122, 1.0);
    dw.writeReal(132, 0.0);
    dw.writeInt(79, 0);
    dw.writeReal(146, 0.0);
    dw.writeString(0, "ENDTAB");
}

// Writes one entry, not the table around it. An empty name is reported on stderr and leaves the
// output untouched.
void DxfEngine::writeLineType(DxfWriter &dw, const DxfLineTypeData &data)
{
    if (data.name.empty()) {
        std::fputs("DxfEngine::writeLineType: ", stderr);
        std::fputs("Line type name must not be empty\n", stderr);
        return;
    }
    // The three standard line types have reserved handles 0x14 to 0x16. Zero is passed for a name
    // that has none.
    if (sameName(data.name, "BYBLOCK"))
        dw.writeLineTypeEntryHead(0x14);
    else if (sameName(data.name, "BYLAYER"))
        dw.writeLineTypeEntryHead(0x15);
    else if (sameName(data.name, "CONTINUOUS"))
        dw.writeLineTypeEntryHead(0x16);
    else
        dw.writeLineTypeEntryHead(0);
    dw.writeString(2, data.name);
    dw.writeInt(70, data.flags);
    for (const LineTypePattern &pattern : lineTypePatterns) {
        if (!sameName(data.name, pattern.name))
            continue;
        dw.writeString(3, pattern.description);
        dw.writeInt(72, 65);
        dw.writeInt(73, pattern.count);
        dw.writeReal(40, pattern.length);
        // Each element is followed by a group 74 of zero, which marks it as a plain dash, gap or
        // dot without embedded shape or text.
        for (int i = 0; i < pattern.count; ++i) {
            dw.writeReal(49, pattern.elements[i]);
            dw.writeInt(74, 0);
        }
        return;
    }
    std::fputs("DXF warning: DxfEngine::writeLineType: Unknown Line Type\n", stderr);
}

// Writes one layer entry, taking colour, line type and width from the attributes. An empty name is
// rejected before any output, so no partial entry results.
void DxfEngine::writeLayer(DxfWriter &dw, const DxfLayerData &data, const DxfAttributes &attributes)
{
    if (data.name.empty()) {
        std::fputs("DxfEngine::writeLayer: ", stderr);
        std::fputs("Layer name must not be empty\n", stderr);
        return;
    }
    int color = attributes.color();
    // 256 means "by layer", which makes no sense on the layer itself, so it and higher values
    // become 7. Negative numbers pass unchanged; in DXF they mark a layer that is switched off.
    if (color >= 256) {
        std::fprintf(stderr, "Layer color cannot be %d. Changed to 7.\n", color);
        color = 7;
    }
    dw.writeString(0, "LAYER");
    // Layer "0" has the reserved handle 0x10, while other layers take one from the writer.
    if (data.name == "0")
        dw.writeHex(5, 0x10);
    else
        dw.writeHandle(5);
    dw.writeString(100, "AcDbSymbolTableRecord");
    dw.writeString(100, "AcDbLayerTableRecord");
    dw.writeString(2, data.name);
    dw.writeInt(70, data.flags);
    dw.writeInt(62, color);
    // -1 stands for "no true colour"; the indexed colour in group 62 is then the only one written.
    if (attributes.color24() != -1)
        dw.writeInt(420, attributes.color24());
    dw.writeString(6, attributes.storedLineType().empty() ? std::string("CONTINUOUS") : attributes.storedLineType());
    // The defpoints layer holds dimension definition points and is marked as not plotted.
    if (sameName(data.name, "defpoints"))
        dw.writeInt(290, 0);
    if (attributes.width() != -1)
        dw.writeInt(370, attributes.width());
    // Refers to the plot style placeholder that writeObjects creates under handle 0xF; the two
    // numbers must stay equal.
    dw.writeHex(390, 0xF);
}

void DxfEngine::writeStyle(DxfWriter &dw)
{
    dw.writeString(0, "TABLE");
    dw.writeString(2, "STYLE");
    dw.writeHex(5, 3);
    dw.writeString(100, "AcDbSymbolTable");
    dw.writeInt(70, 1);
    dw.writeString(0, "STYLE");
    // writeDimStyle names this text style by its handle 0x11 in group 340, so it cannot be changed
    // here alone.
    dw.writeHex(5, 0x11);
    dw.writeString(100, "AcDbSymbolTableRecord");
    dw.writeString(100, "AcDbTextStyleTableRecord");
    dw.writeString(2, "STANDARD");
    dw.writeInt(70, 0);
    dw.writeReal(40, 0.0);
    dw.writeReal(41, 0.75);
    dw.writeReal(50, 0.0);
    dw.writeInt(71, 0);
    dw.writeReal(42, 2.5);
    dw.writeString(3, "arial.ttf");
    dw.writeString(4, "");
    dw.writeString(0, "ENDTAB");
}

// An empty table is still written with its head and end, and its entry count is 0.
void DxfEngine::writeView(DxfWriter &dw)
{
    dw.writeString(0, "TABLE");
    dw.writeString(2, "VIEW");
    dw.writeHex(5, 6);
    dw.writeString(100, "AcDbSymbolTable");
    dw.writeInt(70, 0);
    dw.writeString(0, "ENDTAB");
}

void DxfEngine::writeUcs(DxfWriter &dw)
{
    dw.writeString(0, "TABLE");
    dw.writeString(2, "UCS");
    dw.writeHex(5, 7);
    dw.writeString(100, "AcDbSymbolTable");
    dw.writeInt(70, 0);
    dw.writeString(0, "ENDTAB");
}

// Writes the complete DIMSTYLE table with the one style "Standard". The extension comes before the
// offset in the parameter list, but the offset goes out first, as group 42, and the extension as
// group 44; take care not to swap them.
void DxfEngine::writeDimStyle(DxfWriter &dw, double arrowSize, double extensionLineExtension,
                              double extensionLineOffset, double dimensionGap, double textHeight)
{
    dw.writeString(0, "TABLE");
    dw.writeString(2, "DIMSTYLE");
    dw.writeHex(5, 0xA);
    dw.writeString(100, "AcDbSymbolTable");
    dw.writeInt(70, 1);
    dw.writeString(100, "AcDbDimStyleTable");
    dw.writeInt(71, 0);
    dw.writeString(0, "DIMSTYLE");
    // DIMSTYLE entries carry their handle in group 105 instead of 5, because group 5 had another
    // meaning in this record type.
    dw.writeHex(105, 0x27);
    dw.writeString(100, "AcDbSymbolTableRecord");
    dw.writeString(100, "AcDbDimStyleTableRecord");
    dw.writeString(2, "Standard");
    dw.writeReal(41, arrowSize);
    dw.writeReal(42, extensionLineOffset);
    dw.writeReal(43, 3.75);
    dw.writeReal(44, extensionLineExtension);
    dw.writeInt(70, 0);
    dw.writeInt(73, 0);
    dw.writeInt(74, 0);
    dw.writeInt(77, 1);
    dw.writeInt(78, 8);
    dw.writeReal(140, textHeight);
    dw.writeReal(141, 2.5);
    dw.writeReal(143, 0.03937007874016);
    dw.writeReal(147, dimensionGap);
    dw.writeInt(171, 3);
    dw.writeInt(172, 1);
    dw.writeInt(271, 2);
    dw.writeInt(272, 2);
    dw.writeInt(274, 3);
    dw.writeInt(278, 44);
    dw.writeInt(283, 0);
    dw.writeInt(284, 8);
    dw.writeHex(340, 0x11);
    dw.writeString(0, "ENDTAB");
}

// Opens the BLOCK_RECORD table and writes the three layout blocks. There is no ENDTAB here, so the
// caller can add records for its own blocks before closing the table.
void DxfEngine::writeBlockRecord(DxfWriter &dw)
{
    dw.writeString(0, "TABLE");
    dw.writeString(2, "BLOCK_RECORD");
    dw.writeHex(5, 1);
    dw.writeString(100, "AcDbSymbolTable");
    dw.writeInt(70, 1);
    const struct
    {
        const char *name;
        int handle;
        int layout;
    } records[] = {{"*Model_Space", 0x1F, 0x22}, {"*Paper_Space", 0x1B, 0x1E}, {"*Paper_Space0", 0x23, 0x26}};
    for (const auto &record : records) {
        dw.writeString(0, "BLOCK_RECORD");
        dw.writeHex(5, record.handle);
        dw.writeString(100, "AcDbSymbolTableRecord");
        dw.writeString(100, "AcDbBlockTableRecord");
        dw.writeString(2, record.name);
        dw.writeHex(340, record.layout);
    }
}

// Opens a block definition; its entities follow, then writeEndBlock with the same name. The three
// layout blocks use reserved handles, and *paper_space also gets group 67 to mark it as paper
// space.
void DxfEngine::writeBlock(DxfWriter &dw, const DxfBlockData &data)
{
    if (data.name.empty()) {
        std::fputs("DxfEngine::writeBlock: ", stderr);
        std::fputs("Block name must not be empty\n", stderr);
        return;
    }
    dw.writeString(0, "BLOCK");
    if (sameName(data.name, "*paper_space")) {
        dw.writeHex(5, 0x1C);
        dw.writeString(100, "AcDbEntity");
        dw.writeInt(67, 1);
    } else {
        if (sameName(data.name, "*model_space"))
            dw.writeHex(5, 0x20);
        else if (sameName(data.name, "*paper_space0"))
            dw.writeHex(5, 0x24);
        else
            dw.writeHandle(5);
        dw.writeString(100, "AcDbEntity");
    }
    dw.writeString(8, "0");
    dw.writeString(100, "AcDbBlockBegin");
    dw.writeString(2, data.name);
    dw.writeInt(70, 0);
    dw.writeReal(10, data.baseX);
    dw.writeReal(20, data.baseY);
    dw.writeReal(30, 0.0);
    dw.writeString(3, data.name);
    dw.writeString(1, "");
}

// Counterpart of writeBlock. For the layout blocks the handle is one above that of the opening
// record: 0x1C and 0x1D, 0x20 and 0x21, 0x24 and 0x25. The name is copied into a std::string, so
// it must not be null.
void DxfEngine::writeEndBlock(DxfWriter &dw, const char *name)
{
    const std::string blockName(name);
    dw.writeString(0, "ENDBLK");
    if (sameName(blockName, "*paper_space")) {
        dw.writeHex(5, 0x1D);
        dw.writeString(100, "AcDbEntity");
        dw.writeInt(67, 1);
    } else {
        if (sameName(blockName, "*model_space"))
            dw.writeHex(5, 0x21);
        else if (sameName(blockName, "*paper_space0"))
            dw.writeHex(5, 0x25);
        else
            dw.writeHandle(5);
        dw.writeString(100, "AcDbEntity");
    }
    dw.writeString(8, "0");
    dw.writeString(100, "AcDbBlockEnd");
}

// Writes the OBJECTS section without its ENDSEC, which is left to the caller. Most objects have
// fixed handles because they refer to one another and to the tables; only the variable dictionary
// and its two entries at the end take handles from the writer.
void DxfEngine::writeObjects(DxfWriter &dw, double limitX, double limitY)
{
    // Handle expected for the variable dictionary, needed now because the root dictionary refers
    // to it long before it is written. This holds only while nothing between here and that
    // dictionary calls writeHandle.
    const int variables = dw.handle();
    dw.writeString(0, "SECTION");
    dw.writeString(2, "OBJECTS");

    // The root dictionary must be the first object of the section. Its entries are pairs of a name
    // in group 3 and a handle in group 350, each handle belonging to an object written further
    // down.
    dw.writeString(0, "DICTIONARY");
    dw.writeHex(5, 0xC);
    dw.writeString(100, "AcDbDictionary");
    dw.writeInt(280, 0);
    dw.writeInt(281, 1);
    dw.writeString(3, "ACAD_GROUP");
    dw.writeHex(350, 0xD);
    dw.writeString(3, "ACAD_LAYOUT");
    dw.writeHex(350, 0x1A);
    dw.writeString(3, "ACAD_MLINESTYLE");
    dw.writeHex(350, 0x17);
    dw.writeString(3, "ACAD_PLOTSETTINGS");
    dw.writeHex(350, 0x19);
    dw.writeString(3, "ACAD_PLOTSTYLENAME");
    dw.writeHex(350, 0xE);
    dw.writeString(3, "AcDbVariableDictionary");
    dw.writeHex(350, variables);

    dw.writeString(0, "DICTIONARY");
    dw.writeHex(5, 0xD);
    dw.writeString(100, "AcDbDictionary");
    dw.writeInt(280, 0);
    dw.writeInt(281, 1);

    dw.writeString(0, "ACDBDICTIONARYWDFLT");
    dw.writeHex(5, 0xE);
    dw.writeString(100, "AcDbDictionary");
    dw.writeInt(281, 1);
    dw.writeString(3, "Normal");
    // The placeholder 0xF is both the entry "Normal" and, in group 340, the default returned for
    // names that are not found.
    dw.writeHex(350, 0xF);
    dw.writeString(100, "AcDbDictionaryWithDefault");
    dw.writeHex(340, 0xF);

    dw.writeString(0, "ACDBPLACEHOLDER");
    dw.writeHex(5, 0xF);

    dw.writeString(0, "DICTIONARY");
    dw.writeHex(5, 0x17);
    dw.writeString(100, "AcDbDictionary");
    dw.writeInt(280, 0);
    dw.writeInt(281, 1);
    dw.writeString(3, "Standard");
    dw.writeHex(350, 0x18);

    dw.writeString(0, "MLINESTYLE");
    dw.writeHex(5, 0x18);
    dw.writeString(100, "AcDbMlineStyle");
    dw.writeString(2, "STANDARD");
    dw.writeInt(70, 0);
    dw.writeString(3, "");
    dw.writeInt(62, 256);
    dw.writeReal(51, 90.0);
    dw.writeReal(52, 90.0);
    // Two elements follow, at offsets 0.5 and -0.5, each as a triple of offset, colour and line
    // type. The count has to match the number of triples.
    dw.writeInt(71, 2);
    dw.writeReal(49, 0.5);
    dw.writeInt(62, 256);
    dw.writeString(6, "BYLAYER");
    dw.writeReal(49, -0.5);
    dw.writeInt(62, 256);
    dw.writeString(6, "BYLAYER");

    dw.writeString(0, "DICTIONARY");
    dw.writeHex(5, 0x19);
    dw.writeString(100, "AcDbDictionary");
    dw.writeInt(280, 0);
    dw.writeInt(281, 1);

    dw.writeString(0, "DICTIONARY");
    dw.writeHex(5, 0x1A);
    dw.writeString(100, "AcDbDictionary");
    dw.writeInt(281, 1);
    dw.writeString(3, "Layout1");
    dw.writeHex(350, 0x1E);
    dw.writeString(3, "Layout2");
    dw.writeHex(350, 0x26);
    dw.writeString(3, "Model");
    dw.writeHex(350, 0x22);

    // Extents with minimum 1e20 and maximum -1e20 are inverted on purpose of the format: they
    // denote an empty area that any real point would enlarge.
    writeLayout(dw, {0x1E, 688, 5, 16, "Layout1", 1, limitX, limitY, 1e20, -1e20, 0x1B});
    writeLayout(dw, {0x22, 1712, 0, 0, "Model", 0, limitX, limitY, 0.0, 0.0, 0x1F});
    writeLayout(dw, {0x26, 688, 5, 16, "Layout2", 2, 12.0, 9.0, 0.0, 0.0, 0x23});

    dw.writeString(0, "DICTIONARY");
    dw.writeHandle(5);
    dw.writeString(100, "AcDbDictionary");
    dw.writeInt(281, 1);
    dw.writeString(3, "DIMASSOC");
    // The references rely on the order of the writeHandle calls: if variables is 0x40, the
    // dictionary takes 0x40, the first DICTIONARYVAR 0x41 and the second 0x42. HIDETEXT therefore
    // belongs to the first object with value 2, and DIMASSOC to the second with value 1. Swapping
    // the two objects would swap the settings.
    dw.writeHex(350, variables + 2);
    dw.writeString(3, "HIDETEXT");
    dw.writeHex(350, variables + 1);

    dw.writeString(0, "DICTIONARYVAR");
    dw.writeHandle(5);
    dw.writeString(100, "DictionaryVariables");
    dw.writeInt(280, 0);
    dw.writeInt(1, 2);

    dw.writeString(0, "DICTIONARYVAR");
    dw.writeHandle(5);
    dw.writeString(100, "DictionaryVariables");
    dw.writeInt(280, 0);
    dw.writeInt(1, 1);
}
