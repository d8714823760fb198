/*
 * Keeps the view's own list of selected items in step with the scene's selection and derives from
 * it the cached frames, the origin, the node counters, the current style and the tool-bar values.
 * Changes are bracketed by beginOperation and endOperation: while m_operationDepth is above zero
 * the updates return at once, and the outermost endOperation does a single full update. Undoable
 * changes add a macro inside that bracket. Only items on the level of m_openGroup can be selected,
 * and a null group means the page itself. Before an item is deleted, the views that show its scene
 * drop their pointers to it.
 */
#include "PvViewEdit.h"

#include "KvMessageBox.h"
#include "PvCommand.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvBrush.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QUndoStack>

#include <algorithm>

namespace {

// The selected items whose parent is the open group (the top-level items at page level), bottom
// first; items of equal z keep the scene's order.
QList<QGraphicsItem *> selectedItemsOfLevel(const QGraphicsScene *scene, const QGraphicsItem *level)
{
    QList<QGraphicsItem *> result;
    if (!scene)
        return result;
    // A null level matches the items without a parent, which is the page level. Selected items on
    // other levels are left out of the result, not deselected.
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (item->parentItem() == level)
            result.append(item);
    }
    // Sorted once: inserting each item at its place moved the list's tail every time, which
    // for a large selection took as long as the square of its size.
    std::stable_sort(result.begin(), result.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        return a->zValue() < b->zValue();
    });
    return result;
}

} // namespace

// The base class rule still applies; this view narrows it to direct children of its open group, so
// an item nested one group deeper is not selectable until that group is opened.
bool PvViewEdit::isSelectableHere(const QGraphicsItem *item) const
{
    return PvView::isSelectableHere(item) && item->parentItem() == m_openGroup;
}

// Collects the open group of each editing view that shows the scene, leaving out the view given as
// except. A null entry in the set is a real level, the page, and differs from an empty set, which
// says that no such view was found.
QSet<const QGraphicsItem *> PvViewEdit::openLevels(const QGraphicsScene *scene, const PvViewEdit *except)
{
    QSet<const QGraphicsItem *> levels;
    if (!scene)
        return levels;
    for (const QGraphicsView *shown : scene->views()) {
        const auto *view = qobject_cast<const PvViewEdit *>(shown);
        if (view && view != except && view->m_page && view->m_page->scene() == scene)
            levels.insert(view->m_openGroup);
    }
    return levels;
}

bool PvViewEdit::isOpenLevel(const QGraphicsScene *scene, const QGraphicsItem *level)
{
    const QSet<const QGraphicsItem *> levels = openLevels(scene, nullptr);
    // With no editing view on the scene, the page level counts as the open one;
    // updateSelectableItems falls back to the same level, and the two must agree.
    return levels.isEmpty() ? level == nullptr : levels.contains(level);
}

bool PvViewEdit::isOpenLevel(const PvPage *page, const QGraphicsItem *level)
{
    return isOpenLevel(page ? page->scene() : nullptr, level);
}

// Selectable flags belong to the items and are therefore shared by the views of a scene. Call this
// after a change of m_openGroup, since the flags have to allow the levels of all views at once.
void PvViewEdit::updateSelectableItems(QGraphicsScene *scene)
{
    QSet<const QGraphicsItem *> levels = openLevels(scene, nullptr);
    if (levels.isEmpty())
        levels.insert(nullptr);
    setSelectableLevels(scene, levels);
}

void PvViewEdit::setSelectableLevels(QGraphicsScene *scene, const QSet<const QGraphicsItem *> &levels)
{
    if (!scene)
        return;
    // Qt deselects an item when its selectable flag is taken away, so closing a level here can
    // also change the scene's selection.
    for (QGraphicsItem *item : scene->items()) {
        const bool selectable = levels.contains(item->parentItem());
        // Every flag change is a round through itemChange, also one that changes nothing.
        if (bool(item->flags() & QGraphicsItem::ItemIsSelectable) != selectable)
            item->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
    }
}

// Takes only an item that is in no scene yet, and returns false without touching it otherwise or
// when the view has no page. The position is given in scene coordinates, also when a group is
// open.
bool PvViewEdit::insertItem(PvItem *item, const QPointF &scenePosition)
{
    if (!item || item->scene() || !m_page)
        return false;
    item->setPos(scenePosition);
    if (m_openGroup) {
        // Joins the group where it stands on the page, stacked on top of the group's children.
        m_openGroup->addToGroup(item, true);
    } else {
        // Taken before addItem, because afterwards the new item would be among the items of the
        // level and count itself.
        const double z = nextZValue();
        m_page->scene()->addItem(item);
        item->setLayerIndex(-1);
        if (item->layer())
            item->setZValue(PvItem::layerZValue(item->layerIndex(), z));
    }
    documentModified();
    return true;
}

// The items of the open level, bottom first. nextZValue depends on this order, as it takes the
// last entry for the topmost one.
QList<QGraphicsItem *> PvViewEdit::currentLevelItems() const
{
    QList<QGraphicsItem *> level;
    if (m_openGroup) {
        level = m_openGroup->childItems();
        // Child order is insertion order; the stacking order is that of z.
        std::stable_sort(level.begin(), level.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
            return a->zValue() < b->zValue();
        });
    } else if (m_page) {
        for (PvItem *item : m_page->topLevelItems())
            level.append(item);
    }
    return level;
}

