#include "PvItem.h"

#include "BrushCommand.h"
#include "LayerCommand.h"
#include "OriginCommand.h"
#include "PenCommand.h"
#include "PosCommand.h"
#include "PvCommand.h"
#include "PvDocument.h"
#include "PvGeometry.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvItemPropertiesCommand.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPolygonPath.h"
#include "PvProductContent.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"
#include "TransformCommand.h"
#include "ZOrderCommand.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVarLengthArray>

#include <cmath>

bool PvItem::paintCachesEnabled = true;
int PvItem::s_idCounter = 0;
std::unordered_map<int, PvItem *> PvItem::s_registry;

namespace {

PvPage *pageOfScene(const QGraphicsScene *scene)
{
    return scene ? qobject_cast<PvPage *>(scene->parent()) : nullptr;
}

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

// Coordinates this close are one point for the origin operations.
bool samePoint(const QPointF &a, const QPointF &b)
{
    return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
}

// Exactly equal; QRectF's == tolerates small differences.
bool sameRect(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

// A point this near a handle (Manhattan distance) lies on it.
constexpr double handleTolerance = 0.01;

// The state of a layer that keeps its items from being edited, and in a greyed layer dims them.
bool isLayerInactive(const PvLayer *layer, bool current)
{
    return !layer->isVisible() || layer->isLocked() || (layer->autoInvisible() && !current)
           || (layer->autoLocked() && !current);
}

// Below this a transform factor is the float noise of a quarter turn, not a real scale.
constexpr double nullFactor = 1e-9;

double xOf(const QPointF &p) { return p.x(); }
double yOf(const QPointF &p) { return p.y(); }
double xOf(const QPainterPath::Element &e) { return e.x; }
double yOf(const QPainterPath::Element &e) { return e.y; }

// Qt's measure of a path of moves and lines moved by (dx, dy), over the moved points as Qt
// takes them: the first point starts the box, and a point beyond one side cannot lie beyond
// the other. Qt leaves a path in place for a zero move, and adding zero would turn -0 into +0.
template<typename Points>
QRectF measureMovedLines(const Points &points, int count, double dx, double dy)
{
    const bool moved = dx != 0.0 || dy != 0.0;
    double minX = moved ? xOf(points[0]) + dx : xOf(points[0]);
    double maxX = minX;
    double minY = moved ? yOf(points[0]) + dy : yOf(points[0]);
    double maxY = minY;
    for (int i = 1; i < count; ++i) {
        const double x = moved ? xOf(points[i]) + dx : xOf(points[i]);
        const double y = moved ? yOf(points[i]) + dy : yOf(points[i]);
        if (x > maxX)
            maxX = x;
        else if (x < minX)
            minX = x;
        if (y > maxY)
            maxY = y;
        else if (y < minY)
            minY = y;
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

struct ElementsOf
{
    QPainterPath::Element operator[](int i) const { return path.elementAt(i); }
    const QPainterPath &path;
};

// The bounding rectangle of the path moved by (dx, dy), to the last bit what Qt gives for the
// moved copy that mapToScene makes. A path of moves and lines is measured over its moved
// points without a copy; a curved one is moved in place, which copies it only when it is
// shared.
QRectF movedPathBounds(QPainterPath &path, double dx, double dy)
{
    const int count = path.elementCount();
    if (count == 0 || (dx == 0.0 && dy == 0.0))
        return path.boundingRect();
    for (int i = 1; i < count; ++i) {
        const QPainterPath::ElementType type = path.elementAt(i).type;
        if (type != QPainterPath::MoveToElement && type != QPainterPath::LineToElement) {
            path.translate(dx, dy);
            return path.boundingRect();
        }
    }
    return measureMovedLines(ElementsOf{path}, count, dx, dy);
}

} // namespace

PvItem::ItemSave::ItemSave(const PvItem *item)
    : position(item->pos())
    , localOrigin(item->mapFromParent(item->pos()))
    , sceneOrigin(item->mapToScene(localOrigin))
    , transform(item->transform())
    , geometryRect(item->geometryRect())
{
}

PvItem::PvItem(int id)
    : m_id(id != 0 ? id : ++s_idCounter)
{
    // A re-created item replaces whatever entry still stands under its id.
    s_registry[m_id] = this;
    // Both at once: every flag change is a round through itemChange.
    setFlags(flags() | ItemIsMovable | ItemIsSelectable);
}

PvItem::~PvItem()
{
    if (QGraphicsScene *scene = this->scene()) {
        if (PvPage *page = pageOfScene(scene)) {
            page->itemRemoved(m_kind);
            page->resetSceneIndex();
        } else {
            scene->setBspTreeDepth(0);
        }
    }
    const auto entry = s_registry.find(m_id);
    if (entry != s_registry.end() && entry->second == this)
        s_registry.erase(entry);
    delete m_save;
    qDeleteAll(m_contents);
}

void PvItem::reserveIds(std::size_t count)
{
    // reserve may also shrink the table, which the registry avoids.
    const std::size_t wanted = s_registry.size() + count;
    if (double(wanted) > double(s_registry.bucket_count()) * double(s_registry.max_load_factor()))
        s_registry.reserve(wanted);
}

PvItem *PvItem::itemById(int id, PvItem *fallback)
{
    const auto entry = s_registry.find(id);
    return entry != s_registry.end() ? entry->second : fallback;
}

QVariant PvItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneChange) {
        if (PvPage *oldPage = pageOfScene(scene()))
            oldPage->itemRemoved(m_kind);
        // The scene arrives as a plain pointer; reading it directly spares the meta-type
        // conversion, once for every item a page loads.
        const QGraphicsScene *newScene = value.userType() == qMetaTypeId<QGraphicsScene *>()
                                             ? *static_cast<QGraphicsScene *const *>(value.constData())
                                             : value.value<QGraphicsScene *>();
        if (PvPage *newPage = pageOfScene(newScene))
            newPage->itemAdded(m_kind);
    }
    switch (change) {
    // Qt does not use the answer to a notice of a change done; a copy of the value would be
    // made for nothing, several times for every item a page loads.
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemVisibleHasChanged:
    case ItemEnabledHasChanged:
    case ItemParentHasChanged:
    case ItemChildAddedChange:
    case ItemSceneHasChanged:
    case ItemFlagsHaveChanged:
    case ItemZValueHasChanged:
        return QVariant();
    default:
        return QGraphicsItem::itemChange(change, value);
    }
}

bool PvItem::contains(const QPointF &point) const
{
    const PvView *view = PvView::currentView();
    if (view && view->testStateFlag(PvView::SnapLookup))
        return sceneBoundingRect().contains(mapToScene(point));
    return QGraphicsItem::contains(point);
}

void PvItem::copyFrom(const PvItem *source, PvItem *parentItem)
{
    if (parentItem)
        setParentItem(parentItem);
    setPos(source->pos());
    setTransform(source->transform());
    setZValue(source->zValue());
    // Children of groups are not selectable by themselves.
    setFlag(ItemIsSelectable, !parentItem);
}

PvPage *PvItem::page() const
{
    return pageOfScene(scene());
}

PvItemGroup *PvItem::parentGroup() const
{
    return dynamic_cast<PvItemGroup *>(parentItem());
}

PvItem *PvItem::topLevelPvItem() const
{
    if (!parentItem())
        return const_cast<PvItem *>(this);
    if (auto *top = dynamic_cast<PvItem *>(topLevelItem()))
        return top;
    return const_cast<PvItem *>(this);
}

PvLayer *PvItem::layer() const
{
    PvPage *page = this->page();
    PvLayers *layers = page ? page->layers() : nullptr;
    if (!layers)
        return nullptr;
    PvItem *top = topLevelPvItem();
    // The layers were reordered, or one before it was deleted (its index may now be beyond
    // the last one): the item stays on its layer.
    if (top->m_layer && top->m_layer->container() == layers) {
        top->m_layerIndex = top->m_layer->index();
        return top->m_layer;
    }
    const int count = layers->count();
    if (top->m_layerIndex >= 0 && top->m_layerIndex < count) {
        // Its layer is gone (or it was never bound): the layer now at the index takes it.
        top->m_layer = layers->layerAt(top->m_layerIndex);
        return top->m_layer;
    }
    top->m_layerIndex = layers->currentIndex();
    top->m_layer = layers->layerAt(top->m_layerIndex);
    return top->m_layer;
}

int PvItem::layerIndex() const
{
    return topLevelPvItem()->m_layerIndex;
}

void PvItem::setLayerIndex(int index)
{
    PvItem *top = topLevelPvItem();
    top->m_layerIndex = index;
    top->m_layer = nullptr;
    updateLayerState();
}

void PvItem::updateLayerState()
{
    PvLayer *layer = this->layer();
    if (!layer)
        return;
    const bool current = layer == page()->layers()->currentLayer();
    setVisible(layer->isVisible() && (!layer->autoInvisible() || current));
    setEnabled(!isLayerInactive(layer, current));
    // Children keep their order inside their group; only top-level items stack by layer.
    if (!parentItem())
        setZValue(layerZValue(layerIndex(), zValue()));
}

void PvItem::updateLayerState(double z)
{
    PvLayer *layer = this->layer();
    if (!layer || parentItem()) {
        setZValue(z);
        if (layer)
            updateLayerState();
        return;
    }
    // The z value is set once, already stacked by the layer.
    const bool current = layer == page()->layers()->currentLayer();
    setVisible(layer->isVisible() && (!layer->autoInvisible() || current));
    setEnabled(!isLayerInactive(layer, current));
    setZValue(layerZValue(layerIndex(), z));
}

double PvItem::layerZValue(int layerIndex, double z)
{
    // Out-of-range values cannot be split into bits; such an item starts its layer.
    if (!std::isfinite(z) || std::fabs(z) > 1e15)
        z = 0.0;
    const double whole = std::trunc(z);
    const qint64 place = qint64(whole) & 0xFFFFF;
    return double((qint64(qMax(0, layerIndex)) << 20) | place) + (z - whole);
}

void PvItem::appendContent(PvProductContent *content)
{
    if (content && !m_contents.contains(content))
        m_contents.append(content);
}

QPainterPath PvItem::outlinePath() const
{
    QPainterPath path;
    path.addRect(geometryRect());
    return path;
}

QPointF PvItem::firstPoint() const
{
    const QPainterPath path = outlinePath();
    return path.elementCount() > 0 ? QPointF(path.elementAt(0)) : QPointF();
}

PvPolygonPath PvItem::scenePolygonPath() const
{
    return PvPolygonPath(geometryPath(), isClosed()).mappedToScene(this);
}

PvPolygonPath PvItem::sceneRectPath() const
{
    QPainterPath path;
    path.addRect(sceneOutlineRect(false));
    return PvPolygonPath(path, true);
}

QRectF PvItem::movedOutlineRect(double dx, double dy) const
{
    QPainterPath path = outlinePath();
    return movedPathBounds(path, dx, dy);
}

QRectF PvItem::movedLinesBounds(const QPointF *points, int count, double dx, double dy)
{
    return count > 0 ? measureMovedLines(points, count, dx, dy) : QRectF();
}

QRectF PvItem::sceneOutlineRect(bool minSize) const
{
    // A page measures every item after a load: most items are only moved into the scene, and
    // moving a copy of each outline would cost more than its measure.
    const QTransform toScene = sceneTransform();
    QRectF rect = toScene.type() <= QTransform::TxTranslate ? movedOutlineRect(toScene.dx(), toScene.dy())
                                                             : toScene.map(outlinePath()).boundingRect();
    if (minSize) {
        rect.setWidth(qMax(rect.width(), 0.1));
        rect.setHeight(qMax(rect.height(), 0.1));
    }
    return rect;
}

QPolygonF PvItem::sceneGeometryPolygon() const
{
    return mapToScene(geometryRect());
}

QPolygonF PvItem::handlePolygon(bool none) const
{
    QPolygonF handles;
    if (none)
        return handles;
    // The handles follow the item's rotation and shear, or stand on the outline's scene box.
    const bool turned = Pv::selectionHandleFlags & 0x10;
    const QRectF r = turned ? geometryRect() : sceneOutlineRect(false);
    for (int i = 0; i < 9; ++i)
        handles << (turned ? mapToScene(handleOfRect(r, i)) : handleOfRect(r, i));
    return handles;
}

QPointF PvItem::handleOfRect(const QRectF &r, int index)
{
    const QPointF c = r.center();
    switch (index) {
    case 0: return r.topLeft();
    case 1: return r.topRight();
    case 2: return r.bottomRight();
    case 3: return r.bottomLeft();
    case 4: return c;
    case 5: return QPointF(r.left(), c.y());
    case 6: return QPointF(c.x(), r.top());
    case 7: return QPointF(r.right(), c.y());
    default: return QPointF(c.x(), r.bottom());
    }
}

QPointF PvItem::ownHandle(int index) const
{
    if (Pv::selectionHandleFlags & 0x10)
        return mapToScene(handleOfRect(geometryRect(), index));
    return handleOfRect(sceneOutlineRect(false), index);
}

void PvItem::createItemSave()
{
    installItemSave(new ItemSave(this));
}

void PvItem::installItemSave(ItemSave *save)
{
    if (save == m_save)
        return;
    delete m_save;
    m_save = save;
}

void PvItem::beginChange()
{
    createItemSave();
}

bool PvItem::sameValue(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * qMax(1.0, qMax(std::fabs(a), std::fabs(b)));
}

bool PvItem::changedSinceSave() const
{
    if (!m_save)
        return false;
    const QTransform &t = transform();
    const QTransform &s = m_save->transform;
    return !sameValue(pos().x(), m_save->position.x()) || !sameValue(pos().y(), m_save->position.y())
           || !sameValue(t.m11(), s.m11()) || !sameValue(t.m12(), s.m12()) || !sameValue(t.m21(), s.m21())
           || !sameValue(t.m22(), s.m22()) || !sameValue(t.dx(), s.dx()) || !sameValue(t.dy(), s.dy());
}

void PvItem::endChange(bool push)
{
    if (!m_save)
        return;
    reanchorOrigin();
    if (push && PvViewEdit::currentEditView() && changedSinceSave()) {
        switch (m_save->changeKind) {
        case MovedChange: pushPosCommand(); break;
        case TransformedChange: pushTransformCommand(); break;
        case OriginChange: pushOriginCommand(); break;
        // Node, radius and angle changes are recorded by the kinds' own releaseNodes.
        default: break;
        }
    }
    delete m_save;
    m_save = nullptr;
}

void PvItem::pushPosCommand()
{
    if (m_save)
        pushCommand(new PosCommand(this, m_save->position));
}

void PvItem::pushTransformCommand()
{
    if (m_save)
        pushCommand(new TransformCommand(this, m_save->position, m_save->transform));
}

void PvItem::pushOriginCommand()
{
    if (m_save)
        pushCommand(new OriginCommand(this, m_save->position, m_save->transform));
}

void PvItem::pushZValueCommand(double z)
{
    if (fuzzyEqual(z, zValue()))
        return;
    pushCommand(new ZOrderCommand(this, z));
}

void PvItem::pushLayerCommand(int layerIndex)
{
    if (this->layerIndex() == layerIndex)
        return;
    pushCommand(new LayerCommand(this, layerIndex));
}

void PvItem::pushPenCommand(const PvPen &pen)
{
    pushCommand(new PenCommand(this, pen));
    update();
}

void PvItem::pushBrushCommand(const PvBrush &brush)
{
    pushCommand(new BrushCommand(this, brush));
    update();
}

PvItemPropertiesCommand *PvItem::createPropertiesCommand()
{
    return new PvItemPropertiesCommand(this);
}

QPointF PvItem::sceneOrigin() const
{
    if (m_save && m_save->modified) {
        // A fitted transform moved the origin point; this is where endChange will anchor it.
        const QPointF drift = mapToScene(m_save->localOrigin) - m_save->sceneOrigin;
        return mapToScene(mapFromParent(pos() + drift));
    }
    return mapToScene(mapFromParent(pos()));
}

QPointF PvItem::sceneCenter() const
{
    return sceneOutlineRect(false).center();
}

int PvItem::originHandleIndex() const
{
    const QPolygonF handles = handlePolygon(false);
    if (handles.size() <= 4)
        return -1;
    const QPointF origin = mapToScene(mapFromParent(pos()));
    if ((handles[4] - origin).manhattanLength() < handleTolerance)
        return 4;
    int nearest = -1;
    double best = 100000.0;
    for (int i = 0; i < handles.size(); ++i) {
        const double d = (handles[i] - origin).manhattanLength();
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return best > handleTolerance ? -1 : nearest;
}

void PvItem::placeOrigin(const QPointF &q, const QPointF &s, const QTransform &transform, bool viewShown)
{
    // A transform that flattens the item (a circle seen edge-on) maps no scene point back to
    // one point of the item: the origin stays, and so does the shape.
    if (!sceneTransform().isInvertible())
        return;
    if (viewShown)
        prepareGeometryChange();
    // The item point under q becomes the origin; the position follows so the shape stays.
    const QPointF d = mapFromScene(q) - mapFromScene(s);
    QTransform matrix = transform;
    matrix.translate(-d.x(), -d.y());
    setTransform(matrix);
    setPos(mapToParent(mapFromScene(q)));
}

void PvItem::shiftOrigin(const QPointF &q, bool wasOpen, bool notify)
{
    const QPointF s = m_save->sceneOrigin;
    PvViewEdit *view = PvViewEdit::currentEditView();
    placeOrigin(q, s, m_save->transform, view != nullptr);
    if (!wasOpen) {
        endChange(true);
    } else if (view && notify && !samePoint(q, s)) {
        m_save->changeKind = OriginChange;
        markChanged();
    }
}

QPointF PvItem::setOrigin(const QPointF &scenePoint)
{
    const bool wasOpen = m_save != nullptr;
    if (!wasOpen)
        beginChange();
    shiftOrigin(scenePoint, wasOpen, true);
    return sceneOrigin();
}

QPointF PvItem::moveOrigin(const QPointF &delta, bool notify)
{
    const bool wasOpen = m_save != nullptr;
    if (!wasOpen)
        beginChange();
    const QPointF target = m_save->sceneOrigin + delta;
    QPointF q = target;
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (view && view->testStateFlag(PvView::ShiftDown)) {
        q = view->snapPoint(target);
    } else {
        // Without Shift the origin jumps between the nine handles.
        double best = -1.0;
        for (const QPointF &handle : handlePolygon(false)) {
            const double d = (handle - target).manhattanLength();
            if (best < 0.0 || d < best) {
                best = d;
                q = handle;
            }
        }
    }
    shiftOrigin(q, wasOpen, notify);
    return sceneOrigin();
}

QPointF PvItem::moveOriginToHandle(int n)
{
    if (n <= 0)
        return sceneOrigin();
    if (n <= 9 && !m_save) {
        // Every kind's handles begin with the nine of its outline, so no other one is built.
        // Without an open change the step records nothing: the snapshot it would open held
        // only the origin and the transform.
        const QPointF q = ownHandle(n - 1);
        placeOrigin(q, mapToScene(mapFromParent(pos())), transform(), PvViewEdit::currentEditView() != nullptr);
        return sceneOrigin();
    }
    const QPolygonF handles = handlePolygon(false);
    if (handles.size() <= 8 || n > handles.size())
        return sceneOrigin();
    const bool wasOpen = m_save != nullptr;
    if (!wasOpen)
        beginChange();
    shiftOrigin(handles[n - 1], wasOpen, true);
    return sceneOrigin();
}

void PvItem::saveOriginReference()
{
    if (!m_save)
        return;
    m_save->originReference = mapFromParent(pos());
    m_save->originHandle = originHandleIndex();
}

void PvItem::restoreOrigin(bool keepScenePosition)
{
    if (!m_save)
        return;
    const QPointF current = mapToScene(mapFromParent(pos()));
    const QPolygonF handles = handlePolygon(false);
    const int handle = m_save->originHandle;
    const QPointF target = handle >= 0 && handle < handles.size() ? handles[handle]
                                                                  : mapToScene(m_save->originReference);
    if (samePoint(target, current))
        return;
    if (PvViewEdit::currentEditView())
        prepareGeometryChange();
    const QPointF d = mapFromScene(target) - mapFromScene(current);
    QTransform matrix = transform();
    matrix.translate(-d.x(), -d.y());
    setTransform(matrix);
    setPos(mapToParent(mapFromScene(keepScenePosition ? m_save->sceneOrigin : target)));
}

void PvItem::reanchorOrigin()
{
    if (!m_save || !m_save->modified)
        return;
    if (PvViewEdit::currentEditView())
        prepareGeometryChange();
    const QPointF drift = mapToScene(m_save->localOrigin) - m_save->sceneOrigin;
    const QPointF d = mapFromScene(drift) - mapFromScene(QPointF(0.0, 0.0));
    QTransform matrix = transform();
    matrix.translate(-d.x(), -d.y());
    setTransform(matrix);
    setPos(pos() + (mapToParent(mapFromScene(drift)) - mapToParent(mapFromScene(QPointF(0.0, 0.0)))));
}

void PvItem::moveOriginToTopLeft()
{
    // As in placeOrigin: a flattened item keeps its origin.
    if (!sceneTransform().isInvertible())
        return;
    const QPointF target = mapToScene(geometryRect().topLeft());
    const QPointF origin = mapToScene(mapFromParent(pos()));
    const QPointF d = mapFromScene(target) - mapFromScene(origin);
    QTransform matrix = transform();
    matrix.translate(-d.x(), -d.y());
    setTransform(QTransform(matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), matrix.dx(), matrix.dy()));
    setPos(mapToParent(mapFromScene(target)));
}

void PvItem::dragMove(const QPointF &delta, bool notify)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    QPointF sceneDelta = delta;
    if (m_save && view && view->testStateFlag(PvView::ShiftDown))
        sceneDelta = view->snapPoint(m_save->sceneOrigin + delta) - m_save->sceneOrigin;
    const QPointF e = mapToParent(mapFromScene(sceneDelta)) - mapToParent(mapFromScene(QPointF(0.0, 0.0)));
    // Counted from the start of the change, so repeated steps do not add up.
    setPos((m_save ? m_save->position : pos()) + e);
    if (m_save && view) {
        m_save->changeKind = MovedChange;
        if (notify)
            markChanged();
    }
}

