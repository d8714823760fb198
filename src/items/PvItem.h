#pragma once

#include "PvBrush.h"
#include "PvFont.h"
#include "PvPen.h"

#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <array>
#include <memory>
#include <unordered_map>

class PvItemGroup;
class PvItemPropertiesCommand;
class PvLayer;
class PvPage;
class PvPolygonPath;
class PvProductContent;
class PvXmlStreamReader;
class PvXmlStreamWriter;
class QUndoCommand;

// The base of every drawing item on a page. It is a QGraphicsItem, not a QObject: it lives in
// the page's scene or inside a group item, which own it. It carries what all kinds share (kind
// code, program-wide id, layer binding, library flags, the two free texts, product contents) and
// the virtual operations through which the edit view, the page reader and writer, the undo
// commands and the exporters drive every item without knowing its class. Most of them do
// nothing here and are filled in by the kinds that need them.
//
// Undo commands never keep item pointers: they keep ids and look the items up with itemById, so
// that an item deleted and re-created by undo under its old id is found again.
class PvItem : public QGraphicsItem
{
public:
    // The kind codes, returned by type().
    enum Kind {
        GroupKind = UserType + 1,
        PolygonKind = UserType + 2,
        RoundRectKind = UserType + 3,
        EllipseKind = UserType + 4,
        TextKind = UserType + 5,
        PixmapKind = UserType + 6
    };

    // Library flags, edited in the item properties dialog and read by the library view.
    enum LibraryFlag {
        LibraryElement = 0x1,
        ShowDescription = 0x2, // the info text stands under the item, else it is its tool tip
        PageIcon = 0x4         // the page-selection icon is made from this item
    };

    // The value exchanged for "no common value" with the tool bars.
    static constexpr double mixedValue = 0.000123;

    // What the last step of an open change did; endChange records it as one command.
    enum ChangeKind {
        NoChange = 0,
        MovedChange = 1,
        TransformedChange = 2,
        OriginChange = 3,
        PolygonNodeChange = 8,
        RectNodeChange = 10,
        RadiusChange = 11,
        ArcAngleChange = 12
    };

    // The snapshot an item keeps while an interactive change is open. The item kinds derive
    // their own snapshots with their geometry.
    class ItemSave
    {
    public:
        explicit ItemSave(const PvItem *item);
        virtual ~ItemSave() = default;

        bool modified = false;
        QPointF position;
        QPointF localOrigin; // the origin in item coordinates
        QPointF sceneOrigin;
        QTransform transform;
        QRectF geometryRect;
        int originHandle = 0;
        QPointF originReference;
        int changeKind = 0; // 0 nothing recorded yet
    };

    // id 0 takes the next id; an explicit id is that of an item that no longer exists (one
    // re-created by undo) and leaves the counter alone.
    explicit PvItem(int id = 0);
    ~PvItem() override;
    PvItem(const PvItem &) = delete;
    PvItem &operator=(const PvItem &) = delete;

    int type() const override { return m_kind; }
    // While the current view collects snap targets an item is hit anywhere inside its scene
    // bounding rectangle.
    bool contains(const QPointF &point) const override;

    // Content and native format.
    virtual PvItem *clone(PvItem *parentItem) const = 0;
    virtual void copyFrom(const PvItem *source, PvItem *parentItem);
    virtual void writeContent(PvXmlStreamWriter &writer) const;
    // Handles the child element whose token the reader holds; false for a token it does not
    // know. Overrides handle their own tokens and pass the others on to their base.
    virtual bool readElement(PvXmlStreamReader &reader);
    virtual void writeContents(PvXmlStreamWriter &writer) const;
    virtual bool loadContent(PvXmlStreamReader &reader);
    virtual QString tagName() const = 0;
    virtual QString displayName() const = 0;
    virtual bool isValid() const = 0;
    virtual void prepare() {}
    virtual void refresh() {}

