#pragma once

#include "PvBrush.h"
#include "PvFont.h"
#include "PvGuideLine.h"
#include "PvPageArea.h"
#include "PvPen.h"
#include "PvView.h"

#include <QBuffer>
#include <QChar>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QList>
#include <QPointer>
#include <QMetaType>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QSet>
#include <QTextCharFormat>
#include <QTransform>
#include <QVector>

#include <bitset>
#include <functional>

class PvCommand;
class PvDocument;
class PvItem;
class PvItemGroup;
class PvLayer;
class QGraphicsItem;
class QMouseEvent;
class QRubberBand;
class QUndoCommand;

namespace Pv {

enum ToolState {
    ToolTransform = 0,
    ToolNode = 1,
    ToolEdit = 2,
    ToolLine = 3,
    ToolCurve = 4,
    ToolFreeLine = 5,
    ToolRect = 6,
    ToolEllipse = 7,
    ToolText = 8,
    ToolPixmap = 9,
    ToolPipette = 10,
    ToolZoom = 11,
    ToolPaste = 12,
    ToolDuplicate = 13
};

// Which style tab the style tool bar shows.
enum StyleState { StylePen = 0, StyleBrush = 1, StyleFont = 2 };

// Which tab the geometry tool bar shows.
enum GeometryState {
    GeometryPosSize = 0,
    GeometryAngle = 1,
    GeometryOrigin = 2,
    GeometryTransform = 3,
    GeometryNodes = 4
};

} // namespace Pv

// The bits of a page's snapPoints: what snapPoint may snap to.
enum PvSnapTarget {
    SnapNodes = 1,
    SnapIntersections = 2,
    SnapPaths = 4,
    SnapCenters = 8,
    SnapBoundingCorners = 16,
    SnapBoundingRects = 32,
    SnapGuideLines = 64,
    SnapGrid = 128
};

namespace Pv {

// Where the rotation and scaling origin of the selection sits on its frame; 0 a free origin.
enum OriginState {
    OriginFree = 0,
    OriginTopLeft = 1,
    OriginTopRight = 2,
    OriginBottomRight = 3,
    OriginBottomLeft = 4,
    OriginCenter = 5,
    OriginLeft = 6,
    OriginTop = 7,
    OriginRight = 8,
    OriginBottom = 9
};

// Which selection handles exist: 0x01 scale handles, 0x02 rotation handle, 0x04 shear handles,
// 0x08 origin handle, 0x10 the selection frame follows the items' transform. Initially 25.
extern int selectionHandleFlags;

// The View menu's outline display and pixel hinting, copied into the view by every reset.
extern bool outlineModeOption;
extern bool pixelHintingOption;

} // namespace Pv

Q_DECLARE_METATYPE(Pv::ToolState)
Q_DECLARE_METATYPE(Pv::StyleState)

// The interactive edit view. While it is pushed it is also the current edit view, without which
// items do nothing interactive (placing, pushing commands, node editing). It keeps the state the
// items read: the tool, the current style values, the open group, the current node and the
// selection of the current level. Every change it makes to a drawing runs in one edit frame
// (beginOperation ... endOperation around beginMacro ... endMacro), which is one undo step.
class PvViewEdit : public PvView
{
    Q_OBJECT
public:
    // The cursor table, in the order of the pictures it is loaded from.
    enum CursorIndex {
        ArrowCursor, BlackArrowCursor,
        SizeVertCursor, SizeDiag22Cursor, SizeDiag45Cursor, SizeDiag67Cursor, SizeHorizCursor,
        SizeDiag112Cursor, SizeDiag135Cursor, SizeDiag157Cursor, SizeDiagCursor, SizeAllCursor,
        ShearVertCursor, ShearDiag22Cursor, ShearDiag45Cursor, ShearDiag67Cursor, ShearHorizCursor,
        ShearDiag112Cursor, ShearDiag135Cursor, ShearDiag157Cursor,
        NodeCursor, NoNodeCursor, MoveNodeCursor, MoveNodeDiagCursor, MoveNodeVertCursor, MoveCurveCursor,
        MoveNodeDiag22Cursor, MoveNodeDiag45Cursor, MoveNodeDiag67Cursor, MoveNodeHorizCursor,
        MoveNodeDiag112Cursor, MoveNodeDiag135Cursor, MoveNodeDiag157Cursor,
        EditCursor, NoEditCursor, TextCursor, DrawLineCursor, DrawCurveCursor, DrawFreelineCursor,
        CreateSquareCursor, CreateRectCursor, CreateCircleCursor, CreateEllipseCursor, CreatePixmapCursor,
        ZoomSquareCursor, ZoomRectCursor, ZoomCircleCursor, ZoomEllipseCursor, ClipboardCursor,
        MoveOriginCursor, RotateCursor, ZoomCursor, MoveGuidelineCursor, FixedGuidelineCursor,
        PenGetCursor, PenSetCursor, BrushGetCursor, BrushSetCursor, FontGetCursor, FontSetCursor,
        CursorCount
    };

    // The area around the page and the page's shadow.
    static const QColor deskColor;
    static const QColor shadowColor;

    explicit PvViewEdit(QWidget *parent = nullptr);
    ~PvViewEdit() override;

    void resetView() override;
    void setDpi(double dpi) override;
    void pushCurrentView() override;
    void popCurrentView() override;
    // With recompute the page's scene rectangle is recomputed from its items first.
    void updateSceneRect(bool recompute) override;
    // The display unit of the shown page (0 px, 1 mm, 2 cm, 3 in); mm without a page.
    int unit() const override;

    // Shows a page, closing every open group and taking over the page's selection; without a
    // page nothing can be edited.
    void setPage(PvPage *page) override;
    bool isEditable() const { return m_editable; }
    // The document's protection or hosting changed: edit rights again, selection cleared.
    void updateEditable();
    // The document is being closed: its items go, the page is shown whole.
    void clearPage();
    // The document of the shown page; null without a page or for a page outside a document.
    PvDocument *document() const;