bool PvItem::setPolygon(const QPolygonF &from, const QPolygonF &to)
{
    if (!PvGeometry::isNonDegenerate(from) || !PvGeometry::isNonDegenerate(to))
        return false;
    const bool wasOpen = m_save != nullptr;
    if (!wasOpen)
        beginChange();
    const QTransform before = transform();
    setTransform(m_save->transform);
    const QPolygonF source = mapFromScene(PvGeometry::enclosingPolygon(from, 0.1));
    const QPolygonF target = mapFromScene(PvGeometry::enclosingPolygon(to, 0.1));
    QTransform fit;
    if (QTransform::quadToQuad(source, target, fit)) {
        setTransform(fit, true);
        if (std::fabs(transform().determinant()) >= 0.001) {
            PvViewEdit *view = PvViewEdit::currentEditView();
            if (wasOpen && view) {
                m_save->changeKind = TransformedChange;
                markChanged();
            }
            m_save->modified = true;
            if (!wasOpen)
                endChange(true);
            return true;
        }
    }
    // A fit that collapses the item onto a line or a point is refused.
    setTransform(before);
    if (!wasOpen)
        endChange(true);
    return false;
}

bool PvItem::rotate(const QRectF &referenceRect, const QPointF &centre, double angle)
{
    const QPolygonF corners({referenceRect.topLeft(), referenceRect.topRight(), referenceRect.bottomRight(),
                             referenceRect.bottomLeft()});
    if (!PvGeometry::isNonDegenerate(corners))
        return false;
    const QRectF widened = referenceRect.adjusted(-0.1, -0.1, 0.1, 0.1);
    const QPolygonF from({widened.topLeft(), widened.topRight(), widened.bottomRight(), widened.bottomLeft()});
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(angle);
    turn.translate(-centre.x(), -centre.y());
    return setPolygon(from, turn.map(from));
}

