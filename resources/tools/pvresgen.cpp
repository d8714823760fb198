// Draws the compiled-in hatch patterns, fill textures, cursors, icons and images into a folder.
// Patterns are 8 x 8 bit masks: opaque black pixels are hatch lines, every other pixel is white.
// Textures are 128 x 128 tiles drawn from seeded noise, so every build produces the same bytes.
// Cursors are 32 x 32 line drawings, black with a white rim so that they show on any colour; each
// is drawn around the hot spot that the edit view gives it.
// Icons and images are those of the list the build hands over, with the files each kind has; a
// listed name without a drawing of its own stops the build. Icons are flat line drawings on a
// 16-unit grid (scaled to the size of the file), the property boxes' pictures are drawn pixel for
// pixel at their own sizes.
#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct Pattern
{
    const char *name;
    unsigned char rows[8];
};

const Pattern patterns[] = {
    {"Hor", {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Ver", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {"Cross", {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {"BDiag", {0x10, 0x20, 0x40, 0x80, 0x01, 0x02, 0x04, 0x08}},
    {"FDiag", {0x08, 0x04, 0x02, 0x01, 0x80, 0x40, 0x20, 0x10}},
    {"DiagCross", {0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18}},
    {"Dense8", {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Dense7", {0x88, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00}},
    {"Dense6", {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    {"Dense5", {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}},
    {"Dense4", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {"Dense3", {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}},
    {"Dense2", {0x77, 0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF, 0xFF}},
    {"Dense1", {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

enum Kind { Marble, Wood, Speckle, Weave, Paper, Glass, Grain, Brick, Drops, Grass, Plastic, Mesh, Flowers, Fossil, Corrugated };

struct Texture
{
    const char *name;
    Kind kind;
    QRgb base;
    QRgb accent;
    unsigned seed;
};

const Texture textures[] = {
    {"WhiteMarble", Marble, 0xf2f0ec, 0x9a9a9e, 1},
    {"GreenMarble", Marble, 0x2f6b4f, 0xc8e0d0, 2},
    {"BrownMarble", Marble, 0x8a5a3c, 0xe0c8a8, 3},
    {"BlackWalnut", Wood, 0x3a2618, 0x1e130b, 4},
    {"Walnut", Wood, 0x7a5032, 0x4e3120, 5},
    {"Oak", Wood, 0xc29a62, 0x8e6a3c, 6},
    {"Cork", Speckle, 0xb8875a, 0x6e4a2a, 7},
    {"Tissue", Weave, 0xe8e2d8, 0xc8c0b4, 8},
    {"Linen", Weave, 0xd8ccb4, 0xb0a288, 9},
    {"BlueCotton", Weave, 0x4a6ea8, 0x2c4c80, 10},
    {"SilkPaper", Paper, 0xf4f0e6, 0xdcd6c8, 11},
    {"PinkSilkPaper", Paper, 0xf4d0d8, 0xdcaebc, 12},
    {"ResyclingPaper", Paper, 0xcfc8b8, 0x9e9684, 13},
    {"NewsPaper", Paper, 0xdedad0, 0x8a8a88, 14},
    {"LetterPaper", Paper, 0xfafaf6, 0xe4e4dc, 15},
    {"PaperBag", Paper, 0xb89a6a, 0x8e7448, 16},
    {"Pergament", Paper, 0xe8d8a8, 0xc0a870, 17},
    {"Papyrus", Weave, 0xd8c48c, 0xa89058, 18},
    {"Glas1", Glass, 0xbcd8e4, 0xffffff, 19},
    {"Glas2", Glass, 0x9cc8b4, 0xeaffff, 20},
    {"Glas3", Glass, 0xc4c4dc, 0xffffff, 21},
    {"Sand", Grain, 0xd8c090, 0xa88c5c, 22},
    {"Granite", Grain, 0x8c8480, 0x302c2c, 23},
    {"Bricking", Brick, 0xa84a30, 0xd0c8bc, 24},
    {"NaturalBricking", Brick, 0x9c7c5c, 0x5c5048, 25},
    {"WaterDrops", Drops, 0x6c9cc8, 0xe0f0ff, 26},
    {"Gras", Grass, 0x3c7c28, 0x9cd060, 27},
    {"RedPlastic", Plastic, 0xc02020, 0xff8080, 28},
    {"PurpleMesh", Mesh, 0x6c3c8c, 0x2c1040, 29},
    {"FlowerBouqet", Flowers, 0x3c6c30, 0xe05070, 30},
    {"FishFossil", Fossil, 0xc8b898, 0x7c6c50, 31},
    {"CorrugatetIron", Corrugated, 0x9ca4a8, 0x5c6468, 32},
};

const int tileSize = 128;

// Small deterministic hash-based value noise that tiles with the given period.
double lattice(unsigned seed, int x, int y, int period)
{
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    unsigned h = seed * 374761393u + unsigned(x) * 668265263u + unsigned(y) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65535.0;
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double noise(unsigned seed, double x, double y, int period)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = smooth(x - x0);
    const double fy = smooth(y - y0);
    const double a = lattice(seed, x0, y0, period);
    const double b = lattice(seed, x0 + 1, y0, period);
    const double c = lattice(seed, x0, y0 + 1, period);
    const double d = lattice(seed, x0 + 1, y0 + 1, period);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal sum over octaves; every octave tiles within the 128-pixel tile.
double fbm(unsigned seed, double x, double y, int octaves = 4)
{
    double sum = 0.0;
    double amplitude = 0.5;
    int period = 4;
    double scale = period / double(tileSize);
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise(seed + unsigned(i) * 101u, x * scale, y * scale, period);
        amplitude *= 0.5;
        period *= 2;
        scale *= 2.0;
    }
    return sum / (1.0 - std::pow(0.5, octaves));
}

QRgb mix(QRgb a, QRgb b, double t)
{
    t = qBound(0.0, t, 1.0);
    return qRgb(int(qRed(a) + (qRed(b) - qRed(a)) * t), int(qGreen(a) + (qGreen(b) - qGreen(a)) * t),
                int(qBlue(a) + (qBlue(b) - qBlue(a)) * t));
}

double value(const Texture &t, int x, int y)
{
    const double n = fbm(t.seed, x, y);
    switch (t.kind) {
    case Marble:
        return std::pow(std::abs(std::sin((x + y) * M_PI / 64.0 + n * 8.0)), 0.25) < 0.6 ? 0.9 : n * 0.35;
    case Wood: {
        const double rings = std::sin((y + n * 40.0) * M_PI / 8.0);
        return 0.5 + 0.5 * rings * (0.6 + 0.4 * n);
    }
    case Speckle:
        return lattice(t.seed, x, y, tileSize) > 0.82 ? 1.0 : n * 0.5;
    case Weave: {
        const bool warp = ((x / 4) + (y / 4)) % 2 == 0;
        const double thread = warp ? std::abs(std::sin(x * M_PI / 4.0)) : std::abs(std::sin(y * M_PI / 4.0));
        return 0.7 * (1.0 - thread) + 0.3 * n;
    }
    case Paper:
        return 0.6 * n + 0.4 * lattice(t.seed, x, y, tileSize) * (lattice(t.seed + 7, x / 3, y / 3, tileSize / 3 + 1) > 0.9 ? 1.0 : 0.2);
    case Glass:
        return std::pow(n, 3.0);
    case Grain:
        return 0.5 * lattice(t.seed, x, y, tileSize) + 0.5 * n;
    case Brick: {
        const int row = y / 16;
        const int shift = (row % 2) * 16;
        const bool mortar = (y % 16) < 2 || ((x + shift) % 32) < 2;
        return mortar ? 1.0 : 0.25 * n;
    }
    case Drops: {
        double best = 1.0;
        for (int i = 0; i < 24; ++i) {
            const double cx = lattice(t.seed, i, 0, 64) * tileSize;
            const double cy = lattice(t.seed, i, 1, 64) * tileSize;
            const double r = 4.0 + lattice(t.seed, i, 2, 64) * 8.0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const double d = std::hypot(x - cx - dx * tileSize, y - cy - dy * tileSize) / r;
                    best = std::min(best, d);
                }
        }
        return best < 1.0 ? 1.0 - best : 0.2 * n;
    }
    case Grass:
        return std::abs(std::sin(x * M_PI / 3.0 + n * 12.0)) * (0.5 + 0.5 * n);
    case Plastic:
        return 0.3 * n + 0.7 * std::pow(std::max(0.0, std::sin((x - y) * M_PI / 128.0)), 8.0);
    case Mesh:
        return (x % 8 < 2 || y % 8 < 2) ? 1.0 : 0.2 * n;
    case Flowers: {
        const double petals = lattice(t.seed, x / 8, y / 8, tileSize / 8);
        const double cx = (x % 8) - 3.5;
        const double cy = (y % 8) - 3.5;
        return (petals > 0.6 && cx * cx + cy * cy < 10.0) ? 1.0 : 0.3 * n;
    }
    case Fossil: {
        const double cx = x - 64.0;
        const double cy = (y - 64.0) * 2.2;
        const double body = std::sqrt(cx * cx + cy * cy);
        const bool bone = body < 48.0 && std::abs(std::sin(x * M_PI / 6.0)) > 0.85;
        return bone ? 1.0 : 0.4 * n;
    }
    case Corrugated:
        return 0.5 + 0.4 * std::sin(x * M_PI / 8.0) + 0.1 * n;
    }
    return n;
}

bool writePatterns(const QString &dir)
{
    QDir().mkpath(dir);
    for (const Pattern &p : patterns) {
        QImage image(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, (p.rows[y] & (0x80 >> x)) ? 0xFF000000 : 0xFFFFFFFF);
        if (!image.save(dir + QLatin1Char('/') + QLatin1String(p.name) + QStringLiteral(".png"), "PNG"))
            return false;
    }
    return true;
}

bool writeTextures(const QString &dir)
{
    QDir().mkpath(dir);
    for (const Texture &t : textures) {
        QImage image(tileSize, tileSize, QImage::Format_RGB32);
        for (int y = 0; y < tileSize; ++y)
            for (int x = 0; x < tileSize; ++x)
                image.setPixel(x, y, mix(t.base, t.accent, value(t, x, y)));
        if (!image.save(dir + QLatin1Char('/') + QLatin1String(t.name) + QStringLiteral(".jpg"), "JPG", 90))
            return false;
    }
    return true;
}

// ---- Cursors --------------------------------------------------------------------------------

constexpr int cursorSize = 32;

// Black strokes over a white rim.
void stroke(QPainter &p, const QPainterPath &path, bool fillBlack = false, bool fillWhite = false)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    if (fillBlack || fillWhite)
        p.fillPath(path, fillBlack ? Qt::black : Qt::white);
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// The pointer arrow with its tip at (0.5, 0.5).
void drawArrow(QPainter &p, bool black)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(1, 1), QPointF(1, 16), QPointF(5, 12), QPointF(8, 19), QPointF(10, 18),
                               QPointF(7, 11.5), QPointF(12, 11.5), QPointF(1, 1)}));
    stroke(p, path, black, !black);
}

QPainterPath arrowHead(const QPointF &tip, const QPointF &direction, double size)
{
    const QPointF n(-direction.y(), direction.x());
    QPainterPath path;
    path.addPolygon(QPolygonF({tip, tip - direction * size + n * size * 0.6, tip - direction * size - n * size * 0.6, tip}));
    return path;
}

QPointF unitAt(double degreesFromVertical)
{
    const double a = qDegreesToRadians(degreesFromVertical);
    return QPointF(std::sin(a), -std::cos(a));
}

// A double-headed arrow through the centre, as the scale handles show.
void drawDoubleArrow(QPainter &p, const QPointF &centre, double degrees, double half)
{
    const QPointF d = unitAt(degrees);
    QPainterPath path;
    path.moveTo(centre - d * (half - 3));
    path.lineTo(centre + d * (half - 3));
    path.addPath(arrowHead(centre + d * half, d, 4.5));
    path.addPath(arrowHead(centre - d * half, -d, 4.5));
    stroke(p, path, true);
}

// Two opposite single arrows side by side, as the shear handles show.
void drawShearArrows(QPainter &p, const QPointF &centre, double degrees)
{
    const QPointF d = unitAt(degrees);
    const QPointF n(-d.y(), d.x());
    QPainterPath path;
    for (int side : {-1, 1}) {
        const QPointF base = centre + n * (2.5 * side);
        const QPointF tipDir = d * side;
        path.moveTo(base - tipDir * 6);
        path.lineTo(base + tipDir * 3);
        path.addPath(arrowHead(base + tipDir * 7, tipDir, 4.0));
    }
    stroke(p, path, true);
}

// The small pictures beside the arrow: at the lower right, in a box of 12 x 12 from (14, 14).
void drawGlyph(QPainter &p, const QString &glyph)
{
    const QRectF box(15, 15, 12, 12);
    QPainterPath path;
    if (glyph == QLatin1String("node")) {
        path.addRect(QRectF(17, 17, 6, 6));
        stroke(p, path, false, true);
    } else if (glyph == QLatin1String("nodeFilled")) {
        path.addRect(QRectF(17, 17, 6, 6));
        stroke(p, path, true);
    } else if (glyph == QLatin1String("noNode")) {
        path.addRect(QRectF(17, 17, 6, 6));
        path.moveTo(15, 15);
        path.lineTo(25, 25);
        stroke(p, path, false, true);
    } else if (glyph == QLatin1String("curve")) {
        path.moveTo(14, 26);
        path.cubicTo(16, 14, 24, 28, 27, 15);
        stroke(p, path);
        QPainterPath node;
        node.addRect(QRectF(19, 19, 4, 4));
        stroke(p, node, true);
    } else if (glyph == QLatin1String("line")) {
        path.moveTo(14, 27);
        path.lineTo(27, 14);
        stroke(p, path);
    } else if (glyph == QLatin1String("freeline")) {
        path.moveTo(14, 24);
        path.cubicTo(17, 14, 19, 30, 22, 20);
        path.cubicTo(24, 14, 26, 18, 28, 16);
        stroke(p, path);
    } else if (glyph == QLatin1String("square") || glyph == QLatin1String("rect")) {
        path.addRect(glyph == QLatin1String("square") ? QRectF(16, 16, 10, 10) : QRectF(14, 18, 14, 8));
        stroke(p, path, false, true);
    } else if (glyph == QLatin1String("circle") || glyph == QLatin1String("ellipse")) {
        path.addEllipse(glyph == QLatin1String("circle") ? QRectF(16, 16, 10, 10) : QRectF(14, 18, 14, 8));
        stroke(p, path, false, true);
    } else if (glyph == QLatin1String("pixmap")) {
        path.addRect(box);
        stroke(p, path, false, true);
        QPainterPath hill;
        hill.moveTo(16, 25);
        hill.lineTo(20, 20);
        hill.lineTo(23, 23);
        hill.lineTo(26, 19);
        stroke(p, hill);
    } else if (glyph == QLatin1String("clipboard")) {
        path.addRect(QRectF(15, 16, 11, 12));
        stroke(p, path, false, true);
        QPainterPath clip;
        clip.addRect(QRectF(18, 14, 5, 3));
        clip.moveTo(17, 21);
        clip.lineTo(24, 21);
        clip.moveTo(17, 24);
        clip.lineTo(24, 24);
        stroke(p, clip, true);
    } else if (glyph == QLatin1String("origin")) {
        path.addEllipse(QPointF(21, 21), 4, 4);
        path.moveTo(14, 21);
        path.lineTo(28, 21);
        path.moveTo(21, 14);
        path.lineTo(21, 28);
        stroke(p, path);
    } else if (glyph == QLatin1String("guide") || glyph == QLatin1String("fixedGuide")) {
        path.moveTo(21, 13);
        path.lineTo(21, 30);
        p.setPen(QPen(Qt::white, 3.0));
        p.drawPath(path);
        p.setPen(QPen(Qt::blue, 1.0, Qt::DashLine));
        p.drawPath(path);
        if (glyph == QLatin1String("fixedGuide")) {
            QPainterPath lock;
            lock.addRect(QRectF(23, 22, 6, 5));
            lock.moveTo(24.5, 22);
            lock.arcTo(QRectF(24.5, 18.5, 3, 7), 180, -180);
            stroke(p, lock, true);
        } else {
            drawDoubleArrow(p, QPointF(21, 23), 90.0, 7.0);
        }
    } else if (glyph == QLatin1String("curveMove")) {
        path.moveTo(14, 27);
        path.cubicTo(16, 16, 22, 16, 28, 27);
        stroke(p, path);
    }
}

// A magnifier whose lens holds the hot spot (4, 4) near its rim.
void drawMagnifier(QPainter &p, const QPointF &centre, double radius, const QString &sign)
{
    QPainterPath lens;
    lens.addEllipse(centre, radius, radius);
    stroke(p, lens, false, true);
    QPainterPath handle;
    const QPointF d(0.7071, 0.7071);
    handle.moveTo(centre + d * radius);
    handle.lineTo(centre + d * (radius + 7));
    p.setPen(QPen(Qt::white, 5.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    p.setPen(QPen(Qt::black, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    if (!sign.isEmpty()) {
        QPainterPath mark;
        mark.moveTo(centre.x() - radius / 2, centre.y());
        mark.lineTo(centre.x() + radius / 2, centre.y());
        if (sign == QLatin1String("+")) {
            mark.moveTo(centre.x(), centre.y() - radius / 2);
            mark.lineTo(centre.x(), centre.y() + radius / 2);
        }
        p.setPen(QPen(Qt::black, 1.0));
        p.drawPath(mark);
    }
}

// The pipette with its tip at (1, 30); full shows a drop at the tip (giving instead of taking).
void drawPipette(QPainter &p, bool full, const QString &what)
{
    QPainterPath body;
    body.moveTo(1.5, 30.5);
    body.lineTo(3, 25);
    body.lineTo(13, 15);
    body.lineTo(17, 19);
    body.lineTo(7, 29);
    body.closeSubpath();
    stroke(p, body, false, !full);
    if (full)
        p.fillPath(body, Qt::black);
    QPainterPath bulb;
    bulb.addEllipse(QRectF(13, 9, 9, 9));
    stroke(p, bulb, true);
    // What is taken or given, at the upper right.
    QPainterPath mark;
    const QRectF box(20, 2, 10, 10);
    if (what == QLatin1String("pen")) {
        mark.moveTo(20, 11);
        mark.lineTo(30, 2);
        p.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(mark);
        p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(mark);
    } else if (what == QLatin1String("brush")) {
        mark.addRect(box);
        stroke(p, mark, true);
    } else if (what == QLatin1String("font")) {
        mark.moveTo(20, 12);
        mark.lineTo(25, 2);
        mark.lineTo(30, 12);
        mark.moveTo(22, 8);
        mark.lineTo(28, 8);
        stroke(p, mark);
    } else if (what == QLatin1String("color")) {
        mark.addEllipse(box);
        stroke(p, mark, true);
    } else {
        mark.addRect(box);
        mark.moveTo(20, 12);
        mark.lineTo(30, 2);
        stroke(p, mark, false, true);
    }
}

// The I-beam of text editing, its middle at the hot spot (4, 8).
void drawIBeam(QPainter &p, bool crossed)
{
    QPainterPath path;
    path.moveTo(1, 0.5);
    path.lineTo(7, 0.5);
    path.moveTo(4, 0.5);
    path.lineTo(4, 15.5);
    path.moveTo(1, 15.5);
    path.lineTo(7, 15.5);
    stroke(p, path);
    if (crossed) {
        QPainterPath no;
        no.addEllipse(QRectF(12, 12, 14, 14));
        no.moveTo(14, 24);
        no.lineTo(24, 14);
        p.setPen(QPen(Qt::white, 4.0));
        p.drawPath(no);
        p.setPen(QPen(Qt::red, 2.0));
        p.drawPath(no);
    }
}

// Cross hairs about (4, 4), the hot spot of the creating tools.
void drawCross(QPainter &p)
{
    QPainterPath path;
    path.moveTo(4.5, 0);
    path.lineTo(4.5, 9);
    path.moveTo(0, 4.5);
    path.lineTo(9, 4.5);
    stroke(p, path);
}

void drawRotate(QPainter &p)
{
    QPainterPath path;
    path.arcMoveTo(QRectF(6, 6, 19, 19), 120);
    path.arcTo(QRectF(6, 6, 19, 19), 120, -300);
    stroke(p, path);
    const QPointF tip(15.5 - 9.5 * 0.5, 15.5 - 9.5 * 0.866);
    QPainterPath head = arrowHead(tip, QPointF(0.866, -0.5) * -1.0, 5.0);
    stroke(p, head, true);
    QPainterPath dot;
    dot.addEllipse(QPointF(15.5, 15.5), 1.5, 1.5);
    stroke(p, dot, true);
}

bool drawCursor(const QString &name, QImage &image)
{
    image = QImage(cursorSize, cursorSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Scale and shear handles: the eight directions in steps of 22.5 degrees from vertical.
    struct Direction { const char *suffix; double degrees; };
    const Direction directions[] = {{"Vert", 0.0},      {"Diag22", 22.5},  {"Diag45", 45.0},   {"Diag67", 67.5},
                                    {"Horiz", 90.0},    {"Diag112", 112.5}, {"Diag135", 135.0}, {"Diag157", 157.5}};
    // The hot spots of the edit view's table; the drawings are centred on them.
    const QPointF sizeHot[] = {{5, 12}, {8, 11}, {9, 9}, {12, 8}, {12, 5}, {12, 8}, {9, 9}, {8, 12}};
    const QPointF shearHot[] = {{8, 10}, {8, 10}, {8, 8}, {10, 8}, {10, 8}, {10, 8}, {8, 8}, {8, 10}};
    for (int i = 0; i < 8; ++i) {
        const QString suffix = QLatin1String(directions[i].suffix);
        if (name == QLatin1String("size") + suffix) {
            drawDoubleArrow(p, sizeHot[i] + QPointF(0.5, 0.5), directions[i].degrees, 9.0);
            return true;
        }
        if (name == QLatin1String("shear") + suffix) {
            drawShearArrows(p, shearHot[i] + QPointF(0.5, 0.5), directions[i].degrees + 90.0);
            return true;
        }
        if (name == QLatin1String("moveNode") + suffix) {
            drawArrow(p, false);
            drawDoubleArrow(p, QPointF(21, 21), directions[i].degrees, 7.0);
            return true;
        }
    }

    if (name == QLatin1String("arrow") || name == QLatin1String("blackArrow")) {
        drawArrow(p, name == QLatin1String("blackArrow"));
    } else if (name == QLatin1String("sizeDiag")) {
        drawDoubleArrow(p, QPointF(9.5, 9.5), 135.0, 9.0);
    } else if (name == QLatin1String("sizeAll")) {
        drawDoubleArrow(p, QPointF(12.5, 12.5), 0.0, 11.0);
        drawDoubleArrow(p, QPointF(12.5, 12.5), 90.0, 11.0);
    } else if (name == QLatin1String("node")) {
        drawArrow(p, false);
        drawGlyph(p, QStringLiteral("node"));
    } else if (name == QLatin1String("noNode")) {
        drawArrow(p, false);
        drawGlyph(p, QStringLiteral("noNode"));
    } else if (name == QLatin1String("moveNode")) {
        drawArrow(p, false);
        drawGlyph(p, QStringLiteral("nodeFilled"));
    } else if (name == QLatin1String("moveNodeDiag")) {
        drawArrow(p, false);
        drawDoubleArrow(p, QPointF(21, 21), 135.0, 7.0);
    } else if (name == QLatin1String("moveCurve")) {
        drawArrow(p, false);
        drawGlyph(p, QStringLiteral("curveMove"));
    } else if (name == QLatin1String("edit") || name == QLatin1String("noEdit")) {
        drawIBeam(p, name == QLatin1String("noEdit"));
    } else if (name == QLatin1String("text")) {
        drawCross(p);
        QPainterPath a;
        a.moveTo(12, 26);
        a.lineTo(18, 12);
        a.lineTo(24, 26);
        a.moveTo(14.5, 21);
        a.lineTo(21.5, 21);
        stroke(p, a);
    } else if (name == QLatin1String("drawLine") || name == QLatin1String("drawCurve")
               || name == QLatin1String("drawFreeline")) {
        drawArrow(p, false);
        drawGlyph(p, name == QLatin1String("drawLine") ? QStringLiteral("line")
                     : name == QLatin1String("drawCurve") ? QStringLiteral("curve") : QStringLiteral("freeline"));
    } else if (name.startsWith(QLatin1String("create"))) {
        const QString shape = name.mid(6).toLower();
        if (shape == QLatin1String("pixmap")) {
            drawArrow(p, false);
        } else {
            drawCross(p);
        }
        drawGlyph(p, shape);
    } else if (name == QLatin1String("zoom")) {
        drawMagnifier(p, QPointF(9.5, 9.5), 7.0, QStringLiteral("+"));
    } else if (name.startsWith(QLatin1String("zoom"))) {
        drawArrow(p, false);
        drawGlyph(p, name.mid(4).toLower());
    } else if (name == QLatin1String("clipboard")) {
        drawArrow(p, false);
        drawGlyph(p, QStringLiteral("clipboard"));
    } else if (name == QLatin1String("moveOrigin")) {
        drawArrow(p, false);
        drawGlyph(p, QStringLiteral("origin"));
    } else if (name == QLatin1String("rotate")) {
        drawRotate(p);
    } else if (name == QLatin1String("moveGuideline") || name == QLatin1String("fixedGuideline")) {
        drawArrow(p, false);
        drawGlyph(p, name == QLatin1String("moveGuideline") ? QStringLiteral("guide") : QStringLiteral("fixedGuide"));
    } else if (name.endsWith(QLatin1String("Get")) || name.endsWith(QLatin1String("Set"))) {
        drawPipette(p, name.endsWith(QLatin1String("Set")), name.left(name.size() - 3));
    } else {
        return false;
    }
    return true;
}

const char *const cursorNames[] = {
    "arrow", "attributeGet", "attributeSet", "blackArrow", "brushGet", "brushSet", "clipboard", "colorGet",
    "colorSet", "createCircle", "createEllipse", "createPixmap", "createRect", "createSquare", "drawCurve",
    "drawFreeline", "drawLine", "edit", "fixedGuideline", "fontGet", "fontSet", "moveCurve", "moveGuideline",
    "moveNode", "moveNodeDiag", "moveNodeDiag112", "moveNodeDiag135", "moveNodeDiag157", "moveNodeDiag22",
    "moveNodeDiag45", "moveNodeDiag67", "moveNodeHoriz", "moveNodeVert", "moveOrigin", "node", "noEdit",
    "noNode", "penGet", "penSet", "rotate", "shearDiag112", "shearDiag135", "shearDiag157", "shearDiag22",
    "shearDiag45", "shearDiag67", "shearHoriz", "shearVert", "sizeAll", "sizeDiag", "sizeDiag112",
    "sizeDiag135", "sizeDiag157", "sizeDiag22", "sizeDiag45", "sizeDiag67", "sizeHoriz", "sizeVert", "text",
    "zoom", "zoomCircle", "zoomEllipse", "zoomRect", "zoomSquare"};

bool writeCursors(const QString &dir)
{
    QDir().mkpath(dir);
    for (const char *name : cursorNames) {
        QImage image;
        if (!drawCursor(QLatin1String(name), image)) {
            std::fprintf(stderr, "pvresgen: no drawing for cursor %s\n", name);
            return false;
        }
        if (!image.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"), "PNG"))
            return false;
    }
    return true;
}

// ---- Icons ----------------------------------------------------------------------------------

// A document with a folded corner and lines of text, locked by a padlock in front of it: what a
// page preview shows instead of a drawing whose viewing is protected.
QImage drawFileEncrypt256()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    const double fold = 48.0;
    const QRectF sheet(44, 12, 168, 224);
    QPainterPath page;
    page.moveTo(sheet.topLeft());
    page.lineTo(sheet.right() - fold, sheet.top());
    page.lineTo(sheet.right(), sheet.top() + fold);
    page.lineTo(sheet.bottomRight());
    page.lineTo(sheet.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(QColor(80, 80, 80), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    p.setBrush(QColor(215, 215, 215));
    p.setPen(QPen(QColor(80, 80, 80), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(corner);
    p.setPen(QPen(QColor(170, 170, 170), 6.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const double y = 50.0 + i * 20.0;
        p.drawLine(QPointF(sheet.left() + 20, y), QPointF(sheet.right() - (i == 0 ? fold + 12 : 20), y));
    }

    // The padlock: a shackle above a body with a keyhole.
    const QRectF body(78, 136, 100, 80);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 70), 16.0, Qt::SolidLine, Qt::FlatCap));
    QPainterPath shackle;
    shackle.moveTo(body.left() + 22, body.top() + 2);
    shackle.lineTo(body.left() + 22, body.top() - 22);
    shackle.arcTo(QRectF(body.left() + 22, body.top() - 50, body.width() - 44, 56), 180, -180);
    shackle.lineTo(body.right() - 22, body.top() + 2);
    p.drawPath(shackle);
    p.setPen(QPen(QColor(120, 80, 10), 4.0));
    p.setBrush(QColor(225, 170, 40));
    p.drawRoundedRect(body, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 10));
    p.drawEllipse(QPointF(body.center().x(), body.top() + 30), 10, 10);
    p.drawRect(QRectF(body.center().x() - 4, body.top() + 34, 8, 26));
    return image;
}

// Tool-bar and menu icons: flat line drawings on a 16-unit grid, scaled to 16 and 24 pixels, dark
// strokes with one accent colour per family, so that each command reads at a glance.
const QColor ink(40, 48, 64);
const QColor accentBlue(40, 110, 200);
const QColor accentGreen(40, 150, 70);
const QColor accentRed(200, 50, 40);
const QColor paper(252, 252, 248);
const QColor amber(235, 180, 60);

QPen inkPen(double width = 1.0, const QColor &color = ink)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawPage(QPainter &p, const QRectF &r)
{
    const double fold = r.width() * 0.35;
    QPolygonF page({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                    r.bottomRight(), r.bottomLeft()});
    p.setPen(inkPen());
    p.setBrush(paper);
    p.drawPolygon(page);
    p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                              QPointF(r.right(), r.top() + fold)}));
}

void drawSign(QPainter &p, const QPointF &c, double half, QChar sign, const QColor &color)
{
    p.setPen(inkPen(1.6, color));
    if (sign == QLatin1Char('+') || sign == QLatin1Char('-'))
        p.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
    if (sign == QLatin1Char('+'))
        p.drawLine(QPointF(c.x(), c.y() - half), QPointF(c.x(), c.y() + half));
    if (sign == QLatin1Char('x')) {
        p.drawLine(QPointF(c.x() - half, c.y() - half), QPointF(c.x() + half, c.y() + half));
        p.drawLine(QPointF(c.x() - half, c.y() + half), QPointF(c.x() + half, c.y() - half));
    }
}

void drawLetters(QPainter &p, const QRectF &r, const QString &text, const QColor &color, double size = 7.0)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(size * 4) / 4 > 0 ? int(size) : 1);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

void drawMagnifierIcon(QPainter &p, QChar sign)
{
    p.setPen(inkPen(1.2));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(inkPen(2.2));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    if (!sign.isNull()) {
        if (sign == QLatin1Char('+') || sign == QLatin1Char('-'))
            drawSign(p, QPointF(6.5, 6.5), 2.4, sign, accentBlue);
        else
            drawLetters(p, QRectF(2, 2, 9, 9), QString(sign), accentBlue, 6.5);
    }
}

void drawSquares(QPainter &p, bool front)
{
    p.setPen(inkPen());
    p.setBrush(front ? QColor(200, 200, 200) : accentBlue);
    p.drawRect(QRectF(1.5, 1.5, 8, 8));
    p.setBrush(front ? accentBlue : QColor(200, 200, 200));
    p.drawRect(QRectF(6.5, 6.5, 8, 8));
}

void drawAlign(QPainter &p, const QString &how, bool guide)
{
    const bool vertical = how == QLatin1String("Left") || how == QLatin1String("HCenter") || how == QLatin1String("Right");
    QPen linePen = inkPen(1.0, guide ? accentBlue : ink);
    if (guide)
        linePen.setStyle(Qt::DashLine);
    const double at = how == QLatin1String("Left") || how == QLatin1String("Top") ? 1.5
        : how == QLatin1String("Right") || how == QLatin1String("Bottom") ? 14.5 : 8.0;
    p.setPen(inkPen(0.8));
    p.setBrush(accentGreen);
    const double lengths[] = {10, 6};
    for (int i = 0; i < 2; ++i) {
        const double length = lengths[i];
        double start = at == 1.5 ? 2.5 : at == 14.5 ? 13.5 - length : 8.0 - length / 2;
        if (vertical)
            p.drawRect(QRectF(start, 3 + i * 6, length, 4));
        else
            p.drawRect(QRectF(3 + i * 6, start, 4, length));
    }
    p.setPen(linePen);
    if (vertical)
        p.drawLine(QPointF(at, 0.5), QPointF(at, 15.5));
    else
        p.drawLine(QPointF(0.5, at), QPointF(15.5, at));
}

void drawCurvedArrow(QPainter &p, bool redo)
{
    p.save();
    if (redo) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(4, 6);
    path.cubicTo(8, 2, 15, 4, 13, 11);
    path.cubicTo(12, 13, 10, 14, 8, 14);
    p.setPen(inkPen(1.8, accentBlue));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(accentBlue);
    p.drawPolygon(QPolygonF({QPointF(1, 7), QPointF(7, 2), QPointF(7.5, 9)}));
    p.restore();
}

void drawLock(QPainter &p, bool open)
{
    p.setPen(inkPen(1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(5, 8);
    shackle.lineTo(5, 5);
    shackle.arcTo(QRectF(5, 2, 6, 6), 180, -180);
    shackle.lineTo(11, open ? 4.5 : 8);
    p.drawPath(shackle);
    p.setPen(inkPen());
    p.setBrush(amber);
    p.drawRect(QRectF(3.5, 7.5, 9, 7));
}

void drawEye(QPainter &p, bool crossed)
{
    QPainterPath eye;
    eye.moveTo(1, 8);
    eye.quadTo(8, 1, 15, 8);
    eye.quadTo(8, 15, 1, 8);
    p.setPen(inkPen());
    p.setBrush(paper);
    p.drawPath(eye);
    p.setBrush(accentBlue);
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    if (crossed)
        drawSign(p, QPointF(8, 8), 6, QLatin1Char('x'), accentRed);
}

void drawPrinter(QPainter &p, bool crossed)
{
    p.setPen(inkPen());
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    if (crossed)
        drawSign(p, QPointF(8, 8), 6, QLatin1Char('x'), accentRed);
}

void drawGridDots(QPainter &p, int step)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int x = 2; x <= 14; x += step)
        for (int y = 2; y <= 14; y += step)
            p.drawRect(QRectF(x - 0.6, y - 0.6, 1.2, 1.2));
}

void drawMagnet(QPainter &p)
{
    QPainterPath magnet;
    magnet.moveTo(3, 1.5);
    magnet.lineTo(3, 7);
    magnet.arcTo(QRectF(3, 4, 10, 8), 180, 180);
    magnet.lineTo(13, 1.5);
    p.setPen(QPen(accentRed, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(magnet);
    p.setPen(QPen(QColor(190, 190, 190), 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3, 1.5), QPointF(3, 3.5));
    p.drawLine(QPointF(13, 1.5), QPointF(13, 3.5));
}

// A small magnet in the upper left over the target of the snapping command.
void drawSnap(QPainter &p, const QString &target)
{
    p.save();
    p.translate(0, 0);
    p.scale(0.55, 0.55);
    drawMagnet(p);
    p.restore();
    p.setPen(inkPen());
    p.setBrush(Qt::NoBrush);
    if (target == QLatin1String("Node")) {
        p.drawLine(QPointF(4, 14), QPointF(11, 11));
        p.setBrush(accentBlue);
        p.drawRect(QRectF(9.5, 9.5, 3, 3));
    } else if (target == QLatin1String("Intersection")) {
        p.drawLine(QPointF(6, 15), QPointF(15, 6));
        p.drawLine(QPointF(6, 8), QPointF(15, 15));
        p.setPen(inkPen(1.0, accentBlue));
        p.drawEllipse(QPointF(10.7, 11.3), 1.8, 1.8);
    } else if (target == QLatin1String("Path")) {
        QPainterPath path;
        path.moveTo(2, 15);
        path.cubicTo(6, 6, 10, 16, 15, 7);
        p.setPen(inkPen(1.3, accentBlue));
        p.drawPath(path);
    } else if (target == QLatin1String("Center")) {
        p.drawEllipse(QPointF(10.5, 10.5), 4.5, 4.5);
        p.setBrush(accentBlue);
        p.drawEllipse(QPointF(10.5, 10.5), 1.3, 1.3);
    } else if (target == QLatin1String("BoundingNode")) {
        p.setPen(QPen(ink, 1.0, Qt::DotLine));
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
        p.setPen(inkPen());
        p.setBrush(accentBlue);
        for (const QPointF &c : {QPointF(6.5, 6.5), QPointF(14.5, 6.5), QPointF(6.5, 14.5), QPointF(14.5, 14.5)})
            p.drawRect(QRectF(c.x() - 1.2, c.y() - 1.2, 2.4, 2.4));
    } else if (target == QLatin1String("BoundingRect")) {
        p.setPen(inkPen(1.3, accentBlue));
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
    } else if (target == QLatin1String("Guide")) {
        QPen dashed = inkPen(1.3, accentBlue);
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        p.drawLine(QPointF(1, 12), QPointF(15, 12));
        p.drawLine(QPointF(11, 6), QPointF(11, 15));
    } else {
        p.save();
        p.translate(5, 5);
        p.scale(0.7, 0.7);
        drawGridDots(p, 4);
        p.restore();
    }
}

void drawToolIcon(QPainter &p, const QString &tool)
{
    p.setPen(inkPen(1.2));
    p.setBrush(Qt::NoBrush);
    if (tool == QLatin1String("Transform")) {
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(3, 1.5), QPointF(3, 13), QPointF(6, 10), QPointF(8.5, 14.5),
                                 QPointF(10.5, 13.5), QPointF(8, 9), QPointF(12, 9)}));
    } else if (tool == QLatin1String("Node")) {
        QPainterPath path;
        path.moveTo(1.5, 13);
        path.cubicTo(4, 3, 10, 3, 14.5, 10);
        p.drawPath(path);
        p.setPen(inkPen(0.8));
        p.setBrush(paper);
        p.drawRect(QRectF(0, 11.5, 3, 3));
        p.drawRect(QRectF(13, 8.5, 3, 3));
        p.setBrush(accentBlue);
        p.drawRect(QRectF(6, 3, 3, 3));
    } else if (tool == QLatin1String("Edit")) {
        drawLetters(p, QRectF(0, 0, 11, 16), QStringLiteral("T"), ink, 11);
        p.setPen(inkPen(1.0, accentBlue));
        p.drawLine(QPointF(12.5, 2), QPointF(12.5, 14));
        p.drawLine(QPointF(11, 2), QPointF(14, 2));
        p.drawLine(QPointF(11, 14), QPointF(14, 14));
    } else if (tool == QLatin1String("Line")) {
        p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(6, 4), QPointF(10, 11), QPointF(14, 3)}));
    } else if (tool == QLatin1String("Curve")) {
        QPainterPath path;
        path.moveTo(2, 13);
        path.cubicTo(3, 1, 12, 16, 14, 3);
        p.drawPath(path);
    } else if (tool == QLatin1String("FreeLine")) {
        QPainterPath path;
        path.moveTo(1.5, 10);
        path.cubicTo(3, 4, 5, 14, 7, 8);
        path.cubicTo(9, 2, 11, 13, 14.5, 5);
        p.drawPath(path);
    } else if (tool == QLatin1String("Rect")) {
        p.setBrush(QColor(220, 235, 250));
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
    } else if (tool == QLatin1String("Ellipse")) {
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
    } else if (tool == QLatin1String("Text")) {
        drawLetters(p, QRectF(0, 0, 16, 16), QStringLiteral("A"), ink, 13);
    } else if (tool == QLatin1String("Pixmap")) {
        p.setBrush(QColor(200, 225, 250));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(accentGreen);
        p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(6, 7), QPointF(9, 11), QPointF(11, 9), QPointF(14, 13)}));
        p.setBrush(amber);
        p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
    } else if (tool == QLatin1String("Zoom")) {
        drawMagnifierIcon(p, QChar());
    } else if (tool == QLatin1String("Rotate")) {
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(11.5, 2.5), QPointF(8, 5)}));
    } else if (tool == QLatin1String("Shear")) {
        p.setBrush(QColor(220, 235, 250));
        p.drawPolygon(QPolygonF({QPointF(5, 3.5), QPointF(14.5, 3.5), QPointF(11, 12.5), QPointF(1.5, 12.5)}));
    } else {
        p.setBrush(QColor(220, 235, 250));
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 8), QPointF(8, 14.5), QPointF(1.5, 8)}));
    }
}