double PvViewEdit::nextZValue() const
{
    const QList<QGraphicsItem *> level = currentLevelItems();
    // One above the topmost item: with z values 0, 1 and 4 the result is 5, and an empty level
    // starts at 0.
    return level.isEmpty() ? 0.0 : level.last()->zValue() + 1.0;
}

// Makes the item the only selected one and returns whether it is selected on return. A null item
// clears the selection and gives false, as does a view that is not editable, which leaves the
// selection alone.
bool PvViewEdit::selectItem(PvItem *item)
{
    if (!m_editable)
        return false;
    if (!item) {
        clearSelection(false);
        return false;
    }
    if (m_selectedItems.size() == 1 && m_selectedItems.first() == item)
        return true;
    m_selectedItems.removeAll(item);
    // Clearing without notice avoids a selectionChanged for the short empty state between the old
    // and the new selection.
    clearSelection(false);
    m_selectedItems.append(item);
    // The scene's selectionChanged rebuilds the list and finds it unchanged; inside an
    // operation the caches must follow by hand.
    item->setSelected(true);
    updateSelectionCaches();
    return true;
}

bool PvViewEdit::isInSelection(QGraphicsItem *item)
{
    if (!item)
        return false;
    // The view's list decides, and the item's own flag is brought into line with it. The raised
    // depth makes updateSelection return early, so this correction does not rebuild the list from
    // the scene while it is being compared.
    ++m_operationDepth;
    bool inList = false;
    for (int i = m_selectedItems.size() - 1; i >= 0; --i) {
        if (m_selectedItems.at(i) == item) {
            inList = true;
            break;
        }
    }
    if (inList != item->isSelected())
        item->setSelected(inList);
    --m_operationDepth;
    return inList;
}

void PvViewEdit::clearSelection(bool notify)
{
    if (!m_page || !m_editable || m_selectedItems.isEmpty())
        return;
    // Marks the old frame for repainting while the cached rectangles still describe it; once they
    // are reset below, the area could no longer be worked out.
    updateSelectionRect();
    // The scene reports its own selection change during clearSelection. With the depth raised,
    // that report does not start an update on half-reset members.
    ++m_operationDepth;
    m_page->scene()->clearSelection();
    m_selectedItems.clear();
    m_baseSelection.clear();
    m_rubberBandItems.clear();
    m_baseSelectionRect = QRectF();
    m_baseBoundingRect = QRectF();
    m_selectionRect = QRectF(0, 0, 0, 0);
    m_selectionBoundingRect = QRectF(0, 0, 0, 0);
    m_singleItemPolygon.clear();
    m_selectionSnapPoints.clear();
    m_originPos = QPointF(100000.0, 100000.0);
    m_originState = 0;
    setStateFlag(MultiNodeSelection, false);
    --m_operationDepth;
    // Callers that set a new selection straight away pass false and leave the style and the signal
    // to the update that follows.
    if (notify) {
        updateCurrentStyle(true);
        emit selectionChanged();
    }
}

void PvViewEdit::deleteSelection()
{
    if (m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind)
        return; // the key belongs to the text being typed
    if (!m_page || !m_editable || m_selectedItems.isEmpty())
        return;
    if (m_openGroup) {
        // Deleting every child of the open group deletes the group itself.
        const PvCurrentViewScope current(this);
        if (PvItemGroup *group = m_openGroup->groupForItems(m_selectedItems)) {
            // The group sits one level above its children, so that level is opened first and the
            // flags are refreshed. In the reverse order the group would not be selectable yet, and
            // Qt ignores setSelected on such an item.
            m_openGroup = group->parentGroup();
            updateSelectableItems(m_page->scene());
            selectItem(group);
        }
    }
    beginOperation();
    beginMacro(tr("Elemente löschen"), false);
    // A copy, because deleting an item can take it out of m_selectedItems while the loop is still
    // running.
    const QList<QGraphicsItem *> items = m_selectedItems;
    for (QGraphicsItem *selected : items) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->pushDeleteCommand();
    }
    endMacro();
    endOperation();
    documentModified();
}

void PvViewEdit::selectAll()
{
    if (!m_page)
        return;
    // While a text is being edited the command selects its characters, not the items of the level.
    if (m_textEditItem) {
        const PvCurrentViewScope current(this);
        m_textEditItem->selectAll();
        return;
    }
    clearSelection(false);
    // Each setSelected can make the scene report a change. Inside the operation these reports are
    // ignored, and endOperation rebuilds the list once for the whole level.
    beginOperation();
    for (QGraphicsItem *item : currentLevelItems())
        item->setSelected(true);
    endOperation();
}

// Deletes the item after this view has dropped it, and returns the group it was in, or null.
// deleteItem reaches only the views of the item's scene, so a view outside that set has to be
// handled here.
PvItemGroup *PvViewEdit::forgetItem(PvItem *item)
{
    if (!item)
        return nullptr;
    // This view forgets the item also when it does not show the item's scene.
    if (!item->scene() || !item->scene()->views().contains(this))
        forgetItems({item}, item->parentGroup());
    return deleteItem(item);
}