bool PvItem::resetTransform()
{
    const QTransform matrix = transform();
    if (!matrix.isScaling() && !matrix.isRotating())
        return false;
    replaceTransform(QTransform());
    return true;
}

bool PvItem::applyTransform(const QTransform &matrix)
{
    if (!matrix.isInvertible())
        return false;
    replaceTransform(matrix);
    return true;
}

void PvItem::replaceTransform(const QTransform &matrix)
{
    const bool wasOpen = m_save != nullptr;
    if (!wasOpen)
        beginChange();
    saveOriginReference();
    setTransform(matrix);
    restoreOrigin(true);
    if (!wasOpen) {
        endChange(true);
    } else if (PvViewEdit::currentEditView()) {
        m_save->changeKind = TransformedChange;
        markChanged();
    }
}

double PvItem::scaleX() const
{
    const QRectF rect = geometryRect();
    const QPolygonF p = mapToScene(rect);
    if (p.size() <= 3 || rect.width() == 0.0)
        return 1.0;
    return QLineF(p[0], p[1]).length() / std::fabs(rect.width());
}

double PvItem::scaleY() const
{
    const QRectF rect = geometryRect();
    const QPolygonF p = mapToScene(rect);
    if (p.size() <= 3 || rect.height() == 0.0)
        return 1.0;
    return QLineF(p[1], p[2]).length() / std::fabs(rect.height());
}