    // In-place text editing.
    virtual void undo() {}
    virtual bool canUndo() const { return false; }
    virtual QString undoText() const { return QString(); }
    virtual void redo() {}
    virtual bool canRedo() const { return false; }
    virtual QString redoText() const { return QString(); }
    virtual bool hasSelection() const { return false; }
    virtual void selectAll() {}
    virtual void clearSelection() {}
    virtual void copy() {}
    virtual void paste() {}
    virtual void cut() {}

    // Recording changes as undo commands. The first three record the open change and do
    // nothing without one.
    virtual void pushPosCommand();
    virtual void pushTransformCommand();
    virtual void pushOriginCommand();
    // Nothing when z equals the item's z value (relative comparison).
    virtual void pushZValueCommand(double z);
    // Nothing when the top-level item already is on that layer.
    virtual void pushLayerCommand(int layerIndex);
    virtual void pushNodeCommand() {}
    // Lay the defined fields of the value over the item's and repaint it.
    virtual void pushPenCommand(const PvPen &pen);
    virtual void pushBrushCommand(const PvBrush &brush);
    virtual void pushFontCommand(const PvFont &font) {}
    virtual void pushDeleteCommand() = 0;
    virtual void pushCreateCommand() = 0;
    // Holds the current flags, name and info; the caller changes the item, then pushes it.
    virtual PvItemPropertiesCommand *createPropertiesCommand();

    // Geometry, in item coordinates unless named otherwise.
    virtual QRectF geometryRect() const = 0;
    virtual QPainterPath outlinePath() const;
    virtual QPointF firstPoint() const;
    virtual void updateBounds() {}
    virtual PvPolygonPath scenePolygonPath() const;
    virtual PvPolygonPath sceneRectPath() const;

    // Nodes and the node tool.
    virtual void paintFirstPoint(QPainter *painter) const;
    virtual void paintNodes(QPainter *painter) const { paintFirstPoint(painter); }
    virtual bool nodeAt(const QPoint &viewPoint) { return false; }
    virtual void selectNodesInRect(const QRect &viewRect) {}
    virtual void deselectNodes(bool all) {}
    // Adds the item's elements to nine statistics counters (counters points at nine ints).
    virtual void countElements(int *counters) const {}
    virtual bool isOnPath(const QPoint &viewPoint) const { return false; }

    // Drawing a new item with a tool.
    virtual void place(const QPointF &scenePoint);
    virtual bool finishPlacement();
    // Without a point the last node is duplicated.
    virtual void appendNode(const QPointF *scenePoint, double minDistance) {}
    virtual void startCreate(const QPointF &scenePoint) {}
    virtual void pressNodes(const QPoint &viewPoint) {}
    virtual void releaseNodes() {}
    // p is a scene point or a scene displacement, as the item kind defines.
    virtual bool dragNodes(const QPointF &p) { return true; }
    virtual void setNodeX(double x) {}
    virtual void setNodeY(double y) {}
    virtual void setNodeSceneX(int node, double x) {}
    virtual void setNodeSceneY(int node, double y) {}
    virtual int nodeCursor(int node, bool flag) const { return 0; }

    // Shape values of the rectangle and ellipse families; mixedValue for other kinds.
    virtual double width() const { return mixedValue; }
    virtual void setWidth(double width) {}
    virtual double height() const { return mixedValue; }
    virtual void setHeight(double height) {}
    virtual double radius() const { return mixedValue; }
    virtual void setRadius(double radius) {}
    virtual double startAngle() const { return mixedValue; }
    virtual void setStartAngle(double angle) {}
    virtual double stopAngle() const { return mixedValue; }
    virtual void setStopAngle(double angle) {}

    // Interactive change: beginChange, any number of steps that set the change kind, then
    // endChange(true), which pushes one command of the last step's kind (endChange(false) records
    // nothing). beginChange while a change is open starts again from the current state.
    virtual void beginChange();
    virtual void endChange(bool push);
    virtual void bakeTransform() {}
    // The nine handle points in scene coordinates; empty when none is set. The kinds add their
    // nodes after these nine and leave them as they are: moveOriginToHandle reads them alone.
    virtual QPolygonF handlePolygon(bool none) const;
    virtual bool isNodeSelected(int node) const { return false; }
    virtual bool isAnchorNode(int node) const { return true; }
    virtual QPointF nodePos(int node) const { return QPointF(); }
    virtual void setNodePos(int node, const QPointF &scenePoint) {}
    virtual int initialNode() const { return 0; }
    virtual int referenceNode(int node) const { return 0; }
    virtual int nodeCount() const { return 0; }