// Deletes the item for good, without an undo command, and returns its parent group. The order
// matters: collect the descendants, let the views drop them, close open groups, refresh the flags,
// and delete last, since each earlier step still reads the item.
PvItemGroup *PvViewEdit::deleteItem(PvItem *item)
{
    if (!item)
        return nullptr;
    // The members of a group go with it: no view may keep them either. Only the live items
    // are walked, so that a view's own pointers are compared, never followed.
    QSet<const QGraphicsItem *> gone{item};
    QList<const QGraphicsItem *> pending{item};
    // Walks the tree with a work list instead of recursion. For a group G with children A and B,
    // where B holds C, the set ends up with G, A, B and C.
    while (!pending.isEmpty()) {
        for (const QGraphicsItem *child : pending.takeLast()->childItems()) {
            gone.insert(child);
            pending.append(child);
        }
    }
    // Read before the views are told and the group is left, because it becomes the level they fall
    // back to.
    PvItemGroup *parent = item->parentGroup();
    bool wasOpen = false;
    if (QGraphicsScene *scene = item->scene()) {
        for (QGraphicsView *shown : scene->views()) {
            // The call stands left of the || on purpose: with wasOpen first, the short circuit
            // would skip forgetItems for the views after the first hit, and they would keep
            // pointers to deleted items.
            if (auto *view = qobject_cast<PvViewEdit *>(shown))
                wasOpen = view->forgetItems(gone, parent) || wasOpen;
        }
    }
    // An open group that was the item or lay inside it closes up to the item's parent, once for
    // all views; the selectable flags then follow every view's level, whichever view is current.
    if (wasOpen) {
        if (auto *group = dynamic_cast<PvItemGroup *>(item))
            group->leaveGroup();
        updateSelectableItems(item->scene());
    }
    delete item;
    return parent;
}

// Clears this view's pointers to the given items and returns true if its open group was among
// them. In that case the view moves to openGroupAfter; the selectable flags are left to the
// caller. A new member that points to an item needs its own forget line here.
bool PvViewEdit::forgetItems(const QSet<const QGraphicsItem *> &gone, PvItemGroup *openGroupAfter)
{
    auto forget = [&gone](auto *&pointer) {
        if (pointer && gone.contains(pointer))
            pointer = nullptr;
    };
    forget(m_hoverItem);
    forget(m_itemInProgress);
    forget(m_textEditItem);
    forget(m_focusTextItem);
    forget(m_nodeItem);
    forget(m_refNodeItem);
    forget(m_heldItem);
    forget(m_dropItem);
    forget(m_previousSingleItem);
    dropFromSelectionList(gone);
    if (!m_openGroup || !gone.contains(m_openGroup))
        return false;
    m_openGroup = openGroupAfter;
    return true;
}

// Changes only the list. The cached rectangles and counters stay as they are until the next update
// of the selection.
void PvViewEdit::dropFromSelectionList(const QSet<const QGraphicsItem *> &gone)
{
    if (m_selectedItems.isEmpty() || gone.isEmpty())
        return;
    // Deleting 1000 items in list order finds each one at the front; undoing an insertion of them
    // finds each at the back. Only an item in the middle costs a search.
    if (gone.size() == 1) {
        // A large selection is deleted one item at a time, in the list's order or (an undo)
        // against it: the ends are looked at first, so that each step costs the same however
        // many items are left. An item is listed once.
        const QGraphicsItem *item = *gone.cbegin();
        if (m_selectedItems.first() == item) {
            m_selectedItems.removeFirst();
        } else if (m_selectedItems.last() == item) {
            m_selectedItems.removeLast();
        } else {
            const auto at = std::find(m_selectedItems.begin(), m_selectedItems.end(), item);
            if (at != m_selectedItems.end())
                m_selectedItems.erase(at);
        }
        return;
    }
    // Several items at once, such as a group with its members, go in one pass that keeps the order
    // of the rest.
    m_selectedItems.erase(std::remove_if(m_selectedItems.begin(), m_selectedItems.end(),
                                         [&gone](const QGraphicsItem *item) { return gone.contains(item); }),
                          m_selectedItems.end());
}

void PvViewEdit::documentModified()
{
    PvDocument *document = this->document();
    if (!document)
        return;
    const bool wasModified = document->isModified();
    // The count rises with each call, whereas the style update and the modified signal come only
    // with the step from unmodified to modified.
    document->setModificationCount(document->modificationCount() + 1);
    document->setModified(true);
    if (!wasModified) {
        updateCurrentStyle(false);
        emit modified();
    }
}