double PvItem::sceneAngle(bool normalize) const
{
    return PvGeometry::rectangleAngle(sceneGeometryPolygon(), normalize);
}

namespace {

// The edit view's current and reference node, when all four are set.
bool nodeDeltaEnds(PvItem *&current, int &currentNode, PvItem *&reference, int &referenceNode)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    current = view->nodeItem();
    currentNode = view->nodeIndex();
    reference = view->refNodeItem();
    referenceNode = view->refNodeIndex();
    return current && reference && currentNode >= 0 && referenceNode >= 0;
}

} // namespace

namespace {

// The edit view's current node relative to its reference node; null without both.
QPointF nodeDelta(bool *found)
{
    PvItem *current = nullptr;
    PvItem *reference = nullptr;
    int currentNode = -1;
    int referenceNode = -1;
    *found = nodeDeltaEnds(current, currentNode, reference, referenceNode);
    if (!*found)
        return QPointF();
    return current->nodePos(currentNode) - reference->nodePos(referenceNode);
}

} // namespace

double PvItem::nodeDeltaX()
{
    bool found = false;
    const QPointF delta = nodeDelta(&found);
    return found ? delta.x() : mixedValue;
}

double PvItem::nodeDeltaY()
{
    bool found = false;
    const QPointF delta = nodeDelta(&found);
    return found ? delta.y() : mixedValue;
}

void PvItem::setNodeDeltaX(double v)
{
    setNodeDelta(v, true);
}