void drawPipetteIcon(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(QColor(220, 235, 250));
    p.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(3, 11), QPointF(9, 5), QPointF(11, 7), QPointF(5, 13)}));
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(9.5, 1.5, 5, 5), 1.5, 1.5);
}

// ---- Style and geometry tool bars -----------------------------------------------------------

const QColor lightBlue(220, 235, 250);
const QColor lightGrey(200, 200, 200);

// Text in a font of its own cut (bold, italic, underlined), centred in the box.
void drawStyledLetters(QPainter &p, const QRectF &r, const QString &text, const QColor &color, double size,
                       QFont::Weight weight, bool italic = false, const QString &family = QStringLiteral("DejaVu Sans"))
{
    QFont font(family);
    font.setPixelSize(int(size));
    font.setWeight(weight);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

// A straight arrow with a filled head at its end.
void drawLineArrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &color, double width = 1.2,
                   double head = 3.0)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0.0)
        return;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    p.setPen(inkPen(width, color));
    p.drawLine(from, to - u * (head * 0.8));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to, to - u * head + n * head * 0.6, to - u * head - n * head * 0.6}));
}

// An arc of an ellipse from startDegrees over spanDegrees (Qt's sense: positive runs anticlockwise)
// with a filled head at its end.
void drawArcArrow(QPainter &p, const QRectF &r, double startDegrees, double spanDegrees, const QColor &color,
                  double width = 1.4, double head = 3.6)
{
    const double endRad = qDegreesToRadians(startDegrees + spanDegrees);
    const QPointF c = r.center();
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    const QPointF end(c.x() + rx * std::cos(endRad), c.y() - ry * std::sin(endRad));
    QPointF t(-rx * std::sin(endRad), -ry * std::cos(endRad));
    if (spanDegrees < 0)
        t = -t;
    t /= std::hypot(t.x(), t.y());
    const QPointF n(-t.y(), t.x());
    // The arc stops short of the tip so that the head closes it cleanly.
    const double shorten = qRadiansToDegrees(head * 0.7 / std::max(rx, ry)) * (spanDegrees < 0 ? -1 : 1);
    QPainterPath arc;
    arc.arcMoveTo(r, startDegrees);
    arc.arcTo(r, startDegrees, spanDegrees - shorten);
    p.setPen(inkPen(width, color));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    const QPointF tip = end + t * head * 0.3;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({tip, tip - t * head + n * head * 0.6, tip - t * head - n * head * 0.6}));
}

