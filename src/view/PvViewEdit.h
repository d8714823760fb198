#pragma once

#include "PvBrush.h"
#include "PvFont.h"
#include "PvPen.h"
#include "PvView.h"

#include <QList>
#include <QMetaType>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSet>
#include <QTransform>

class PvDocument;
class PvItem;
class PvItemGroup;
class QGraphicsItem;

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

// The part of a page under a point.
enum PageArea { AreaOutside = 0, AreaPage = 1, AreaHeader = 2, AreaFooter = 3, AreaLogo = 4, AreaFrame = 5 };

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
// selection of the current level.
class PvViewEdit : public PvView
{
    Q_OBJECT
public:
    explicit PvViewEdit(QWidget *parent = nullptr);
    ~PvViewEdit() override;

    void resetView() override;
    void setDpi(double dpi) override;
    void pushCurrentView() override;
    // With recompute the page's scene rectangle is recomputed from its items first.
    void updateSceneRect(bool recompute) override;

    // Shows a page, closing every open group and taking over the page's selection; without a
    // page nothing can be edited.
    void setPage(PvPage *page) override;
    bool isEditable() const { return m_editable; }
    // The document of the shown page; null without a page or for a page outside a document.
    PvDocument *document() const;

    Pv::ToolState tool() const { return m_tool; }
    // Without edit rights every tool but the zoom becomes the transform tool.
    void setTool(Pv::ToolState tool);
    Pv::StyleState styleState() const { return m_styleState; }
    // Asks the main window for another style tab; the view stores nothing itself.
    void setStyleState(Pv::StyleState state);

    const PvPen &currentPen() const { return m_currentPen; }
    const PvBrush &currentBrush() const { return m_currentBrush; }
    const PvFont &currentFont() const { return m_currentFont; }

    // The innermost group opened for editing; null at page level.
    PvItemGroup *openGroup() const { return m_openGroup; }
    void setOpenGroup(PvItemGroup *group) { m_openGroup = group; }
    // The item being drawn or placed.
    PvItem *itemInProgress() const { return m_itemInProgress; }
    void setItemInProgress(PvItem *item) { m_itemInProgress = item; }
    // The text item in in-place editing, which its own text control's undo serves.
    PvItem *textEditItem() const { return m_textEditItem; }
    // The text that last received the keyboard focus: its font is that of its selection.
    PvItem *focusTextItem() const { return m_focusTextItem; }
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

    // The selected items of the current level, and the frames around them.
    const QList<QGraphicsItem *> &selectedItems() const { return m_selectedItems; }
    QRectF selectionRect() const { return m_selectionRect; }
    QPolygonF singleItemPolygon() const { return m_singleItemPolygon; }

    // The point snapped to the page's grid while snapping is active, else to the device-pixel
    // raster.
    QPointF snapPoint(const QPointF &scenePoint) const;

    // Puts a new item on the page (or into the open group) on the current layer, on top of the
    // current level. False, with nothing done, for an item that already is in a scene.
    bool insertItem(PvItem *item, const QPointF &scenePosition);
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

    // Called by a selected item's paint: its dashed frame.
    void paintSelectionFrame(QPainter *painter, PvItem *item);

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
    void penChanged();
    void brushChanged();
    void fontChanged();
    void toolChanged(Pv::ToolState state);
    void styleChanged(Pv::StyleState state);
    void geometryChanged(Pv::GeometryState state);
    void undoRedoChanged();
    void setEditMode();

protected:
    void drawBackground(QPainter *painter, const QRectF &exposed) override;

private:
    // The text item sets the two text pointers itself and refreshes the selection caches after
    // every size change of its text.
    friend class PvItemText;

    void updateSelectionCaches();
    void pageDestroyed() override;
    // Clears the references to the given items; true when the open group was among them, which
    // then becomes openGroupAfter.
    bool forgetItems(const QSet<const QGraphicsItem *> &gone, PvItemGroup *openGroupAfter);
    void drawDashedPolygon(QPainter *painter, const QPolygonF &scenePolygon, const QColor &color,
                           bool opaqueWhite);

    bool m_editable = false;
    Pv::ToolState m_tool = Pv::ToolTransform;
    Pv::StyleState m_styleState = Pv::StylePen;
    Pv::StyleState m_lastStyleState = Pv::StylePen;
    Pv::GeometryState m_geometryState = Pv::GeometryPosSize;
    PvPen m_currentPen;
    PvBrush m_currentBrush;
    PvFont m_currentFont;
    bool m_penDefined = true;
    bool m_brushDefined = true;
    bool m_fontDefined = true;

    PvItemGroup *m_openGroup = nullptr;
    PvItem *m_itemInProgress = nullptr;
    PvItem *m_textEditItem = nullptr; // always a text item
    PvItem *m_focusTextItem = nullptr; // always a text item
    PvItem *m_nodeItem = nullptr;
    PvItem *m_refNodeItem = nullptr;
    int m_nodeIndex = 0;
    int m_refNodeIndex = -1;
    int m_hitNodeIndex = -1;
    int m_activeNodeIndex = -1;
    QPointF m_dragRefPos;
    QGraphicsItem *m_hoverItem = nullptr;
    QGraphicsItem *m_heldItem = nullptr;
    QGraphicsItem *m_previousSingleItem = nullptr;

    QList<QGraphicsItem *> m_selectedItems;
    QRectF m_selectionRect;
    QRectF m_selectionBoundingRect;
    QPolygonF m_singleItemPolygon;
    QPointF m_originPos{100000.0, 100000.0}; // far outside any page: no origin
    int m_originState = 0;
    int m_operationDepth = 0;
    QTransform m_scenePaintTransform;
};
