// The drawing items as entities, and the colours, line weights and line types they carry.
#include "PvDxfExport.h"

#include "DxfEngine.h"
#include "DxfWriterA.h"
#include "PvGeometry.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <array>
#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;

struct FixedColor
{
    int red, green, blue;
    int index; // -1: black, which depends on the black/white option
};

// Exact matches, tried before the palette search. They also settle ties: white is in the palette
// at 7 as well, and the search would stop there, but 7 is what black gets under the black/white
// option. The entry here gives white 255 instead.
const FixedColor fixedColors[] = {
    {0, 0, 0, -1},       {0, 0, 128, 174},     {0, 0, 255, 5},     {0, 128, 0, 94},
    {0, 128, 128, 134},  {0, 255, 0, 3},       {0, 255, 255, 4},   {128, 0, 0, 14},
    {128, 0, 128, 214},  {128, 128, 0, 54},    {128, 128, 128, 8}, {192, 192, 192, 9},
    {255, 0, 0, 1},      {255, 0, 255, 6},     {255, 255, 0, 2},   {255, 255, 255, 255},
};

double roundFour(double value)
{
    // Halves upward; the epsilon keeps a product such as 0.65 x 0.625 on its half.
    return std::floor(value * 10000.0 + 0.5 + 1e-9) / 10000.0;
}