    // Node and path operations of the polygon.
    virtual bool nodeDelete() { return false; }
    virtual bool nodeAdd() { return false; }
    virtual bool nodeJoin(bool line) { return false; }
    virtual bool nodeBreak(bool line) { return false; }
    virtual bool nodeJoin(PvItem *item, bool line) { return false; }
    virtual bool nodeMerge(PvItem *item) { return false; }
    virtual bool nodeResolve() { return false; }
    virtual bool nodeToCurve() { return false; }
    virtual bool nodeToLine() { return false; }
    virtual bool nodeCurveCusp() { return false; }
    virtual bool nodeCurveSmooth() { return false; }
    virtual bool nodeCurveSymetric() { return false; }
    // Replaces the item by a polygon of its geometry path with its pen, brush, transform, place
    // and layer, recording the deletion and the creation; false without an edit view or for a
    // path that makes no valid polygon.
    virtual bool convertToPath();
    virtual bool canConvertToPath() const { return false; }

    // Character map.
    virtual bool insertChar(QChar ch) { return false; }
    virtual QChar currentChar() const { return QChar(); }

    // Style values. The base has no line, no fill and the default font.
    virtual PvPen pen() const { return PvPen(); }
    virtual void setPen(const PvPen &pen) {}
    virtual bool hasPen() const { return false; }
    virtual bool supportsPen() const { return false; }
    virtual PvBrush brush() const { return PvBrush(); }
    virtual void setBrush(const PvBrush &brush) {}
    virtual bool hasBrush() const { return false; }
    virtual bool supportsBrush() const { return false; }
    virtual PvFont font() const { return PvFont(); }
    virtual void setFont(const PvFont &font) {}
    virtual bool hasFont() const { return false; }
    virtual bool supportsFont() const { return false; }

    virtual bool isClosed() const { return true; }
    // Whether the interior belongs to the item for hit tests and the shape.
    virtual bool isSolid(bool outlineMode) const { return true; }
    virtual bool isRectLike() const { return false; }
    virtual QPainterPath geometryPath() const { return QPainterPath(); }
    virtual QPainterPath shapePath(bool filled) const { return geometryPath(); }
    // Replaces any open snapshot by one of the current state.
    virtual void createItemSave();
    // Whether the item differs from its open snapshot beyond rounding: position and transform,
    // and in the kinds their own geometry. A change that sets what the item already has
    // records no command. False without a snapshot.
    virtual bool changedSinceSave() const;
    // a and b are one value up to rounding (relative 1e-9, absolute below 1).
    static bool sameValue(double a, double b);

    // Identity and registry.
    int id() const { return m_id; }
    static PvItem *itemById(int id, PvItem *fallback = nullptr);
    // The last id handed out; the counter is never reset.
    static int lastId() { return s_idCounter; }
    // Makes room in the registry for count more items at once, so that an import of many
    // items does not grow it step by step, each step moving every entry.
    static void reserveIds(std::size_t count);

    // The page whose scene holds the item; null outside a page's scene.
    PvPage *page() const;
    // The parent item when it is a group; null for a top-level item.
    PvItemGroup *parentGroup() const;

    // Layer binding. Only top-level items keep their own binding; a child of a group takes that
    // of its top-level item.
    PvLayer *layer() const;
    // The bound index of the top-level item; -1 while unbound.
    int layerIndex() const;
    // Binds the top-level item to the layer at index (an index that names no layer binds it to
    // the page's current layer at the next lookup) and applies the layer's state.
    void setLayerIndex(int index);
    // Visibility, enabled state and, for a top-level item, the z value from the layer.
    void updateLayerState();
    // As setZValue(z) and then updateLayerState(), with a single change of the z value.
    void updateLayerState(double z);
    // The stacking rule: the layer index in the high bits, the item's place within its layer
    // (the whole part of z, 20 bits) below, the fraction kept.
    static double layerZValue(int layerIndex, double z);