void PvItem::setNodeDeltaY(double v)
{
    setNodeDelta(v, false);
}

void PvItem::setNodeDelta(double v, bool horizontal)
{
    PvItem *current = nullptr;
    PvItem *reference = nullptr;
    int currentNode = -1;
    int referenceNode = -1;
    if (!m_save || !nodeDeltaEnds(current, currentNode, reference, referenceNode))
        return;
    prepareGeometryChange();
    const QPointF anchor = reference->nodePos(referenceNode);
    if (horizontal)
        setNodeSceneX(currentNode, anchor.x() + v);
    else
        setNodeSceneY(currentNode, anchor.y() + v);
    // The rectangle family and the ellipse set their own kinds (10, 11, 12), which their node
    // commands record; overwriting them with the polygon's kind would leave no undo step.
    if (m_save && m_save->changeKind == NoChange)
        m_save->changeKind = PolygonNodeChange;
    markChanged();
}

void PvItem::markChanged()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (view && view->page())
        view->documentModified();
}

void PvItem::pushCommand(QUndoCommand *command)
{
    if (!command)
        return;
    PvViewEdit *view = PvViewEdit::currentEditView();
    PvDocument *document = view ? view->document() : nullptr;
    if (!document) {
        // A command built inside an open macro belongs to the macro, which deletes it.
        auto *pvCommand = dynamic_cast<PvCommand *>(command);
        if (!pvCommand || !pvCommand->macro())
            delete command;
        return;
    }
    if (document->ensureUndoManager()->push(command))
        emit document->undoRedoChanged();
}

void PvItem::place(const QPointF &scenePoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const PvDocument *document = view->document();
    view->setPlaceFoundModified(!document || document->isModified());
    view->setPlaceInserted(view->insertItem(this, scenePoint));
    view->selectItem(this);
}

bool PvItem::finishPlacement()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    const bool inserted = view->placeInserted();
    view->setPlaceInserted(false);
    if (isValid()) {
        if (inserted)
            pushCreateCommand();
        return true;
    }
    // An item too small to keep, or a picture whose file was not chosen: one that place put on
    // the page goes without a trace, its mark on the drawing included.
    if (inserted) {
        PvDocument *document = view->document();
        const bool wasModified = view->placeFoundModified();
        view->forgetItem(this); // deletes this item
        if (document && !wasModified)
            document->setModified(false);
    } else
        pushDeleteCommand();
    return false;
}

bool PvItem::convertToPath()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    PvPage *page = this->page();
    if (!view || !page)
        return false;
    auto *polygon = new PvItemPolygon(geometryPath(), isClosed());
    if (hasPen())
        polygon->setPen(pen());
    if (hasBrush())
        polygon->setBrush(brush());
    polygon->setTransform(transform());
    if (!polygon->isValid()) {
        delete polygon;
        return false;
    }
    const double z = zValue();
    const QPointF position = pos();
    PvItemGroup *group = parentGroup();
    const int layer = layerIndex();
    // Outside a macro this deletes the item at once: nothing of it is read afterwards.
    pushDeleteCommand();
    page->insertItem(polygon, group, layer, position, !group || group == view->openGroup(), true, z);
    polygon->moveOrigin(QPointF(0.0, 0.0), false);
    polygon->pushCreateCommand();
    markChanged();
    return true;
}

void PvItem::writeElement(PvXmlStreamWriter &writer) const
{
    writer.writeStartElement(tagName());
    writeContent(writer);
    writer.writeEndElement();
}

void PvItem::writeContent(PvXmlStreamWriter &writer) const
{
    if (!parentItem() && m_layerIndex >= 0)
        writer.writeIntElement(PvXmlKeywords::Layer, m_layerIndex);

    QPointF position = pos();
    QTransform matrix = transform();
    if (writer.relativeItem() && writer.relativeItem() == parentItem()) {
        // A child of the group open for editing travels as if it stood in the scene, so that it
        // is pasted where it was seen.
        matrix = sceneTransform();
        position = mapToScene(QPointF(0.0, 0.0));
        if (!position.isNull())
            matrix = matrix * QTransform::fromTranslate(-position.x(), -position.y());
        if (rotation() != 0.0 || (scale() != 1.0 && scale() != 0.0)) {
            const QPointF o = transformOriginPoint();
            matrix.translate(o.x(), o.y());
            matrix.rotate(-rotation());
            matrix.scale(1.0 / scale(), 1.0 / scale());
            matrix.translate(-o.x(), -o.y());
        }
    }
    writer.writePos(position);
    writer.writeTransform(matrix);
    if (m_libraryFlags != 0)
        writer.writeIntElement(PvXmlKeywords::Flags, m_libraryFlags);
    writer.writeStringElement(PvXmlKeywords::Name, m_name, true);
    writer.writeStringElement(PvXmlKeywords::Info, m_info, true);
    if (!m_contents.isEmpty())
        writeContents(writer);
}

void PvItem::writeContents(PvXmlStreamWriter &writer) const
{
    writer.writeStartElement(PvXmlKeywords::Contents);
    for (const PvProductContent *content : m_contents)
        content->write(writer);
    writer.writeEndElement();
}

void PvItem::readElements(PvXmlStreamReader &reader)
{
    while (reader.readNextToken()) {
        if (!readElement(reader))
            reader.skipCurrentElement();
    }
}

bool PvItem::readElement(PvXmlStreamReader &reader)
{
    switch (reader.token()) {
    case PvXmlKeywords::Pos:
        setPos(reader.readPoint());
        return true;
    case PvXmlKeywords::Transform: {
        // Items are affine; a perspective part from elsewhere is dropped, and a transform that
        // cannot be inverted is not taken.
        bool ok = false;
        const QTransform t = reader.readItemTransform(&ok);
        if (ok)
            setTransform(t);
        return true;
    }
    case PvXmlKeywords::Flags:
        m_libraryFlags = reader.readIntElement();
        return true;
    // "name" stands twice in the keyword table; either id is the item's name.
    case PvXmlKeywords::Name:
    case PvXmlKeywords::ProductName:
        m_name = reader.readStringElement();
        return true;
    case PvXmlKeywords::Info:
        m_info = reader.readStringElement();
        return true;
    case PvXmlKeywords::Layer:
        m_layerIndex = reader.readIntElement();
        m_layer = nullptr;
        return true;
    case PvXmlKeywords::Contents:
        loadContent(reader);
        return true;
    default:
        return false;
    }
}

bool PvItem::loadContent(PvXmlStreamReader &reader)
{
    if (reader.token() != PvXmlKeywords::Contents)
        return true;
    // A second "contents" element adds to the records of the first.
    bool result = true;
    while (reader.readNextToken()) {
        if (reader.token() != PvXmlKeywords::Product) {
            reader.skipCurrentElement();
            continue;
        }
        auto *content = new PvProductContent;
        result = content->read(reader);
        if (result)
            appendContent(content);
        else
            delete content;
    }
    return result;
}

