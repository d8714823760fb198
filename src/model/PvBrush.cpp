/*
 * Turns a fill description (a style, codes for pattern, gradient and texture, and two colours)
 * into Qt brushes, and edits such descriptions. cachedBrush() picks the table for the style,
 * reduces the fields to a key and builds the brush on a miss; toQBrush() and patternColor() go
 * through it. The built brushes are shared by all PvBrush values until clearCache() frees them.
 * merge() turns fields that differ into undefined ones, and apply() leaves out undefined fields of
 * a change, then calls normalize() to fill whatever is still undefined.
 */
#include "PvBrush.h"

#include "PvColor.h"
#include "PvPictureFiles.h"

#include <QBrush>
#include <QConicalGradient>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtDebug>

namespace {

// The order follows the pattern codes, with code 1 at index 0: code 3 reads ":/pattern/Cross.png".
const char *const patternNames[] = {"Hor",    "Ver",    "Cross",  "BDiag",  "FDiag",  "DiagCross", "Dense8",
                                    "Dense7", "Dense6", "Dense5", "Dense4", "Dense3", "Dense2",    "Dense1"};

// The names are parts of resource paths, so their spelling must match the image files, odd or not.
// Code 6 reads ":/textures/Oak.jpg".
const char *const textureNames[] = {
    "WhiteMarble", "GreenMarble", "BrownMarble", "BlackWalnut", "Walnut", "Oak",
    "Cork", "Tissue", "Linen", "BlueCotton", "SilkPaper", "PinkSilkPaper",
    "ResyclingPaper", "NewsPaper", "LetterPaper", "PaperBag", "Pergament", "Papyrus",
    "Glas1", "Glas2", "Glas3", "Sand", "Granite", "Bricking",
    "NaturalBricking", "WaterDrops", "Gras", "RedPlastic", "PurpleMesh", "FlowerBouqet",
    "FishFossil", "CorrugatetIron"};

static_assert(sizeof(patternNames) / sizeof(*patternNames) == PvBrush::Dense1Pattern, "one image per pattern");
static_assert(sizeof(textureNames) / sizeof(*textureNames) == PvBrush::LastTexture, "one image per texture");

QImage patternImage(int code)
{
    // A code outside the table gives a null image; together with the asserts above this keeps the
    // index code - 1 in range.
    if (code < PvBrush::HorPattern || code > PvBrush::Dense1Pattern)
        return QImage();
    return Pv::readPicture(QStringLiteral(":/pattern/%1.png").arg(QLatin1String(patternNames[code - 1])));
}

QImage textureImage(int code)
{
    if (code < PvBrush::FirstTexture || code > PvBrush::LastTexture)
        return QImage();
    return QImage(QStringLiteral(":/textures/%1.jpg").arg(QLatin1String(textureNames[code - 1])));
}

bool isValidGradientCode(int code)
{
    // Six directions of four variants make 24 codes; the second range stands for the same
    // gradients with their colours swapped.
    return (code >= 1 && code <= 24) || (code >= 101 && code <= 124);
}

// Every table keys on at most two colours and one code; equal keys mean equal fills.
struct BrushKey
{
    QRgb first;
    QRgb second;
    int code;
    bool operator==(const BrushKey &other) const
    {
        return first == other.first && second == other.second && code == other.code;
    }
};

uint qHash(const BrushKey &key, uint seed = 0)
{
    // The two 32-bit colours fill one 64-bit value without overlap, so swapped colours do not
    // cancel each other out.
    return ::qHash((quint64(key.first) << 32) | key.second, seed) ^ ::qHash(key.code, seed + 1);
}

using BrushCache = QHash<BrushKey, QBrush *>;

// Process-wide and never destroyed: a texture brush may hold a pixmap, which must not outlive
// the application object, so the brushes are freed only by clearCache().
struct BrushCaches
{
    BrushCache solid;
    BrushCache hatch;
    BrushCache gradient;
    BrushCache texture;
};

BrushCaches &caches()
{
    static BrushCaches *all = new BrushCaches;
    return *all;
}

void deleteAll(BrushCache &cache)
{
    // Entries may be null, for images that failed to load; deleting those does nothing.
    qDeleteAll(cache);
    cache.clear();
}

QImage scaledImage(const QImage &image, int scale)
{
    if (scale <= 1)
        return image;
    return image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

// Multiplies the opacity of every pixel by alpha / 255.
void applyAlpha(QImage &image, int alpha)
{
    // At full opacity the image keeps its format, so a texture without an alpha channel does not
    // gain one.
    if (alpha == 255)
        return;
    QImage mask(image.size(), QImage::Format_Alpha8);
    mask.fill(uint(alpha));
    image.setAlphaChannel(mask);
}

// Draws the pattern image in two colours: opaque black pixels become the line colour, all others
// the background. The alpha of the background colour is ignored; that of the line colour fades the
// whole result.
QBrush *buildHatch(const QImage &pattern, const QColor &color, const QColor &bkColor, int scale)
{
    const QImage source = pattern.convertToFormat(QImage::Format_ARGB32);
    // Only opaque or fully transparent values are written below, and these are the same in
    // premultiplied form, so plain QRgb values can be stored directly.
    QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
    if (PvColor::isNoColor(bkColor))
        image.fill(Qt::transparent);
    else
        image.fill(qRgb(bkColor.red(), bkColor.green(), bkColor.blue()));
    const QRgb line = qRgb(color.red(), color.green(), color.blue());
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if (in[x] == 0xFF000000u)
                out[x] = line;
    }
    // Scaling has to follow the recolouring: smooth scaling blends neighbouring pixels, and a
    // blended edge would no longer pass the test for exact black.
    image = scaledImage(image, scale);
    applyAlpha(image, color.alpha());
    return new QBrush(image);
}

QBrush *buildGradient(int code, const QColor &a, const QColor &b)
{
    // The caller has already swapped the colours of a swapped code, so only the offset is taken
    // off here; swapping again would undo it. Code 6 then gives direction 2 and variant 1: top to
    // bottom with the second colour in the middle.
    const int base = code > PvBrush::SwappedColors ? code - PvBrush::SwappedColors : code;
    const int direction = (base - 1) / 4 + 1;
    const int variant = (base - 1) % 4;
    if (direction <= PvBrush::AntiDiagonalGradient) {
        static const QPointF ends[4][2] = {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}};
        QLinearGradient gradient(ends[direction - 1][0], ends[direction - 1][1]);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, a);
        if (variant == 0) {
            gradient.setColorAt(1, b);
        } else {
            // Variants 1 to 3 run from a to b and back to a, with b at a half, a third or two
            // thirds of the way. Index 0 is not read, as variant 0 is handled above.
            static const qreal middle[] = {0, 0.5, 1.0 / 3.0, 2.0 / 3.0};
            gradient.setColorAt(middle[variant], b);
            gradient.setColorAt(1, a);
        }
        return new QBrush(gradient);
    }
    if (direction == PvBrush::RadialGradient) {
        // The first two variants are centred and differ in radius; the other two start in the
        // upper left and upper right quarter. The centre is also the focal point.
        static const QPointF centres[] = {{0.5, 0.5}, {0.5, 0.5}, {0.25, 0.25}, {0.75, 0.25}};
        static const qreal radii[] = {0.5, 0.666, 1, 1};
        QRadialGradient gradient(centres[variant], radii[variant], centres[variant]);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, a);
        gradient.setColorAt(1, b);
        return new QBrush(gradient);
    }
    static const qreal angles[] = {0, 180, 45, 135};
    QConicalGradient gradient(QPointF(0.5, 0.5), angles[variant]);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    return new QBrush(gradient);
}

} // namespace