// Works out the pen, brush and font of the selection, stores those that are defined and signals
// each one that changed. With adjustStyle it may also switch the style tab. Inside an operation it
// does nothing; endOperation calls it through updateSelection.
void PvViewEdit::updateCurrentStyle(bool adjustStyle)
{
    if (m_operationDepth > 0)
        return;
    PvPen pen;
    PvBrush brush;
    PvFont font;
    bool hasPen = false;
    bool hasBrush = false;
    bool hasFont = false;
    const QList<PvItem *> items = selectedPvItems();
    // Without a selection the current values stand for what comes next, so all three count as
    // defined. If the last item had no font, m_fontDefined was false, and this turns it true again
    // and emits fontChanged.
    if (items.isEmpty()) {
        pen = m_currentPen;
        brush = m_currentBrush;
        font = m_currentFont;
        pen.normalize();
        brush.normalize();
        font.normalize();
        hasPen = hasBrush = hasFont = true;
    } else if (items.size() == 1) {
        PvItem *item = items.first();
        hasPen = item->supportsPen();
        hasBrush = item->supportsBrush();
        hasFont = item->supportsFont();
        if (hasPen)
            pen = item->pen();
        if (hasBrush)
            brush = item->brush();
        if (hasFont)
            font = item->font();
    } else {
        hasPen = Pv::mergeValues(pen, items, &PvItem::hasPen, &PvItem::pen);
        hasBrush = Pv::mergeValues(brush, items, &PvItem::hasBrush, &PvItem::brush);
        hasFont = Pv::mergeValues(font, items, &PvItem::hasFont, &PvItem::font);
    }

    // A value the selection does not have changes nothing shown but its defined state.
    if ((hasPen && !(pen == m_currentPen)) || hasPen != m_penDefined) {
        if (hasPen)
            m_currentPen = pen;
        m_penDefined = hasPen;
        emit penChanged();
    }
    if ((hasBrush && brush != m_currentBrush) || hasBrush != m_brushDefined) {
        if (hasBrush)
            m_currentBrush = brush;
        m_brushDefined = hasBrush;
        emit brushChanged();
    }
    if ((hasFont && !(font == m_currentFont)) || hasFont != m_fontDefined) {
        if (hasFont)
            m_currentFont = font;
        m_fontDefined = hasFont;
        emit fontChanged();
    }

    if (!adjustStyle || !m_page || !m_editable || items.isEmpty())
        return;
    // Style 1 of a pen or brush means none: such a tab has nothing to show.
    const bool linePen = hasPen && pen.style != PvPen::NoLine;
    const bool fillBrush = hasBrush && brush.style != PvBrush::NoFill;
    // The tab changes only when it has nothing to show for the selection. Example: on the pen tab,
    // an item with a fill and a font but no line leads to the brush tab, unless the font tab was
    // the last one used; then the font tab wins.
    switch (m_styleState) {
    case Pv::StylePen:
        if (!hasPen || pen.style == PvPen::NoLine) {
            if (m_lastStyleState != Pv::StyleFont && fillBrush)
                setStyleState(Pv::StyleBrush);
            else if (hasFont)
                setStyleState(Pv::StyleFont);
            else if (fillBrush)
                setStyleState(Pv::StyleBrush);
        }
        break;
    case Pv::StyleBrush:
        if (!hasBrush || brush.style == PvBrush::NoFill) {
            if (m_lastStyleState != Pv::StyleFont && linePen)
                setStyleState(Pv::StylePen);
            else if (hasFont)
                setStyleState(Pv::StyleFont);
            else if (linePen)
                setStyleState(Pv::StylePen);
        }
        break;
    case Pv::StyleFont:
        if (!hasFont) {
            if (m_lastStyleState != Pv::StyleBrush && linePen)
                setStyleState(Pv::StylePen);
            else if (hasBrush)
                setStyleState(Pv::StyleBrush);
            else if (linePen)
                setStyleState(Pv::StylePen);
        }
        break;
    }
}

void PvViewEdit::updateSelectionCaches()
{
    // Qt's union ignores a null rectangle, so this start value does not pull the frame towards the
    // scene's origin: joined with a rectangle at (10, 10) of size 5 by 5, it gives just that
    // rectangle.
    m_selectionRect = QRectF(0, 0, 0, 0);
    m_selectionBoundingRect = QRectF(0, 0, 0, 0);
    // Filled for exactly one selected item; with several, the polygon stays empty and only the two
    // rectangles describe the frame.
    m_singleItemPolygon.clear();
    if (m_selectedItems.size() == 1) {
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            m_singleItemPolygon = item->sceneGeometryPolygon();
    }
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            m_selectionRect |= item->sceneOutlineRect(false);
        m_selectionBoundingRect |= selected->sceneBoundingRect();
    }
}

// ---- Selection bookkeeping ----------------------------------------------------------------

void PvViewEdit::updateSelection()
{
    // Mode 3 is the full update: the list with its counters (1) and the origin (2).
    if (m_operationDepth == 0)
        updateSelection(3, true);
}

