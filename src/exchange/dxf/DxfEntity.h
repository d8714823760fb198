#pragma once

#include <string>

// The DXF engine's record model: one small copyable value per table entry, block, entity or
// entity part, shared by the reader, the writer, the import and the export. All records derive
// from DxfEntity so that a receiver can keep records of different kinds in one list and tell them
// apart by their type code. Strings are the file's bytes; angles are in the unit each field names.
//
// The records form one family of plain values and live in this one header, so that the reader,
// the writer and the import see the whole model in one place.
class DxfEntity
{
public:
    // Type codes; the reader's entity kinds use the same numbers where an entity maps to one record.
    enum Type {
        // Parts that travel only with their owner (a dimension, a hatch loop) carry no code of their own.
        NoType = 0,
        Layer = 10,
        Block = 11,
        LineType = 13,
        Point = 100,
        Line = 101,
        Polyline = 102,
        Vertex = 104,
        Spline = 105,
        Knot = 106,
        ControlPoint = 107,
        Arc = 108,
        Circle = 109,
        Ellipse = 110,
        Insert = 111,
        Text = 112,
        MText = 113,
        Leader = 115,
        Hatch = 116,
        Image = 118,
        ImageDef = 119,
        Trace = 120,
        SeqEnd = 123,
        AttDef = 124,
        ViewPort = 125,
        DimAligned = 126,
        DimLinear = 127,
        DimRadial = 128,
        DimDiametric = 129,
        DimAngular = 130,
        DimAngular3P = 131,
        DimOrdinate = 132,
        HatchLoop = 134,
        LeaderVertex = 135,
        Ole2Frame = 136,
    };

    virtual ~DxfEntity() = default;

    int type;

protected:
    explicit DxfEntity(int typeCode) : type(typeCode) {}
    DxfEntity(const DxfEntity &) = default;
    DxfEntity &operator=(const DxfEntity &) = default;
};

class DxfLayerData : public DxfEntity
{
public:
    DxfLayerData(const std::string &name, int flags) : DxfEntity(Layer), name(name), flags(flags) {}

    std::string name;
    int flags; // 1 frozen, 4 locked …
};

class DxfBlockData : public DxfEntity
{
public:
    DxfBlockData(const std::string &name, int flags, double baseX, double baseY, double baseZ)
        : DxfEntity(Block), name(name), flags(flags), baseX(baseX), baseY(baseY), baseZ(baseZ)
    {
    }

    std::string name;
    int flags;
    double baseX, baseY, baseZ;
};

// Built by the export only; the reader skips line-type tables.
class DxfLineTypeData : public DxfEntity
{
public:
    explicit DxfLineTypeData(const std::string &name, int flags = 0) : DxfEntity(LineType), name(name), flags(flags) {}

    std::string name;
    int flags;
};

class DxfPointData : public DxfEntity
{
public:
    DxfPointData(double x, double y, double z) : DxfEntity(Point), x(x), y(y), z(z) {}

    double x, y, z;
};

class DxfLineData : public DxfEntity
{
public:
    DxfLineData(double x1, double y1, double z1, double x2, double y2, double z2)
        : DxfEntity(Line), x1(x1), y1(y1), z1(z1), x2(x2), y2(y2), z2(z2)
    {
    }

    double x1, y1, z1;
    double x2, y2, z2;
};

class DxfArcData : public DxfEntity
{
public:
    DxfArcData(double centerX, double centerY, double centerZ, double radius, double startAngle, double endAngle)
        : DxfEntity(Arc), centerX(centerX), centerY(centerY), centerZ(centerZ), radius(radius),
          startAngle(startAngle), endAngle(endAngle)
    {
    }

    double centerX, centerY, centerZ;
    double radius;
    double startAngle, endAngle; // degrees, as in the file
};

class DxfCircleData : public DxfEntity
{
public:
    DxfCircleData(double centerX, double centerY, double centerZ, double radius)
        : DxfEntity(Circle), centerX(centerX), centerY(centerY), centerZ(centerZ), radius(radius)
    {
    }

    double centerX, centerY, centerZ;
    double radius;
};