    Pv::ToolState tool() const { return m_tool; }
    // Without edit rights every tool but the zoom becomes the transform tool.
    void setTool(Pv::ToolState tool);
    // Asks the main window for another tool (toolChanged); nothing for the active tool.
    void requestTool(Pv::ToolState tool);
    Pv::StyleState styleState() const { return m_styleState; }
    // Asks the main window for another style tab; the view stores nothing itself.
    void setStyleState(Pv::StyleState state);
    // Written by the main window when it switches its style tab.
    void storeStyleState(Pv::StyleState state) { m_styleState = state; }
    Pv::StyleState lastStyleState() const { return m_lastStyleState; }
    // Written by the main window when the user picks a style tab by hand.
    void storeLastStyleState(Pv::StyleState state) { m_lastStyleState = state; }
    Pv::GeometryState geometryState() const { return m_geometryState; }
    // Written by the main window when it switches its geometry tab.
    void storeGeometryState(Pv::GeometryState state) { m_geometryState = state; }
    // Asks the main window for another geometry tab; nothing for the tab shown.
    void requestGeometryState(Pv::GeometryState state);

    // The cursor of the table; its picture is read the first time it is asked for, and the
    // reference stays the same for the life of the view.
    const QCursor &cursorAt(CursorIndex index) const;
    // Sets the cursor on the viewport unless it is the one shown.
    void setViewCursor(const QCursor *cursor);
    const QCursor *shownCursor() const { return m_shownCursor; }
    // Lets the hover logic recompute handle, hover item and cursor at the pointer.
    void refreshCursorState();

    const PvPen &currentPen() const { return m_currentPen; }
    const PvBrush &currentBrush() const { return m_currentBrush; }
    const PvFont &currentFont() const { return m_currentFont; }
    // Whether the current value applies to the selection.
    bool penDefined() const { return m_penDefined; }
    bool brushDefined() const { return m_brushDefined; }
    bool fontDefined() const { return m_fontDefined; }
    void setCurrentPen(const PvPen &pen) { m_currentPen = pen; }
    void setCurrentBrush(const PvBrush &brush) { m_currentBrush = brush; }
    void setCurrentFont(const PvFont &font) { m_currentFont = font; }

    // The innermost group opened for editing; null at page level.
    PvItemGroup *openGroup() const { return m_openGroup; }
    void setOpenGroup(PvItemGroup *group) { m_openGroup = group; }
    // A click selects an item of this view's own open level only.
    bool isSelectableHere(const QGraphicsItem *item) const override;
    // Two windows may show one page, each with its own open group: an item is selectable when its
    // parent is the open level of some edit view on the scene (null, the page level, for a view
    // with no open group). Without an edit view on the scene the page level counts.
    static void updateSelectableItems(QGraphicsScene *scene);
    // The open levels of the edit views that show the scene, except one of them.
    static QSet<const QGraphicsItem *> openLevels(const QGraphicsScene *scene, const PvViewEdit *except);
    static bool isOpenLevel(const QGraphicsScene *scene, const QGraphicsItem *level);
    static bool isOpenLevel(const PvPage *page, const QGraphicsItem *level);
    // Makes exactly the children of the given levels selectable.
    static void setSelectableLevels(QGraphicsScene *scene, const QSet<const QGraphicsItem *> &levels);
    // The item being drawn or placed, or the text item put into in-place editing; setting it
    // lets the main window refresh its undo and redo actions (undoRedoChanged).
    PvItem *itemInProgress() const { return m_itemInProgress; }
    void setItemInProgress(PvItem *item);
    // The text item in in-place editing, which its own text control's undo serves.
    PvItem *textEditItem() const { return m_textEditItem; }
    // Kept current by the text item as it enters and leaves in-place editing.
    void setTextEditItem(PvItem *item) { m_textEditItem = item; }
    // In-place text editing: begins on a text item (nothing for other items) and ends it.
    void beginTextEdit(PvItem *item);
    void endTextEdit();
    // The text that last received the keyboard focus: its font is that of its selection.
    PvItem *focusTextItem() const { return m_focusTextItem; }
    // Kept current by the text item as it gains the focus and leaves editing.
    void setFocusTextItem(PvItem *item) { m_focusTextItem = item; }
    // The current node of node editing and its item; index -1 none.
    PvItem *nodeItem() const { return m_nodeItem; }
    int nodeIndex() const { return m_nodeIndex; }
    void setCurrentNode(PvItem *item, int index);
    PvItem *refNodeItem() const { return m_refNodeItem; }
    int refNodeIndex() const { return m_refNodeIndex; }
    void setReferenceNode(PvItem *item, int index);
    // The node the last nodeAt hit (the grabbed element, which snapping skips) and the node the
    // running press or drag acts on; -1 none.
    int hitNodeIndex() const { return m_hitNodeIndex; }
    void setHitNodeIndex(int index) { m_hitNodeIndex = index; }
    int activeNodeIndex() const { return m_activeNodeIndex; }
    void setActiveNodeIndex(int index) { m_activeNodeIndex = index; }
    // Scene position of the grabbed node at the press, from which node drags are snapped.
    QPointF dragRefPos() const { return m_dragRefPos; }
    void setDragRefPos(const QPointF &pos) { m_dragRefPos = pos; }
    // Whether the last place() of an item put it on the page, for its finishPlacement; each view
    // keeps its own, so that drawing in two windows at once records every new item.
    bool placeInserted() const { return m_placeInserted; }
    void setPlaceInserted(bool inserted) { m_placeInserted = inserted; }
    // Whether the document was modified before that place() marked it so: an item that goes
    // again without a trace leaves a drawing nobody changed unmodified.
    bool placeFoundModified() const { return m_placeFoundModified; }
    void setPlaceFoundModified(bool modified) { m_placeFoundModified = modified; }
    bool isButtonDown() const { return m_buttonDown; }
    QPoint pressPos() const { return m_pressPos; }
    int operationDepth() const { return m_operationDepth; }
    int macroDepth() const { return m_macroDepth; }