// The mode is a set of bits: 1 rebuilds the list from the scene and emits selectionChanged, 2
// recomputes the origin and the rotation handle, 4 emits selectionSizeChanged, but only when bit 1
// is not set. The caches are refreshed in every mode.
void PvViewEdit::updateSelection(int mode, bool adjustStyle)
{
    if (m_operationDepth > 0)
        return;
    if (!m_page || !m_editable) {
        // A view that cannot edit keeps no list, so that it never holds items of a page it
        // no longer shows.
        if (!m_selectedItems.isEmpty()) {
            m_selectedItems.clear();
            updateSelectionCaches();
        }
        return;
    }
    const PvCurrentViewScope current(this);
    // Called here for the old frame and again at the end for the new one, so a frame that moved or
    // shrank leaves no traces.
    updateSelectionRect();
    if (mode & 1) {
        // Holds the item that was selected alone before this change. Going from A to B, or from A
        // to A and B, leaves A here; if A is still the only one, the pointer is reset to null
        // below.
        if (m_selectedItems.size() == 1)
            m_previousSingleItem = m_selectedItems.first();
        const QList<QGraphicsItem *> rebuilt = selectedItemsOfLevel(m_page->scene(), m_openGroup);
        if (rebuilt != m_selectedItems) {
            // A new selection starts a new undo step.
            ++PvCommand::macroCounter;
            m_selectedItems = rebuilt;
        }
        if (m_selectedItems.size() == 1 && m_selectedItems.first() == m_previousSingleItem)
            m_previousSingleItem = nullptr;
        // countElements gets the same array for each item, so the counters must start from zero to
        // give the sums of this selection.
        std::fill(std::begin(m_nodeCounters), std::end(m_nodeCounters), 0);
        m_convertibleCount = 0;
        for (QGraphicsItem *selected : m_selectedItems) {
            if (auto *item = dynamic_cast<PvItem *>(selected)) {
                item->countElements(m_nodeCounters);
                if (item->canConvertToPath())
                    ++m_convertibleCount;
            }
        }
        setStateFlag(MultiNodeSelection, m_nodeCounters[0] >= 2);
    }
    updateSelectionCaches();
    if (mode & 2) {
        // One selected item supplies its own origin. Failing that, the held item does, even if
        // nothing is selected; otherwise the centre of the selection frame is used.
        PvItem *single = m_selectedItems.size() == 1 ? dynamic_cast<PvItem *>(m_selectedItems.first()) : nullptr;
        if (!single)
            single = dynamic_cast<PvItem *>(m_heldItem);
        if (single) {
            m_originPos = single->sceneOrigin();
            const int handle = single->originHandleIndex();
            // Handles 0 to 8 become states 1 to 9, which keeps 0 free for an origin that lies on
            // no handle: handle 4 gives 5, and -1 gives 0.
            m_originState = handle >= 0 && handle <= 8 ? handle + 1 : 0;
        } else {
            m_originState = 5;
            m_originPos = m_selectionRect.center();
        }
        m_selectionSnapPoints.clear();
        // Comes after the origin and the caches have been set, so the handle is placed from the
        // new values.
        resetRotationHandle();
    }
    if (mode & 1) {
        updateCurrentStyle(adjustStyle);
        emit selectionChanged();
    } else if (mode & 4) {
        emit selectionSizeChanged(true, nullptr);
    }
    updateSelectionRect();
}

void PvViewEdit::updateSelectionRect()
{
    if (!m_page || !m_editable || m_selectedItems.isEmpty() || !scene())
        return;
    // The margin covers the handles outside the frame: shear handles reach farthest.
    int margin = 17;
    if (m_tool == Pv::ToolTransform) {
        if (Pv::selectionHandleFlags & 0x04)
            margin = 29;
        else if (Pv::selectionHandleFlags & 0x01)
            margin = 15;
    }
    // The two rectangles can differ, so both are covered. The margin is added after the mapping to
    // the viewport and therefore stays the same number of pixels at any zoom.
    const QRectF sceneArea = m_selectionRect | m_selectionBoundingRect;
    const QRect area = mapFromScene(sceneArea).boundingRect().adjusted(-margin, -margin, margin, margin);
    viewport()->update(area | markerRepaintRect());
}

// Viewport area of the origin marker and the rotation handle, empty for other tools. They are kept
// apart from the frame because both can lie outside it.
QRect PvViewEdit::markerRepaintRect() const
{
    QRect area;
    if (m_tool != Pv::ToolTransform)
        return area;
    if (Pv::selectionHandleFlags & (0x02 | 0x08)) {
        const QPoint o = viewportPoint(m_originPos);
        // Both corner points belong to a QRect, so 7 pixels to each side make a square of 15; the
        // rotation handle below gets 19.
        area |= QRect(QPoint(o.x() - 7, o.y() - 7), QPoint(o.x() + 7, o.y() + 7));
    }
    if (Pv::selectionHandleFlags & 0x02) {
        const QPoint r = viewportPoint(m_rotationHandlePos);
        area |= QRect(QPoint(r.x() - 9, r.y() - 9), QPoint(r.x() + 9, r.y() + 9));
    }
    return area;
}

void PvViewEdit::updateMarkerRect()
{
    if (m_page)
        viewport()->update(markerRepaintRect());
}

