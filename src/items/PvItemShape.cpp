#include "PvItemShape.h"

#include "PvPaintState.h"
#include "PvView.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

#include <cmath>

namespace {

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

// Dimmed by group editing or drawn greyed for its layer.
bool isDimmed()
{
    return !Pv::itemActive || Pv::layerGrey;
}

// Thinner lines than this are drawn with square ends and mitred corners, which stay crisp.
constexpr double crispWidth = 1.1;
constexpr double leastScreenWidth = 0.4;

// A line of width 2.8 is shown as 3.2; at 2.8 it would fall between two pixel widths.
double shownWidth(double width)
{
    return fuzzyEqual(width, 2.8) ? 3.2 : width;
}

void setCrispEnds(QPen &qpen, double width)
{
    if (qpen.style() == Qt::SolidLine && width < crispWidth) {
        qpen.setCapStyle(Qt::SquareCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    }
}

// The rectangle that a path of one axis-parallel rectangle (a move and four lines back to the
// start, clockwise on screen) stands for, when the painter's rectangle drawing would take
// exactly its corners.
bool isPlainRect(const QPainterPath &path, QRectF *rect)
{
    if (path.elementCount() != 5 || !path.elementAt(0).isMoveTo())
        return false;
    for (int i = 1; i < 5; ++i) {
        if (!path.elementAt(i).isLineTo())
            return false;
    }
    const QPainterPath::Element &a = path.elementAt(0);
    const QPainterPath::Element &b = path.elementAt(1);
    const QPainterPath::Element &c = path.elementAt(2);
    const QPainterPath::Element &d = path.elementAt(3);
    const QPainterPath::Element &e = path.elementAt(4);
    if (a.y != b.y || b.x != c.x || c.y != d.y || d.x != a.x || e.x != a.x || e.y != a.y || !(a.x < b.x)
        || !(a.y < d.y))
        return false;
    *rect = QRectF(a.x, a.y, b.x - a.x, d.y - a.y);
    return rect->x() + rect->width() == b.x && rect->y() + rect->height() == d.y;
}

void setBackground(QPainter *painter, const QBrush *background)
{
    if (background) {
        painter->setBackgroundMode(Qt::OpaqueMode);
        painter->setBackground(*background);
    } else {
        painter->setBackgroundMode(Qt::TransparentMode);
    }
}

} // namespace

PvItemShape::PvItemShape(int id)
    : PvItem(id)
{
}

PvItemShape::~PvItemShape() = default;

PvPen PvItemShape::pen() const
{
    return m_pen ? *m_pen : PvPen();
}

void PvItemShape::setPen(const PvPen &pen)
{
    // The pen's width is part of the bounding rectangle of every shape.
    prepareGeometryChange();
    if (pen.style == PvPen::NoLine) {
        if (isClosed()) {
            m_pen.reset();
        } else if (m_pen) {
            // An open shape without a line could not be seen or hit.
            m_pen->style = PvPen::SolidLine;
            m_pen->normalize();
        } else {
            m_pen.emplace();
            m_pen->style = PvPen::SolidLine;
        }
    } else if (m_pen) {
        m_pen->apply(pen);
    } else if (pen.style == PvPen::UndefinedStyle && page()) {
        // A mixed value gives no line to an item that has none.
    } else {
        m_pen = pen;
        m_pen->normalize();
    }
}

PvBrush PvItemShape::brush() const
{
    return m_brush ? *m_brush : PvBrush();
}

void PvItemShape::setBrush(const PvBrush &brush)
{
    if (brush.style == PvBrush::NoFill || !isClosed()) {
        m_brush.reset();
    } else if (m_brush) {
        m_brush->apply(brush);
    } else if (brush.style == PvBrush::UndefinedFill && page()) {
        // A mixed value gives no fill to an item that has none.
    } else {
        m_brush = std::make_unique<PvBrush>(brush);
        m_brush->normalize();
    }
}

bool PvItemShape::isSolid(bool outlineMode) const
{
    return m_brush && !outlineMode;
}

void PvItemShape::replaceStyle(const PvPen *pen, const PvBrush *brush)
{
    prepareGeometryChange();
    if (pen)
        m_pen = *pen;
    else
        m_pen.reset();
    m_brush.reset(brush ? new PvBrush(*brush) : nullptr);
    update();
}

void PvItemShape::copyFrom(const PvItem *source, PvItem *parentItem)
{
    PvItem::copyFrom(source, parentItem);
    if (source->hasPen())
        setPen(source->pen());
    if (source->hasBrush())
        setBrush(source->brush());
}

void PvItemShape::writeContent(PvXmlStreamWriter &writer) const
{
    PvItem::writeContent(writer);
    if (m_pen)
        writer.writePen(*m_pen);
    if (m_brush && isClosed())
        writer.writeBrush(*m_brush);
}

bool PvItemShape::readElement(PvXmlStreamReader &reader)
{
    // Taken as read: the setter rules are for edits, a file keeps what was written.
    switch (reader.token()) {
    case PvXmlKeywords::Pen:
        prepareGeometryChange();
        m_pen = reader.readPen();
        return true;
    case PvXmlKeywords::Brush:
        m_brush = std::make_unique<PvBrush>(reader.readBrush());
        return true;
    default:
        return PvItem::readElement(reader);
    }
}

void PvItemShape::place(const QPointF &scenePoint)
{
    if (!page()) {
        if (isSolid(false)) {
            m_pen.reset();
            m_brush.reset();
        } else {
            if (const PvViewEdit *view = PvViewEdit::currentEditView()) {
                setPen(view->currentPen());
                setBrush(view->currentBrush());
            }
            if (!m_pen && !m_brush)
                m_pen.emplace(PvPen::SolidLine, 1.0, QColor(Qt::black), Pv::noColor);
        }
    }
    PvItem::place(scenePoint);
}

double PvItemShape::hitStrokeWidth() const
{
    const PvView *view = PvView::currentView();
    double width = view && view->scale() > 0.0 ? 1.0 / view->scale() : 1.0;
    if (m_pen && !Pv::outlineMode)
        width = qMax(width, m_pen->width);
    return width;
}

QPainterPath PvItemShape::shape() const
{
    const PvView *view = PvView::currentView();
    if (!view)
        return QPainterPath();
    if (view->testStateFlag(PvView::SnapLookup)) {
        QPainterPath path;
        path.addRect(boundingRect());
        return path;
    }
    if (isSolid(Pv::outlineMode))
        return shapePath(true);

    QPainterPathStroker stroker;
    stroker.setWidth(hitStrokeWidth());
    if (m_pen && !Pv::outlineMode) {
        stroker.setCapStyle(m_pen->qtCapStyle());
        stroker.setJoinStyle(m_pen->qtJoinStyle());
    }
    // Stroked in the scene, so that the hit width does not grow with the item's scaling.
    const QTransform toScene = sceneTransform();
    bool invertible = false;
    const QTransform fromScene = toScene.inverted(&invertible);
    if (!invertible)
        return stroker.createStroke(shapePath(false));
    return fromScene.map(stroker.createStroke(toScene.map(shapePath(false))));
}

void PvItemShape::adjustQPen(QPen &qpen) const
{
    double width = qpen.widthF();
    if (const PvView *view = PvView::currentView()) {
        width = qMax(shownWidth(width) * view->scale() * Pv::hostPenScale, leastScreenWidth);
        qpen.setWidthF(width);
        setCrispEnds(qpen, width);
    } else if (Pv::outputMode == 1) {
        qpen.setWidthF(qMax(width * Pv::outputScale, 0.0));
    } else {
        width = qMax(shownWidth(width) * Pv::outputScale, leastScreenWidth);
        qpen.setWidthF(width);
        setCrispEnds(qpen, width);
    }
    qpen.setCosmetic(Pv::outputMode == 0);
}

QPen *PvItemShape::paintPen() const
{
    if (PvView::currentView()) {
        if (isDimmed())
            return m_pen ? PvPen::fineSelectionPen() : nullptr;
        if (Pv::outlineMode)
            return PvPen::selectionPen();
    }
    if (!m_pen)
        return nullptr;
    if (!paintCachesEnabled) {
        QPen *qpen = m_pen->cachedQPen();
        if (qpen)
            adjustQPen(*qpen);
        return qpen;
    }
    // Neighbouring items mostly draw with the same line: the pen built for the last one is
    // handed on unchanged, so that neither the pen nor its colour is built again and the
    // painter finds its own pen equal at once. Kept apart from the model's shared pen, which
    // other code fills as well.
    struct PenKey
    {
        PvPen::PenStyle style = PvPen::NoLine;
        double width = 0.0;
        QColor color;
        PvPen::PenCapStyle cap = PvPen::RoundCap;
        PvPen::PenJoinStyle join = PvPen::RoundJoin;
        bool inView = false;
        double scale = 0.0;
        double hostPenScale = 0.0;
        int outputMode = 0;
        double outputScale = 0.0;
        bool operator==(const PenKey &o) const
        {
            return style == o.style && width == o.width && color == o.color && cap == o.cap && join == o.join
                   && inView == o.inView && scale == o.scale && hostPenScale == o.hostPenScale
                   && outputMode == o.outputMode && outputScale == o.outputScale;
        }
    };
    static QPen lastPen;
    static PenKey lastKey;
    static bool lastKnown = false;
    const PvView *view = PvView::currentView();
    const PenKey key{m_pen->style,    m_pen->width, m_pen->color,    m_pen->cap,      m_pen->join,
                     view != nullptr, view ? view->scale() : 0.0,    Pv::hostPenScale, Pv::outputMode,
                     Pv::outputScale};
    if (lastKnown && key == lastKey)
        return &lastPen;
    const QPen *built = m_pen->cachedQPen();
    if (!built) {
        lastKnown = false;
        return nullptr;
    }
    lastPen = *built;
    adjustQPen(lastPen);
    lastKey = key;
    lastKnown = true;
    return &lastPen;
}

bool PvItemShape::paintsAlikeInAnyArea(double) const
{
    // A selected item brings its frame and handles, a library symbol its description. Its
    // lines are drawn by Qt's general stroker or, up to a device pixel wide, by its cosmetic one.
    return !isSelected() && !showsLibraryDescription();
}

QPen *PvItemShape::backgroundPen() const
{
    if (Pv::outlineMode || isDimmed() || !m_pen)
        return nullptr;
    QPen *qpen = m_pen->backgroundQPen();
    if (qpen)
        adjustQPen(*qpen);
    return qpen;
}

const QBrush *PvItemShape::paintBrush(QPainter *painter) const
{
    if (!m_brush || !isClosed() || Pv::outlineMode || isDimmed())
        return nullptr;
    const QBrush *cached = m_brush->cachedBrush(qMax(1, qRound(Pv::outputScale)));
    if (!cached)
        return nullptr;
    if (Pv::outputMode == 0 && painter && m_brush->style == PvBrush::GradientFill) {
        // A gradient's colour steps fall on the screen's pixels a little differently for every
        // scroll position: a scroll paints it again.
        PvViewEdit *view = PvViewEdit::currentEditView();
        if (view && PvView::currentView() == view)
            view->addScreenFixedArea(painter->transform().mapRect(geometryRect()));
    }
    if (Pv::outputMode == 0 && painter
        && (m_brush->style == PvBrush::PatternFill || m_brush->style == PvBrush::TextureFill)) {
        // Hatches and textures keep their size in device pixels at every zoom. The cached brush
        // is shared with device output, so the transform goes on a copy.
        static QBrush screenBrush;
        screenBrush = *cached;
        screenBrush.setTransform(painter->transform().inverted());
        // Their lines keep to the screen's pixels, not to the page: a scroll paints them again.
        PvViewEdit *view = PvViewEdit::currentEditView();
        if (view && PvView::currentView() == view)
            view->addScreenFixedArea(painter->transform().mapRect(geometryRect()));
        return &screenBrush;
    }
    return cached;
}

const QBrush *PvItemShape::backgroundBrush() const
{
    if (!m_brush || m_brush->style != PvBrush::PatternFill || Pv::outlineMode || isDimmed())
        return nullptr;
    if (!m_brush->bkColor.isValid() || Pv::sameRgb(m_brush->bkColor, Pv::noColor))
        return nullptr;
    static QBrush background;
    background = QBrush(m_brush->bkColor);
    return &background;
}

namespace {

// Into a PDF, under a matrix that moves and scales alike in both directions, with no fill or a
// plain colour: a shape drawn there under the painter's matrix comes out as drawn in device
// coordinates.
bool drawsUnderItsMatrix(QPainter *painter, const QBrush *fill)
{
    const QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf)
        return false;
    const QTransform m = painter->combinedTransform();
    if (m.type() > QTransform::TxScale || m.m11() == 0.0 || std::fabs(m.m11()) != std::fabs(m.m22()))
        return false;
    return !fill || fill->style() == Qt::SolidPattern || fill->style() == Qt::NoBrush;
}

// A path that Qt takes for separate straight lines (moves and lines by turns) it draws with a
// line wider than a device pixel and ends that are not round by its line rasteriser, which cuts
// each line at the bounds of the painted area: a repaint of part of such a line comes out a
// little different from a paint of all of it. The same lines, each split in its middle, are
// drawn by Qt's general stroker with the same outline, alike in any painted area. A line of
// no length draws nothing either way.
QPainterPath withoutSeparateLines(const QPainterPath &path, const QPen &pen)
{
    const int count = path.elementCount();
    if (pen.widthF() <= 1.0 || pen.capStyle() == Qt::RoundCap || count < 2)
        return path;
    for (int i = 0; i < count; ++i) {
        if (path.elementAt(i).type != (i % 2 == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return path;
    }
    QPainterPath split;
    split.reserve(count / 2 * 3);
    for (int i = 0; i + 1 < count; i += 2) {
        const QPointF a = path.elementAt(i);
        const QPointF b = path.elementAt(i + 1);
        if (a == b)
            continue;
        split.moveTo(a);
        split.lineTo((a + b) / 2.0);
        split.lineTo(b);
    }
    return split;
}

} // namespace

void PvItemShape::paintPath(QPainter *painter, const QPainterPath &path, bool withPen, bool withBrush) const
{
    QPen *linePen = withPen ? paintPen() : nullptr;
    // The background pen's brush is taken now: the next pen call may overwrite the shared pen.
    QPen *gapPen = withPen ? backgroundPen() : nullptr;
    const QBrush gapBrush = gapPen ? gapPen->brush() : QBrush();
    const QBrush *fill = withBrush ? paintBrush(painter) : nullptr;
    const QBrush *fillBackground = withBrush ? backgroundBrush() : nullptr;

    if (Pv::outputMode != 0) {
        // Into a device: drawn in device coordinates, so that pen widths and fills are those
        // computed for the device and not scaled again by the painter.
        painter->setRenderHint(QPainter::Antialiasing, false);
        if (!gapPen && !fillBackground && drawsUnderItsMatrix(painter, fill)) {
            // A PDF opens a graphics state for every change of the matrix, and the same shape
            // at many places repeats in the file only when written in its own coordinates: under
            // a matrix that scales evenly, the line narrowed by its scale is the device's line.
            const double scale = std::fabs(painter->combinedTransform().m11());
            painter->setBackgroundMode(Qt::TransparentMode);
            painter->setBrush(fill ? *fill : QBrush(Qt::NoBrush));
            if (linePen) {
                QPen pen = *linePen;
                if (!pen.isCosmetic())
                    pen.setWidthF(pen.widthF() / scale);
                painter->setPen(pen);
            } else {
                painter->setPen(Qt::NoPen);
            }
            painter->drawPath(path);
            return;
        }
        const QTransform world = painter->worldTransform();
        const bool viewTransform = painter->viewTransformEnabled();
        const QPainterPath devicePath = painter->combinedTransform().map(path);
        auto toDevice = [&] {
            painter->setViewTransformEnabled(false);
            painter->setWorldTransform(QTransform());
        };
        auto toItem = [&] {
            painter->setViewTransformEnabled(viewTransform);
            painter->setWorldTransform(world);
        };
        toDevice();
        const bool gradient = fill && m_brush && m_brush->style == PvBrush::GradientFill;
        if (gapPen || fillBackground || gradient) {
            if (fill) {
                painter->setPen(Qt::NoPen);
                setBackground(painter, fillBackground);
                painter->setBrush(*fill);
                if (gradient) {
                    // A gradient is laid out in item coordinates.
                    toItem();
                    painter->drawPath(PvItem::drawnCopy(path));
                    toDevice();
                } else {
                    painter->drawPath(devicePath);
                }
            }
            if (linePen) {
                painter->setBrush(Qt::NoBrush);
                setBackground(painter, gapPen ? &gapBrush : nullptr);
                painter->setPen(*linePen);
                painter->drawPath(devicePath);
            }
        } else {
            painter->setBackgroundMode(Qt::TransparentMode);
            painter->setBrush(fill ? *fill : QBrush(Qt::NoBrush));
            painter->setPen(linePen ? *linePen : QPen(Qt::NoPen));
            painter->drawPath(devicePath);
        }
        toItem();
        return;
    }

    int antialiasing = m_pen ? m_pen->antialiasing : PvPen().antialiasing;
    // Lines thinner than a pixel vanish in places without smoothing.
    if (linePen && linePen->widthF() < 1.0)
        antialiasing = PvPen::AlwaysSmooth;

    if (!gapPen && !fillBackground && antialiasing != PvPen::AutoSmooth) {
        const bool never = antialiasing == PvPen::NeverSmooth;
        if (never)
            painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->setPen(linePen ? *linePen : QPen(Qt::NoPen));
        painter->setBrush(fill ? *fill : QBrush(Qt::NoBrush));
        const QPainterPath aligned = keptAlignedPath(path, !never);
        // An unfilled axis-parallel rectangle takes the painter's rectangle path, which draws
        // a smoothed cosmetic line exactly as the general path does, only faster. A fill
        // would not: the rectangle fill smooths its edges differently.
        // A filled one takes the painter's polygon path with its first corner given twice: that
        // fills and strokes it as the general path does (the same smoothing and the same line),
        // without a copy of the path and its conversion; the painter would take four corners
        // alone for a rectangle and fill it the other way.
        QRectF rect;
        // Without the caches the general path draws it, for the tests to compare against.
        const bool plainRect = paintCachesEnabled && linePen && !never && linePen->isCosmetic()
                               && painter->testRenderHint(QPainter::Antialiasing)
                               && painter->combinedTransform().type() <= QTransform::TxScale
                               && isPlainRect(aligned, &rect);
        if (plainRect && !fill) {
            painter->drawRect(rect);
        } else if (plainRect && fill->style() == Qt::SolidPattern && linePen->style() == Qt::SolidLine) {
            const QPointF start(aligned.elementAt(0));
            const QPointF corners[6] = {start,
                                        start,
                                        QPointF(aligned.elementAt(1)),
                                        QPointF(aligned.elementAt(2)),
                                        QPointF(aligned.elementAt(3)),
                                        QPointF(aligned.elementAt(4))};
            painter->drawPolygon(corners, 6, aligned.fillRule());
        } else if (linePen) {
            painter->drawPath(PvItem::drawnCopy(withoutSeparateLines(aligned, *linePen)));
        } else {
            painter->drawPath(PvItem::drawnCopy(aligned));
        }
        if (never)
            painter->setRenderHint(QPainter::Antialiasing, true);
        return;
    }

    if (fill) {
        painter->setPen(Qt::NoPen);
        setBackground(painter, fillBackground);
        painter->setBrush(*fill);
        painter->drawPath(PvItem::drawnCopy(keptAlignedPath(path, true)));
    }
    if (linePen) {
        if (antialiasing == PvPen::NeverSmooth)
            painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        setBackground(painter, gapPen ? &gapBrush : nullptr);
        painter->setPen(*linePen);
        if (antialiasing == PvPen::AutoSmooth)
            paintRuns(painter, path);
        else
            painter->drawPath(PvItem::drawnCopy(withoutSeparateLines(keptAlignedPath(path, true), *linePen)));
        painter->setRenderHint(QPainter::Antialiasing, true);
    }
}

void PvItemShape::paintRuns(QPainter *painter, const QPainterPath &path) const
{
    // Horizontal and vertical segments are drawn unsmoothed and crisp, slanted ones and curves
    // smoothed; consecutive segments of one kind form a run drawn in one go.
    const QPen linePen = painter->pen();
    QPainterPath run;
    bool runSmooth = false;
    QPointF previous;      // item coordinates
    QPointF previousScene; // scene coordinates

    auto drawRun = [&](bool flatEnds) {
        if (run.isEmpty())
            return;
        painter->setRenderHint(QPainter::Antialiasing, runSmooth);
        if (flatEnds && runSmooth) {
            QPen flat = linePen;
            flat.setCapStyle(Qt::FlatCap);
            painter->setPen(flat);
            painter->drawPath(withoutSeparateLines(run, flat));
            painter->setPen(linePen);
        } else {
            painter->drawPath(withoutSeparateLines(run, linePen));
        }
    };
    // Covers the joint where a run of the other kind begins.
    auto drawJoint = [&] {
        QPen round = linePen;
        round.setCapStyle(Qt::RoundCap);
        round.setWidthF(qMax(0.0, linePen.widthF() - 0.3));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(round);
        painter->drawPoint(run.currentPosition());
        painter->setPen(linePen);
    };

    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF point(element.x, element.y);
        if (element.isMoveTo()) {
            drawRun(false);
            run = QPainterPath();
            runSmooth = false;
        } else if (element.isLineTo()) {
            const QPointF scenePoint = mapToScene(point);
            const bool slanted = !fuzzyEqual(scenePoint.x(), previousScene.x())
                                 && !fuzzyEqual(scenePoint.y(), previousScene.y());
            if (slanted != runSmooth && !run.isEmpty()) {
                drawRun(true);
                drawJoint();
                run = QPainterPath();
                runSmooth = slanted;
                run.moveTo(alignPoint(previous, runSmooth));
            } else {
                runSmooth = slanted;
                if (run.isEmpty())
                    run.moveTo(alignPoint(previous, runSmooth));
            }
            run.lineTo(alignPoint(point, runSmooth));
        } else if (element.isCurveTo() && i + 2 < count) {
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            if (!runSmooth && !run.isEmpty()) {
                drawRun(false);
                run = QPainterPath();
            }
            runSmooth = true;
            if (run.isEmpty())
                run.moveTo(alignPoint(previous, true));
            run.cubicTo(alignPoint(point, true), alignPoint(c2, true), alignPoint(end, true));
            previous = end;
            previousScene = mapToScene(end);
            i += 2;
            continue;
        }
        previous = point;
        previousScene = mapToScene(point);
    }
    drawRun(false);
}