// A node of a path: a small square, blue when it is the one the command works on.
void drawNodeMark(QPainter &p, const QPointF &c, bool chosen, double half = 1.6)
{
    p.setPen(inkPen(0.8));
    p.setBrush(chosen ? accentBlue : paper);
    p.drawRect(QRectF(c.x() - half, c.y() - half, half * 2, half * 2));
}

// A handle of a curve node: a thin blue line ending in a round dot.
void drawHandle(QPainter &p, const QPointF &node, const QPointF &end)
{
    p.setPen(inkPen(0.8, accentBlue));
    p.drawLine(node, end);
    p.setPen(Qt::NoPen);
    p.setBrush(accentBlue);
    p.drawEllipse(end, 1.3, 1.3);
}

// Lines of text in a stack: 0 left, 1 centred, 2 right, 3 justified.
void drawTextLines(QPainter &p, int how)
{
    const double lengths[] = {13, 8, 11, 6};
    p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        const double y = 2 + i * 4;
        double length = how == 3 ? (i == 3 ? 7 : 13) : lengths[i];
        const double left = how == 0 || how == 3 ? 1.5 : how == 1 ? 8 - length / 2 : 14.5 - length;
        p.drawLine(QPointF(left, y), QPointF(left + length, y));
    }
}

// A frame with a block of two text lines at its top (0), middle (1) or bottom (2).
void drawFramedText(QPainter &p, int where)
{
    p.setPen(inkPen(1.0));
    p.setBrush(paper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    const double top = where == 0 ? 4 : where == 1 ? 6.5 : 9;
    p.setPen(QPen(accentBlue, 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(4, top), QPointF(12, top));
    p.drawLine(QPointF(4, top + 3), QPointF(10, top + 3));
}

// "x" with a small "2" raised (1), level with its middle (0: "xy" instead) or lowered (-1).
void drawScript(QPainter &p, int raise)
{
    if (raise == 0) {
        drawStyledLetters(p, QRectF(0, 0, 16, 16), QStringLiteral("xy"), ink, 11, QFont::Bold);
        return;
    }
    drawStyledLetters(p, QRectF(0, 2, 10, 14), QStringLiteral("x"), ink, 12, QFont::Bold);
    drawStyledLetters(p, QRectF(9, raise > 0 ? 0 : 8, 7, 8), QStringLiteral("2"), accentBlue, 7.5, QFont::Bold);
}

// A square that grows (bigger) or shrinks: the old size dashed, the new one solid, with a label.
void drawResize(QPainter &p, bool bigger, const QString &label)
{
    const QRectF small(1.5, 8.5, 6, 6);
    const QRectF large(1.5, 1.5, 13, 13);
    QPen dashed = inkPen(0.8, QColor(120, 125, 135));
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(bigger ? small : large);
    p.setPen(inkPen(1.0));
    p.setBrush(lightBlue);
    p.drawRect(bigger ? large : small);
    if (bigger)
        drawStyledLetters(p, QRectF(5, 1, 10, 9), label, accentBlue, 8, QFont::Bold);
    else
        drawStyledLetters(p, QRectF(7, 1, 9, 9), label, accentBlue, 9, QFont::Bold);
}

// A square with four arrows on its diagonals, pointing out of it or into it.
void drawScaleArrows(QPainter &p, bool outward)
{
    p.setPen(inkPen(1.0));
    p.setBrush(lightBlue);
    if (outward)
        p.drawRect(QRectF(5.5, 5.5, 5, 5));
    else
        p.drawRect(QRectF(4.5, 4.5, 7, 7));
    for (const QPointF &dir : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)}) {
        const QPointF c(8, 8);
        const QPointF inner = c + dir * (outward ? 3.2 : 3.6);
        const QPointF outer = c + dir * 7.2;
        if (outward)
            drawLineArrow(p, inner, outer, accentGreen, 1.3, 3.4);
        else
            drawLineArrow(p, outer, inner, accentRed, 1.3, 3.4);
    }
}