// Describes the selection, for example its name for one item or the number of items for several,
// and adds the layer only if the page has more than one.
QString PvViewEdit::selectionStatusText() const
{
    if (!m_page || m_selectedItems.isEmpty())
        return QString();
    QString text;
    auto *first = dynamic_cast<PvItem *>(m_selectedItems.first());
    if (m_selectedItems.size() == 1 && first) {
        text = first->displayName();
        if (first->type() == PvItem::GroupKind)
            text += QStringLiteral(": ") + tr("%1 Elemente").arg(first->childItems().size(), 0, 10, QLatin1Char(' '));
    } else {
        text = tr("%1 Elemente").arg(m_selectedItems.size(), 0, 10, QLatin1Char(' '));
    }
    if (m_page->layers() && m_page->layers()->count() > 1) {
        // selectionLayer also gives -1 when the items have no layer, so this text appears for
        // several items without a common layer index.
        if (m_editable && m_selectedItems.size() > 1 && selectionLayer() == -1) {
            text += tr(" in unterschiedlichen Ebenen");
        } else if (const PvLayer *layer = first ? first->layer() : nullptr) {
            if (layer->hasDefaultName())
                text += tr(" in ") + layer->name();
            else
                text += tr(" in Ebene %1").arg(layer->name());
        }
    }
    return text;
}

// ---- Tool-bar values ------------------------------------------------------------------------

namespace {

// The item that answers the shape values: the only selected one, else the node item when it
// is selected.
PvItem *shapeItem(const PvViewEdit *view, bool editable)
{
    const QList<QGraphicsItem *> &items = view->selectedItems();
    if (!view->page() || !editable)
        return nullptr;
    if (items.size() == 1)
        return dynamic_cast<PvItem *>(items.first());
    PvItem *node = view->nodeItem();
    return node && items.contains(node) ? node : nullptr;
}

} // namespace

// The origin is set by updateSelection with bit 2, so the value is that of the last such update.
double PvViewEdit::selectionXPos() const
{
    return hasSelection() ? toDisplayUnit(m_originPos.x()) : 0.0;
}

double PvViewEdit::selectionYPos() const
{
    return hasSelection() ? toDisplayUnit(m_originPos.y()) : 0.0;
}

double PvViewEdit::selectionWidth() const
{
    const QPolygonF frame = selectionPolygon();
    if (!hasSelection() || frame.size() < 2)
        return 0.0;
    // Measured along the frame's first side, so a turned frame gives its own width and not that of
    // its bounding box: corners at (0, 0) and (3, 4) give 5 before the unit conversion. The height
    // uses the next side in the same way.
    return toDisplayUnit(QLineF(frame.at(0), frame.at(1)).length());
}

double PvViewEdit::selectionHeight() const
{
    const QPolygonF frame = selectionPolygon();
    if (!hasSelection() || frame.size() < 3)
        return 0.0;
    return toDisplayUnit(QLineF(frame.at(1), frame.at(2)).length());
}

int PvViewEdit::selectionOriginState() const
{
    return hasSelection() ? m_originState : 0;
}

// The first item answers for the whole selection. Without one, the four getters together return
// the identity matrix 1, 0, 0, 1.
double PvViewEdit::selectionTransformM11() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m11() : 1.0;
}

double PvViewEdit::selectionTransformM12() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m12() : 0.0;
}

double PvViewEdit::selectionTransformM21() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m21() : 0.0;
}

double PvViewEdit::selectionTransformM22() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m22() : 1.0;
}

double PvViewEdit::nodeXPos() const
{
    // The node item can remain set after it has left the selection, so membership is tested as
    // well. mixedValue is returned when there is no position to show.
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    return valid ? toDisplayUnit(m_nodeItem->nodePos(m_nodeIndex).x()) : PvItem::mixedValue;
}

double PvViewEdit::nodeYPos() const
{
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    return valid ? toDisplayUnit(m_nodeItem->nodePos(m_nodeIndex).y()) : PvItem::mixedValue;
}

double PvViewEdit::nodeDeltaX() const
{
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    if (!valid)
        return PvItem::mixedValue;
    // PvItem::nodeDeltaX is static and gets no view, so this view is made the current one for the
    // call. The scope takes a non-const pointer, hence the cast.
    const PvCurrentViewScope current(const_cast<PvViewEdit *>(this));
    return toDisplayUnit(PvItem::nodeDeltaX());
}

double PvViewEdit::nodeDeltaY() const
{
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    if (!valid)
        return PvItem::mixedValue;
    const PvCurrentViewScope current(const_cast<PvViewEdit *>(this));
    return toDisplayUnit(PvItem::nodeDeltaY());
}

double PvViewEdit::rectWidth() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? toDisplayUnit(item->width()) : PvItem::mixedValue;
}

double PvViewEdit::rectHeight() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? toDisplayUnit(item->height()) : PvItem::mixedValue;
}

double PvViewEdit::roundRectRadius() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? toDisplayUnit(item->radius()) : PvItem::mixedValue;
}

double PvViewEdit::ellipseStartAngle() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? item->startAngle() : PvItem::mixedValue;
}

double PvViewEdit::ellipseStopAngle() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? item->stopAngle() : PvItem::mixedValue;
}