class DxfEllipseData : public DxfEntity
{
public:
    DxfEllipseData(double centerX, double centerY, double centerZ, double majorX, double majorY, double majorZ,
                   double ratio, double startParam, double endParam)
        : DxfEntity(Ellipse), centerX(centerX), centerY(centerY), centerZ(centerZ), majorX(majorX),
          majorY(majorY), majorZ(majorZ), ratio(ratio), startParam(startParam), endParam(endParam)
    {
    }

    double centerX, centerY, centerZ;
    double majorX, majorY, majorZ; // end of the major axis, relative to the centre
    double ratio;                  // minor to major axis
    double startParam, endParam;   // radians
};

// TRACE, SOLID and 3DFACE: corner i from the codes 10+i, 20+i, 30+i.
class DxfTraceData : public DxfEntity
{
public:
    DxfTraceData(const double xs[4], const double ys[4], const double zs[4]) : DxfEntity(Trace)
    {
        for (int i = 0; i < 4; ++i) {
            x[i] = xs[i];
            y[i] = ys[i];
            z[i] = zs[i];
        }
    }

    double x[4], y[4], z[4];
};

class DxfViewPortData : public DxfEntity
{
public:
    DxfViewPortData(double centerX, double centerY, double centerZ, double width, double height)
        : DxfEntity(ViewPort), centerX(centerX), centerY(centerY), centerZ(centerZ), width(width), height(height)
    {
    }

    double centerX, centerY, centerZ;
    double width, height; // in paper space
};

// Marks the end of a vertex sequence in a receiver's entity list.
class DxfSeqEndData : public DxfEntity
{
public:
    DxfSeqEndData() : DxfEntity(SeqEnd) {}
};

class DxfPolylineData : public DxfEntity
{
public:
    DxfPolylineData(int vertexCount, int mCount, int nCount, int flags)
        : DxfEntity(Polyline), vertexCount(vertexCount), mCount(mCount), nCount(nCount), flags(flags)
    {
    }

    int vertexCount;
    int mCount, nCount; // mesh vertex counts
    int flags;          // 1 closed …
};

class DxfVertexData : public DxfEntity
{
public:
    DxfVertexData(double x, double y, double z, double bulge, int flags, int index1, int index2, int index3, int index4)
        : DxfEntity(Vertex), x(x), y(y), z(z), bulge(bulge), flags(flags), index1(index1), index2(index2),
          index3(index3), index4(index4)
    {
    }

    double x, y, z;
    double bulge; // of the segment that starts here
    int flags;
    int index1, index2, index3, index4; // face vertex numbers of a polyface mesh
};

class DxfSplineData : public DxfEntity
{
public:
    DxfSplineData(int degree, int knotCount, int controlPointCount, int flags)
        : DxfEntity(Spline), degree(degree), knotCount(knotCount), controlPointCount(controlPointCount), flags(flags)
    {
    }

    int degree;
    int knotCount;
    int controlPointCount;
    int flags;
};

class DxfKnotData : public DxfEntity
{
public:
    explicit DxfKnotData(double value) : DxfEntity(Knot), value(value) {}

    double value;
};

class DxfControlPointData : public DxfEntity
{
public:
    DxfControlPointData(double x, double y, double z) : DxfEntity(ControlPoint), x(x), y(y), z(z) {}

    double x, y, z;
};

// TEXT and ATTRIB.
class DxfTextData : public DxfEntity
{
public:
    DxfTextData(double insertX, double insertY, double insertZ, double alignX, double alignY, double alignZ,
                double height, double widthFactor, int generationFlags, int hAlign, int vAlign,
                const std::string &text, const std::string &style, double angle, double obliqueAngle)
        : DxfEntity(Text), insertX(insertX), insertY(insertY), insertZ(insertZ), alignX(alignX), alignY(alignY),
          alignZ(alignZ), height(height), widthFactor(widthFactor), generationFlags(generationFlags),
          hAlign(hAlign), vAlign(vAlign), text(text), style(style), angle(angle), obliqueAngle(obliqueAngle)
    {
    }

    double insertX, insertY, insertZ;
    double alignX, alignY, alignZ;
    double height;
    double widthFactor;
    int generationFlags; // 2 backwards, 4 upside down
    int hAlign;
    int vAlign;
    std::string text;
    std::string style;
    double angle;        // radians
    double obliqueAngle; // radians
};