bool PvItem::showsLibraryDescription() const
{
    return !PvViewEdit::currentEditView() && PvView::currentView() && !parentItem()
           && (m_libraryFlags & ShowDescription) && !m_info.isEmpty();
}

bool PvItem::isPaintable() const
{
    // Printing, export, previews and the library view leave out the layers not to be printed.
    if (!PvViewEdit::currentEditView()) {
        const PvLayer *layer = this->layer();
        if (layer && !layer->isPrintable())
            return false;
    }
    if (Pv::selectionOnly) {
        for (const QGraphicsItem *item = this; item; item = item->parentItem()) {
            if (item->isSelected())
                return true;
        }
        return false;
    }
    return true;
}

void PvItem::beginPaint(QPainter *painter)
{
    PvViewEdit *editView = PvViewEdit::currentEditView();
    if (editView && isSelected())
        editView->paintSelectionFrame(painter, this);

    // Group editing dims everything outside the open group.
    PvItemGroup *openGroup = editView ? editView->openGroup() : nullptr;
    Pv::itemActive = !(editView && PvView::currentView() == editView && openGroup && !openGroup->isAncestorOf(this));

    Pv::layerGrey = false;
    if (const PvLayer *layer = this->layer()) {
        const bool current = layer == page()->layers()->currentLayer();
        Pv::layerGrey = layer->autoGray() && isLayerInactive(layer, current);
    }

    Pv::dimmed = !Pv::itemActive || Pv::layerGrey;
    if (Pv::dimmed)
        painter->setOpacity(0.4);
}

void PvItem::beginOutputPaint(QPainter *painter)
{
    if (PvViewEdit::currentEditView()) {
        beginPaint(painter);
        return;
    }
    Pv::itemActive = true;
    Pv::layerGrey = false;
    Pv::dimmed = false;
}

void PvItem::endPaint(QPainter *painter)
{
    if (Pv::dimmed) {
        Pv::dimmed = false;
        painter->setOpacity(1.0);
    }
    Pv::itemActive = true;
    Pv::layerGrey = false;

    if (PvViewEdit *view = PvViewEdit::currentEditView(); view && PvView::currentView() == view)
        view->addAreaDependentItem(this);
    if (!showsLibraryDescription())
        return;
    const PvView *view = PvView::currentView();
    const QRectF outline = sceneOutlineRect(false);
    const QRectF textRect(outline.left(), outline.bottom() + 2.5, outline.width(), outline.height());
    const QRect deviceRect = view->mapFromScene(textRect).boundingRect();
    QFont font(PvFont::defaultFamily());
    font.setPixelSize(qMax(1, qRound(view->scale() * 13.0)));
    painter->setWorldMatrixEnabled(false);
    painter->setViewTransformEnabled(false);
    painter->setFont(font);
    painter->setPen(Qt::blue);
    painter->drawText(deviceRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, m_info);
    painter->setWorldMatrixEnabled(true);
    painter->setViewTransformEnabled(true);
}

void PvItem::paintFirstPoint(QPainter *painter) const
{
    // The edit view hands over a painter in device pixels, moved by half a pixel.
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const QPoint p = view->mapFromScene(mapToScene(alignPoint(firstPoint(), false)));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::blue));
    painter->drawRect(QRectF(QPointF(p.x() - 2, p.y() - 2), QPointF(p.x() + 1, p.y() + 1)));
}

PvItem::PaintCache &PvItem::paintCache() const
{
    if (!m_paintCache)
        m_paintCache = std::make_unique<PaintCache>();
    return *m_paintCache;
}

QSizeF PvItem::sceneExtent(const QRectF &rect, const QTransform &toScene) const
{
    if (toScene.type() > QTransform::TxTranslate)
        return mapToScene(rect).boundingRect().size();
    // A moved item: the extent of the moved corners, worked out as mapToScene's polygon and its
    // bounding rectangle work it out, to the same bits, without making the polygon.
    const double left = rect.x() + toScene.dx();
    const double top = rect.y() + toScene.dy();
    const double right = left + rect.width();
    const double bottom = top + rect.height();
    const double minX = right < left ? right : left;
    const double maxX = right > left ? right : left;
    const double minY = bottom < top ? bottom : top;
    const double maxY = bottom > top ? bottom : top;
    return QSizeF(maxX - minX, maxY - minY);
}

void PvItem::adjustBoundingRect(QRectF &rect, double margin) const
{
    const bool description = showsLibraryDescription();
    if (description) {
        QFont font(PvFont::defaultFamily());
        font.setPixelSize(13);
        const QFontMetricsF metrics(font);
        const QRectF area(rect.x() - 1000.0, rect.y() + rect.height() + 2.5, rect.width() + 2000.0,
                          rect.height() + 1000.0);
        rect |= metrics.boundingRect(area, Qt::AlignHCenter | Qt::AlignTop, m_info);
    }

    // Room for the handles of the edit view, in device pixels.
    double allowance = 2.0;
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (view && view->scale() > 0.0) {
        int pixels = 17;
        if (view->tool() == Pv::ToolTransform) {
            if (Pv::selectionHandleFlags & 0x04)
                pixels = 29;
            else if (Pv::selectionHandleFlags & 0x01)
                pixels = 15;
        }
        allowance = pixels / view->scale();
    }
    const QTransform matrix = transform();
    const QTransform toScene = sceneTransform();
    // The scene asks for the rectangle many times between two changes.
    PaintCache *cache = description ? nullptr : existingPaintCache();
    if (cache) {
        if (cache->keepScene(toScene) && cache->boundsKnown && sameRect(cache->boundsInput, rect)
            && cache->boundsMargin == margin && cache->boundsAllowance == allowance
            && cache->boundsM11 == matrix.m11() && cache->boundsM22 == matrix.m22()) {
            rect = cache->bounds;
            return;
        }
        cache->boundsInput = rect;
        cache->boundsMargin = margin;
        cache->boundsAllowance = allowance;
        cache->boundsM11 = matrix.m11();
        cache->boundsM22 = matrix.m22();
    }
    const double m = qMax(margin, allowance);
    if (std::fabs(m) > 1e-12)
        rect.adjust(-m, -m, m, m);

    // A thin item still gets a rectangle that wide in the scene. An axis whose factor is 0 (an
    // item turned by a quarter turn) gets nothing more: the division would make it endless.
    QSizeF sceneSize = sceneExtent(rect, toScene);
    if (m > sceneSize.width() && std::fabs(matrix.m11()) > nullFactor) {
        const double dx = m * 0.5 / std::fabs(matrix.m11());
        rect.adjust(-dx, 0.0, dx, 0.0);
        sceneSize = sceneExtent(rect, toScene);
    }
    if (m > sceneSize.height() && std::fabs(matrix.m22()) > nullFactor) {
        const double dy = m * 0.5 / std::fabs(matrix.m22());
        rect.adjust(0.0, -dy, 0.0, dy);
    }
    if (cache) {
        cache->bounds = rect;
        cache->boundsKnown = true;
    }
}