// A flag and its mirror image across a dashed axis; vertical mirrors top to bottom.
void drawReflect(QPainter &p, bool vertical)
{
    p.save();
    if (vertical) {
        // The same picture turned by a quarter about the centre.
        p.translate(8, 8);
        p.rotate(90);
        p.translate(-8, -8);
    }
    p.setPen(inkPen(1.0));
    p.setBrush(accentBlue);
    p.drawPolygon(QPolygonF({QPointF(6.5, 3), QPointF(6.5, 13), QPointF(1, 13)}));
    p.setBrush(paper);
    p.drawPolygon(QPolygonF({QPointF(9.5, 3), QPointF(9.5, 13), QPointF(15, 13)}));
    QPen axis = inkPen(1.0, accentRed);
    axis.setStyle(Qt::DashLine);
    axis.setCapStyle(Qt::FlatCap);
    p.setPen(axis);
    p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
    p.restore();
}

// A path piece from the left: a curve ending at a node.
void drawPathPiece(QPainter &p, const QPainterPath &path)
{
    p.setPen(inkPen(1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The node-type pictures: a path through a node, with the node's two handles. A cusp bends the
// path at the node; a smooth or symmetric node lies on an arch with handles along its tangent.
void drawNodeType(QPainter &p, const QPointF &left, const QPointF &right, bool corner)
{
    const QPointF node(8, corner ? 12 : 6);
    QPainterPath path;
    if (corner) {
        path.moveTo(1, 2);
        path.quadTo(QPointF(3, 9), node);
        path.quadTo(QPointF(13, 9), QPointF(15, 2));
    } else {
        path.moveTo(1, 14.5);
        path.cubicTo(QPointF(1.5, 9), QPointF(4, 6), node);
        path.cubicTo(QPointF(12, 6), QPointF(14.5, 9), QPointF(15, 14.5));
    }
    drawPathPiece(p, path);
    drawHandle(p, node, left);
    drawHandle(p, node, right);
    drawNodeMark(p, node, true);
}

// The style and geometry tool bars' pictures; false for a name that is not one of them.
bool drawStyleGeometryIcon(QPainter &p, const QString &name)
{
    const auto is = [&name](const char *text) { return name == QLatin1String(text); };
    p.setBrush(Qt::NoBrush);
    if (is("textBold") || is("textBold_en")) {
        drawStyledLetters(p, QRectF(0, 0, 16, 16), is("textBold") ? QStringLiteral("F") : QStringLiteral("B"), ink,
                          14, QFont::Black);
    } else if (is("textItalic") || is("textItalic_en")) {
        drawStyledLetters(p, QRectF(0, 0, 16, 16), is("textItalic") ? QStringLiteral("K") : QStringLiteral("I"), ink,
                          14, QFont::Bold, true, QStringLiteral("DejaVu Serif"));
    } else if (is("textUnderline")) {
        drawStyledLetters(p, QRectF(0, -1.5, 16, 14), QStringLiteral("U"), ink, 12, QFont::Bold);
        p.setPen(QPen(accentBlue, 2.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(3, 14), QPointF(13, 14));
    } else if (is("textCondensed")) {
        p.save();
        p.translate(8, 0);
        p.scale(0.55, 1.0);
        drawStyledLetters(p, QRectF(-8, 0, 16, 16), QStringLiteral("ab"), ink, 12, QFont::Bold);
        p.restore();
        drawLineArrow(p, QPointF(0.5, 8), QPointF(4.2, 8), accentBlue, 1.2, 3.0);
        drawLineArrow(p, QPointF(15.5, 8), QPointF(11.8, 8), accentBlue, 1.2, 3.0);
    } else if (is("textFixedSize")) {
        p.setPen(inkPen(1.0));
        p.setBrush(paper);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(5, 6), QPointF(11, 6));
        p.drawLine(QPointF(5, 8.5), QPointF(11, 8.5));
        p.drawLine(QPointF(5, 11), QPointF(9, 11));
        // Pins in the corners hold the frame at its size.
        p.setPen(Qt::NoPen);
        p.setBrush(accentRed);
        for (const QPointF &c : {QPointF(2.5, 2.5), QPointF(13.5, 2.5), QPointF(2.5, 13.5), QPointF(13.5, 13.5)})
            p.drawRect(QRectF(c.x() - 1.7, c.y() - 1.7, 3.4, 3.4));
    } else if (is("textLeft") || is("textHCenter") || is("textRight") || is("textJustify")) {
        drawTextLines(p, is("textLeft") ? 0 : is("textHCenter") ? 1 : is("textRight") ? 2 : 3);
    } else if (is("textTop") || is("textVCenter") || is("textBottom")) {
        drawFramedText(p, is("textTop") ? 0 : is("textVCenter") ? 1 : 2);
    } else if (is("textSuperScript") || is("textNormalScript") || is("textSubScript")) {
        drawScript(p, is("textSuperScript") ? 1 : is("textSubScript") ? -1 : 0);
    } else if (is("charMap")) {
        p.setPen(inkPen(0.7, QColor(150, 155, 165)));
        p.setBrush(paper);
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        for (double at : {5.5, 10.5}) {
            p.drawLine(QPointF(at, 0.5), QPointF(at, 15.5));
            p.drawLine(QPointF(0.5, at), QPointF(15.5, at));
        }
        p.setPen(inkPen(1.0, accentBlue));
        p.setBrush(lightBlue);
        p.drawRect(QRectF(3, 3, 10, 10));
        drawStyledLetters(p, QRectF(3, 3, 10, 10.5), QString(QChar(0x03A9)), ink, 10, QFont::Bold);
    } else if (is("locked")) {
        drawLock(p, false);
    } else if (is("resetTransform")) {
        // The sheared outline dashed, the square it goes back to solid, the top edge's way back.
        p.setPen(inkPen(1.0));
        p.setBrush(lightBlue);
        p.drawRect(QRectF(2.5, 5.5, 9, 9));
        QPen dashed = inkPen(1.0, QColor(110, 115, 125));
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({QPointF(7, 5.5), QPointF(15, 5.5), QPointF(10, 14.5), QPointF(2, 14.5)}));
        drawLineArrow(p, QPointF(15, 2), QPointF(7.5, 2), accentGreen, 1.4, 3.4);
    } else if (is("sizeDouble") || is("sizeHalf")) {
        drawResize(p, is("sizeDouble"), is("sizeDouble") ? QStringLiteral("\u00d72") : QStringLiteral("\u00bd"));
    } else if (is("sizeUp") || is("sizeDown")) {
        drawScaleArrows(p, is("sizeUp"));
    } else if (is("reflectHoriz") || is("reflectVert")) {
        drawReflect(p, is("reflectVert"));
    } else if (is("rotate90Left") || is("rotate90Right")) {
        const bool left = is("rotate90Left");
        drawArcArrow(p, QRectF(1.5, 1.5, 13, 13), left ? 0 : 180, left ? 90 : -90, accentBlue, 1.5, 4.0);
        drawStyledLetters(p, QRectF(0, 6, 16, 10), QStringLiteral("90"), ink, 7.5, QFont::Bold);
    } else if (is("rotateLeft") || is("rotateRight")) {
        const bool left = is("rotateLeft");
        // The gap at the top, the head at its side pointing the way of turning.
        drawArcArrow(p, QRectF(2.5, 2.5, 11, 11), left ? 160 : 20, left ? 290 : -290, accentBlue, 1.6, 4.2);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(8, 8), 1.3, 1.3);
    } else if (is("nodeAdd") || is("nodeDelete")) {
        QPainterPath path;
        path.moveTo(1.5, 14);
        path.cubicTo(3, 5, 7, 4, 9, 8);
        path.cubicTo(10, 10, 12, 9, 14.5, 5);
        drawPathPiece(p, path);
        drawNodeMark(p, QPointF(1.5, 14), false);
        drawNodeMark(p, QPointF(9, 8), true);
        drawNodeMark(p, QPointF(14.5, 5), false);
        drawSign(p, QPointF(12, 12.5), 2.5, is("nodeAdd") ? QLatin1Char('+') : QLatin1Char('-'),
                 is("nodeAdd") ? accentGreen : accentRed);
    } else if (is("nodeJoin") || is("nodeJoinLine")) {
        const bool line = is("nodeJoinLine");
        const QPointF a(line ? 5.5 : 8, 5.5);
        const QPointF b(line ? 10.5 : 8, 5.5);
        QPainterPath left;
        left.moveTo(1, 14);
        left.quadTo(1.5, 6, a.x(), a.y());
        QPainterPath right;
        right.moveTo(15, 14);
        right.quadTo(14.5, 6, b.x(), b.y());
        drawPathPiece(p, left);
        drawPathPiece(p, right);
        if (line) {
            p.setPen(inkPen(1.4, accentGreen));
            p.drawLine(a, b);
            drawNodeMark(p, a, true, 1.4);
            drawNodeMark(p, b, true, 1.4);
        } else {
            drawNodeMark(p, a, true);
            drawLineArrow(p, QPointF(3, 2), QPointF(6, 3.5), accentGreen, 1.0, 2.4);
            drawLineArrow(p, QPointF(13, 2), QPointF(10, 3.5), accentGreen, 1.0, 2.4);
        }
    } else if (is("nodeBreak") || is("nodeBreakLine")) {
        const bool line = is("nodeBreakLine");
        const QPointF a(line ? 4.5 : 6.5, line ? 7 : 6);
        const QPointF b(line ? 11.5 : 9.5, line ? 7 : 6);
        QPainterPath left;
        left.moveTo(1, 14);
        left.quadTo(1.5, 7, a.x(), a.y());
        QPainterPath right;
        right.moveTo(15, 14);
        right.quadTo(14.5, 7, b.x(), b.y());
        drawPathPiece(p, left);
        drawPathPiece(p, right);
        if (line) {
            QPen gone = inkPen(1.0, accentRed);
            gone.setStyle(Qt::DotLine);
            p.setPen(gone);
            p.drawLine(a, b);
        } else {
            p.setPen(inkPen(1.3, accentRed));
            p.drawLine(QPointF(8, 1), QPointF(8, 9.5));
        }
        drawNodeMark(p, a, true, 1.4);
        drawNodeMark(p, b, true, 1.4);
    } else if (is("lineToCurve") || is("curveToLine")) {
        const bool toCurve = is("lineToCurve");
        const QPointF a(2, 13);
        const QPointF b(14, 13);
        QPen before = inkPen(0.9, QColor(140, 145, 155));
        before.setStyle(Qt::DashLine);
        QPainterPath curve;
        curve.moveTo(a);
        curve.cubicTo(QPointF(3, 3), QPointF(13, 3), b);
        // What the segment was, dashed; what it becomes, solid.
        p.setBrush(Qt::NoBrush);
        if (toCurve) {
            p.setPen(before);
            p.drawLine(a, b);
            p.setPen(inkPen(1.3));
            p.drawPath(curve);
            drawHandle(p, a, QPointF(3, 3));
            drawHandle(p, b, QPointF(13, 3));
        } else {
            p.setPen(before);
            p.drawPath(curve);
            p.setPen(inkPen(1.3));
            p.drawLine(a, b);
        }
        drawNodeMark(p, a, false);
        drawNodeMark(p, b, false);
    } else if (is("curveCusp")) {
        drawNodeType(p, QPointF(3, 4), QPointF(13, 4), true);
    } else if (is("curveSmooth")) {
        drawNodeType(p, QPointF(5, 6), QPointF(15, 6), false);
    } else if (is("curveSymetric")) {
        drawNodeType(p, QPointF(1.5, 6), QPointF(14.5, 6), false);
    } else if (is("nodeMerge") || is("nodeResolve")) {
        const bool merge = is("nodeMerge");
        QPainterPath square;
        square.addRect(QRectF(1.5, merge ? 3.5 : 1.5, 8, 8));
        QPainterPath circle;
        circle.addEllipse(merge ? QRectF(5.5, 5.5, 9, 9) : QRectF(7, 7, 8.5, 8.5));
        p.setPen(inkPen(1.0));
        if (merge) {
            p.setBrush(lightBlue);
            p.drawPath(square.united(circle));
        } else {
            p.setBrush(lightBlue);
            p.drawPath(square);
            p.setBrush(QColor(190, 200, 215));
            p.drawPath(circle);
            drawLineArrow(p, QPointF(4, 13), QPointF(1, 15.5), accentRed, 1.0, 2.6);
            drawLineArrow(p, QPointF(12, 3), QPointF(15, 0.5), accentRed, 1.0, 2.6);
        }
    } else if (is("convertToPath")) {
        const QRectF oval(1.5, 3, 13, 10);
        p.setPen(inkPen(1.2));
        p.setBrush(lightBlue);
        p.drawEllipse(oval);
        for (const QPointF &c : {QPointF(oval.left(), 8), QPointF(oval.right(), 8), QPointF(8, oval.top()),
                                 QPointF(8, oval.bottom())})
            drawNodeMark(p, c, c.y() == oval.top());
        drawHandle(p, QPointF(8, oval.top()), QPointF(3, oval.top()));
        drawHandle(p, QPointF(8, oval.top()), QPointF(13, oval.top()));
    } else if (is("lineStyle")) {
        p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(1, 3.5), QPointF(15, 3.5));
        QPen dash(accentBlue, 1.5, Qt::CustomDashLine, Qt::FlatCap);
        dash.setDashPattern({2.0, 1.0});
        p.setPen(dash);
        p.drawLine(QPointF(1, 8), QPointF(15, 8));
        QPen dot(ink, 1.5, Qt::CustomDashLine, Qt::FlatCap);
        dot.setDashPattern({0.67, 1.0});
        p.setPen(dot);
        p.drawLine(QPointF(1, 12.5), QPointF(15, 12.5));
    } else if (is("fillStyle")) {
        const QRectF box(1.5, 1.5, 13, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(lightBlue);
        p.drawRect(box);
        p.save();
        p.setClipRect(box);
        p.setPen(inkPen(1.0, accentBlue));
        for (double x = -12; x < 16; x += 3.5)
            p.drawLine(QPointF(x, 16), QPointF(x + 16, 0));
        p.restore();
        p.setPen(inkPen(1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    } else if (is("fontStyle")) {
        drawStyledLetters(p, QRectF(0, 0, 16, 16), QStringLiteral("A"), ink, 14, QFont::Bold,
                          false, QStringLiteral("DejaVu Serif"));
    } else if (is("geometryPosSize")) {
        p.setPen(inkPen(1.0));
        p.setBrush(lightBlue);
        p.drawRect(QRectF(5.5, 5.5, 9, 9));
        p.setPen(inkPen(1.0, accentBlue));
        p.drawLine(QPointF(5.5, 2), QPointF(14.5, 2));
        p.drawLine(QPointF(5.5, 0.5), QPointF(5.5, 3.5));
        p.drawLine(QPointF(14.5, 0.5), QPointF(14.5, 3.5));
        p.drawLine(QPointF(2, 5.5), QPointF(2, 14.5));
        p.drawLine(QPointF(0.5, 5.5), QPointF(3.5, 5.5));
        p.drawLine(QPointF(0.5, 14.5), QPointF(3.5, 14.5));
    } else if (is("geometryAngle")) {
        p.setPen(inkPen(1.3));
        p.drawPolyline(QPolygonF({QPointF(14.5, 2.5), QPointF(1.5, 14), QPointF(15, 14)}));
        p.setPen(inkPen(1.3, accentBlue));
        p.drawArc(QRectF(1.5 - 8, 14 - 8, 16, 16), 0, int(41.5 * 16));
    } else if (is("geometryOrigin")) {
        p.setPen(inkPen(1.0));
        p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
        p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
        p.setPen(inkPen(1.3, accentRed));
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.setPen(Qt::NoPen);
        p.setBrush(accentRed);
        p.drawEllipse(QPointF(8, 8), 1.4, 1.4);
    } else if (is("geometryTransform")) {
        p.setPen(inkPen(1.0));
        p.setBrush(lightBlue);
        p.drawPolygon(QPolygonF({QPointF(5.5, 2.5), QPointF(14.5, 2.5), QPointF(10.5, 13.5), QPointF(1.5, 13.5)}));
    } else if (is("geometryNode")) {
        QPainterPath path;
        path.moveTo(2, 13.5);
        path.cubicTo(3, 4, 8, 3, 9, 8);
        path.cubicTo(10, 12, 13, 11, 14, 3);
        drawPathPiece(p, path);
        drawNodeMark(p, QPointF(2, 13.5), false);
        drawNodeMark(p, QPointF(9, 8), true);
        drawNodeMark(p, QPointF(14, 3), false);
    } else {
        return false;
    }
    return true;
}

// ---- Pictures of the property boxes, drawn pixel for pixel at their own sizes -----------------

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The mark of the current entry in a box's list.
QImage drawChecker()
{
    QImage image = canvas(9, 8);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(1, 4.2), QPointF(3.4, 6.6), QPointF(8, 1)}));
    return image;
}