    // The selected items of the current level, and the frames around them.
    const QList<QGraphicsItem *> &selectedItems() const { return m_selectedItems; }
    QRectF selectionRect() const { return m_selectionRect; }
    QRectF selectionBoundingRect() const { return m_selectionBoundingRect; }
    QPolygonF singleItemPolygon() const { return m_singleItemPolygon; }
    // Places the point the selection turns, mirrors and scales about (scene units); the
    // selection update computes it, the origin tools move it.
    void setSelectionOrigin(const QPointF &point) { m_originPos = point; }
    // The rotation and scaling origin of the selection and the frame handle it sits on (1..9,
    // 5 the centre; 0 free).
    QPointF originPos() const { return m_originPos; }
    int originState() const { return m_originState; }
    // The item that was alone selected before the last change of the list; null while it still is.
    QGraphicsItem *previousSingleItem() const { return m_previousSingleItem; }
    // The selected-node statistics (the first counts selected nodes) and the number of selected
    // items that can become paths.
    const int *nodeCounters() const { return m_nodeCounters; }
    int convertibleCount() const { return m_convertibleCount; }
    // Mode bit 1 rebuilds the list from the scene with the node statistics and the style values
    // and emits selectionChanged; bit 2 recomputes the origin; bit 4 emits selectionSizeChanged
    // when bit 1 is not set. adjustStyle lets the shown style tab leave a style the selection
    // cannot show. Nothing inside an operation.
    void updateSelection(int mode, bool adjustStyle);
    // Schedules a repaint of the old or new selection frame with its handles and markers.
    void updateSelectionRect();
    // The viewport area of the origin and rotation markers; null outside the transform tool.
    QRect markerRepaintRect() const;
    void updateMarkerRect();
    // Whether the item is in the selected-item list; the scene's selection is brought in line.
    bool isInSelection(QGraphicsItem *item);
    // Deletes the selected items in one undo step; a selection that makes up the open group
    // deletes the group.
    void deleteSelection();
    // Selects every item of the current level, or all text of the text being edited.
    void selectAll();
    // The status-bar text of the selection: what is selected and on which layer.
    QString selectionStatusText() const;

    // The transform tool. activeHandle is the frame handle under the pointer, kept from press to
    // release: 0 none, 1..8 scale (corners odd), 9..12 shear, 13 origin, 14 rotation.
    int activeHandle() const { return m_activeHandle; }
    double rotationAngle() const { return m_rotationAngle; }
    double rotationRadius() const { return m_rotationRadius; }
    QPointF rotationHandlePos() const { return m_rotationHandlePos; }
    QGraphicsItem *hoverItem() const { return m_hoverItem; }
    QRubberBand *rubberBand() const { return m_rubberBand; }
    // Degrees of p about the origin, clockwise on screen from 3 o'clock, in [0, 360).
    double angleToOrigin(const QPointF &p) const;
    // Stores the angle in [0, 360) and puts the rotation handle at the clamped radius from the
    // origin: angle 0 straight above it.
    void setRotationAngle(double angle);
    void resetRotationHandle();
    // The selection during a rubber-band drag: the base selection plus what the band covers
    // (with Shift: touches).
    void selectInRubberBand(const QPainterPath &scenePath);
    // The origin state 1..9 of a frame point; 0 for any other point or an empty frame.
    int handleAt(const QPointF &scenePoint) const;
    // The scene point of origin states 1..5; other states leave the point alone.
    void originStatePos(int state, QPointF &point) const;
    // Starts or stops scrolling from where the pointer stands outside the viewport.
    void checkAutoScroll();
    // The autoscroll interval in ms for a viewport position; 0 inside.
    static int autoScrollInterval(const QPoint &pos, const QSize &viewportSize);
    bool isAutoScrolling() const { return m_autoScrollTimer != 0; }

    // Guide lines in the view. The highlighted line is the one pressed, created or dragged; both
    // become null when a command (of this view or another) deletes their line.
    PvGuideLine *highlightedGuideLine() const { return m_highlightedGuideLine; }
    PvGuideLine *hoverGuideLine() const { return m_hoverGuideLine; }
    void updateGuideLineRect(PvGuideLine *guide);
    // Makes the line current and tells the rulers where it is; null ends the current line.
    void emitGuideLineSize(PvGuideLine *guide);
    void startMoveGuideLine(PvGuideLine *guide, bool recordMove, QPointF scenePos);
    void moveGuideLineTo(PvGuideLine *guide, QPointF delta, bool limitToView);
    void finishMoveGuideLine(PvGuideLine *guide);
    // A new line at the point, current and being moved; recorded by whoever finishes it.
    bool createGuideLine(QPointF scenePos, double angle);
    void deleteAllGuideLines();
    void setGuideLinesVisible(bool visible);
    void setGuideLineCursor(PvGuideLine *guide);
    void updateHighlightPalette();
    // The viewport position of the current guide line, handed to the rulers.
    static QPoint guideLineMark;
    // The most guide lines a page takes by hand.
    static constexpr int maxGuideLines = 100;

