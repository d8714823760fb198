// Draws the compiled-in hatch patterns, fill textures and cursor pictures into a folder.
// Patterns are 8 x 8 bit masks: opaque black pixels are hatch lines, every other pixel is white.
// Textures are 128 x 128 tiles drawn from seeded noise, so every build produces the same bytes.
// Cursors are 32 x 32 line drawings, black with a white rim so that they show on any colour; each
// is drawn around the hot spot that the edit view gives it. Icons are pictures of their own,
// drawn at the size their name gives.
#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <cstdio>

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

// Simple line pictures on a transparent ground, drawn for a side of 16 and scaled up.
void drawIconPicture(QPainter &p, const QString &name)
{
    const QPen outline(QColor(40, 60, 90), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    if (name == QLatin1String("zoomPage") || name == QLatin1String("zoomOriginal")) {
        // A sheet behind a magnifier; the page zoom shows the whole sheet, 1:1 shows "1".
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 9, 12));
        p.setBrush(QColor(200, 225, 255, 220));
        p.drawEllipse(QPointF(9.5, 8.5), 4, 4);
        p.setPen(QPen(QColor(40, 60, 90), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
        p.setPen(QPen(QColor(40, 60, 90), 1.0));
        if (name == QLatin1String("zoomPage")) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(7.5, 6.5, 4, 4));
        } else {
            p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 10.5));
            p.drawLine(QPointF(8.5, 7.5), QPointF(9.5, 6.5));
        }
    } else if (name == QLatin1String("viewLibrary")) {
        // Three books on a shelf.
        const QColor covers[] = {QColor(190, 60, 50), QColor(60, 120, 190), QColor(80, 160, 80)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(covers[i]);
            p.drawRect(QRectF(1.5 + i * 4.5, 2.5 + (i == 1 ? 1 : 0), 3.5, 11 - (i == 1 ? 1 : 0)));
        }
        p.drawLine(QPointF(0.5, 14.5), QPointF(15.5, 14.5));
    } else if (name == QLatin1String("folder")) {
        p.setBrush(QColor(240, 200, 90));
        QPainterPath path;
        path.moveTo(1.5, 3.5);
        path.lineTo(6.5, 3.5);
        path.lineTo(8.0, 5.0);
        path.lineTo(14.5, 5.0);
        path.lineTo(14.5, 13.5);
        path.lineTo(1.5, 13.5);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    }
}

bool writeIcon(const QString &dir, const QString &name, const QString &fileName, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 16.0, side / 16.0);
    drawIconPicture(p, name);
    p.end();
    return image.save(dir + QLatin1Char('/') + fileName + QStringLiteral(".png"), "PNG");
}

bool writeIcons(const QString &dir)
{
    QDir().mkpath(dir);
    if (!drawFileEncrypt256().save(dir + QStringLiteral("/fileEncrypt256.png"), "PNG"))
        return false;
    const char *const sized[] = {"zoomPage", "zoomOriginal", "viewLibrary"};
    for (const char *name : sized) {
        for (int side : {16, 24}) {
            if (!writeIcon(dir, QLatin1String(name), QLatin1String(name) + QString::number(side), side))
                return false;
        }
    }
    if (!writeIcon(dir, QStringLiteral("folder"), QStringLiteral("folder16"), 16))
        return false;
    // The drop-down mark of a tool button: a small filled triangle, 5 pixels wide.
    QImage arrow(5, 3, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(Qt::transparent);
    for (int y = 0; y < 3; ++y) {
        for (int x = y; x < 5 - y; ++x)
            arrow.setPixel(x, y, qRgba(0, 0, 0, 255));
    }
    return arrow.save(dir + QStringLiteral("/arrowHeadDown5.png"), "PNG");
}

// The maker's logo in the corner of a drawing frame: a valve between two pipe ends over the
// name, in two blues; 2:1 like the frame's logo box.
bool writeLogo(const QString &dir)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(20, 50, 110);
    const QColor light(60, 130, 200);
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
    p.end();
    QDir().mkpath(dir);
    return image.save(dir + QStringLiteral("/DolvoLogo.png"), "PNG");
}

// The padlock that stands for a drawing which may not be shown.
bool writeEncryptIcon(const QString &dir)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
    p.drawLine(QPointF(7, 9), QPointF(7, 11));
    p.drawLine(QPointF(17, 9), QPointF(17, 11));
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(230, 170, 30));
    p.drawRoundedRect(QRectF(4.5, 10.5, 15, 11), 2, 2);
    p.setBrush(QColor(60, 40, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 15), 1.6, 1.6);
    p.drawRect(QRectF(11.4, 15, 1.2, 4));
    p.end();
    QDir().mkpath(dir);
    return image.save(dir + QStringLiteral("/fileEncrypt24.png"), "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pvresgen <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!writePatterns(out + QStringLiteral("/pattern")) || !writeTextures(out + QStringLiteral("/textures"))
        || !writeCursors(out + QStringLiteral("/cursor")) || !writeLogo(out + QStringLiteral("/images"))
        || !writeEncryptIcon(out + QStringLiteral("/icons")) || !writeIcons(out + QStringLiteral("/icons"))) {
        std::fprintf(stderr, "pvresgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