QPointF PvItem::alignPoint(const QPointF &localPoint, bool halfPixel) const
{
    const PvView *view = PvView::currentView();
    if (!view || !view->testStateFlag(PvView::PixelHinting))
        return localPoint;
    return mapFromScene(view->alignToPixel(mapToScene(localPoint), halfPixel));
}

void PvItem::alignPathElement(QPainterPath &path, int index, bool halfPixel) const
{
    if (index < 0 || index >= path.elementCount())
        return;
    const QPointF aligned = alignPoint(path.elementAt(index), halfPixel);
    path.setElementPositionAt(index, aligned.x(), aligned.y());
}

namespace {

// alignPath's result made afresh through QPainterPath's own calls, which drop what they drop
// (a repeated point, an empty curve).
class RebuiltPath
{
public:
    int count() const { return m_path.elementCount(); }
    bool moveTo(const QPointF &p)
    {
        m_path.moveTo(p);
        return true;
    }
    bool lineTo(const QPointF &p)
    {
        m_path.lineTo(p);
        return true;
    }
    bool cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end)
    {
        m_path.cubicTo(c1, c2, end);
        return true;
    }
    bool skip() { return true; }
    QPointF at(int index) const { return m_path.elementAt(index); }
    void set(int index, const QPointF &p) { m_path.setElementPositionAt(index, p.x(), p.y()); }
    QPainterPath take() { return m_path; }

private:
    QPainterPath m_path;
};

// The same result on a copy of the source, whose points are moved where they stand: without
// building the path anew. It gives up (false) wherever QPainterPath's calls would not have
// taken an element over as it is, so that what it makes is always what RebuiltPath makes.
// The points are moved in a list of their own and written into the path at the end.
class CopiedPath
{
public:
    // elements: the source's, count of them. reuse: a path of the same elements (positions
    // aside) whose memory is taken over, so that the old result is not freed and a new one
    // made; null or of other elements, a copy of the source is made.
    CopiedPath(const QPainterPath &source, const QPainterPath::Element *elements, int count, QPainterPath *reuse)
        : m_points(count)
        , m_moved(count)
    {
        for (int i = 0; i < count; ++i) {
            m_points[i] = QPointF(elements[i].x, elements[i].y);
            m_moved[i] = false;
        }
        bool same = reuse && reuse->elementCount() == count;
        for (int i = 0; same && i < count; ++i)
            same = reuse->elementAt(i).type == elements[i].type;
        if (same) {
            m_path.swap(*reuse);
            m_rewriteAll = true;
        } else {
            m_path = source;
        }
    }
    int count() const { return m_count; }
    bool moveTo(const QPointF &p)
    {
        // A move after a move replaces it.
        if (!validPoint(p) || (m_count > 0 && m_lastIsMove))
            return false;
        ++m_count;
        m_lastIsMove = true;
        return true;
    }
    bool lineTo(const QPointF &p)
    {
        // A line to where the path stands (as it stands now, moved or not) is dropped.
        if (!validPoint(p) || m_count == 0 || p == at(m_count - 1))
            return false;
        ++m_count;
        m_lastIsMove = false;
        return true;
    }
    bool cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end)
    {
        // A curve of one point is dropped.
        if (!validPoint(c1) || !validPoint(c2) || !validPoint(end) || m_count == 0
            || (at(m_count - 1) == c1 && c1 == c2 && c2 == end))
            return false;
        m_count += 3;
        m_lastIsMove = false;
        return true;
    }
    // An element the alignment leaves out.
    bool skip() { return false; }
    QPointF at(int index) const { return m_points[index]; }
    void set(int index, const QPointF &p)
    {
        m_points[index] = p;
        m_moved[index] = true;
    }
    // What the rebuilt path has: the default fill rule.
    QPainterPath take()
    {
        for (int i = 0; i < m_points.size(); ++i) {
            if (m_rewriteAll || m_moved[i])
                m_path.setElementPositionAt(i, m_points[i].x(), m_points[i].y());
        }
        if (m_path.fillRule() != Qt::OddEvenFill)
            m_path.setFillRule(Qt::OddEvenFill);
        return m_path;
    }

private:
    // What QPainterPath takes at all.
    static bool validPoint(const QPointF &p)
    {
        return std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e128 && std::fabs(p.y()) < 1e128;
    }
    QPainterPath m_path;
    QVarLengthArray<QPointF, 32> m_points;
    QVarLengthArray<bool, 32> m_moved;
    bool m_rewriteAll = false;
    bool m_lastIsMove = false;
    int m_count = 0;
};

// The alignment itself, into either kind of result; false when the result gave up.
template<typename Result>
bool alignInto(Result &result, const QPainterPath::Element *elements, int count, const PvView *view,
               const QTransform &toScene, bool halfPixel, bool *anyAligned)
{
    auto within = [](double a, double b) { return std::fabs(a - b) < 0.1; };
    auto samePoint = [](const QPointF &a, const QPointF &b) {
        return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
    };

    // The item's transforms, taken once: mapToScene and mapFromScene take them for every point,
    // and mapFromScene inverts afresh each time. Mapped as they map, to the same bits.
    const bool translateOnly = toScene.type() <= QTransform::TxTranslate;
    const QTransform fromScene = translateOnly ? QTransform() : toScene.inverted();
    auto sceneOf = [&](const QPointF &p) {
        return translateOnly ? QPointF(p.x() + toScene.dx(), p.y() + toScene.dy()) : toScene.map(p);
    };
    auto localOf = [&](const QPointF &p) {
        return translateOnly ? QPointF(p.x() - toScene.dx(), p.y() - toScene.dy()) : fromScene.map(p);
    };

    // Scene points of the source, unaligned.
    QPointF subpathStart;
    QPointF previous;
    int startIndex = -1; // the subpath's move-to in the result
    bool startAligned = false;
    int lastAligned = -1;

    auto align = [&](int index) {
        if (index >= 0 && index < result.count()) {
            result.set(index, localOf(view->alignToPixel(sceneOf(result.at(index)), halfPixel)));
            *anyAligned = true;
        }
        lastAligned = index;
    };
    // A closed axis-parallel outline keeps its closing point on the aligned start.
    auto closeSubpath = [&](bool atPathEnd) {
        if (startIndex < 0)
            return;
        const int last = result.count() - 1;
        const bool endsOnStart = samePoint(previous, subpathStart);
        if (startAligned && endsOnStart)
            align(last);
        else if (atPathEnd && lastAligned == last && endsOnStart)
            align(startIndex);
    };

    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element &element = elements[i];
        const QPointF scenePoint = sceneOf(QPointF(element));
        if (element.isMoveTo()) {
            closeSubpath(false);
            if (!result.moveTo(element))
                return false;
            startIndex = result.count() - 1;
            startAligned = false;
            subpathStart = scenePoint;
            previous = scenePoint;
        } else if (element.isLineTo()) {
            const int before = result.count();
            if (!result.lineTo(element))
                return false;
            if (result.count() > before) {
                if (within(scenePoint.x(), previous.x()) || within(scenePoint.y(), previous.y())) {
                    const int added = result.count() - 1;
                    const int prior = added - 1;
                    if (prior >= 0 && prior != lastAligned) {
                        align(prior);
                        if (prior == startIndex)
                            startAligned = true;
                    }
                    align(added);
                }
            }
            previous = scenePoint;
        } else if (element.isCurveTo() && i + 2 < count) {
            const QPointF c2 = elements[i + 1];
            const QPointF end = elements[i + 2];
            const QPointF sceneEnd = sceneOf(end);
            const int before = result.count();
            if (!result.cubicTo(element, c2, end))
                return false;
            if (result.count() > before) {
                if (within(sceneEnd.x(), previous.x()) || within(sceneEnd.y(), previous.y())) {
                    const int prior = before - 1;
                    if (prior >= 0 && prior != lastAligned)
                        align(prior);
                    align(before);
                    align(before + 1);
                    align(before + 2);
                }
            }
            previous = sceneEnd;
            i += 2;
        } else if (!result.skip()) {
            return false;
        }
    }
    closeSubpath(true);
    return true;
}

} // namespace