    // Named apart from QGraphicsItem::flags(), which stays in use.
    int libraryFlags() const { return m_libraryFlags; }
    void setLibraryFlags(int flags) { m_libraryFlags = flags; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString info() const { return m_info; }
    void setInfo(const QString &info) { m_info = info; }
    QString description() const { return m_info; }
    const QList<PvProductContent *> &contents() const { return m_contents; }
    // The item takes ownership.
    void appendContent(PvProductContent *content);

    ItemSave *itemSave() const { return m_save; }

    // Geometry and transformation origin. The position is the parent position of the origin,
    // the item point that the transform maps to 0; moving the origin changes transform and
    // position together so that the shape stays where it is. Each operation opens a change of
    // its own when none is open (which then records nothing), or marks the open one.
    QPointF sceneOrigin() const;
    QPointF sceneCenter() const;
    // The handle (0 .. 8) the origin lies on, the centre winning; -1 for a free origin.
    int originHandleIndex() const;
    // Each returns the new scene origin.
    QPointF setOrigin(const QPointF &scenePoint);
    // delta counts from the start of the change; with Shift held the target snaps, otherwise
    // the origin jumps to the nearest of the nine handles.
    QPointF moveOrigin(const QPointF &delta, bool notify);
    // n is the edit view's origin state: handle n - 1; 0 (a free origin) changes nothing.
    QPointF moveOriginToHandle(int n);
    // Keep the origin on its handle across a change of the geometry or the transform.
    void saveOriginReference();
    void restoreOrigin(bool keepScenePosition);
    // After a fitted transform: the origin point is again the position, the shape unmoved.
    void reanchorOrigin();
    // The origin goes onto the top-left corner of the geometric rectangle, the shape unmoved;
    // the importers call it on freshly built items.
    void moveOriginToTopLeft();
    // delta is a scene displacement counted from the start of the change.
    void dragMove(const QPointF &delta, bool notify);
    // Fits the transform so that what lies on the scene polygon from is shown on to; false,
    // with nothing changed, for a degenerate polygon or a transform that collapses the item.
    bool setPolygon(const QPolygonF &from, const QPolygonF &to);
    // angle in degrees, clockwise on screen, about the scene point centre.
    bool rotate(const QRectF &referenceRect, const QPointF &centre, double angle);
    // Hides QGraphicsItem::resetTransform: the origin stays on its handle and at its scene
    // point. False when the transform is at most a translation.
    bool resetTransform();
    // False for a transform that cannot be inverted.
    bool applyTransform(const QTransform &transform);
    // Scale of the geometric rectangle's sides in the scene; 1 for a side of length 0.
    double scaleX() const;
    double scaleY() const;
    double sceneAngle(bool normalize) const;
    // Distances between the edit view's current node and its reference node; mixedValue
    // while either is missing.
    static double nodeDeltaX();
    static double nodeDeltaY();
    // Moves the edit view's current node of this item to the reference node plus v.
    void setNodeDeltaX(double v);
    void setNodeDeltaY(double v);

    // Bounding rectangle of outlinePath() in the scene; with minSize width and height are at
    // least 0.1, the top-left corner kept.
    QRectF sceneOutlineRect(bool minSize) const;
    QPolygonF sceneGeometryPolygon() const;

    // The whole item element: start tag, writeContent, end tag.
    void writeElement(PvXmlStreamWriter &writer) const;
    // Reads the children of the item element whose start tag the caller has consumed.
    void readElements(PvXmlStreamReader &reader);

    // Marks the current edit view's document modified after an interactive change step.
    static void markChanged();
    // Records the command on the document of the page the current edit view shows; without
    // one the command is discarded. Takes ownership.
    static void pushCommand(QUndoCommand *command);

    // Painting protocol: isPaintable() first (return when false), beginPaint, the item's own
    // drawing, endPaint.
    bool isPaintable() const;
    void beginPaint(QPainter *painter);
    void endPaint(QPainter *painter);
    // beginPaint while an edit view is current; printing, export and previews dim nothing.
    void beginOutputPaint(QPainter *painter);
    // Grows a local bounding rectangle for the handles, thin items and the library description.
    void adjustBoundingRect(QRectF &rect, double margin) const;
    // The size of mapToScene(rect).boundingRect() for the item's scene transform toScene.
    QSizeF sceneExtent(const QRectF &rect, const QTransform &toScene) const;
    // Pixel alignment through the current view; inputs are returned unchanged while its
    // align-to-pixels flag is off.
    QPointF alignPoint(const QPointF &localPoint, bool halfPixel) const;
    void alignPathElement(QPainterPath &path, int index, bool halfPixel) const;
    // moved, when given, tells whether any point was moved onto the pixel grid; a path of
    // which none is comes out the same at every zoom. reuse, when given, is a path no longer
    // needed whose memory the result may take over (it is left undefined).
    QPainterPath alignPath(const QPainterPath &path, bool halfPixel, bool *moved = nullptr,
                           QPainterPath *reuse = nullptr) const;
    QPointF snapLocalPoint(const QPointF &localPoint) const;
    void setNodeHandleStyle(QPainter *painter, int node, double angle) const;

    // While true (the default), painting keeps what does not change between paints (below);
    // false paints every item from scratch, which the tests compare against.
    static bool paintCachesEnabled;
    // alignPath, kept: built again only when the path, the item's scene transform or the
    // current view's alignment differ from what the kept form was made from. Which points are
    // moved depends on the path and the scene transform alone: a form that moves none stays
    // the same when the zoom changes.
    QPainterPath keptAlignedPath(const QPainterPath &path, bool halfPixel) const;
    // True when the current edit view paints its viewport and no pixel that painting the
    // item's geometry would reach lies in what that paint covers: the geometry drawn with a line
    // of lineWidth (scene units) and its smoothing. The bounding rectangle, with its room for
    // handles, reaches much further.
    bool paintsNothingVisible(QPainter *painter, double lineWidth) const;
    // The viewport rectangle that painting the item reaches, by the same measure, in a view of
    // the given scale (device pixels per scene unit) and scene-to-viewport transform.
    QRect drawnViewportRect(double scale, const QTransform &sceneToViewport) const;
    // Whether the item's pixels come out the same whatever part of the viewport a paint covers,
    // in a view of the given scale. Qt's cosmetic and general strokers, its fills and glyphs
    // draw alike for any painted area; its line rasteriser (which the shapes keep clear of) and
    // its smooth turned pictures cut what they draw at the painted area. False where that is
    // not known.
    virtual bool paintsAlikeInAnyArea(double scale) const;
    // Drops what painting keeps, for the tests.
    void dropPaintCache() { m_paintCache.reset(); }
    bool hasPaintCache() const { return m_paintCache != nullptr; }

    // The values a kind's outline is made of; two keys are equal when every value is.
    using OutlineKey = std::array<double, 7>;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // The bounding rectangle of outlinePath() moved by (dx, dy), to the last bit what Qt gives
    // for the moved path: sceneOutlineRect for an item that its scene transform only moves. A
    // kind that knows its outline's points without building the path answers from them; one
    // that overrides outlinePath overrides this too, or leaves it to the base.
    virtual QRectF movedOutlineRect(double dx, double dy) const;
    // What Qt measures for a path of these moves and lines after moving it by (dx, dy).
    static QRectF movedLinesBounds(const QPointF *points, int count, double dx, double dy);
    // For the kinds' createItemSave: replaces any open snapshot by save (taking ownership).
    void installItemSave(ItemSave *save);

    // Drawing a path, or clipping to it, leaves a converted form of it (some kilobytes) with the
    // path's data. The paths that items keep are drawn through such a copy of their own, so that
    // the converted form goes with the copy.
    static QPainterPath drawnCopy(const QPainterPath &path);

    // The outline a kind paints, kept between paints: build() runs again only when key differs
    // from the values the kept outline was made of.
    template<typename Build>
    QPainterPath keptOutline(const OutlineKey &key, Build build) const
    {
        if (!paintCachesEnabled)
            return build();
        PaintCache &cache = paintCache();
        if (!cache.outlineKnown || cache.outlineKey != key) {
            cache.outline = build();
            cache.outlineKey = key;
            cache.outlineKnown = true;
        }
        return cache.outline;
    }

    // What painting and the scene ask for again and again. It is made at the item's first
    // paint, so that an item that is never shown carries only the pointer, and every value in
    // it is checked against what it was made from before it is used.
    struct PaintCache
    {
        QPainterPath outline;
        OutlineKey outlineKey{};
        bool outlineKnown = false;

        // The scene transform that the aligned path and the bounds were made for; replacing
        // it drops both.
        QTransform scene;

        bool alignedKnown = false;
        bool alignedHalfPixel = false;
        bool alignedMovesNothing = false;
        quint64 alignment = 0; // the view's alignment stamp
        QPainterPath alignedSource;
        QPainterPath aligned;

        // True when the cache may go on with it.
        bool keepScene(const QTransform &transform)
        {
            // QTransform's own comparison, element by element, without the call.
            if (transform.m11() == scene.m11() && transform.m12() == scene.m12() && transform.m21() == scene.m21()
                && transform.m22() == scene.m22() && transform.dx() == scene.dx() && transform.dy() == scene.dy()
                && transform.m13() == scene.m13() && transform.m23() == scene.m23() && transform.m33() == scene.m33())
                return true;
            scene = transform;
            alignedKnown = false;
            boundsKnown = false;
            return false;
        }

        bool boundsKnown = false;
        QRectF boundsInput;
        double boundsMargin = 0.0;
        double boundsAllowance = 0.0;
        double boundsM11 = 0.0;
        double boundsM22 = 0.0;
        QRectF bounds;
    };
    // Made on first use.
    PaintCache &paintCache() const;
    // The cache, when painting made one and the caches are on; null otherwise.
    PaintCache *existingPaintCache() const { return paintCachesEnabled ? m_paintCache.get() : nullptr; }

    // Whether the item's paint brings its library description below it.
    bool showsLibraryDescription() const;

    // Set by the constructor of the concrete class, never by the base.
    int m_kind = 0;

private:
    // Moves the origin to the scene point keeping the shape; wasOpen tells whether the change
    // was open before the caller's operation began.
    void shiftOrigin(const QPointF &scenePoint, bool wasOpen, bool notify);
    // The step of shiftOrigin: the origin from the scene point s, with the transform it had
    // there, onto the scene point q.
    void placeOrigin(const QPointF &q, const QPointF &s, const QTransform &transform, bool viewShown);
    // Handle index (0 .. 8) of handlePolygon(false) as this base places it, alone.
    QPointF ownHandle(int index) const;
    // Handle index of the nine on the rectangle: the corners from the top left round, the
    // centre, the middles of the left, top, right and bottom sides.
    static QPointF handleOfRect(const QRectF &rect, int index);
    // The common part of resetTransform and applyTransform.
    void replaceTransform(const QTransform &transform);
    void setNodeDelta(double v, bool horizontal);
    PvItem *topLevelPvItem() const;

    int m_id;
    ItemSave *m_save = nullptr;
    // Cached on top-level items only; revalidated against the layer container at each lookup.
    mutable QPointer<PvLayer> m_layer;
    mutable int m_layerIndex = -1;
    int m_libraryFlags = 0;
    QString m_name;
    QString m_info;
    QList<PvProductContent *> m_contents;
    mutable std::unique_ptr<PaintCache> m_paintCache;

    static int s_idCounter;
    // Unlike QHash, it keeps its buckets when items go: taking a large page down and loading
    // another one would otherwise shrink and regrow the table for every few thousand items.
    static std::unordered_map<int, PvItem *> s_registry;
};