    // Snap targets within this many viewport pixels catch a point.
    static constexpr int snapRadius = 8;
    // The single snapping entry point: the nearest target of the page's snap settings (nodes,
    // crossings, outlines, centres, bounding corners and sides, guide lines, grid, in this
    // order of precedence), else the device-pixel raster.
    QPointF snapPoint(const QPointF &scenePoint) const;
    // The nearest corner, centre or handle point of the selection (Manhattan distance, no
    // radius); the point itself while Shift is held.
    QPointF snapToSelectionPoints(QPointF scenePoint);
    // The guide line within 4 pixels; with hoverTest a line under the items counts only at its
    // anchor point. Of equal distances the later line wins.
    PvGuideLine *guideLineAt(const QPointF &scenePoint, bool hoverTest) const;
    // The selection frame in scene coordinates: the single item's transformed rectangle when
    // the frame follows the item's transform, else the selection rectangle.
    QPolygonF selectionPolygon() const;
    // Handle polygons in viewport pixels: the eight scale handles 1..8 (corners and edges,
    // clockwise from top-left) and the four shear handles 9..12.
    QList<QPolygonF> scaleHandlePolygons(int size) const;
    QList<QPolygonF> shearHandlePolygons() const;
    // The whole-degree direction that chooses the cursor of a hovered handle; line runs from
    // point 1 to point 3 of the handle's polygon. 0 outside 1..12.
    static int handleEdgeAngle(int handle, const QLineF &line);
    // Angles in degrees clockwise from up: the outward diagonal of a frame corner minus 45, and
    // the outward normal of an edge (inside names a point on the inner side).
    static double cornerHandleAngle(const QPointF &corner, const QPointF &next, const QPointF &previous);
    static double edgeHandleAngle(const QPointF &a, const QPointF &b, const QPointF &inside);
    static QPolygonF squareHandle(int size, int cx, int cy, double angle);
    static QPolygonF diamondHandle(int cx, int cy, double angle);
    // Scale drag: the free ends of the two frame sides meeting the grabbed edge follow delta,
    // snapped, by the same movement.
    void moveFrameEdge(QLineF *sideA, QLineF *sideB, const QPointF &delta) const;
    // Shear drag: the grabbed edge slides along itself by delta, snapped at one of its ends.
    void slideFrameEdge(QLineF *edge, const QPointF &delta) const;

    // Display-unit conversion of lengths (0 px, 1 mm, 2 cm, 3 in; a host-linked px is 0.8 scene
    // units). The mixed-value marker passes through unchanged.
    double toDisplayUnit(double value) const;
    double fromDisplayUnit(double value) const;
    QString unitName() const;

    // The geometry tool bar's values, lengths in the display unit. Without a selection the
    // selection values are 0 (the transform the identity); node and shape values that do not
    // apply are the mixed-value marker.
    double selectionXPos() const;
    double selectionYPos() const;
    double selectionWidth() const;
    double selectionHeight() const;
    int selectionOriginState() const;
    double selectionTransformM11() const;
    double selectionTransformM12() const;
    double selectionTransformM21() const;
    double selectionTransformM22() const;
    double nodeXPos() const;
    double nodeYPos() const;
    double nodeDeltaX() const;
    double nodeDeltaY() const;
    double rectWidth() const;
    double rectHeight() const;
    double roundRectRadius() const;
    double ellipseStartAngle() const;
    double ellipseStopAngle() const;
    // The current node becomes the last selected node (or the first item's initial node) unless
    // one is set; the reference node the one other deletable selected node, else the node after
    // the current one.
    void updateCurrentNode();
    void updatePartnerNode();

    // Texts of the undo and redo actions; plain leaves out the accelerator.
    QString undoText(bool plain) const;
    bool canRedo() const;
    QString redoText(bool plain) const;

    // Puts a new item on the page (or into the open group) on the current layer, on top of the
    // current level. False, with nothing done, for an item that already is in a scene.
    bool insertItem(PvItem *item, const QPointF &scenePosition);
    // The children of the open group, else the page's top-level items, topmost last.
    QList<QGraphicsItem *> currentLevelItems() const;
    // The z value above the topmost item of the open group or page; 0 when there is none.
    double nextZValue() const;
    // Selects the item alone; false while the view is not editable or for a null item.
    bool selectItem(PvItem *item);
    void clearSelection(bool notify);
    // Clears every reference the view keeps to the item, deletes it and returns its former
    // parent group (null for a top-level item). An open group that is the item or lies inside
    // it is left up to the item's parent. Every other edit view that shows the item's page
    // forgets it too (deleteItem). The item no longer exists afterwards.
    PvItemGroup *forgetItem(PvItem *item);
    // Every edit view that shows the item's page, current or not, forgets the item and the
    // items inside it as forgetItem says; then the item is deleted. Its former parent group.
    static PvItemGroup *deleteItem(PvItem *item);
    // Counts a modification of the shown page's document; the first one refreshes the current
    // style and emits modified().
    void documentModified();
    // Takes the current pen, brush and font from the selection (fields the selected items do not
    // share become undefined); with adjustStyle the shown style tab leaves a style the selection
    // cannot show.
    void updateCurrentStyle(bool adjustStyle);

    // The clipboard: the selection as a native fragment ("text/plen-vo"), an SVG picture and a
    // 96-dpi bitmap; false when nothing was copied. While a text is edited in place its own
    // selected text is copied instead.
    bool copySelection();
    // Pastes the clipboard's fragment, image or text with its top-left corner at the point.
    void pasteAt(QPointF scenePos);
    // Duplicate: the selection goes into the view's own buffer once and the duplicate-placement
    // tool is asked for; every duplicateAt places that same selection again at the point.
    void startDuplicate();
    void duplicateAt(QPointF scenePos);
    // The fragment of the current selection, its reference point the top-left of the selection.
    QByteArray selectionFragment() const;
    // Reads a fragment into the page at the point: the items read (already selected and on the
    // current layer); error gets the reader's error text, empty when the fragment was sound. The
    // one reader of paste, duplicate and library drops, which the fuzz target feeds as well.
    QList<PvItem *> readFragment(const QByteArray &bytes, const QPointF &scenePos, QString *error);
    // The text editor's own undo stack first while a text is edited in place, else the document's.
    void undo();
    void redo();
    // Fits the page again as it was last fitted (whole page, width or height) after the paper
    // changed; a free zoom stays.
    void reapplyZoomMode();
    // The page takes the size of the host product's background image.
    void fitPageToBackgroundImage();