PvBrush::PvBrush() = default;

PvBrush::PvBrush(const QColor &color)
    : style(SolidFill), color(color)
{
}

bool PvBrush::operator!=(const PvBrush &other) const
{
    // Compares all fields, even those the present style does not use: two solid fills with
    // different texture codes are unequal.
    return style != other.style || pattern != other.pattern || gradient != other.gradient || texture != other.texture
        || color != other.color || bkColor != other.bkColor;
}

void PvBrush::setColorUnlessNone(const QColor &c)
{
    if (c != Pv::noColor)
        color = c;
}

int PvBrush::gradientDirection() const
{
    if (!isValidGradientCode(gradient))
        return UndefinedDirection;
    return (gradient % SwappedColors - 1) / 4 + 1;
}

int PvBrush::gradientVariant() const
{
    if (!isValidGradientCode(gradient))
        return 0;
    // Counts eight variants per direction, unlike buildGradient(): the even ones are the four
    // plain forms, the odd ones the same forms with swapped colours. Code 6 gives 2, its swapped
    // twin 3.
    return (gradient % SwappedColors - 1) % 4 * 2 + (gradient > SwappedColors ? 1 : 0);
}

void PvBrush::setGradientDirection(int d)
{
    if (d == gradientDirection() || d < UndefinedDirection || d > ConicalGradient)
        return;
    if (d == UndefinedDirection) {
        gradient = UndefinedGradient;
        return;
    }
    // The first code of the direction, the reverse of gradientDirection(): direction 3 starts at
    // 9.
    const int first = 4 * d - 3;
    if (gradientDirection() == UndefinedDirection) {
        gradient = GradientStyle(first);
        return;
    }
    const int variant = gradientVariant();
    // Carries form and swap over to the new direction. The swapped twin of code 6 has variant 3,
    // so direction 3 gives 9 + 1 = 10 plus the swap offset.
    gradient = GradientStyle(first + variant / 2 + (variant % 2 ? SwappedColors : 0));
}