QPainterPath PvItem::alignPath(const QPainterPath &path, bool halfPixel, bool *moved, QPainterPath *reuse) const
{
    if (moved)
        *moved = false;
    const PvView *view = PvView::currentView();
    if (!view || !view->testStateFlag(PvView::PixelHinting))
        return path;
    const QTransform toScene = sceneTransform();
    // The source's elements, read once.
    const int count = path.elementCount();
    QVarLengthArray<QPainterPath::Element, 32> elements(count);
    for (int i = 0; i < count; ++i)
        elements[i] = path.elementAt(i);
    bool anyAligned = false;
    // Almost every path is taken over element by element: its points are moved on a copy.
    CopiedPath copied(path, elements.constData(), count, reuse);
    if (count > 0 && alignInto(copied, elements.constData(), count, view, toScene, halfPixel, &anyAligned)) {
        if (moved)
            *moved = anyAligned;
        return copied.take();
    }
    anyAligned = false;
    RebuiltPath rebuilt;
    alignInto(rebuilt, elements.constData(), count, view, toScene, halfPixel, &anyAligned);
    if (moved)
        *moved = anyAligned;
    return rebuilt.take();
}

namespace {

// Exactly the same elements, not merely close ones (QPainterPath's == tolerates differences).
bool sameElements(const QPainterPath &a, const QPainterPath &b)
{
    const int count = a.elementCount();
    if (count != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element &e = a.elementAt(i);
        const QPainterPath::Element &f = b.elementAt(i);
        if (e.type != f.type || e.x != f.x || e.y != f.y)
            return false;
    }
    return true;
}

} // namespace

namespace {

// How far beyond its geometry an item's painting reaches on screen, in device pixels. Lines are
// at least 0.4 pixels wide and at most the host's pen scale times the zoom (a few widths are
// shown a little wider); mitred corners reach out up to twice the width. Three pixels more for
// smoothing, the half-pixel alignment and the dashed selection frame.
double drawnMargin(double lineWidth, double scale)
{
    const double width = qMax(lineWidth * scale * qMax(1.0, Pv::hostPenScale), 1.0);
    return 2.5 * width + 3.0;
}

} // namespace

bool PvItem::paintsNothingVisible(QPainter *painter, double lineWidth) const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view || PvView::currentView() != view || !painter)
        return false;
    const double margin = drawnMargin(lineWidth, view->scale());
    const QRectF device = painter->transform().mapRect(geometryRect()).adjusted(-margin, -margin, margin, margin);
    return !view->paintsViewportArea(device);
}

QRect PvItem::drawnViewportRect(double scale, const QTransform &sceneToViewport) const
{
    const double margin = drawnMargin(hasPen() ? pen().width : 0.0, scale);
    const QRectF device = (sceneTransform() * sceneToViewport).mapRect(geometryRect());
    return device.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

bool PvItem::paintsAlikeInAnyArea(double) const
{
    return false;
}

QPainterPath PvItem::drawnCopy(const QPainterPath &path)
{
    QPainterPath copy = path;
    if (copy.elementCount() > 0) {
        // Setting an element detaches the copy.
        const QPainterPath::Element &first = path.elementAt(0);
        copy.setElementPositionAt(0, first.x, first.y);
    }
    return copy;
}

QPainterPath PvItem::keptAlignedPath(const QPainterPath &path, bool halfPixel) const
{
    const PvView *view = PvView::currentView();
    if (!view || !view->testStateFlag(PvView::PixelHinting))
        return path;
    if (!paintCachesEnabled)
        return alignPath(path, halfPixel);
    PaintCache &cache = paintCache();
    // The view's alignment does not change with its scroll position: a scrolled view keeps it.
    const bool kept = cache.keepScene(sceneTransform()) && cache.alignedKnown && cache.alignedHalfPixel == halfPixel
                      && (cache.alignedMovesNothing || cache.alignment == view->alignmentStamp())
                      && sameElements(cache.alignedSource, path);
    if (!kept) {
        bool moved = false;
        // The new form takes over the memory of the old one.
        QPainterPath old;
        old.swap(cache.aligned);
        cache.aligned = alignPath(path, halfPixel, &moved, &old);
        cache.alignedMovesNothing = !moved;
        cache.alignedSource = path;
        cache.alignedHalfPixel = halfPixel;
        cache.alignment = view->alignmentStamp();
        cache.alignedKnown = true;
    }
    return cache.aligned;
}

QPointF PvItem::snapLocalPoint(const QPointF &localPoint) const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return localPoint;
    return mapFromScene(view->snapPoint(mapToScene(localPoint)));
}

void PvItem::setNodeHandleStyle(QPainter *painter, int node, double angle) const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    const bool currentNode = view && view->nodeItem() == this && view->nodeIndex() == node;
    // Axis-parallel handles are drawn crisp, turned ones a little finer.
    const bool axisParallel = std::fabs(angle) <= 1e-12 || fuzzyEqual(angle, 90.0) || fuzzyEqual(angle, 180.0)
                              || fuzzyEqual(angle, 270.0);
    painter->setPen(QPen(currentNode ? Qt::red : Qt::blue, axisParallel ? 1.0 : 0.75, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    QColor fill = isNodeSelected(node) ? QColor(0, 170, 255) : QColor(Qt::white);
    fill.setAlpha(Pv::outlineMode ? 128 : 220);
    painter->setBrush(fill);
}