    // The edit frame. pushCommand records one finished command outside a macro; beginMacro and
    // endMacro bracket the commands of one user action (an empty macro is dropped), with the
    // document's signals blocked meanwhile and undoRedoChanged emitted once at the end.
    void pushCommand(PvCommand *command, bool mergeable);
    void beginMacro(const QString &text, bool mergeable);
    void endMacro();
    // The operation bracket: current view, end of text editing, selection bookkeeping held until
    // the outermost end, which rebuilds the selection once.
    void beginOperation();
    void endOperation(bool recomputeOrigin = true, bool refreshStyle = true);

    // Selection queries; their "none" value without a page or edit rights.
    bool hasSelection() const;
    bool selectionAllGroups() const;
    int selectionItemType() const;
    int selectionLayer() const;
    bool selectionTransformed() const;
    void moveSelectionToLayer(int layer);
    void showDifferentLayersMessage();
    // Turn the selection about its origin by angle degrees (clockwise on screen), keeping the
    // origin; scale it about the origin by factor under the undo text. Nothing for 0 or 1.
    void rotateSelection(double angle);
    void scaleSelection(const QString &text, double factor);
    // The current guide line (pressed, created or being dragged) is the guide-line alignments'
    // reference.
    void setHighlightedGuideLine(PvGuideLine *guideLine) { m_highlightedGuideLine = guideLine; }
    // The guide line under the mouse; the main window clears it when it removes or lets go of one.
    void setHoverGuideLine(PvGuideLine *guideLine) { m_hoverGuideLine = guideLine; }
    // Whether a copy has been placed in the current placement mode.
    bool placedOnce() const { return m_placedOnce; }
    void setPlacedOnce(bool placed) { m_placedOnce = placed; }

    // The main window's layer and page commands; nothing without a page.
    void setCurrentLayer(int index);
    void layerAdd(PvLayer *layer);
    void layerInsert(PvLayer *layer);
    void layerDelete(PvLayer *layer);
    void pushLayersOrderCommand(QUndoCommand *command);
    void pushLayerPropertiesCommand(QUndoCommand *command);
    void pageAdd(PvPage *page);
    void pageInsert(PvPage *page);
    void pageDelete();
    void pushPagesOrderCommand(QUndoCommand *command);
    void pushPagePropertiesCommand(QUndoCommand *command);
    // False for a hidden or locked current layer; with showMessage the user is told why.
    bool isCurrentLayerEditable(bool showMessage);

    // Called by a selected item's paint: its dashed frame.
    void paintSelectionFrame(QPainter *painter, PvItem *item);
    // Called by an item's paint: a part of the viewport (viewport pixels) whose picture does not
    // move with the page, such as a hatch that keeps its lines on the screen's pixels. Scrolling
    // paints it again; counted only while the view paints its viewport.
    void addScreenFixedArea(const QRectF &viewportRect);
    // Called at the end of an item's paint: where the item drew (viewport pixels) when its
    // pixels depend on the part of the viewport a paint covers. A scroll paints such an item
    // whole where it crosses an edge of the viewport; counted only while the view paints its
    // viewport.
    void addAreaDependentItem(const PvItem *item);
    // False when the view paints its viewport and the area (viewport pixels) lies outside
    // what the paint covers: an item there is not seen, whatever its bounding rectangle says.
    bool paintsViewportArea(const QRectF &viewportRect) const;
    // Stands in for a drawing that may not be shown while the viewport is hidden.
    void paintPlaceholder(QPainter *painter, const QRectF &rect) override;

    // Decorations over and under the items; the painter is the view's, in scene coordinates.
    // The grid and the guide lines are drawn in device pixels.
    void drawGrid(QPainter *painter, const QRectF &exposed);
    void drawGuideLines(QPainter *painter, bool onTop);
    void drawDashedRect(QPainter *painter, const QRectF &sceneRect, const QColor &color);
    void drawOriginMarker(QPainter *painter, const QPointF &scenePoint);
    void drawRotationLine(QPainter *painter, const QPointF &from, const QPointF &to);
    void drawItemOrigins(QPainter *painter);
    void drawItemNodes(QPainter *painter);
    void drawScaleHandles(QPainter *painter);
    void drawShearHandles(QPainter *painter);
    // The handles of the selection frame, from their polygons in viewport pixels.
    void drawScaleHandles(QPainter *painter, const QList<QPolygonF> &handles);
    void drawShearHandles(QPainter *painter, const QList<QPolygonF> &handles);

    // A viewport point of the current edit view, aligned to device pixels through the scene.
    static QPoint alignViewPoint(const QPoint &viewportPoint);

    // Null while printing, exporting, rendering previews and in the library view.
    static PvViewEdit *currentEditView() { return s_currentEditView; }

signals:
    void modified();
    void changed();
    void zoomChanged();
    void scaleChanged();
    void selectionChanged();
    void guidelineChanged();
    void selectionSizeChanged(bool pressFlag, QPoint *pos);
    void penChanged();
    void brushChanged();
    void fontChanged();
    void toolChanged(Pv::ToolState state);
    void styleChanged(Pv::StyleState state);
    void geometryChanged(Pv::GeometryState state);
    void undoRedoChanged();
    void setEditMode();
    void showContextNodeMenu();
    void showContextItemMenu();
    void showContextEditMenu();
    void showContextGuideLineMenu();
    void showContextDefaultMenu(Pv::PageArea area);
    void editGuideLine(PvGuideLine *guideLine);
    void editPageProperties(Pv::PageArea area);

private slots:
    void updateSelection();

public slots:
    void nodeDelete();
    void nodeAdd();
    void nodeJoin();
    void nodeJoinLine();
    void nodeBreak();
    void nodeBreakLine();
    void nodeToCurve();
    void nodeToLine();
    void nodeCurveCusp();
    void nodeCurveSmooth();
    void nodeCurveSymetric();
    void nodeConvertToPath();
    void nodeMerge();
    void nodeResolve();
    void nodeSetXPos(double xPos);
    void nodeSetYPos(double yPos);
    void nodeSetDeltaX(double deltaX);
    void nodeSetDeltaY(double deltaY);
    void rectSetWidth(double width);
    void rectSetHeight(double height);
    void roundRectSetRadius(double radius);
    void ellipseSetStartAngle(double angle);
    void ellipseSetStopAngle(double angle);
    void groupCreate();
    void groupDestroy();
    void groupOpen(PvItemGroup *curGroup);
    void groupOpen(bool selFlag);
    void groupOpen() { groupOpen(false); }
    void groupClose();
    void groupCloseAll();