// Leaves a current node alone and otherwise looks for a selected one from the back, so the topmost
// item and its highest node index win. If no node is selected, the first item's initial node is
// taken.
void PvViewEdit::updateCurrentNode()
{
    if (m_nodeIndex >= 0)
        return;
    const PvCurrentViewScope current(this);
    for (int i = m_selectedItems.size() - 1; i >= 0; --i) {
        auto *item = dynamic_cast<PvItem *>(m_selectedItems.at(i));
        if (!item)
            continue;
        for (int node = item->nodeCount() - 1; node >= 0; --node) {
            if (item->isNodeSelected(node)) {
                setCurrentNode(item, node);
                return;
            }
        }
    }
    if (auto *first = m_selectedItems.isEmpty() ? nullptr : dynamic_cast<PvItem *>(m_selectedItems.first()))
        setCurrentNode(first, first->initialNode());
}

// Chooses the reference for the current node: the one other selected anchor node, if there is
// exactly one in the whole selection. With current node 2 and node 5 also selected, 5 is chosen;
// with 5 and 7 there is none; with no other, the item names its own.
void PvViewEdit::updatePartnerNode()
{
    setReferenceNode(nullptr, -1);
    if (!m_nodeItem || m_nodeIndex < 0)
        return;
    const PvCurrentViewScope current(this);
    PvItem *candidateItem = nullptr;
    int candidateNode = -1;
    for (QGraphicsItem *selected : m_selectedItems) {
        auto *item = dynamic_cast<PvItem *>(selected);
        if (!item)
            continue;
        for (int node = 0; node < item->nodeCount(); ++node) {
            if (!item->isNodeSelected(node) || !item->isAnchorNode(node))
                continue;
            if (item == m_nodeItem && node == m_nodeIndex)
                continue;
            if (candidateItem) {
                // Two other selected nodes: no reference is the obvious one.
                setReferenceNode(nullptr, -1);
                return;
            }
            candidateItem = item;
            candidateNode = node;
        }
    }
    if (candidateItem)
        setReferenceNode(candidateItem, candidateNode);
    else
        setReferenceNode(m_nodeItem, m_nodeItem->referenceNode(m_nodeIndex));
}

// ---- Undo and redo texts ----------------------------------------------------------------------

QString PvViewEdit::undoText(bool plain) const
{
    const QString base = plain ? tr("Rückgängig") : tr("&Rückgängig");
    if (!m_page)
        return base;
    // A running text edit has its own history, which hides that of the document here and in
    // canRedo.
    if (m_textEditItem)
        return m_textEditItem->canUndo() ? base + QStringLiteral(": ") + m_textEditItem->undoText() : base;
    PvDocument *document = this->document();
    const PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack() || !manager->stack()->canUndo())
        return base;
    return base + QStringLiteral(": ") + document->undoText();
}

bool PvViewEdit::canRedo() const
{
    if (!m_page)
        return false;
    if (m_textEditItem)
        return m_textEditItem->canRedo();
    PvDocument *document = this->document();
    const PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack())
        return false;
    // A merged step that undid itself silently leaves nothing to redo.
    if (manager->silentUndo() && manager->stack()->index() == manager->stack()->count() - 1)
        return false;
    return manager->stack()->canRedo();
}

QString PvViewEdit::redoText(bool plain) const
{
    const QString base = plain ? tr("Wiederherstellen") : tr("&Wiederherstellen");
    if (!canRedo())
        return base;
    // canRedo has already made sure that there is either a text being edited or a document.
    const QString text = m_textEditItem ? m_textEditItem->redoText() : document()->redoText();
    return base + QStringLiteral(": ") + text;
}

// ---- The edit frame -------------------------------------------------------------------------

void PvViewEdit::pushCommand(PvCommand *command, bool mergeable)
{
    pushObjectCommand(command, mergeable);
}

void PvViewEdit::beginMacro(const QString &text, bool mergeable)
{
    if (!m_page)
        return;
    // Counted before the document is looked up, so that endMacro finds its matching level even
    // when there is no document.
    ++m_macroDepth;
    PvDocument *document = this->document();
    if (!document)
        return;
    document->ensureUndoManager()->beginMacro(m_page, text, mergeable);
    // The commands inside announce nothing on their own; endMacro announces the step once.
    document->blockSignals(true);
}

// A call without an open macro is ignored, so the depth never drops below zero.
void PvViewEdit::endMacro()
{
    if (!m_page || m_macroDepth == 0)
        return;
    --m_macroDepth;
    PvDocument *document = this->document();
    if (!document || !document->undoManager())
        return;
    document->undoManager()->endMacro();
    // Signals have to be let through again before the emit, or the announcement would be swallowed
    // as well.
    document->blockSignals(false);
    emit document->undoRedoChanged();
}

// Opens a bracket that must be closed with endOperation, also on early exits; otherwise the depth
// stays above zero and the selection is no longer updated. Brackets may be nested. The text edit
// ends before the depth goes up, and only the outermost call marks the old frame for repainting.
void PvViewEdit::beginOperation()
{
    pushCurrentView();
    endTextEdit();
    if (m_operationDepth == 0)
        updateSelectionRect();
    ++m_operationDepth;
    m_heldItem = nullptr;
}