class DxfMTextData : public DxfEntity
{
public:
    DxfMTextData(double insertX, double insertY, double insertZ, double height, double width, int attachment,
                 int direction, int spacingStyle, double spacingFactor, const std::string &text,
                 const std::string &style, double angle)
        : DxfEntity(MText), insertX(insertX), insertY(insertY), insertZ(insertZ), height(height), width(width),
          attachment(attachment), direction(direction), spacingStyle(spacingStyle), spacingFactor(spacingFactor),
          text(text), style(style), angle(angle)
    {
    }

    double insertX, insertY, insertZ;
    double height;
    double width;   // of the reference rectangle
    int attachment; // 1-9, top left to bottom right
    int direction;
    int spacingStyle;
    double spacingFactor;
    std::string text; // the last part; earlier parts reach the receiver one by one before the record
    std::string style;
    double angle; // radians
};

class DxfAttDefData : public DxfEntity
{
public:
    DxfAttDefData(double insertX, double insertY, double insertZ, double alignX, double alignY, double alignZ,
                  double height, double widthFactor, int generationFlags, int hAlign, int vAlign,
                  int attributeFlags, const std::string &prompt, const std::string &tag,
                  const std::string &defaultValue, const std::string &style, double angle, double obliqueAngle)
        : DxfEntity(AttDef), insertX(insertX), insertY(insertY), insertZ(insertZ), alignX(alignX), alignY(alignY),
          alignZ(alignZ), height(height), widthFactor(widthFactor), generationFlags(generationFlags),
          hAlign(hAlign), vAlign(vAlign), attributeFlags(attributeFlags), prompt(prompt), tag(tag),
          defaultValue(defaultValue), style(style), angle(angle), obliqueAngle(obliqueAngle)
    {
    }

    double insertX, insertY, insertZ;
    double alignX, alignY, alignZ;
    double height;
    double widthFactor;
    int generationFlags;
    int hAlign;
    int vAlign;
    int attributeFlags; // 1 invisible, 2 constant, 4 verify, 8 preset
    std::string prompt;
    std::string tag;
    std::string defaultValue;
    std::string style;
    double angle;        // radians
    double obliqueAngle; // radians
};

class DxfInsertData : public DxfEntity
{
public:
    DxfInsertData(const std::string &name, double insertX, double insertY, double insertZ, double scaleX,
                  double scaleY, double scaleZ, double angle, int columns, int rows, double columnSpacing,
                  double rowSpacing, int attributesFollow)
        : DxfEntity(Insert), name(name), insertX(insertX), insertY(insertY), insertZ(insertZ), scaleX(scaleX),
          scaleY(scaleY), scaleZ(scaleZ), angle(angle), columns(columns), rows(rows),
          columnSpacing(columnSpacing), rowSpacing(rowSpacing), attributesFollow(attributesFollow)
    {
    }

    std::string name; // of the inserted block
    double insertX, insertY, insertZ;
    double scaleX, scaleY, scaleZ;
    double angle; // degrees, as in the file
    int columns, rows;
    double columnSpacing, rowSpacing;
    int attributesFollow; // 1 when ATTRIB entities follow
};

class DxfImageData : public DxfEntity
{
public:
    DxfImageData(const std::string &defHandle, double insertX, double insertY, double insertZ, double uX, double uY,
                 double uZ, double vX, double vY, double vZ, int pixelWidth, int pixelHeight, int brightness,
                 int contrast, int fade)
        : DxfEntity(Image), defHandle(defHandle), insertX(insertX), insertY(insertY), insertZ(insertZ), uX(uX),
          uY(uY), uZ(uZ), vX(vX), vY(vY), vZ(vZ), pixelWidth(pixelWidth), pixelHeight(pixelHeight),
          brightness(brightness), contrast(contrast), fade(fade)
    {
    }

    std::string defHandle; // of the image's IMAGEDEF object, hexadecimal
    double insertX, insertY, insertZ;
    double uX, uY, uZ; // one pixel along the image's x axis
    double vX, vY, vZ; // one pixel along the image's y axis
    int pixelWidth, pixelHeight;
    int brightness, contrast;
    int fade;
};

class DxfImageDefData : public DxfEntity
{
public:
    DxfImageDefData(const std::string &handle, const std::string &fileName)
        : DxfEntity(ImageDef), handle(handle), fileName(fileName)
    {
    }