    // Arrange and align; completed with the arrange operations.
    void arrangeToFront();
    void arrangeToBack();
    void arrangeForward();
    void arrangeBackward();
    void arrangeReverse();
    void alignLeft();
    void alignHCenter();
    void alignRight();
    void alignTop();
    void alignVCenter();
    void alignBottom();
    void alignLeftGuideLine();
    void alignHCenterGuideLine();
    void alignRightGuideLine();
    void alignTopGuideLine();
    void alignVCenterGuideLine();
    void alignBottomGuideLine();

    // Rotate, reflect, size and transform; completed with those operations.
    void angleRotate90Left();
    void angleRotate90Right();
    void angleRotateLeft(double angle);
    void angleRotateRight(double angle);
    void reflectHoriz();
    void reflectVert();
    void angleSet(double angle);
    void sizeDouble();
    void sizeHalf();
    void sizeUp(double factor);
    void sizeDown(double factor);
    void sizeSetXPos(double xPos);
    void sizeSetYPos(double yPos);
    void sizeSetWidth(double width);
    void sizeSetHeight(double height);
    void transformReset();
    void transformSet(QTransform trans);

    // Style operations; completed with them.
    void setCurPen(QString text);
    void setCurPenStyle(PvPen::PenStyle style);
    void setCurPenWidth(double width);
    void setCurPenColor(QColor color);
    void setCurPenBkColor(QColor bkColor);
    void setCurPenTransparency(int transparency);
    void setCurPenCap(PvPen::PenCapStyle cap);
    void setCurPenJoin(PvPen::PenJoinStyle join);
    void setCurPenAntialiasing(PvPen::PenAntialiasing antialiasing);
    void setCurBrush(QString text);
    void setCurBrushStyle(PvBrush::BrushStyle style);
    void setCurBrushColor(QColor color);
    void setCurBrushPatternColor(QColor color);
    void setCurBrushPatternBkColor(QColor bkColor);
    void setCurBrushGradientColors(bool singleColor);
    void setCurBrushGradientColor1(QColor color);
    void setCurBrushGradientColor2(QColor color);
    void setCurBrushGradientLightness(QColor color);
    void setCurBrushTransparency(int transparency);
    void setCurBrushPattern(PvBrush::PatternStyle patternStyle);
    void setCurBrushGradientDirection(PvBrush::GradientDirection gradientDirection);
    void setCurBrushGradient(PvBrush::GradientStyle gradientStyle);
    void setCurBrushTexture(PvBrush::TextureStyle textureStyle);
    void setCurFont(QString text, bool leaveEditMode, bool focusItem);
    void setCurFontFamily(QString family, bool focusItem);
    void setCurFontPixelSize(float pixelSize, bool focusItem);
    void setCurFontForeground(QColor foreground);
    void setCurFontBackground(QColor background);
    void setCurFontBold(char bold);
    void setCurFontItalic(char italic);
    void setCurFontUnderline(char underline);
    void setCurFontNarrow(char narrow);
    void setCurFontHAlign(Qt::Alignment hAlign);
    void setCurFontVAlign(Qt::Alignment vAlign);
    void setCurFontVerticalAlign(QTextCharFormat::VerticalAlignment verticalAlign);
    void setCurFontFixedSize(char fixedSize);
    void setOriginPos(double x, double y);
    void setOriginState(Pv::OriginState originState);

    // The character map's insertion into the text being edited.
    void insertChar(QChar ch);
    QChar curChar();

    // Zoom; the steps, fits and history are completed with the zoom operations.
    void zoomMinus();
    void zoomPlus();
    void zoomMinusCursor();
    void zoomPlusCursor();
    void zoomDpi(double dpi, QPointF *pos);
    void zoomDpi(double dpi) { zoomDpi(dpi, nullptr); }
    void zoomRect(QRectF rect);
    void zoomWheel(QPoint pos, int steps);
    void zoomPrev();
    void zoomNext();
    void zoom1_1() override;
    void zoomPage() override;
    void zoomPageWidth();
    void zoomPageHeight();
    void zoomSelection();
    void zoomAll();

    // Guide lines dragged out of the rulers; completed with the guide-line operations.
    void createHorizGuideLine(QPoint pos);
    void create45DegreesGuideLine(QPoint pos, bool shiftFlag);
    void createVertGuideLine(QPoint pos);
    void releaseGuideLine(QPoint pos);
    void moveGuideLine(QPoint pos);

protected:
    void drawBackground(QPainter *painter, const QRectF &exposed) override;
    void drawForeground(QPainter *painter, const QRectF &exposed) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Scrolling moves the picture and paints what scrolled in, then what stays fixed on the
    // screen: the areas items reported and the oblique guide lines.
    void scrollContentsBy(int dx, int dy) override;
    void customEvent(QEvent *event) override;

private:
    // The text item refreshes the selection caches after every size change.
    friend class PvItemText;