// A thick line that runs level and then bends down; the flags say which part gets smoothed edges.
// Half a pixel off the grid, so that smoothing shows on the level part too.
QImage drawAntialiasing(bool smoothLevel, bool smoothDiagonal)
{
    QImage image = canvas(17, 17);
    QPainter painter(&image);
    painter.translate(0, 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, smoothLevel);
    painter.drawRect(QRectF(1, 3, 8, 3));
    painter.setRenderHint(QPainter::Antialiasing, smoothDiagonal);
    QPainterPath diagonal;
    diagonal.moveTo(8, 3);
    diagonal.lineTo(16, 13);
    diagonal.lineTo(16, 16);
    diagonal.lineTo(14.5, 16);
    diagonal.lineTo(8, 6);
    diagonal.closeSubpath();
    painter.drawPath(diagonal);
    return image;
}

QImage drawCap(Qt::PenCapStyle cap)
{
    QImage image = canvas(17, 17);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 7, Qt::SolidLine, cap));
    painter.drawLine(QPointF(5, 8.5), QPointF(12, 8.5));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(QPointF(5, 8.5), QPointF(12, 8.5));
    return image;
}

QImage drawJoin(Qt::PenJoinStyle join)
{
    QImage image = canvas(17, 17);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::FlatCap, join));
    const QPolygonF corner({QPointF(4.5, 17), QPointF(4.5, 4.5), QPointF(17, 4.5)});
    painter.drawPolyline(corner);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(corner);
    return image;
}

// A white square with a grey border and a red cross-hair at (fx, fy) of the square (0 .. 1);
// outside the square for a freely placed origin.
QImage drawOrigin(double fx, double fy, bool outside)
{
    QImage image = canvas(18, 18);
    QPainter painter(&image);
    const QRect square = outside ? QRect(1, 5, 11, 11) : QRect(3, 3, 11, 11);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(square);
    const QPoint marker = outside ? QPoint(15, 2)
                                  : QPoint(square.left() + int(fx * (square.width()) + 0.5),
                                           square.top() + int(fy * (square.height()) + 0.5));
    painter.setPen(QColor(220, 0, 0));
    painter.drawLine(marker.x() - 2, marker.y(), marker.x() + 2, marker.y());
    painter.drawLine(marker.x(), marker.y() - 2, marker.x(), marker.y() + 2);
    return image;
}

// The colour boxes' tool pictures and the colour dialog's icon, 16 x 16.

// A pencil lying from the lower left to the upper right; its tip ends above the colour bar.
QImage drawPencil()
{
    QImage image = canvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(3, 11);
    body.lineTo(11, 3);
    body.lineTo(13, 5);
    body.lineTo(5, 13);
    body.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(240, 200, 90));
    painter.drawPath(body);
    QPainterPath tip;
    tip.moveTo(3, 11);
    tip.lineTo(5, 13);
    tip.lineTo(1.5, 14.5);
    tip.closeSubpath();
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPath(tip);
    return image;
}

// A flat brush: handle at the top right, bristles at the lower left.
QImage drawPaintBrush()
{
    QImage image = canvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 70, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 8), QPointF(14, 2));
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(QRectF(6, 7, 3, 3).translated(-0.5, 0));
    QPainterPath bristles;
    bristles.moveTo(5.5, 8.5);
    bristles.lineTo(8.5, 11.5);
    bristles.quadTo(4, 15, 1, 15);
    bristles.quadTo(2, 11, 5.5, 8.5);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPath(bristles);
    return image;
}

// A tilted paint can pouring a drop.
QImage drawCan()
{
    QImage image = canvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(7, 7);
    painter.rotate(-35);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(QRectF(-4, -4, 8, 8));
    painter.drawLine(QPointF(-4, -4), QPointF(0, -7));
    painter.drawLine(QPointF(4, -4), QPointF(0, -7));
    painter.resetTransform();
    painter.setBrush(QColor(60, 60, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(12, 9, 3, 4));
    return image;
}

// A bold capital A.
QImage drawTextLetter()
{
    QImage image = canvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath letter;
    letter.moveTo(1.5, 14);
    letter.lineTo(6.5, 1);
    letter.lineTo(9.5, 1);
    letter.lineTo(14.5, 14);
    letter.lineTo(11.5, 14);
    letter.lineTo(10.3, 10.5);
    letter.lineTo(5.7, 10.5);
    letter.lineTo(4.5, 14);
    letter.closeSubpath();
    letter.moveTo(6.5, 8.2);
    letter.lineTo(9.5, 8.2);
    letter.lineTo(8, 4);
    letter.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPath(letter);
    return image;
}

// A painter's palette with five dabs of colour.
QImage drawPalette()
{
    QImage image = canvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath board;
    board.addEllipse(QRectF(0.5, 2.5, 15, 11));
    QPainterPath hole;
    hole.addEllipse(QRectF(9, 8.5, 3, 3));
    painter.setPen(QPen(QColor(100, 70, 40), 1));
    painter.setBrush(QColor(225, 190, 140));
    painter.drawPath(board.subtracted(hole));
    painter.setPen(Qt::NoPen);
    const QColor dabs[] = {Qt::red, Qt::yellow, Qt::green, Qt::blue, Qt::magenta};
    const QPointF places[] = {{4, 6}, {7.5, 4.5}, {11.5, 5}, {3.5, 9.5}, {6.5, 11}};
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(dabs[i]);
        painter.drawEllipse(places[i], 1.5, 1.5);
    }
    return image;
}