void PvViewEdit::endOperation(bool recomputeOrigin, bool refreshStyle)
{
    if (m_operationDepth > 0)
        --m_operationDepth;
    // Mode 1 leaves the origin where it is, for callers that pass false to keep it. The view is
    // popped afterwards, so the update still runs with it as the current view.
    if (m_operationDepth == 0)
        updateSelection(recomputeOrigin ? 3 : 1, refreshStyle);
    popCurrentView();
}

bool PvViewEdit::hasSelection() const
{
    return m_page && m_editable && !m_selectedItems.isEmpty();
}

bool PvViewEdit::selectionAllGroups() const
{
    // std::all_of is true for an empty range, so an empty selection has to be refused first.
    if (!hasSelection())
        return false;
    return std::all_of(m_selectedItems.begin(), m_selectedItems.end(),
                       [](const QGraphicsItem *item) { return item->type() == PvItem::GroupKind; });
}

// The common type of the selected items; 0 means that they differ or that nothing is selected.
int PvViewEdit::selectionItemType() const
{
    if (!hasSelection())
        return 0;
    const int type = m_selectedItems.first()->type();
    for (const QGraphicsItem *item : m_selectedItems) {
        if (item->type() != type)
            return 0;
    }
    return type;
}

int PvViewEdit::selectionLayer() const
{
    if (!hasSelection())
        return -1;
    // -2 means that no item has been looked at yet, since -1 is already a possible result. Layers
    // 2, 2, 3 set it to 2, keep it, then end with -1.
    int layer = -2;
    for (QGraphicsItem *selected : m_selectedItems) {
        auto *item = dynamic_cast<PvItem *>(selected);
        // A child reports the layer of its top-level item; an unbound item the one it shows on.
        const PvLayer *itemLayer = item ? item->layer() : nullptr;
        const int index = itemLayer ? itemLayer->index() : -1;
        if (layer == -2)
            layer = index;
        else if (layer != index)
            return -1;
    }
    return layer;
}

bool PvViewEdit::selectionTransformed() const
{
    if (!hasSelection())
        return false;
    return std::any_of(m_selectedItems.begin(), m_selectedItems.end(), [](const QGraphicsItem *item) {
        const QTransform transform = item->transform();
        // A pure translation does not count, so an item that was only moved is reported as not
        // transformed.
        return transform.isRotating() || transform.isScaling();
    });
}

void PvViewEdit::moveSelectionToLayer(int layer)
{
    if (!hasSelection())
        return;
    beginOperation();
    // Unlike the delete macro, this one is marked as mergeable.
    beginMacro(tr("Auswahl auf andere Ebene verschieben"), true);
    const QList<QGraphicsItem *> items = m_selectedItems;
    for (QGraphicsItem *selected : items) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->pushLayerCommand(layer);
    }
    endMacro();
    endOperation();
    // Asks for a repaint of a very large area with all scene layers, including a cached
    // background, not just of the items' old and new places.
    if (QGraphicsScene *scene = this->scene())
        scene->invalidate(QRectF(QPointF(-100000.0, -100000.0), QPointF(99999.0, 99999.0)), QGraphicsScene::AllLayers);
    documentModified();
}

void PvViewEdit::showDifferentLayersMessage()
{
    KvMessageBox::critical(this, QCoreApplication::applicationName(),
                           tr("Befehl kann nicht ausgeführt werden, weil sich die ausgewählten Elemente in "
                              "unterschiedlichen Ebenen befinden!"));
}

void PvViewEdit::undo()
{
    if (!m_page)
        return;
    // If the text edit has nothing to undo, the command goes on to the document's stack, and the
    // edit is ended before the document changes.
    if (m_textEditItem && m_textEditItem->canUndo()) {
        const PvCurrentViewScope current(this);
        m_textEditItem->undo();
        updateCurrentStyle(false);
        return;
    }
    PvDocument *document = this->document();
    PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack() || !manager->stack()->canUndo())
        return;
    endTextEdit();
    beginOperation();
    // Runs inside an operation because undoing can add, delete and select many items; the list,
    // origin and style are then rebuilt once.
    document->undo();
    endOperation(true, true);
    // A raised counter starts a new undo step, so the next command is kept apart from those before
    // the undo.
    ++PvCommand::macroCounter;
    invalidate();
    documentModified();
}

void PvViewEdit::redo()
{
    if (!m_page)
        return;
    if (m_textEditItem && m_textEditItem->canRedo()) {
        const PvCurrentViewScope current(this);
        m_textEditItem->redo();
        updateCurrentStyle(false);
        return;
    }
    PvDocument *document = this->document();
    PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack())
        return;
    QUndoStack *stack = manager->stack();
    // Repeats the test of canRedo instead of calling it: during a text edit canRedo answers for
    // the text, while this point is reached when the text has nothing to redo and the document's
    // stack decides.
    if ((manager->silentUndo() && stack->index() == stack->count() - 1) || !stack->canRedo())
        return;
    endTextEdit();
    beginOperation();
    document->redo();
    endOperation(true, true);
    ++PvCommand::macroCounter;
    invalidate();
    // Redo counts as a change just as undo does, so the modification count goes up in both
    // directions.
    documentModified();
}