    void updateSelectionCaches();
    // mapFromScene, saturating (PvGeometry::roundToPixel) where a point lies far off the page.
    QPoint viewportPoint(const QPointF &scenePoint) const;
    // The zoom helpers: the resolution setDpi would make of a request (the current one for 0),
    // the scene rectangle the viewport shows, and the selection brought into view.
    double effectiveDpi(double dpi) const;
    QRectF visibleSceneRect() const;
    void ensureSelectionVisible();
    void fitPage(int mode);
    // The transform tool's share of the mouse handlers.
    void transformPress(QMouseEvent *event);
    void transformHover(const QPointF &scenePos);
    void transformDrag(const QPointF &scenePos, const QPointF &pressScenePos, const QPointF &raw,
                       const QPointF &snapped);
    void transformRelease(QMouseEvent *event);
    // The apply operations' common body: the current pen, brush or font to the selection.
    void applyCurrentStyle(Pv::StyleState kind, const QString &text, bool leaveEditMode, bool focusItem);
    // A font change of one attribute: every other field is undefined while it applies.
    void applyFontField(const std::function<void(PvFont &)> &store, const QString &text, bool leaveEditMode,
                        bool focusItem);
    // Moves the one selected item's origin as one undo step; move returns the new origin.
    void moveItemOrigin(PvItem *item, const std::function<QPointF()> &move);
    // The drawing tools' share: line, curve, freehand, rectangle, ellipse and picture.
    void drawPress(QMouseEvent *event);
    void drawMove(QMouseEvent *event, const QPointF &scenePos, const QPointF &snapped);
    void drawRelease(QMouseEvent *event);
    // Hover over the nodes of the selected items; true when one was hit (its cursor is set).
    bool drawNodeHover();
    // The node and text-edit tools.
    void nodePress(QMouseEvent *event);
    void nodeRightPress(PvItem *held);
    void nodeMove(QMouseEvent *event, const QPointF &scenePos, const QPointF &raw, const QPointF &snapped);
    void nodeRelease(QMouseEvent *event);
    // The text tool.
    void textPress(QMouseEvent *event);
    void textMove(QMouseEvent *event, const QPointF &snapped);
    void textRelease(QMouseEvent *event);
    // The placement of pasted and duplicated items.
    void placeRelease(QMouseEvent *event);
    // The pipette and the zoom tool.
    void pipetteRelease(QMouseEvent *event);
    void zoomPress(QMouseEvent *event);
    void zoomMove(QMouseEvent *event);
    void zoomRelease(QMouseEvent *event);
    void beginSelectionChange();
    void endSelectionChange();
    // The guide line or item a press takes hold of.
    void takePressTarget();
    // Shows the band at the press point; keepSelection (Ctrl) lets the band add to the selection.
    void startRubberBand(bool keepSelection);
    // The band moved to a viewport rectangle and the selection it makes.
    void selectInBand(const QRect &band);
    // The selected item with a node under the pointer, or null.
    PvItem *selectedItemWithNodeAtPointer();
    // Puts a text into editing at the press point, its text being selected from there.
    void startTextSelecting(PvItem *text);
    // The frame of the press scaled by the active handle, or sheared by it.
    QPolygonF scaledFrame(const QPointF &raw) const;
    QPolygonF shearedFrame(const QPointF &raw) const;
    void dragRotationHandle();
    void autoScrollStep();
    // A ruler drag's new line under the pointer, with the override cursor while it is dragged.
    void createRulerGuideLine(const QPoint &globalPos, double angle);
    bool isOnPage(const PvGuideLine *guide) const;
    // Deletes a pending guide-line move command unless an open macro owns it.
    void dropGuideLineMoveCommand();
    static QPolygonF framePoints(const QPolygonF &polygon);
    static double angleOf(double dx, double dy);
    // Into [0, 360), a value fuzzily equal to 360 becoming 0.
    static double foldedAngle(double angle);
    // The tools that draw or place a new item: line to picture.
    static bool isDrawingTool(Pv::ToolState tool);
    // Shows the page's view state one step back or forward in its zoom history; nothing at its end.
    void stepViewHistory(bool (PvPage::*step)(double &dpi, int &hScroll, int &vScroll));
    // The node and outline targets of snapPoint: false when nothing caught the point.
    bool snapToOutlines(const QPointF &p, const QList<QGraphicsItem *> &candidates, int bits,
                        QPointF *result) const;
    void pageDestroyed() override;
    // Desk, shadow and paper, or the host's background, behind everything else.
    void drawDesk(QPainter *painter, const QRectF &exposed);
    void drawHostBackground(QPainter *painter, const QRectF &exposed);
    // The narrow bands of the viewport along the oblique guide lines: their smoothed pixels
    // depend on where the line enters the viewport, not only on the page.
    QRegion obliqueGuideLineRegion() const;
    // The band of the viewport, within area, that holds the items whose drawing depends on the
    // painted area (and the selection's decorations) reaching across the viewport row or
    // column at.
    QRect acrossViewport(Qt::Orientation orientation, int at, const QRect &area) const;
    // Around the corners of the page's frame, for a scroll that kept the part kept.
    QRegion frameCornerRegion(const QRect &kept) const;
    // The part of a row or column along the viewport's edge where the page frame or its logo
    // draws.
    QRegion frameEdgeRegion(const QRect &edge) const;
    // The region grown by the whole of every screen-fixed area it touches.
    QRegion withWholeFixedAreas(const QRegion &region) const;
    // Clears the references to the given items; true when the open group was among them, which
    // then becomes openGroupAfter.
    bool forgetItems(const QSet<const QGraphicsItem *> &gone, PvItemGroup *openGroupAfter);
    void dropFromSelectionList(const QSet<const QGraphicsItem *> &gone);
    void drawDashedPolygon(QPainter *painter, const QPolygonF &scenePolygon, const QColor &color,
                           bool opaqueWhite);
    // The standard operation on the selection: one macro, the item operation on each selected
    // item; nothing without a selection.
    template <typename Operation>
    void runOnSelection(const char *text, Operation operation);
    // The frame of the arrange, align and geometry operations: one macro around work, the
    // document marked modified; recomputeOrigin as endOperation takes it.
    void runSelectionMacro(const QString &text, bool recomputeOrigin, const std::function<void()> &work);
    // Each selected item in the order of the selection.
    QList<PvItem *> selectedPvItems() const;
    // The selection frame: the single item's polygon while the frame follows its transform,
    // else the selection rectangle; corners top-left, top-right, bottom-right, bottom-left.
    QPolygonF selectionFrame() const;
    // The arrange operations; mode is the kind of move (to front, to back, one step, reversed).
    void arrangeSelection(const char *text, int mode);
    // Restacks the current level in the given order, bottom first, as z values 0 .. n-1.
    void renumberLevel(const QList<QGraphicsItem *> &order);
    // Align to the selection rectangle or the highlighted guide line; edge as Qt::Alignment.
    void alignSelection(const char *text, int edge);
    void alignToGuideLine(const char *text, int edge);
    void setSelectionSize(const char *text, double value, bool width);
    void setSelectionPosition(const char *text, double value, bool x);
    // A geometry setter: the node-change protocol around the setter on each item it acts on.
    template <typename Setter>
    void runNodeSetter(const QList<QGraphicsItem *> &items, const char *text, Setter setter,
                       bool markModified);
    // Pushes a command outside a macro on the shown document's undo manager and announces it
    // when the stack takes it; mergeable lets a merged step that changes nothing vanish.
    void pushObjectCommand(QUndoCommand *command, bool mergeable);
    // Deletes a command that cannot be recorded, unless an open macro owns it.
    static void disposeOf(QUndoCommand *command);
    void pushPageCommand(PvCommand *command);