void PvBrush::setFillCode(int code)
{
    // An invalid code falls back to 1, while undefined is let through so that a change can leave
    // the gradient alone.
    gradient = GradientStyle(code == UndefinedGradient || isValidGradientCode(code) ? code : 1);
}

bool PvBrush::isSingleColor() const
{
    // A grey with alpha 128 is a marker, not a half transparent colour: its channel value is the
    // lightness at which cachedBrush() derives the second colour from the first.
    return bkColor.alpha() == 128 && bkColor.red() == bkColor.green() && bkColor.green() == bkColor.blue();
}

void PvBrush::setSingleColor(bool singleColor)
{
    if (singleColor) {
        // The mean of the channels becomes the lightness: (30, 60, 90) gives 60.
        const int grey = (bkColor.red() + bkColor.green() + bkColor.blue()) / 3;
        bkColor = QColor(grey, grey, grey, 128);
    } else if (isSingleColor()) {
        bkColor = PvColor::nearestGrey(bkColor.red());
    }
}

void PvBrush::convertGreyToSingleColor()
{
    // Sets only the marker's alpha; the grey value then serves as the lightness.
    if (style == GradientFill && bkColor.red() == bkColor.green() && bkColor.green() == bkColor.blue())
        bkColor.setAlpha(128);
}

// The returned brush belongs to the cache and is valid until clearCache(); later insertions do not
// move it, since the tables store pointers. Null means that there is nothing to fill with.
const QBrush *PvBrush::cachedBrush(int scale) const
{
    BrushCaches &all = caches();
    switch (style) {
    case SolidFill: {
        const BrushKey key{color.rgba(), 0, 0};
        auto it = all.solid.constFind(key);
        if (it == all.solid.constEnd())
            it = all.solid.insert(key, new QBrush(color, Qt::SolidPattern));
        return it.value();
    }
    case PatternFill: {
        if (pattern == UndefinedPattern)
            return nullptr;
        const BrushKey key{color.rgba(), bkColor.rgba(), pattern};
        auto it = all.hatch.constFind(key);
        if (it == all.hatch.constEnd()) {
            const QImage image = patternImage(pattern);
            if (image.isNull())
                qWarning() << "No hatch pattern" << int(pattern);
            // A failed load is stored as null too, so the file is not tried, nor the warning
            // repeated, at each paint.
            it = all.hatch.insert(key, image.isNull() ? nullptr : buildHatch(image, color, bkColor, scale));
        }
        return it.value();
    }
    case GradientFill: {
        if (gradient == UndefinedGradient)
            return nullptr;
        QColor a = color;
        QColor b = bkColor;
        // Keeps hue and saturation of the first colour and takes only the lightness from the
        // marker.
        if (isSingleColor())
            b = QColor::fromHsl(a.hslHue(), a.hslSaturation(), bkColor.red(), 255);
        // One opacity applies to the whole gradient. This also drops the marker's alpha of 128,
        // which would otherwise show as transparency.
        b.setAlpha(a.alpha());
        if (gradient >= SwappedColors)
            std::swap(a, b);
        // The key takes the final colours, after derivation and swap, so descriptions that lead to
        // the same two ends share one brush.
        const BrushKey key{a.rgba(), b.rgba(), gradient};
        auto it = all.gradient.constFind(key);
        if (it == all.gradient.constEnd())
            it = all.gradient.insert(key, isValidGradientCode(gradient) ? buildGradient(gradient, a, b) : nullptr);
        return it.value();
    }
    case TextureFill: {
        if (texture == UndefinedTexture)
            return nullptr;
        // A texture brings its own colours; of the fill colour only the opacity matters.
        const BrushKey key{QRgb(color.alpha()), 0, texture};
        auto it = all.texture.constFind(key);
        if (it == all.texture.constEnd()) {
            QImage image = textureImage(texture);
            QBrush *brush = nullptr;
            if (image.isNull()) {
                qWarning() << "No texture" << int(texture);
            } else {
                image = scaledImage(image, scale);
                applyAlpha(image, color.alpha());
                brush = new QBrush(image);
            }
            it = all.texture.insert(key, brush);
        }
        return it.value();
    }
    default:
        return nullptr;
    }
}