// The drop-down mark of a tool button and a box: a small filled triangle, 5 pixels wide.
QImage drawDropDownMark()
{
    QImage image = canvas(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = y; x < 5 - y; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 255));
    }
    return image;
}

// The small filled triangles beside number fields, pointing left or right; the left one is the
// right one's mirror image, pixel for pixel.
QImage drawFieldArrow(bool left)
{
    QImage image = canvas(8, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(1, 11), QPointF(7, 6)}));
    p.end();
    return left ? image.mirrored(true, false) : image;
}

// The page selector's buttons: a filled triangle, 8 x 8.
QImage drawSelectorArrow(bool left)
{
    QImage image = canvas(8, 8);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(left ? QPolygonF({QPointF(6, 0.5), QPointF(6, 7.5), QPointF(1.6, 4)})
                       : QPolygonF({QPointF(2, 0.5), QPointF(2, 7.5), QPointF(6.4, 4)}));
    return image;
}

// The folder field's pictures: a folder crossed out in red (16 x 16, a folder that does not
// exist), a plain small folder (11 x 11, back to the default folder) and a small cross (7 x 7,
// empty the field).
QImage drawFolderFieldPicture(int kind)
{
    const int size = kind == 0 ? 16 : kind == 1 ? 11 : 7;
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == 2) {
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(1.5, 1.5), QPointF(5.5, 5.5));
        p.drawLine(QPointF(5.5, 1.5), QPointF(1.5, 5.5));
        return image;
    }
    const double unit = size / 16.0;
    p.scale(unit, unit);
    p.setPen(QPen(ink, 1.0 / unit * 0.9));
    p.setBrush(amber);
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(QColor(250, 215, 120));
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
    if (kind == 0) {
        p.setPen(QPen(accentRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.5, 8), QPointF(14.5, 14));
        p.drawLine(QPointF(14.5, 8), QPointF(8.5, 14));
    }
    return image;
}

// The pictures that are not drawn on the 16-unit grid; a null image for any other name.
QImage drawOwnSizePicture(const QString &name)
{
    const auto is = [&name](const char *text) { return name == QLatin1String(text); };
    if (is("checker"))
        return drawChecker();
    if (is("antialiasingAlways"))
        return drawAntialiasing(true, true);
    if (is("antialiasingAuto"))
        return drawAntialiasing(false, true);
    if (is("antialiasingNever"))
        return drawAntialiasing(false, false);
    if (is("capSquare"))
        return drawCap(Qt::SquareCap);
    if (is("capFlat"))
        return drawCap(Qt::FlatCap);
    if (is("capRound"))
        return drawCap(Qt::RoundCap);
    if (is("joinBevel"))
        return drawJoin(Qt::BevelJoin);
    if (is("joinMiter"))
        return drawJoin(Qt::MiterJoin);
    if (is("joinRound"))
        return drawJoin(Qt::RoundJoin);
    static const struct { const char *name; double fx, fy; } origins[] = {
        {"originTopLeft", 0, 0},     {"originTopRight", 1, 0},  {"originBottomRight", 1, 1},
        {"originBottomLeft", 0, 1},  {"originTop", 0.5, 0},     {"originRight", 1, 0.5},
        {"originBottom", 0.5, 1},    {"originLeft", 0, 0.5},    {"originCenter", 0.5, 0.5}};
    for (const auto &origin : origins) {
        if (is(origin.name))
            return drawOrigin(origin.fx, origin.fy, false);
    }
    if (is("originCustom"))
        return drawOrigin(0, 0, true);
    if (is("colorPen"))
        return drawPencil();
    if (is("colorBrush"))
        return drawPaintBrush();
    if (is("colorCan"))
        return drawCan();
    if (is("colorText"))
        return drawTextLetter();
    if (is("palette"))
        return drawPalette();
    if (is("arrowHeadDown5"))
        return drawDropDownMark();
    if (is("arrowHeadLeft8") || is("arrowHeadRight8"))
        return drawSelectorArrow(is("arrowHeadLeft8"));
    if (is("arrow_filled_left") || is("arrow_filled_right"))
        return drawFieldArrow(is("arrow_filled_left"));
    if (is("fileEncrypt256"))
        return drawFileEncrypt256();
    const char *const folderField[] = {"resources/folder_invalid_16x16", "resources/folder_default_11x11",
                                       "resources/folder_clear_7x7"};
    for (int kind = 0; kind < 3; ++kind) {
        if (is(folderField[kind]))
            return drawFolderFieldPicture(kind);
    }
    return QImage();
}

// ---- Shell pictures: folders, layers, pages, the program's own marks -------------------------

// A folder, its lid open (the open command) or closed (a folder as such).
void drawFolder(QPainter &p, bool open)
{
    p.setPen(inkPen());
    p.setBrush(amber);
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(QColor(250, 215, 120));
    if (open)
        p.drawPolygon(QPolygonF({QPointF(1.5, 13.5), QPointF(4, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5)}));
    else
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// The mark of a properties command: a small form with two lines, at the lower right.
void drawPropertiesMark(QPainter &p)
{
    p.setPen(inkPen(0.9, accentBlue));
    p.setBrush(lightBlue);
    p.drawRect(QRectF(9.5, 8.5, 6, 7));
    p.setPen(inkPen(0.8));
    p.drawLine(QPointF(11, 10.7), QPointF(14, 10.7));
    p.drawLine(QPointF(11, 13.2), QPointF(14, 13.2));
}

// A blue arrow up and one down beside each other at the right: the order commands.
void drawOrderArrows(QPainter &p)
{
    drawLineArrow(p, QPointF(11.5, 15), QPointF(11.5, 7.5), accentBlue, 1.2, 3.0);
    drawLineArrow(p, QPointF(14.5, 7.5), QPointF(14.5, 15), accentBlue, 1.2, 3.0);
}

// One flat layer along the bottom with a picture above it: the layer selector's buttons.
void drawOnLayer(QPainter &p, const std::function<void()> &picture)
{
    p.setPen(inkPen(0.8));
    p.setBrush(QColor(190, 200, 215));
    p.drawPolygon(QPolygonF({QPointF(0.5, 13), QPointF(8, 10.5), QPointF(15.5, 13), QPointF(8, 15.5)}));
    p.save();
    p.translate(2.4, 0);
    p.scale(0.7, 0.7);
    picture();
    p.restore();
}

// The layer commands: the stack of layers at the upper left and the command's mark.
void drawLayerCommand(QPainter &p, const QString &what)
{
    const auto is = [&what](const char *text) { return what == QLatin1String(text); };
    if (is("Locked") || is("Unlocked")) {
        drawOnLayer(p, [&] { drawLock(p, is("Unlocked")); });
        return;
    }
    if (is("Visible") || is("Invisible")) {
        drawOnLayer(p, [&] { drawEye(p, is("Invisible")); });
        return;
    }
    if (is("Printable") || is("UnPrintable")) {
        drawOnLayer(p, [&] { drawPrinter(p, is("UnPrintable")); });
        return;
    }
    // Three layers in the upper left, the current one on top.
    for (int i = 2; i >= 0; --i) {
        const double y = 1.5 + i * 3;
        p.setPen(inkPen(0.8));
        p.setBrush(i == 0 ? accentBlue : QColor(190, 200, 215));
        p.drawPolygon(QPolygonF({QPointF(0.5, y + 2.5), QPointF(6, y), QPointF(11.5, y + 2.5), QPointF(6, y + 5)}));
    }
    if (is("Add")) {
        drawSign(p, QPointF(12.5, 12.5), 2.5, QLatin1Char('+'), accentGreen);
    } else if (is("Insert")) {
        // In between the layers, from the right.
        drawLineArrow(p, QPointF(15.5, 6.5), QPointF(10, 6.5), accentGreen, 1.4, 3.4);
        drawSign(p, QPointF(4, 13), 2.2, QLatin1Char('+'), accentGreen);
    } else if (is("Delete")) {
        drawSign(p, QPointF(12.5, 12.5), 2.5, QLatin1Char('x'), accentRed);
    } else if (is("sOrder")) {
        drawOrderArrows(p);
    } else if (is("MoveSelection")) {
        QPen dashed = inkPen(0.8, accentBlue);
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        p.setBrush(lightBlue);
        p.drawRect(QRectF(10.5, 10.5, 5, 5));
        drawLineArrow(p, QPointF(11.5, 10), QPointF(7.5, 6.5), accentGreen, 1.2, 3.0);
    } else if (is("Properties")) {
        drawPropertiesMark(p);
    }
}

// A sheet of paper of any proportion with its corner folded.
void drawSheet(QPainter &p, const QRectF &r)
{
    const double fold = std::min(r.width(), r.height()) * 0.35;
    QPolygonF sheet({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                     r.bottomRight(), r.bottomLeft()});
    p.setPen(inkPen());
    p.setBrush(paper);
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                              QPointF(r.right(), r.top() + fold)}));
}

void drawPageCommand(QPainter &p, const QString &what)
{
    const auto is = [&what](const char *text) { return what == QLatin1String(text); };
    if (is("Add")) {
        drawPage(p, QRectF(2.5, 1.5, 10, 13));
        drawSign(p, QPointF(12, 11.5), 2.5, QLatin1Char('+'), accentGreen);
    } else if (is("Insert")) {
        // Put in front of the shown page, from the left.
        drawPage(p, QRectF(5.5, 1.5, 10, 13));
        drawLineArrow(p, QPointF(0.5, 8), QPointF(7.5, 8), accentGreen, 1.6, 3.6);
    } else if (is("Delete")) {
        drawPage(p, QRectF(2.5, 1.5, 10, 13));
        drawSign(p, QPointF(12, 11.5), 2.5, QLatin1Char('x'), accentRed);
    } else if (is("sOrder")) {
        drawPage(p, QRectF(3.5, 0.5, 7, 9));
        drawPage(p, QRectF(0.5, 5.5, 7, 9));
        drawOrderArrows(p);
    } else if (is("Properties")) {
        drawPage(p, QRectF(1.5, 1.5, 10, 13));
        drawPropertiesMark(p);
    }
}

// The valve of the program's mark: two triangles meeting at their tips on a pipe.
void drawValve(QPainter &p, const QPointF &c, double half, const QColor &line, const QColor &fill)
{
    p.setPen(inkPen(1.0, line));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(c.x() - half, c.y() - half * 0.7), QPointF(c.x() + half, c.y() + half * 0.7),
                             QPointF(c.x() + half, c.y() - half * 0.7), QPointF(c.x() - half, c.y() + half * 0.7)}));
}

// The program's icon: a white valve on its pipe on a blue tile.
void drawProgramMark(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 142));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    drawValve(p, QPointF(8, 8), 4, Qt::white, QColor(120, 180, 240));
}

// A folder of the program's own with what it holds: templates, demos or the symbol library.
void drawPlaceFolder(QPainter &p, const QString &what, bool badge)
{
    drawFolder(p, false);
    if (what == QLatin1String("templates")) {
        drawPage(p, QRectF(5.5, 7.5, 5, 6));
    } else if (what == QLatin1String("demos")) {
        p.setPen(Qt::NoPen);
        p.setBrush(accentGreen);
        p.drawPolygon(QPolygonF({QPointF(6, 7.5), QPointF(11, 10.25), QPointF(6, 13)}));
    } else {
        p.setPen(QPen(ink, 0.9));
        p.drawLine(QPointF(3, 10.25), QPointF(13, 10.25));
        drawValve(p, QPointF(8, 10.25), 2.4, ink, accentBlue);
    }
    if (badge) {
        p.save();
        p.translate(9, 0);
        p.scale(0.45, 0.45);
        drawProgramMark(p);
        p.restore();
    }
}

// A table of three rows, the custom-property commands' base: a row appended below (a plus), put
// in at the current row (an arrow from the left) or deleted (a cross).
void drawRowCommand(QPainter &p, const QString &what)
{
    const double left = what == QLatin1String("Insert") ? 5.5 : 1.5;
    const QRectF table(left, 1.5, 10, 11);
    p.setPen(inkPen(0.9));
    p.setBrush(paper);
    p.drawRect(table);
    p.setBrush(lightBlue);
    p.drawRect(QRectF(table.left(), table.top(), table.width(), 3.6));
    p.drawLine(QPointF(table.left(), table.top() + 7.3), QPointF(table.right(), table.top() + 7.3));
    p.drawLine(QPointF(table.left() + 4, table.top()), QPointF(table.left() + 4, table.bottom()));
    if (what == QLatin1String("Add"))
        drawSign(p, QPointF(12, 12), 2.8, QLatin1Char('+'), accentGreen);
    else if (what == QLatin1String("Insert"))
        drawLineArrow(p, QPointF(0.5, 7), QPointF(7.5, 7), accentGreen, 1.6, 3.6);
    else
        drawSign(p, QPointF(12, 12), 2.8, QLatin1Char('x'), accentRed);
}

// A broad arrow up or down, the shaft in the colour, for moving an entry in a list.
void drawListArrow(QPainter &p, bool up, bool filledOnly)
{
    p.save();
    if (!up) {
        p.translate(0, 16);
        p.scale(1, -1);
    }
    if (filledOnly) {
        p.setPen(inkPen(0.8, QColor(90, 95, 105)));
        p.setBrush(QColor(150, 155, 165));
        p.drawPolygon(QPolygonF({QPointF(8, 3.5), QPointF(14, 12), QPointF(2, 12)}));
    } else {
        p.setPen(inkPen(0.8, QColor(20, 70, 140)));
        p.setBrush(accentBlue);
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14, 8), QPointF(10.5, 8), QPointF(10.5, 14.5),
                                 QPointF(5.5, 14.5), QPointF(5.5, 8), QPointF(2, 8)}));
    }
    p.restore();
}