// The colour-index palette, entries 1 .. 255 (index 0 unused).
const std::array<QColor, 256> &palette()
{
    // Built once, on first use. Entry 0 stays an invalid colour, so readers start at 1.
    static const std::array<QColor, 256> table = [] {
        std::array<QColor, 256> colors;
        const double fixed[10][3] = {{0, 0, 0},   {1, 0, 0}, {1, 1, 0}, {0, 1, 0},     {0, 1, 1},
                                     {0, 0, 1},   {1, 0, 1}, {1, 1, 1}, {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
        // Channels are truncated, not rounded: 0.5 becomes 127. Changing this would shift the
        // colours that the search compares against.
        auto store = [&colors](int index, double r, double g, double b) {
            colors[std::size_t(index)] = QColor(int(std::trunc(r * 255.0)), int(std::trunc(g * 255.0)),
                                                int(std::trunc(b * 255.0)));
        };
        for (int i = 1; i < 10; ++i)
            store(i, fixed[i][0], fixed[i][1], fixed[i][2]);
        const double factors[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
        // Indices 10 to 249 form 24 hues of ten entries. The tens give the hue k and the last
        // digit j gives the shade: index 94 has k = 8 and j = 4, which is hue 120 degrees at
        // factor 0.5, or (0, 127, 0).
        for (int i = 10; i < 250; ++i) {
            const int k = (i - 10) / 10;
            const int j = (i - 10) % 10;
            // The fully saturated colour of hue 15 k degrees.
            const double hue = 15.0 * k / 60.0;
            // The integer part picks one of six stretches of the colour circle, where one channel
            // is full, one is empty and one moves by the fraction f. For k = 2 the hue is 0.5, so
            // sector 0 gives (1, 0.5, 0).
            const int sector = int(hue);
            const double f = hue - sector;
            double rgb[3];
            switch (sector) {
            case 0: rgb[0] = 1; rgb[1] = f; rgb[2] = 0; break;
            case 1: rgb[0] = 1 - f; rgb[1] = 1; rgb[2] = 0; break;
            case 2: rgb[0] = 0; rgb[1] = 1; rgb[2] = f; break;
            case 3: rgb[0] = 0; rgb[1] = 1 - f; rgb[2] = 1; break;
            case 4: rgb[0] = f; rgb[1] = 0; rgb[2] = 1; break;
            default: rgb[0] = 1; rgb[1] = 0; rgb[2] = 1 - f; break;
            }
            for (double &c : rgb) {
                // Odd digits are first moved halfway to white, then darkened like their even
                // neighbour. Index 33 starts from (1, 0.5, 0), becomes (1, 0.75, 0.5) and, times
                // 0.65, ends as (165, 124, 82).
                if (j % 2 == 1)
                    c += (1.0 - c) / 2.0;
                c = roundFour(c * factors[j / 2]);
            }
            store(i, rgb[0], rgb[1], rgb[2]);
        }
        for (int i = 250; i < 256; ++i) {
            const double grey = 0.33 + 0.134 * (i - 250);
            store(i, grey, grey, grey);
        }
        return colors;
    }();
    return table;
}

// Fractions as QColor returns them. A grey has no hue and reports -1, which lets greys find each
// other in the search.
struct HslEntry
{
    double hue, lightness, saturation;
};

// The palette's hue, lightness and saturation, as the search compares them.
const std::array<HslEntry, 256> &paletteHsl()
{
    static const std::array<HslEntry, 256> table = [] {
        std::array<HslEntry, 256> entries{};
        // Entry 0 is left at zero and must stay out of every search, as it would pass for a red
        // hue.
        for (std::size_t i = 1; i < 256; ++i) {
            const QColor &c = palette()[i];
            entries[i] = {c.hslHueF(), c.lightnessF(), c.hslSaturationF()};
        }
        return entries;
    }();
    return table;
}

// A pen of style "no line", as drawings made elsewhere hold it, draws nothing on the screen,
// in a PDF or an SVG file: the export writes no outline for it either.
bool drawsLine(const PvItem *item)
{
    if (!item->hasPen())
        return false;
    const PvPen::PenStyle style = item->pen().style;
    return style != PvPen::NoLine && style != PvPen::UndefinedStyle;
}

QList<QPolygonF> pathPolygons(const QPainterPath &scenePath)
{
    // Curves are flattened after the scene mapping, with no further transform, so their segments
    // suit the size in the scene. Each subpath yields one polygon.
    return scenePath.toSubpathPolygons(QTransform());
}

// Keeps the black/white option of a text item for the time of the item, and lays the item's
// text back when the export made its layout.
class TextItemScope
{
public:
    // The option is held by reference and its value saved, so the caller may change it freely
    // afterwards. createTextControl() tells whether this scope has to undo the layout.
    TextItemScope(bool &option, PvItemText *item) : m_option(option), m_saved(option), m_item(item)
    {
        m_created = item->createTextControl();
    }
    // Runs on each way out of writeText(), including its early return and exceptions, so a change
    // for one text never reaches the next item.
    ~TextItemScope()
    {
        m_option = m_saved;
        if (m_created)
            m_item->updateFontFromDocument();
    }
    Q_DISABLE_COPY(TextItemScope)

private:
    bool &m_option;
    bool m_saved;
    PvItemText *m_item;
    bool m_created = false;
};

} // namespace

// Looks in the fixed table first, then in the cache, then in the palette. Alpha plays no part.
int PvDxfExport::aciColor(const QColor &color) const
{
    const QColor rgb = color.toRgb();
    for (const FixedColor &fixed : fixedColors) {
        if (rgb.red() == fixed.red && rgb.green() == fixed.green && rgb.blue() == fixed.blue)
            return fixed.index >= 0 ? fixed.index : (m_autoBlackWhite ? 7 : 250);
    }
    // A drawing uses few colours, each many times: the search runs once per colour.
    const QRgb key = rgb.rgb() & 0xFFFFFF;
    // Black is answered by the table above and never cached. The entries therefore do not depend
    // on the black/white option and stay valid while writeText() switches it.
    const auto known = m_colorIndices.constFind(key);
    if (known != m_colorIndices.constEnd())
        return known.value();
    const int index = searchPalette(rgb);
    m_colorIndices.insert(key, index);
    return index;
}

// Compares hue first, then lightness, then saturation. Grey (100, 100, 100) has hue -1, like the
// palette's greys; among those, entry 250 with 84 is nearer in lightness than 251 with 118, so the
// result is 250.
int PvDxfExport::searchPalette(const QColor &rgb)
{
    const QColor opaque(rgb.red(), rgb.green(), rgb.blue());
    const double hue = opaque.hslHueF();
    const double lightness = opaque.lightnessF();
    const double saturation = opaque.hslSaturationF();
    double bestHue = 1000.0;
    double bestLightness = 1000.0;
    double bestSaturation = 1000.0;
    int result = 0;
    const auto &entries = paletteHsl();
    for (int i = 1; i < 256; ++i) {
        const HslEntry &entry = entries[std::size_t(i)];
        const double dh = std::fabs(hue - entry.hue);
        const double dl = std::fabs(lightness - entry.lightness);
        const double ds = std::fabs(saturation - entry.saturation);
        // A nearer hue wins outright, so the two other distances restart from this entry rather
        // than from the best seen so far.
        if (dh < bestHue) {
            result = i;
            bestHue = dh;
            bestLightness = dl;
            bestSaturation = ds;
        } else if (dh <= 1e-12) {
            // Reached only for entries whose hue equals the wanted one. Saturation counts only
            // once the lightness matches too.
            if (dl < bestLightness) {
                result = i;
                bestLightness = dl;
                bestSaturation = ds;
            } else if (dl <= 1e-12 && ds < bestSaturation) {
                result = i;
                bestSaturation = ds;
            }
        }
    }
    return result;
}

// Orange (255, 128, 0) gives 16711680 + 32768 + 0 = 16744448. The test for black must come first,
// since black would otherwise yield 0, a valid colour.
int PvDxfExport::trueColor(const QColor &color) const
{
    const QColor rgb = color.toRgb();
    if (m_autoBlackWhite && rgb.red() == 0 && rgb.green() == 0 && rgb.blue() == 0)
        return -1;
    return rgb.red() * 65536 + rgb.green() * 256 + rgb.blue();
}

// The width is turned into hundredths of a millimetre and put into the class whose upper limit it
// does not exceed. A pen of 1 unit gives 25 and stays 25, one of 6 units gives 150 and becomes
// 140, and one of width 0 becomes 13.
int PvDxfExport::lineWeight(double penWidth)
{
    const int w = qRound(penWidth * 0.25 * 100.0);
    if (w <= 14)
        return 13;
    if (w <= 26)
        return 25;
    if (w <= 36)
        return 35;
    if (w <= 51)
        return 50;
    if (w <= 71)
        return 70;
    if (w <= 101)
        return 100;
    if (w <= 151)
        return 140;
    if (w <= 201)
        return 200;
    return 211;
}

// The names must match the line types that writePage() declares. Styles without a case, solid
// lines among them, come out as CONTINUOUS.
std::string PvDxfExport::lineTypeName(int penStyle)
{
    switch (penStyle) {
    case PvPen::DashLine: return "DASHED2";
    case PvPen::DotLine: return "DOT2";
    case PvPen::WideDashLine: return "DOT";
    case PvPen::WiderDashLine: return "DOTX2";
    case PvPen::DashDotLine: return "DASHDOT2";
    case PvPen::DashDotDotLine: return "DIVIDE2";
    default: return "CONTINUOUS";
    }
}

// The colour goes out twice, as palette index and as 24-bit value. With the black/white option
// black keeps only its index 7, because trueColor() then returns -1.
DxfAttributes PvDxfExport::penAttributes(const PvPen &pen) const
{
    return DxfAttributes("0", aciColor(pen.color), trueColor(pen.color), lineWeight(pen.width),
                         lineTypeName(pen.style));
}

// The casts rely on type() alone, so a kind must stay tied to its class.
void PvDxfExport::writeItem(PvItem *item)
{
    switch (item->type()) {
    case PvItem::GroupKind: writeGroup(item); break;
    case PvItem::PolygonKind:
    case PvItem::RoundRectKind: writeShape(item); break;
    case PvItem::EllipseKind: writeEllipse(static_cast<PvItemEllipse *>(item)); break;
    case PvItem::TextKind: writeText(static_cast<PvItemText *>(item)); break;
    default: break; // pictures have no counterpart
    }
}

// Goes back through writeItem(), so nested groups are flattened to any depth. No group transform
// is applied here, because the shape writers map each member by its own scene transform.
void PvDxfExport::writeGroup(PvItem *group)
{
    for (PvItem *child : static_cast<PvItemGroup *>(group)->items())
        writeItem(child);
}

QList<QPolygonF> PvDxfExport::scenePolygons(const PvItem *item) const
{
    return pathPolygons(item->sceneTransform().map(item->geometryPath()));
}

// Also the fallback for ellipses and for the frame of a text. Paths with fewer than two elements,
// and items with neither a visible line nor a brush, write nothing.
void PvDxfExport::writeShape(PvItem *item)
{
    const QPainterPath path = item->sceneTransform().map(item->geometryPath());
    if (path.elementCount() < 2 || !(drawsLine(item) || item->hasBrush()))
        return;
    const QList<QPolygonF> polygons = pathPolygons(path);
    // The fill is written before the outline, so that the outline comes later in the file and is
    // not covered by it.
    if (item->hasBrush())
        writeHatch(polygons, item->brush());
    if (drawsLine(item))
        writeLines(polygons, item->pen());
}

// Two points make a LINE, more make one polyline, and a polygon with fewer than two points is
// dropped.
void PvDxfExport::writeLines(const QList<QPolygonF> &polygons, const PvPen &pen)
{
    const DxfAttributes attributes = penAttributes(pen);
    for (const QPolygonF &polygon : polygons) {
        const int n = polygon.size();
        if (n == 2) {
            const QPointF a = toDxf(polygon.at(0));
            const QPointF b = toDxf(polygon.at(1));
            m_dxf->writeLine(*m_writer, DxfLineData(a.x(), a.y(), 0.0, b.x(), b.y(), 0.0), attributes);
        } else if (n > 2) {
            // The polyline announces n vertices, so exactly n writeVertex() calls have to follow
            // before another entity begins.
            m_dxf->writePolyline(*m_writer, DxfPolylineData(n, 0, 0, 0), attributes);
            for (const QPointF &scenePoint : polygon) {
                const QPointF p = toDxf(scenePoint);
                m_dxf->writeVertex(*m_writer, DxfVertexData(p.x(), p.y(), 0.0, 0.0, 0, 0, 0, 0, 0));
            }
        }
    }
}

// Reduces the brush to one colour plus either a solid fill or a named pattern, then writes a hatch
// of its own for each polygon.
void PvDxfExport::writeHatch(const QList<QPolygonF> &polygons, const PvBrush &brush)
{
    QColor color;
    bool solid = true;
    std::string pattern;
    double angle = 0.0;
    switch (brush.style) {
    case PvBrush::SolidFill:
        color = brush.color;
        // With the black/white option a white solid fill is left out altogether; the outline is
        // not affected.
        if (m_autoBlackWhite && color.red() == 255 && color.green() == 255 && color.blue() == 255)
            return;
        break;
    case PvBrush::PatternFill: {
        color = brush.color;
        solid = false;
        static const struct
        {
            const char *name;
            double angle;
        } patterns[] = {{"ANSI31", 45.0}, {"LINE", 0.0}, {"LINE", 90.0}, {"NET", 0.0},  {"ANSI31", 45.0},
                        {"ANSI31", 135.0}, {"NET", 45.0}, {"DOTS", 4.0}, {"DOTS", 3.5}, {"DOTS", 3.0},
                        {"DOTS", 2.5},     {"DOTS", 2.0}, {"DOTS", 1.5}, {"DOTS", 1.0}, {"DOTS", 0.5}};
        // Pattern numbers outside 1 to 14 fall back to entry 0. The upper limit must follow the
        // table's length, which is 15 with that entry.
        const int code = (brush.pattern >= 1 && brush.pattern <= 14) ? int(brush.pattern) : 0;
        pattern = patterns[code].name;
        angle = patterns[code].angle;
        break;
    }
    // Gradients and textures leave solid set, so each becomes a plain fill in the single colour
    // its brush supplies.
    case PvBrush::GradientFill: color = brush.patternColor(); break;
    case PvBrush::TextureFill: color = brush.textureColor(); break;
    default: return; // no fill
    }

    const DxfAttributes attributes("0", aciColor(color), trueColor(color), 25, "CONTINUOUS");
    const DxfHatchData hatch(1, solid, 1.0, angle, pattern);
    for (const QPolygonF &polygon : polygons) {
        const int n = polygon.size();
        m_dxf->writeHatch(*m_writer, hatch, attributes);
        m_writer->writeInt(92, 1);
        // Group 93 announces the edges of the loop. A square held as five points, the last
        // repeating the first, has n - 1 = 4, the same number that the loop below writes.
        m_writer->writeInt(93, n - 1);
        for (int i = 1; i < n; ++i) {
            const QPointF a = toDxf(polygon.at(i - 1));
            const QPointF b = toDxf(polygon.at(i));
            DxfHatchEdgeData edge;
            edge.edgeType = DxfHatchEdgeData::LineEdge;
            edge.x1 = a.x();
            edge.y1 = a.y();
            edge.x2 = b.x();
            edge.y2 = b.y();
            m_dxf->writeHatchEdge(*m_writer, edge);
        }
        m_writer->writeInt(97, 0);
        // Must follow the loop data, and takes the same hatch data as the start of the entity.
        m_dxf->writeHatchPattern(*m_writer, hatch);
    }
}

// Chooses the most exact entity available: CIRCLE, ARC or ELLIPSE where the axes stay parallel to
// the page, otherwise the flattened outline from writeShape().
void PvDxfExport::writeEllipse(PvItemEllipse *item)
{
    const QTransform transform = item->sceneTransform();
    // A mirrored ellipse runs its arc the other way round: only its outline keeps it right.
    if (transform.isRotating() || transform.determinant() < 0.0) {
        writeShape(item);
        return;
    }
    const QRectF own = item->geometryRect();
    // Without rotation the mapped rectangle stays upright, so its bounding box is exactly the
    // ellipse's box in the scene.
    const QRectF r = item->mapToScene(own).boundingRect();
    const double w = r.width();
    const double h = r.height();
    const QPointF centre = toDxf(QPointF(r.x() + w / 2.0, r.y() + h / 2.0));
    const double start = item->storedStartAngle();
    const double stop = item->storedStopAngle();
    // Equal angles mean a whole turn. The added 1.0 is needed because qFuzzyCompare is of no use
    // when a value is zero.
    const bool full = qFuzzyCompare(start + 1.0, stop + 1.0);
    const bool square = qFuzzyCompare(w, h);
    const double startRadians = start * M_PI / 180.0;
    const double stopRadians = stop * M_PI / 180.0;

    if (square) {
        // The item's own rectangle must be square too; an ellipse that only its scaling made round
        // falls through to the outline below.
        if (full && qFuzzyCompare(own.width(), own.height())) {
            if (item->hasBrush())
                writeHatch(scenePolygons(item), item->brush());
            if (drawsLine(item)) {
                m_dxf->writeCircle(*m_writer, DxfCircleData(centre.x(), centre.y(), 0.0, w / 2.0 * 0.25),
                                   penAttributes(item->pen()));
            }
        } else if (full || item->isClosed()) {
            // Whole ellipses scaled to a circle and closed arcs end here: an ARC holds only the
            // curve, not the lines that close it, nor a fill.
            writeShape(item);
        } else if (drawsLine(item)) {
            // An open arc gets no hatch, and the radius is converted to millimetres like the
            // centre.
            m_dxf->writeArc(*m_writer,
                            DxfArcData(centre.x(), centre.y(), 0.0, w / 2.0 * 0.25, startRadians, stopRadians),
                            penAttributes(item->pen()));
        }
        return;
    }

    // As with circles, a closed section needs its closing lines and goes out as an outline.
    if (!full && item->isClosed()) {
        writeShape(item);
        return;
    }
    if (full && item->hasBrush())
        writeHatch(scenePolygons(item), item->brush());
    if (!drawsLine(item))
        return;
    double majorX = 0.0;
    double majorY = 0.0;
    double ratio = 0.0;
    // Parameters count from the major axis: a vertical one starts a quarter turn later than the
    // item's angles, which count from three o'clock.
    double parameterShift = 0.0;
    // The major axis is a vector from the centre, and the ratio of minor to major must not exceed
    // 1. A box of 80 x 40 units gives majorX = 10 and ratio 0.5; one of 40 x 80 gives majorY = 10
    // with the same ratio.
    if (w > h) {
        majorX = w / 2.0 * 0.25;
        ratio = h / w;
    } else {
        majorY = h / 2.0 * 0.25;
        ratio = w / h;
        parameterShift = TwoPi / 4.0;
    }
    // On a vertical major axis an arc starting at 90 degrees begins at parameter 0. A full ellipse
    // runs from 0 to a full turn whatever its axis.
    const double startParam = full ? 0.0 : startRadians - parameterShift;
    const double endParam = full ? TwoPi : stopRadians - parameterShift;
    m_dxf->writeEllipse(*m_writer,
                        DxfEllipseData(centre.x(), centre.y(), 0.0, majorX, majorY, 0.0, ratio, startParam, endParam),
                        penAttributes(item->pen()));
}

// Splits the laid-out text into runs of one font, colour and line, and writes each as a TEXT
// entity placed at its baseline.
void PvDxfExport::writeText(PvItemText *item)
{
    // Background and frame come first so that the text lies over them, and they still follow the
    // caller's black/white option, which may change below.
    writeShape(item);
    TextItemScope scope(m_autoBlackWhite, item);
    if (item->hasBrush())
        m_autoBlackWhite = false; // a text on its own background keeps black as black
    // Fetched after the scope is built, since the scope is what asks the item for its text
    // control.
    QTextDocument *document = item->textDocument();
    if (!document)
        return;

    const QPolygonF corners = item->mapToScene(item->geometryRect());
    const QPointF p0 = corners.value(0);
    const double sy = item->scaleY();
    // TEXT has one height and a relative width: the vertical scale goes into the height and this
    // ratio into the width.
    const double ratio = item->scaleX() / sy;
    const double a = PvGeometry::rectangleAngle(corners, false);
    // The drawing's y axis points up, so the sense of rotation reverses: 90 degrees becomes 270.
    // An unrotated item would give a full turn, which is set to 0.
    double rho = (360.0 - a) * M_PI / 180.0;
    if (qFuzzyCompare(rho, TwoPi))
        rho = 0.0;
    const double padding = document->rootFrame()->frameFormat().padding();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    // Block positions are taken relative to the first block, so space above it does not move the
    // text.
    const double y0 = layout->blockBoundingRect(document->firstBlock()).top();

    struct Run
    {
        bool started = false;
        QString text;
        QFont font;
        QColor color = Qt::black;
        int blockNumber = -1;
        int lineNumber = -1;
        double lineTop = 0.0;
        double ascent = 0.0;
        double x = 0.0;
    };
    Run run;
    // Gives writeRun() a usable font even when no character starts a run.
    run.font = document->defaultFont();

    auto writeRun = [&](const Run &r) {
        const double x = (r.x + 2.0) * sy / ratio;
        // The insertion point is on the baseline, hence line top plus ascent rather than the line
        // top alone.
        const double y = (qRound(r.ascent) + item->yOffset() + r.lineTop) * sy;
        // Turns the offset about the item's first corner. With rho at 270 degrees, x = 10 and y =
        // 0 move the point 10 units down the page, as expected for text turned by 90 degrees.
        const double sceneX = std::cos(rho) * x + p0.x() + std::sin(rho) * y;
        const double sceneY = std::cos(rho) * y + p0.y() - std::sin(rho) * x;
        const QPointF insert = toDxf(QPointF(sceneX, sceneY));
        // pixelSize() is -1 for a font set in points, which is then converted: 12 pt becomes 16
        // pixels. At scale 1 the height below is 16 * 0.25 * 0.75 = 3 mm.
        const double size = r.font.pixelSize() > 0 ? double(r.font.pixelSize()) : r.font.pointSizeF() * 96.0 / 72.0;
        const DxfTextData data(insert.x(), insert.y(), 0.0, 0.0, 0.0, 0.0, size * 0.25 * 72.0 / 96.0 * sy, ratio, 0,
                               0, 0, r.text.toLatin1().toStdString(), "STANDARD", rho,
                               r.font.italic() ? 0.2617993877991494 : 0.0);
        // A bold font shows as the heavier line weight 35 instead of 25.
        const DxfAttributes attributes("0", aciColor(r.color), trueColor(r.color), r.font.bold() ? 35 : 25,
                                       "CONTINUOUS");
        m_dxf->writeText(*m_writer, data, attributes);
    };

    QTextCursor cursor(document);
    int previousBlock = -1;
    double blockTop = 0.0;
    const int end = document->characterCount();
    for (int pos = 0; pos < end; ++pos) {
        const QChar ch = document->characterAt(pos);
        if (!(ch.isLetterOrNumber() || ch.isPunct() || ch.isSymbol() || ch == QLatin1Char(' ')))
            continue;
        // charFormat() describes the character before the cursor, so the cursor has to stand
        // behind the character at pos to get its format.
        cursor.setPosition(pos);
        cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        const QTextBlock block = cursor.block();
        QTextLayout *blockLayout = block.layout();
        const QTextLine line = blockLayout->lineForTextPosition(pos + 1 - block.position());
        if (!line.isValid())
            continue;
        // The block's top is looked up once per block, as many characters share it.
        if (block.blockNumber() != previousBlock) {
            previousBlock = block.blockNumber();
            blockTop = layout->blockBoundingRect(block).top() - y0;
        }
        // Adds the heights of the lines above within the block: a block at 20 whose first two
        // lines are 12 high each puts its third line at 44.
        double lineTop = blockTop;
        for (int i = 0; i < line.lineNumber(); ++i)
            lineTop += blockLayout->lineAt(i).height();

        const QFont font = format.font();
        const QColor color = format.foreground().color();
        // A TEXT entity has one position, font and colour, so a change in any of these, or a new
        // line or block, ends the run.
        if (!run.started || run.blockNumber != block.blockNumber() || run.lineNumber != line.lineNumber()
            || run.font != font || run.color != color) {
            if (run.started && !run.text.isEmpty())
                writeRun(run);
            run = Run();
            run.started = true;
            run.font = font;
            run.color = color;
            run.blockNumber = block.blockNumber();
            run.lineNumber = line.lineNumber();
            run.lineTop = lineTop;
            run.ascent = line.ascent();
            // The position of the first character stands for the whole run; later characters only
            // extend the text.
            run.x = line.cursorToX(pos - block.position()) + padding;
        }
        run.text += ch;
    }
    // The loop writes a run only when the next one begins, so the last is still pending here.
    writeRun(run);
}