    bool m_editable = false;
    bool m_placeInserted = false;
    bool m_placeFoundModified = true;
    bool m_buttonDown = false;
    bool m_changeBegun = false;
    QPoint m_pressPos;
    QPoint m_lastPos;
    QPointF m_dragRefPos;
    QList<QGraphicsItem *> m_selectedItems;
    QList<QGraphicsItem *> m_rubberBandItems;
    QSet<QGraphicsItem *> m_baseSelection;
    QRectF m_selectionRect;
    QRectF m_selectionBoundingRect;
    QPolygonF m_singleItemPolygon;
    QRectF m_baseSelectionRect;
    QRectF m_baseBoundingRect;
    QRectF m_pressSelectionRect;
    QPolygonF m_pressFrame;
    QPolygonF m_dragFrame;
    QPointF m_originPos{100000.0, 100000.0}; // far outside any page: no origin
    int m_originState = 0;
    QPolygonF m_selectionSnapPoints;
    QPointF m_pressRotationHandlePos;
    QPointF m_rotationHandlePos;
    double m_rotationAngle = 0.0;
    double m_rotationRadius = 30.0;
    QRubberBand *m_rubberBand = nullptr;
    const QCursor *m_shownCursor = nullptr;
    mutable QCursor m_cursors[CursorCount];
    mutable std::bitset<CursorCount> m_cursorsMade;
    int m_operationDepth = 0;
    int m_hitNodeIndex = -1;
    int m_activeNodeIndex = -1;
    int m_nodeIndex = 0;
    int m_refNodeIndex = -1;
    int m_nodeCounters[9] = {};
    int m_convertibleCount = 0;
    Pv::ToolState m_tool = Pv::ToolTransform;
    int m_activeHandle = 0;
    int m_handleCursorAngle = 0;
    Pv::StyleState m_styleState = Pv::StylePen;
    Pv::StyleState m_lastStyleState = Pv::StylePen;
    Pv::GeometryState m_geometryState = Pv::GeometryPosSize;
    QGraphicsItem *m_hoverItem = nullptr;
    PvItem *m_itemInProgress = nullptr;
    PvItem *m_nodeItem = nullptr;
    PvItem *m_refNodeItem = nullptr;
    QGraphicsItem *m_heldItem = nullptr;
    PvItem *m_pipetteTarget = nullptr;
    PvItem *m_dropItem = nullptr;
    PvItem *m_textEditItem = nullptr; // always a text item
    PvItem *m_focusTextItem = nullptr; // always a text item
    QGraphicsItem *m_previousSingleItem = nullptr;
    PvItemGroup *m_openGroup = nullptr;
    PvPen m_currentPen;
    PvBrush m_currentBrush;
    PvFont m_currentFont;
    bool m_penDefined = true;
    bool m_brushDefined = true;
    bool m_fontDefined = true;
    int m_autoScrollTimer = 0;
    bool m_overrideCursorSet = false;
    int m_macroDepth = 0;
    QBuffer m_duplicateBuffer;
    bool m_placedOnce = false;
    int m_pollTimer = 0;
    int m_redrawTimer = 0;
    int m_seenChangeCount = 0;
    QTransform m_scenePaintTransform;
    QPointer<PvGuideLine> m_hoverGuideLine;
    QPointer<PvGuideLine> m_highlightedGuideLine;
    QPointF m_guideLineOldPos;
    QUndoCommand *m_guideLineMoveCommand = nullptr;
    // The host's background image scaled for the dpi it was drawn at.
    QImage m_backgroundImage;
    double m_backgroundImageDpi = 0.0;
    // What items reported with addScreenFixedArea, in viewport pixels, while paint events of
    // the viewport ran; each stays until a paint covers it whole.
    QVector<QRect> m_screenFixedAreas;
    // What addAreaDependentItem reported, in viewport pixels, moved along by every scroll;
    // each stays until a paint reaches it, which paints its item again. Past a limit the
    // scroll looks the items up in the scene instead, until the next paint of the whole
    // viewport.
    QVector<QRect> m_areaDependentItems;
    bool m_areaDependentItemsOverflow = true;
    // While a paint event of the viewport runs: what it paints.
    bool m_paintingViewport = false;
    QRegion m_paintedRegion;
    // The zoom the viewport was painted at last.
    QTransform m_paintedTransform;
    // What a scroll paints after the strip that scrolled in (customEvent).
    static constexpr QEvent::Type laterRepaintEvent = QEvent::Type(QEvent::User + 1);
    QRegion m_laterRepaint;
    bool m_laterRepaintPosted = false;
};