// Pictures of the window, the file dialog and the status bar; false for a name not among them.
bool drawShellIcon(QPainter &p, const QString &name)
{
    const auto is = [&name](const char *text) { return name == QLatin1String(text); };
    p.setBrush(Qt::NoBrush);
    if (is("Plenvo")) {
        drawProgramMark(p);
    } else if (is("PV-Editor")) {
        // A drawing of the first-generation program: a sheet with a grey valve.
        drawPage(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(QColor(110, 115, 125), 1.0));
        p.drawLine(QPointF(3.5, 9), QPointF(12.5, 9));
        drawValve(p, QPointF(8, 9), 3, QColor(90, 95, 105), QColor(190, 195, 205));
    } else if (is("preview")) {
        drawPage(p, QRectF(1.5, 1.5, 12, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(accentGreen);
        p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(6.5, 7.5), QPointF(9, 11), QPointF(10.5, 9.5),
                                 QPointF(12.5, 13)}));
        p.setBrush(amber);
        p.drawEllipse(QPointF(5, 5.5), 1.5, 1.5);
    } else if (is("demos") || is("library") || is("templates")) {
        drawPlaceFolder(p, name, false);
    } else if (is("PV-Demos") || is("PV-Library") || is("PV-Templates")) {
        drawPlaceFolder(p, name.mid(3).toLower(), true);
    } else if (is("arrowUp") || is("arrowDown")) {
        drawListArrow(p, is("arrowUp"), false);
    } else if (is("rowAdd") || is("rowInsert") || is("rowDelete")) {
        drawRowCommand(p, name.mid(3));
    } else if (is("arrowUp16_alternative") || is("arrowDown16_alternative")) {
        drawListArrow(p, is("arrowUp16_alternative"), true);
    } else if (is("colorStyle")) {
        const QColor colours[] = {QColor(220, 60, 50, 210), QColor(60, 170, 80, 210), QColor(50, 110, 210, 210)};
        const QPointF centres[] = {{5.5, 5.5}, {10.5, 5.5}, {8, 10}};
        p.setPen(inkPen(0.8));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawEllipse(centres[i], 4.3, 4.3);
        }
    } else if (is("editFind")) {
        drawPage(p, QRectF(1.5, 1.5, 9, 12));
        p.setPen(inkPen(1.2));
        p.setBrush(lightBlue);
        p.drawEllipse(QPointF(9.5, 9.5), 3.3, 3.3);
        p.setPen(inkPen(2.0));
        p.drawLine(QPointF(12, 12), QPointF(15, 15));
    } else if (is("geometryRectangle")) {
        p.setPen(inkPen(1.0));
        p.setBrush(lightBlue);
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 4, 4);
        p.setPen(inkPen(1.0, accentRed));
        p.drawLine(QPointF(5.5, 7.5), QPointF(2.7, 4.7));
        p.setPen(Qt::NoPen);
        p.setBrush(accentRed);
        p.drawEllipse(QPointF(5.5, 7.5), 1.1, 1.1);
    } else if (is("itemProperties")) {
        p.setPen(inkPen(0.8));
        p.setBrush(QColor(200, 210, 225));
        p.drawRect(QRectF(1.5, 1.5, 7, 7));
        p.drawEllipse(QRectF(4.5, 4.5, 6.5, 6.5));
        drawPropertiesMark(p);
    } else if (is("landscape") || is("portrait")) {
        const QRectF sheet = is("landscape") ? QRectF(1.5, 3.5, 13, 9) : QRectF(3.5, 1.5, 9, 13);
        drawSheet(p, sheet);
        drawLetters(p, sheet.adjusted(0, 1, 0, 0), QStringLiteral("A"), accentBlue, 6);
    } else if (is("default")) {
        // A star: the entry the program takes when nothing else is chosen.
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 == 0 ? 7.5 : 3.2;
            const double angle = M_PI / 2 + i * M_PI / 5;
            star << QPointF(8 + radius * std::cos(angle), 8.6 - radius * std::sin(angle));
        }
        p.setPen(inkPen(1.0, QColor(150, 100, 10)));
        p.setBrush(amber);
        p.drawPolygon(star);
    } else if (is("warning")) {
        p.setPen(inkPen(1.0, QColor(150, 100, 10)));
        p.setBrush(QColor(250, 205, 50));
        p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 14.5), QPointF(1, 14.5)}));
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
    } else {
        return false;
    }
    return true;
}

// Every picture of the 16-unit grid; false for a name without a drawing, which stops the build.
bool drawIconIn16(QPainter &p, const QString &name)
{
    if (drawStyleGeometryIcon(p, name) || drawShellIcon(p, name))
        return true;
    const auto is = [&name](const char *text) { return name == QLatin1String(text); };
    const auto starts = [&name](const char *text) { return name.startsWith(QLatin1String(text)); };
    if (is("empty"))
        return true;
    if (is("fileNew")) {
        drawPage(p, QRectF(3.5, 1.5, 9, 13));
        drawSign(p, QPointF(11.5, 11.5), 2.5, QLatin1Char('+'), accentGreen);
    } else if (is("fileOpen")) {
        drawFolder(p, true);
    } else if (is("folder")) {
        drawFolder(p, false);
    } else if (is("fileSave") || is("fileSaveAs")) {
        p.setPen(inkPen());
        p.setBrush(accentBlue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
        p.setBrush(paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(210, 215, 225));
        p.drawRect(QRectF(4, 9.5, 8, 5));
        if (is("fileSaveAs"))
            drawLetters(p, QRectF(3, 8, 10, 7), QStringLiteral("..."), ink, 6);
    } else if (is("properties")) {
        // A document of two sheets with the properties card: the document's and an item's
        // properties dialogs.
        drawPage(p, QRectF(5.5, 1.5, 9, 10));
        drawPage(p, QRectF(1.5, 4.5, 9, 11));
        drawPropertiesMark(p);
    } else if (is("fileApply")) {
        drawPage(p, QRectF(2.5, 1.5, 10, 13));
        p.setPen(inkPen(2.0, accentGreen));
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.5, 11), QPointF(13, 4)}));
    } else if (is("fileExport")) {
        drawPage(p, QRectF(1.5, 1.5, 9, 13));
        p.setPen(inkPen(1.6, accentGreen));
        p.drawLine(QPointF(7, 9), QPointF(14.5, 9));
        p.drawPolyline(QPolygonF({QPointF(12, 6.5), QPointF(14.5, 9), QPointF(12, 11.5)}));
    } else if (is("fileEncrypt") || is("fileDecrypt")) {
        drawPage(p, QRectF(1.5, 1.5, 9, 12));
        p.save();
        p.translate(5.5, 5.5);
        p.scale(0.65, 0.65);
        drawLock(p, is("fileDecrypt"));
        p.restore();
    } else if (is("filePrint")) {
        drawPrinter(p, false);
    } else if (is("fileExit")) {
        // A door with the way out.
        p.setPen(inkPen());
        p.setBrush(QColor(210, 180, 140));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(inkPen(1.6, accentRed));
        p.drawLine(QPointF(7, 8), QPointF(14.5, 8));
        p.drawPolyline(QPolygonF({QPointF(12, 5.5), QPointF(14.5, 8), QPointF(12, 10.5)}));
    } else if (is("fileTrevanta")) {
        // Back to the host's worksheet: a table with an arrow pointing into it.
        p.setPen(inkPen(0.8));
        p.setBrush(paper);
        p.drawRect(QRectF(5.5, 1.5, 9, 13));
        p.setPen(inkPen(0.6, QColor(150, 155, 165)));
        for (double y = 4.5; y < 14; y += 3)
            p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
        p.drawLine(QPointF(9, 1.5), QPointF(9, 14.5));
        drawLineArrow(p, QPointF(0.5, 8), QPointF(8, 8), accentGreen, 1.6, 3.6);
    } else if (is("editCut")) {
        p.setPen(inkPen(1.2));
        p.drawLine(QPointF(4, 1.5), QPointF(10, 10));
        p.drawLine(QPointF(12, 1.5), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(inkPen(1.4, accentRed));
        p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    } else if (is("editCopy") || is("editDuplicate")) {
        drawPage(p, QRectF(1.5, 1.5, 8, 10));
        drawPage(p, QRectF(6.5, 4.5, 8, 10));
        if (is("editDuplicate"))
            drawSign(p, QPointF(10.5, 10), 2, QLatin1Char('+'), accentGreen);
    } else if (is("editPaste")) {
        p.setPen(inkPen());
        p.setBrush(QColor(200, 160, 110));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
        p.setBrush(QColor(170, 175, 185));
        p.drawRect(QRectF(4.5, 1.5, 4, 2.5));
        drawPage(p, QRectF(7.5, 6.5, 7, 8.5));
    } else if (is("editUndo") || is("editRedo")) {
        drawCurvedArrow(p, is("editRedo"));
    } else if (is("editDelete") || starts("delete")) {
        drawSign(p, QPointF(8, 8), 5, QLatin1Char('x'), accentRed);
    } else if (is("editSelectAll") || is("editClearSelect")) {
        QPen dashed = inkPen();
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(inkPen());
        p.setBrush(accentBlue);
        p.drawRect(QRectF(4.5, 4.5, 4, 4));
        p.drawEllipse(QRectF(8, 8, 4.5, 4.5));
        if (is("editClearSelect"))
            drawSign(p, QPointF(8, 8), 5, QLatin1Char('x'), accentRed);
    } else if (starts("zoom")) {
        const QString what = name.mid(4);
        const QChar sign = what == QLatin1String("Minus") ? QLatin1Char('-')
            : what == QLatin1String("Plus") ? QLatin1Char('+')
            : what == QLatin1String("Original") ? QLatin1Char('1')
            : what == QLatin1String("Page") ? QLatin1Char('P')
            : what == QLatin1String("Width") ? QLatin1Char('W')
            : what == QLatin1String("Sel") ? QLatin1Char('S')
            : what == QLatin1String("All") ? QLatin1Char('A')
            : what == QLatin1String("Prev") ? QLatin1Char('<') : QLatin1Char('>');
        drawMagnifierIcon(p, sign);
    } else if (starts("group")) {
        QPen frame = inkPen(1.0, accentBlue);
        if (is("groupDestroy") || is("groupOpen"))
            frame.setStyle(Qt::DashLine);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        p.setPen(inkPen(0.8));
        p.setBrush(QColor(200, 210, 225));
        p.drawRect(QRectF(3, 3, 5, 5));
        p.drawEllipse(QRectF(7.5, 7.5, 5.5, 5.5));
        if (is("groupOpen") || is("groupClose"))
            drawSign(p, QPointF(12, 4), 2, is("groupOpen") ? QLatin1Char('+') : QLatin1Char('-'), accentGreen);
    } else if (starts("arrange")) {
        if (is("arrangeReverse")) {
            drawSquares(p, true);
            p.setPen(inkPen(1.2, accentGreen));
            p.drawLine(QPointF(12, 2), QPointF(14, 4));
            p.drawLine(QPointF(2, 12), QPointF(4, 14));
        } else {
            drawSquares(p, is("arrangeToFront") || is("arrangeForward"));
            if (is("arrangeForward") || is("arrangeBackward"))
                drawSign(p, QPointF(12.5, 3), 2, QLatin1Char('-'), accentGreen);
        }
    } else if (starts("align")) {
        QString how = name.mid(5);
        const bool guide = how.endsWith(QLatin1String("GuideLine"));
        if (guide)
            how.chop(9);
        drawAlign(p, how, guide);
    } else if (starts("tool")) {
        drawToolIcon(p, name.mid(4));
    } else if (is("pipette")) {
        drawPipetteIcon(p);
    } else if (starts("snapTo") && name.size() > 6) {
        drawSnap(p, name.mid(6));
    } else if (is("snapTo")) {
        drawMagnet(p);
    } else if (starts("grid")) {
        drawGridDots(p, is("gridFullDensity") ? 6 : is("gridHalfDensity") ? 4 : 3);
    } else if (is("viewGrid")) {
        p.setPen(inkPen(0.8, QColor(140, 150, 170)));
        for (double x = 1.5; x < 16; x += 4.5) {
            p.drawLine(QPointF(x, 0.5), QPointF(x, 15.5));
            p.drawLine(QPointF(0.5, x), QPointF(15.5, x));
        }
    } else if (is("viewOutline")) {
        p.setPen(inkPen(1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
    } else if (is("fullscreen")) {
        p.setPen(inkPen(1.6));
        for (const QPointF &c : {QPointF(2, 2), QPointF(14, 2), QPointF(2, 14), QPointF(14, 14)}) {
            const double dx = c.x() < 8 ? 4 : -4;
            const double dy = c.y() < 8 ? 4 : -4;
            p.drawPolyline(QPolygonF({QPointF(c.x() + dx, c.y()), c, QPointF(c.x(), c.y() + dy)}));
        }
    } else if (is("viewRuler")) {
        p.setPen(inkPen());
        p.setBrush(amber);
        p.drawRect(QRectF(0.5, 5.5, 15, 6));
        for (int x = 2; x < 15; x += 2)
            p.drawLine(QPointF(x + 0.5, 5.5), QPointF(x + 0.5, x % 4 == 0 ? 9 : 7.5));
    } else if (is("information")) {
        p.setPen(inkPen(1.0, accentBlue));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        drawLetters(p, QRectF(1, 1, 14, 14), QStringLiteral("i"), accentBlue, 10);
    } else if (is("viewLibrary")) {
        const QColor colours[] = {accentBlue, accentGreen, accentRed};
        for (int i = 0; i < 3; ++i) {
            p.setPen(inkPen(0.8));
            p.setBrush(colours[i]);
            p.drawRect(QRectF(2.5 + i * 4, 2.5, 3, 12));
        }
    } else if (is("viewUnit") || starts("rulerUnit")) {
        const QString unit = is("viewUnit") ? QStringLiteral("?") : name.mid(9, 2).toLower();
        p.setPen(inkPen());
        p.setBrush(amber);
        p.drawRect(QRectF(0.5, 9.5, 15, 6));
        drawLetters(p, QRectF(0, 0, 16, 10), unit, ink, 7);
    } else if (starts("layer")) {
        drawLayerCommand(p, name.mid(5));
    } else if (starts("page")) {
        drawPageCommand(p, name.mid(4));
    } else if (starts("guideLine")) {
        QPen dashed = inkPen(1.4, accentBlue);
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        p.drawLine(QPointF(0.5, 5.5), QPointF(15.5, 5.5));
        p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 15.5));
        if (is("guideLineAdd"))
            drawSign(p, QPointF(4, 11.5), 2.5, QLatin1Char('+'), accentGreen);
        else if (is("guideLineDelete"))
            drawSign(p, QPointF(4, 11.5), 2.5, QLatin1Char('x'), accentRed);
        else if (is("guideLinesDeleteAll")) {
            p.setPen(dashed);
            p.drawLine(QPointF(0.5, 2), QPointF(15.5, 2));
            p.drawLine(QPointF(14, 0.5), QPointF(14, 15.5));
            drawSign(p, QPointF(4, 11.5), 2.5, QLatin1Char('x'), accentRed);
        }
        else if (is("guideLineProperties"))
            drawPropertiesMark(p);
    } else if (is("foldExpand") || is("foldMinimize")) {
        // The folding header's button: a chevron pointing the way the content will go.
        p.setPen(inkPen(0.8, QColor(150, 155, 165)));
        p.setBrush(QColor(240, 242, 246));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        p.setPen(inkPen(1.6));
        p.setBrush(Qt::NoBrush);
        if (is("foldExpand"))
            p.drawPolyline(QPolygonF({QPointF(4.5, 6), QPointF(8, 9.5), QPointF(11.5, 6)}));
        else
            p.drawPolyline(QPolygonF({QPointF(4.5, 10), QPointF(8, 6.5), QPointF(11.5, 10)}));
    } else {
        return false;
    }
    return true;
}