    std::string handle;
    std::string fileName;
};

class DxfOle2Frame : public DxfEntity
{
public:
    DxfOle2Frame(int version, int upperLeftX, int upperLeftY, int upperLeftZ, int lowerRightX, int lowerRightY,
                 int lowerRightZ, int objectType, int tileMode, int dataLength, const std::string &data)
        : DxfEntity(Ole2Frame), version(version), upperLeftX(upperLeftX), upperLeftY(upperLeftY),
          upperLeftZ(upperLeftZ), lowerRightX(lowerRightX), lowerRightY(lowerRightY), lowerRightZ(lowerRightZ),
          objectType(objectType), tileMode(tileMode), dataLength(dataLength), data(data)
    {
    }

    int version;
    int upperLeftX, upperLeftY, upperLeftZ; // the file's reals cut toward zero
    int lowerRightX, lowerRightY, lowerRightZ;
    int objectType; // 1 link, 2 embedded, 3 static
    int tileMode;   // 0 model space, 1 paper space
    int dataLength; // bytes of binary data
    std::string data; // empty from the reader: its data lines reach the receiver before the frame
};

// The part every dimension shares; it arrives together with one of the specific records below.
class DxfDimensionData : public DxfEntity
{
public:
    DxfDimensionData(double defX, double defY, double defZ, double textX, double textY, double textZ, int type,
                     int attachment, int spacingStyle, double spacingFactor, const std::string &text,
                     const std::string &style, double textAngle)
        : DxfEntity(NoType), defX(defX), defY(defY), defZ(defZ), textX(textX), textY(textY), textZ(textZ),
          dimensionType(type), attachment(attachment), spacingStyle(spacingStyle), spacingFactor(spacingFactor),
          text(text), style(style), textAngle(textAngle)
    {
    }

    double defX, defY, defZ;
    double textX, textY, textZ; // middle of the text
    // The file's code 70: the kind in the low three bits, flags above. Named apart from the
    // record's type code, which it would hide.
    int dimensionType;
    int attachment;
    int spacingStyle;
    double spacingFactor;
    std::string text;
    std::string style;
    double textAngle; // degrees, as in the file
};

class DxfDimAlignedData : public DxfEntity
{
public:
    DxfDimAlignedData(double ext1X, double ext1Y, double ext1Z, double ext2X, double ext2Y, double ext2Z)
        : DxfEntity(DimAligned), ext1X(ext1X), ext1Y(ext1Y), ext1Z(ext1Z), ext2X(ext2X), ext2Y(ext2Y), ext2Z(ext2Z)
    {
    }

    double ext1X, ext1Y, ext1Z;
    double ext2X, ext2Y, ext2Z;
};

class DxfDimLinearData : public DxfEntity
{
public:
    DxfDimLinearData(double def1X, double def1Y, double def1Z, double def2X, double def2Y, double def2Z,
                     double angle, double oblique)
        : DxfEntity(DimLinear), def1X(def1X), def1Y(def1Y), def1Z(def1Z), def2X(def2X), def2Y(def2Y),
          def2Z(def2Z), angle(angle), oblique(oblique)
    {
    }

    double def1X, def1Y, def1Z;
    double def2X, def2Y, def2Z;
    double angle;   // of the dimension line, degrees
    double oblique; // of the extension lines, degrees
};

class DxfDimRadialData : public DxfEntity
{
public:
    DxfDimRadialData(double defX, double defY, double defZ, double leaderLength)
        : DxfEntity(DimRadial), defX(defX), defY(defY), defZ(defZ), leaderLength(leaderLength)
    {
    }

    double defX, defY, defZ; // on the arc
    double leaderLength;
};

class DxfDimDiametricData : public DxfEntity
{
public:
    DxfDimDiametricData(double defX, double defY, double defZ, double leaderLength)
        : DxfEntity(DimDiametric), defX(defX), defY(defY), defZ(defZ), leaderLength(leaderLength)
    {
    }

    double defX, defY, defZ; // on the arc
    double leaderLength;
};