QBrush PvBrush::toQBrush() const
{
    // Returns a copy, which stays usable after clearCache().
    if (const QBrush *brush = cachedBrush(1))
        return *brush;
    return QBrush(Qt::NoBrush);
}

void PvBrush::clearCache()
{
    BrushCaches &all = caches();
    deleteAll(all.solid);
    deleteAll(all.hatch);
    deleteAll(all.gradient);
    deleteAll(all.texture);
}

QColor PvBrush::patternColor() const
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (const QBrush *brush = cachedBrush(1)) {
        QPainter painter(&image);
        // The filled square is 15 pixels wide, so pixel 7 lies at its exact centre, which for a
        // gradient is the middle of its bounding box. Without a brush the pixel stays transparent
        // and the result is black.
        painter.fillRect(QRect(0, 0, 15, 15), *brush);
    }
    QColor result = image.pixelColor(7, 7);
    result.setAlpha(255);
    return result;
}

QColor PvBrush::textureColor() const
{
    const QImage image = textureImage(texture);
    if (image.isNull())
        return QColor(Qt::black);
    // Fast scaling picks a single pixel instead of averaging the image.
    QColor result = image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::FastTransformation).pixelColor(0, 0);
    result.setAlpha(255);
    return result;
}

void PvBrush::normalize()
{
    // Each undefined field gets a usable default, also those that the style does not use, so that
    // a later change of style finds a valid code.
    if (style == UndefinedFill)
        style = SolidFill;
    if (pattern == UndefinedPattern)
        pattern = HorPattern;
    if (gradient == UndefinedGradient)
        gradient = GradientStyle(1);
    if (texture == UndefinedTexture)
        texture = FirstTexture;
    Pv::normalizeColor(color, qRgb(255, 255, 255));
    // Must run before the gradient test below, which turns the missing colour set here into a
    // marked white.
    if (!bkColor.isValid() || Pv::isMixedRgb(bkColor))
        bkColor = Pv::noColor;
    // A gradient needs a second colour; none means a single colour towards white.
    if (style == GradientFill && PvColor::isNoColor(bkColor))
        bkColor = QColor(255, 255, 255, 128);
}

void PvBrush::apply(const PvBrush &change)
{
    if (change.style != UndefinedFill)
        style = change.style;
    if (change.pattern != UndefinedPattern)
        pattern = change.pattern;
    if (change.gradient != UndefinedGradient)
        gradient = change.gradient;
    if (change.texture != UndefinedTexture)
        texture = change.texture;
    Pv::applyColor(color, change.color);
    // Taken whole, so that the lightness marker travels with its alpha.
    if (change.bkColor.isValid() && !Pv::isMixedRgb(change.bkColor))
        bkColor = change.bkColor;
    // The brush may itself have undefined fields, from merge(), that the change did not set.
    normalize();
}

void PvBrush::merge(const PvBrush &other)
{
    // An empty fill has no details worth comparing, so those of the filled brush are kept whole
    // and only the style becomes undefined, whichever side is empty.
    if (style == NoFill) {
        if (other.style != NoFill) {
            *this = other;
            style = UndefinedFill;
        }
        return;
    }
    if (other.style == NoFill) {
        style = UndefinedFill;
        return;
    }
    if (style != other.style)
        style = UndefinedFill;
    if (pattern != other.pattern)
        pattern = UndefinedPattern;
    if (gradient != other.gradient)
        gradient = UndefinedGradient;
    if (texture != other.texture)
        texture = UndefinedTexture;
    Pv::mergeColor(color, other.color);
    if (bkColor != other.bkColor)
        bkColor = Pv::mixedColor;
}