// A picture of the 16-unit grid drawn at size x size pixels; a null image for an unknown name.
QImage drawIcon(const QString &name, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 16.0, size / 16.0);
    if (!drawIconIn16(p, name))
        return QImage();
    return image;
}

// Single pictures of the grid whose file name is not their drawing's name or whose size is not 16.
struct GridPicture
{
    const char *file;
    const char *drawing;
    int size;
};
const GridPicture gridPictures[] = {
    {"Plenvo20", "Plenvo", 20},         {"Plenvo32", "Plenvo", 32},
    {"Plenvo48", "Plenvo", 48},         {"Plenvo64", "Plenvo", 64},
    {"PV-Demos", "PV-Demos", 48},       {"PV-Demos1", "PV-Demos", 32},
    {"PV-Library", "PV-Library", 48},   {"PV-Library1", "PV-Library", 32},
    {"PV-Templates", "PV-Templates", 48}, {"PV-Templates1", "PV-Templates", 32},
    {"landscape", "landscape", 32},     {"portrait", "portrait", 32},
    {"default11", "default", 11},       {"delete11", "editDelete", 11},
    {"resources/information", "information", 16}, {"resources/warning16", "warning", 16},
    {"icons/EXP Norm", "foldExpand", 16}, {"icons/MIN Norm", "foldMinimize", 16},
};

// A single picture: drawn at its own size, else on the grid (16 pixels unless the table says).
QImage drawSinglePicture(const QString &name)
{
    const QImage own = drawOwnSizePicture(name);
    if (!own.isNull())
        return own;
    for (const GridPicture &picture : gridPictures) {
        if (name == QLatin1String(picture.file))
            return drawIcon(QLatin1String(picture.drawing), picture.size);
    }
    return drawIcon(name, 16);
}

bool save(const QImage &image, const QString &file)
{
    if (image.isNull()) {
        std::fprintf(stderr, "pvresgen: no drawing for %s\n", qPrintable(file));
        return false;
    }
    QDir().mkpath(QFileInfo(file).path());
    return image.save(file, "PNG");
}

// ---- Images ---------------------------------------------------------------------------------

const QColor programBlue(0, 70, 142);

// A vessel, a pump and a valve on one line, in a box of 480 x 280 units.
void drawPipingSketch(QPainter &p)
{
    const QPen pipe(QColor(40, 48, 64), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pipe);
    p.setBrush(QColor(235, 242, 250));
    p.drawRoundedRect(QRectF(40, 120, 70, 110), 30, 30);
    p.drawLine(QPointF(110, 200), QPointF(440, 200));
    p.drawEllipse(QPointF(250, 200), 22, 22);
    p.drawPolygon(QPolygonF({QPointF(360, 186), QPointF(390, 214), QPointF(390, 186), QPointF(360, 214)}));
    p.setPen(QPen(QColor(40, 110, 200), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(240, 190), QPointF(262, 200));
    p.drawLine(QPointF(240, 210), QPointF(262, 200));
}

void drawProgramName(QPainter &p, const QRectF &r, int pixelSize)
{
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(pixelSize);
    title.setBold(true);
    p.setFont(title);
    p.setPen(programBlue);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Plenvo"));
}

// The splash picture: the program's name over a small piping sketch, with room at the top right
// for the progress line and along the bottom for version and copyright. The second form has a
// darker sky and rounded corners.
QImage drawSplash(bool rounded)
{
    QImage image(480, 280, rounded ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 280);
    sky.setColorAt(0, rounded ? QColor(230, 238, 248) : QColor(250, 252, 255));
    sky.setColorAt(1, rounded ? QColor(170, 196, 228) : QColor(214, 228, 245));
    p.setPen(QPen(programBlue, 1));
    p.setBrush(sky);
    if (rounded)
        p.drawRoundedRect(QRectF(0.5, 0.5, 479, 279), 16, 16);
    else
        p.drawRect(QRectF(0.5, 0.5, 479, 279));
    drawPipingSketch(p);
    drawProgramName(p, QRectF(140, 60, 320, 80), 54);
    return image;
}

// The About dialog's picture: the sketch and the name on a light band.
QImage drawAbout()
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 320, 0);
    band.setColorAt(0, QColor(214, 228, 245));
    band.setColorAt(1, QColor(250, 252, 255));
    p.fillRect(image.rect(), band);
    p.save();
    p.translate(0, 12);
    p.scale(320.0 / 480.0, 320.0 / 480.0);
    drawPipingSketch(p);
    p.restore();
    drawProgramName(p, QRectF(100, 20, 210, 60), 40);
    return image;
}

// The maker's logo: a valve between two pipe ends over the name; the thumbnails show the valve.
QImage drawLogo(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(20, 50, 110);
    const QColor light(60, 130, 200);
    const bool named = width >= 100;
    if (!named) {
        // The thumbnails: the valve alone, drawn on 100 x 80 and kept in proportion.
        const double scale = std::min(width / 100.0, height / 80.0);
        p.translate((width - 100 * scale) / 2, (height - 80 * scale) / 2);
        p.scale(scale, scale);
        p.setPen(QPen(dark, 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 40), QPointF(92, 40));
        p.setPen(QPen(dark, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(light);
        p.drawPolygon(QPolygonF({QPointF(24, 14), QPointF(76, 66), QPointF(76, 14), QPointF(24, 66)}));
        return image;
    }
    // Designed on 200 x 100, 2:1 like the frame's logo box.
    p.scale(width / 200.0, height / 100.0);
    p.setPen(QPen(dark, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 30), QPointF(70, 30));
    p.drawLine(QPointF(130, 30), QPointF(180, 30));
    p.setPen(QPen(dark, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(light);
    p.drawPolygon(QPolygonF({QPointF(70, 12), QPointF(130, 48), QPointF(130, 12), QPointF(70, 48)}));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(dark);
    p.drawText(QRectF(0, 52, 200, 48), Qt::AlignCenter, QStringLiteral("Dolvo"));
    return image;
}

// The page-frame samples of the page dialog, 220 x 166: a landscape sheet alone (0), with an
// inner border (1), with a sector band lettered A to D and numbered 1 to 3 (2), and with that band
// and lines across the sheet at the sector bounds (3).
QImage drawFrameSample(int kind)
{
    QImage image(220, 166, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(8.5, 8.5, 206, 150);
    p.setPen(QPen(QColor(120, 125, 135), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // Drop shadow along the right and the bottom.
    p.setPen(QPen(QColor(0, 0, 0, 40), 2));
    p.drawLine(QPointF(216, 11), QPointF(216, 160));
    p.drawLine(QPointF(11, 160), QPointF(216, 160));
    if (kind == 0)
        return image;
    const QRectF outer(11.5, 11.5, 199, 143);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer);
    if (kind == 1)
        return image;
    const QRectF inner(20.5, 20.5, 181, 125);
    p.drawRect(inner);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7);
    p.setFont(font);
    for (int i = 0; i < 4; ++i) {
        const double x0 = inner.left() + inner.width() * i / 4.0;
        const double x1 = inner.left() + inner.width() * (i + 1) / 4.0;
        const QString letter(QChar('A' + i));
        p.setPen(ink);
        p.drawText(QRectF(x0, outer.top(), x1 - x0, 9), Qt::AlignCenter, letter);
        p.drawText(QRectF(x0, inner.bottom(), x1 - x0, 9), Qt::AlignCenter, letter);
        if (i > 0) {
            p.drawLine(QPointF(x0, outer.top()), QPointF(x0, inner.top()));
            p.drawLine(QPointF(x0, inner.bottom()), QPointF(x0, outer.bottom()));
            if (kind == 3) {
                p.setPen(QPen(QColor(160, 165, 175), 0.8));
                p.drawLine(QPointF(x0, inner.top()), QPointF(x0, inner.bottom()));
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double y0 = inner.top() + inner.height() * i / 3.0;
        const double y1 = inner.top() + inner.height() * (i + 1) / 3.0;
        const QString digit = QString::number(i + 1);
        p.setPen(ink);
        p.drawText(QRectF(outer.left(), y0, 9, y1 - y0), Qt::AlignCenter, digit);
        p.drawText(QRectF(inner.right(), y0, 9, y1 - y0), Qt::AlignCenter, digit);
        if (i > 0) {
            p.drawLine(QPointF(outer.left(), y0), QPointF(inner.left(), y0));
            p.drawLine(QPointF(inner.right(), y0), QPointF(outer.right(), y0));
            if (kind == 3) {
                p.setPen(QPen(QColor(160, 165, 175), 0.8));
                p.drawLine(QPointF(inner.left(), y0), QPointF(inner.right(), y0));
            }
        }
    }
    return image;
}

// A picture of the image folder; a null image for an unknown name.
QImage drawImage(const QString &name)
{
    const auto is = [&name](const char *text) { return name == QLatin1String(text); };
    if (is("splash") || is("splash-mac"))
        return drawSplash(is("splash-mac"));
    if (is("about"))
        return drawAbout();
    if (is("DolvoLogo"))
        return drawLogo(200, 100);
    // The thumbnail the page dialog places on its frame samples.
    if (is("DolvoLogo20"))
        return drawLogo(24, 20);
    if (is("DolvoLogo32"))
        return drawLogo(38, 32);
    const char *const frames[] = {"noFrame", "simpleFrame", "sectorFrame", "sectorLinesFrame"};
    for (int kind = 0; kind < 4; ++kind) {
        if (is(frames[kind]))
            return drawFrameSample(kind);
    }
    return QImage();
}

// The icon folder as the list names it: "pair" a name16.png and a name24.png, "small" a name16.png
// alone, "single" a name.png; "image" a name.png of the image folder; "dp" a name.png of the
// dialogs' folder, at the size its name ends with.
bool writePictures(const QString &out, const QString &listFile)
{
    QFile list(listFile);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "pvresgen: cannot read %s\n", qPrintable(listFile));
        return false;
    }
    const QString icons = out + QStringLiteral("/icons/");
    while (!list.atEnd()) {
        // The name is the rest of the line: a few file names hold a blank.
        const QString line = QString::fromUtf8(list.readLine()).simplified();
        const int blank = line.indexOf(QLatin1Char(' '));
        if (blank <= 0 || blank == line.size() - 1)
            continue;
        const QString kind = line.left(blank);
        const QString name = line.mid(blank + 1);
        bool written = true;
        if (kind == QLatin1String("pair")) {
            written = save(drawIcon(name, 16), icons + name + QStringLiteral("16.png"))
                && save(drawIcon(name, 24), icons + name + QStringLiteral("24.png"));
        } else if (kind == QLatin1String("small")) {
            written = save(drawIcon(name, 16), icons + name + QStringLiteral("16.png"));
        } else if (kind == QLatin1String("single")) {
            written = save(drawSinglePicture(name), icons + name + QStringLiteral(".png"));
        } else if (kind == QLatin1String("dp")) {
            // "properties20" is the drawing "properties" at 20 pixels; a name without a size is
            // drawn at 16.
            QString drawing = name;
            while (!drawing.isEmpty() && drawing.back().isDigit())
                drawing.chop(1);
            const int size = drawing == name ? 16 : name.mid(drawing.size()).toInt();
            written = save(drawIcon(drawing, size), out + QStringLiteral("/dp_images/") + name + QStringLiteral(".png"));
        } else if (kind == QLatin1String("image")) {
            written = save(drawImage(name), out + QStringLiteral("/images/") + name + QStringLiteral(".png"));
        }
        if (!written)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: pvresgen <output folder> <list of icons and images>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!writePatterns(out + QStringLiteral("/pattern")) || !writeTextures(out + QStringLiteral("/textures"))
        || !writeCursors(out + QStringLiteral("/cursor"))) {
        std::fprintf(stderr, "pvresgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return writePictures(out, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