class DxfDimAngularData : public DxfEntity
{
public:
    DxfDimAngularData(double def1X, double def1Y, double def1Z, double def2X, double def2Y, double def2Z,
                      double def3X, double def3Y, double def3Z, double def4X, double def4Y, double def4Z)
        : DxfEntity(DimAngular), def1X(def1X), def1Y(def1Y), def1Z(def1Z), def2X(def2X), def2Y(def2Y),
          def2Z(def2Z), def3X(def3X), def3Y(def3Y), def3Z(def3Z), def4X(def4X), def4Y(def4Y), def4Z(def4Z)
    {
    }

    double def1X, def1Y, def1Z;
    double def2X, def2Y, def2Z;
    double def3X, def3Y, def3Z;
    double def4X, def4Y, def4Z;
};

class DxfDimAngular3PData : public DxfEntity
{
public:
    DxfDimAngular3PData(double def1X, double def1Y, double def1Z, double def2X, double def2Y, double def2Z,
                        double def3X, double def3Y, double def3Z)
        : DxfEntity(DimAngular3P), def1X(def1X), def1Y(def1Y), def1Z(def1Z), def2X(def2X), def2Y(def2Y),
          def2Z(def2Z), def3X(def3X), def3Y(def3Y), def3Z(def3Z)
    {
    }

    double def1X, def1Y, def1Z;
    double def2X, def2Y, def2Z;
    double def3X, def3Y, def3Z;
};

class DxfDimOrdinateData : public DxfEntity
{
public:
    DxfDimOrdinateData(double def1X, double def1Y, double def1Z, double def2X, double def2Y, double def2Z, bool xType)
        : DxfEntity(DimOrdinate), def1X(def1X), def1Y(def1Y), def1Z(def1Z), def2X(def2X), def2Y(def2Y),
          def2Z(def2Z), xType(xType)
    {
    }

    double def1X, def1Y, def1Z;
    double def2X, def2Y, def2Z;
    bool xType; // an x ordinate (bit 64 of the dimension type)
};

class DxfLeaderData : public DxfEntity
{
public:
    DxfLeaderData(int arrowHead, int pathType, int creationFlag, int hooklineDirection, int hookline,
                  double annotationHeight, double annotationWidth, int vertexCount)
        : DxfEntity(Leader), arrowHead(arrowHead), pathType(pathType), creationFlag(creationFlag),
          hooklineDirection(hooklineDirection), hookline(hookline), annotationHeight(annotationHeight),
          annotationWidth(annotationWidth), vertexCount(vertexCount)
    {
    }

    int arrowHead;
    int pathType; // 0 straight, 1 spline
    int creationFlag;
    int hooklineDirection;
    int hookline;
    double annotationHeight;
    double annotationWidth;
    int vertexCount; // as announced by the file
};

class DxfLeaderVertexData : public DxfEntity
{
public:
    DxfLeaderVertexData(double x, double y, double z) : DxfEntity(LeaderVertex), x(x), y(y), z(z) {}

    double x, y, z;
};

class DxfHatchData : public DxfEntity
{
public:
    DxfHatchData(int loopCount, bool solid, double scale, double angle, const std::string &pattern)
        : DxfEntity(Hatch), loopCount(loopCount), solid(solid), scale(scale), angle(angle), pattern(pattern)
    {
    }

    int loopCount; // as announced by the file
    bool solid;
    double scale;
    double angle; // pattern angle in degrees, as in the file
    std::string pattern;
};

class DxfHatchLoopData : public DxfEntity
{
public:
    DxfHatchLoopData() : DxfEntity(HatchLoop), edgeCount(0) {}
    explicit DxfHatchLoopData(int edgeCount) : DxfEntity(HatchLoop), edgeCount(edgeCount) {}

    int edgeCount;
};

// One edge of a hatch loop. The reader fills it group by group and marks it defined when the
// edge's last group has arrived; an edge of a polyline boundary, or of a kind the reader does not
// know, stays undefined with zero values.
class DxfHatchEdgeData : public DxfEntity
{
public:
    enum EdgeType { LineEdge = 1, ArcEdge = 2 };

    DxfHatchEdgeData() : DxfEntity(NoType) {}

    int edgeType = LineEdge;
    bool defined = false;
    double x1 = 0, y1 = 0;                // line start
    double x2 = 0, y2 = 0;                // line end
    double centerX = 0, centerY = 0;      // arc centre
    double radius = 0;                    // arc radius
    double startAngle = 0, endAngle = 0;  // arc angles, radians
    bool ccw = false;
};
