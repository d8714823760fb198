/*
 * Carries out the view's editing actions on the selection, the open group, and the layers and
 * pages, and records them for undo. The selection actions first check that something is selected
 * and, where geometry is needed, work it out from the selection rectangle or frame and the origin.
 * They then change the items inside runSelectionMacro, which opens an operation and a macro around
 * the work. Items that are moved, turned or reshaped are changed between beginChange and
 * endChange. Layer and page commands arrive ready-made or are requested from the object concerned,
 * and go through pushObjectCommand or pushPageCommand. All of this shares m_page, m_selectedItems,
 * m_openGroup, m_originPos and m_rotationAngle, so the order in which they are read and replaced
 * matters.
 */
#include "PvViewEdit.h"

#include "KvMessageBox.h"
#include "PvCommand.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGeometry.h"
#include "PvGuideLine.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvLayerCreateCommand.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvPageCreateCommand.h"
#include "PvUndoManager.h"

#include <QGraphicsItem>
#include <QTextDocument>
#include <QUndoCommand>

#include <algorithm>
#include <cmath>

// ---- Groups ---------------------------------------------------------------------------------

void PvViewEdit::groupCreate()
{
    if (!hasSelection())
        return;
    beginOperation();
    beginMacro(tr("Gruppe erzeugen"), false);
    // The open group is handed over so that the new group can be created inside it; it is null
    // when no group is open.
    m_page->groupSelectedItems(m_openGroup);
    endMacro();
    endOperation();
    documentModified();
}

void PvViewEdit::groupDestroy()
{
    if (!hasSelection())
        return;
    beginOperation();
    beginMacro(tr("Gruppen auflösen"), false);
    // The loop walks its own copy of the list, so a selection that changes while groups are
    // dissolved cannot disturb the iteration. Selected items that are no groups are passed over.
    const QList<QGraphicsItem *> items = m_selectedItems;
    for (QGraphicsItem *selected : items) {
        if (auto *group = dynamic_cast<PvItemGroup *>(selected))
            group->createUngroupCommand();
    }
    endMacro();
    endOperation();
    documentModified();
}

// Opening the group that is already open does nothing, so enterGroup does not run twice for it.
void PvViewEdit::groupOpen(PvItemGroup *curGroup)
{
    if (!curGroup || curGroup == m_openGroup)
        return;
    beginOperation();
    m_openGroup = curGroup;
    curGroup->enterGroup();
    endOperation();
}

// Opens the group that is the sole selected item. With selFlag set, the item under the last press
// position is selected as well, and text editing starts on it if the edit or text tool is active.
void PvViewEdit::groupOpen(bool selFlag)
{
    if (!hasSelection() || m_selectedItems.size() != 1)
        return;
    auto *group = dynamic_cast<PvItemGroup *>(m_selectedItems.first());
    if (!group)
        return;
    beginOperation();
    if (m_openGroup)
        m_openGroup->update();
    // m_openGroup is set before enterGroup and before the hit test below, so both already see the
    // new group as the open one.
    m_openGroup = group;
    group->enterGroup();
    if (selFlag) {
        if (QGraphicsItem *hit = itemAt(true, m_pressPos)) {
            hit->setSelected(true);
            if (m_tool == Pv::ToolEdit || m_tool == Pv::ToolText)
                beginTextEdit(dynamic_cast<PvItem *>(hit));
        }
    }
    endOperation();
}

// Closes one level: leaveGroup returns the group that is open afterwards, or null when none is
// left.
void PvViewEdit::groupClose()
{
    if (!m_openGroup)
        return;
    beginOperation();
    // The id has to be read before leaveGroup replaces m_openGroup. The closed group is then
    // looked up by id, so the code does not depend on the old pointer still being valid; an id of
    // 0 or a failed lookup just leaves nothing selected.
    const int id = m_openGroup->id();
    m_openGroup = m_openGroup->leaveGroup();
    // The group that was closed ends up selected.
    if (id != 0) {
        if (PvItem *closed = PvItem::itemById(id))
            closed->setSelected(true);
    }
    endOperation();
}

void PvViewEdit::groupCloseAll()
{
    beginOperation();
    // Walks outwards one group at a time until leaveGroup returns null. Unlike groupClose, it does
    // not select the groups it leaves.
    while (m_openGroup)
        m_openGroup = m_openGroup->leaveGroup();
    endOperation();
}

// ---- Layers and pages -----------------------------------------------------------------------

void PvViewEdit::setCurrentLayer(int index)
{
    if (!m_page)
        return;
    const PvCurrentViewScope current(this);
    // Text editing, selection and open groups all belong to the layer being left, so they are
    // wound up before the index changes. The item states are refreshed last, when the new index is
    // in force.
    endTextEdit();
    clearSelection(true);
    while (m_openGroup)
        m_openGroup = m_openGroup->leaveGroup();
    if (PvLayers *layers = m_page->layers())
        layers->setCurrentIndex(index);
    m_page->updateItemsLayerState();
}

// Takes over the command: it goes to the document's undo manager or, without a page or document,
// to disposeOf. Callers must not touch the pointer afterwards. A null command is ignored.
void PvViewEdit::pushObjectCommand(QUndoCommand *command, bool mergeable)
{
    if (!command)
        return;
    PvDocument *document = m_page ? this->document() : nullptr;
    if (!document) {
        disposeOf(command);
        return;
    }
    // A rejected push announces nothing; the callers mark the document all the same.
    if (document->ensureUndoManager()->push(command, mergeable))
        emit document->undoRedoChanged();
}

// Deletes a command that will not be pushed, unless a macro owns it, since deleting it here would
// make the macro's pointer dangle. A command that is no PvCommand has no such owner and is
// deleted; null is harmless, as deleting null does nothing.
void PvViewEdit::disposeOf(QUndoCommand *command)
{
    // A command built inside an open macro belongs to the macro.
    auto *pvCommand = dynamic_cast<PvCommand *>(command);
    if (!pvCommand || !pvCommand->macro())
        delete command;
}

void PvViewEdit::layerAdd(PvLayer *layer)
{
    // Only a layer made for the page shown: one of another page would file its step there.
    if (!m_page || !layer || layer->container() != m_page->layers())
        return;
    pushObjectCommand(layer->createAppendCommand(), false);
    invalidate();
    documentModified();
}

void PvViewEdit::layerInsert(PvLayer *layer)
{
    // Only a layer made for the page shown: one of another page would file its step there.
    if (!m_page || !layer || layer->container() != m_page->layers())
        return;
    pushObjectCommand(layer->createInsertCommand(), false);
    invalidate();
    documentModified();
}

void PvViewEdit::layerDelete(PvLayer *layer)
{
    if (!m_page || !layer)
        return;
    // While a text item is still being created, the layer is left alone.
    if (m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind)
        return;
    beginOperation();
    beginMacro(tr("Ebene löschen"), false);
    // The layer's items are deleted ahead of the layer and in the same macro, so that the items
    // and their layer belong to one undo step.
    for (PvItem *item : m_page->topLevelItems()) {
        if (item->layer() == layer)
            item->pushDeleteCommand();
    }
    // Nothing is pushed explicitly, because a command built while the macro is open already
    // belongs to it.
    layer->createDeleteCommand();
    endMacro();
    endOperation();
    // The layers after the deleted one moved down by one: their items must stack by their new
    // index, or they and every item added to those layers later draw in the wrong order.
    m_page->updateItemsLayerState();
    // The rectangle reaches 100000 units from the scene's zero point in each direction, and
    // AllLayers includes the background and foreground as well as the items.
    if (QGraphicsScene *scene = this->scene())
        scene->invalidate(QRectF(-100000.0, -100000.0, 200000.0, 200000.0), QGraphicsScene::AllLayers);
    documentModified();
}

// Takes over the command even when there is no page, in which case it is disposed of. Order
// changes are pushed as not mergeable, so each remains a step of its own.
void PvViewEdit::pushLayersOrderCommand(QUndoCommand *command)
{
    if (!m_page) {
        disposeOf(command);
        return;
    }
    pushObjectCommand(command, false);
    documentModified();
    invalidate();
}

// Property changes are pushed as mergeable, unlike order changes. The items' layer state is
// refreshed after the push, so that it follows the layer's new properties.
void PvViewEdit::pushLayerPropertiesCommand(QUndoCommand *command)
{
    if (!m_page) {
        disposeOf(command);
        return;
    }
    pushObjectCommand(command, true);
    m_page->updateItemsLayerState();
    documentModified();
    invalidate();
}

// Ends text editing and clears the selection before a page command is pushed, while the old page
// is still shown. The scope object keeps this view current until the push is done. The callers
// switch the page afterwards.
void PvViewEdit::pushPageCommand(PvCommand *command)
{
    const PvCurrentViewScope current(this);
    endTextEdit();
    clearSelection(true);
    pushCommand(command, false);
}

void PvViewEdit::pageAdd(PvPage *page)
{
    // The page must belong to the same container as the one shown and must not be that page
    // itself.
    if (!m_page || !page || page == m_page || page->container() != m_page->container())
        return;
    pushPageCommand(page->appendPageCommand());
    setPage(page);
    documentModified();
}

void PvViewEdit::pageInsert(PvPage *page)
{
    if (!m_page || !page || page == m_page || page->container() != m_page->container())
        return;
    pushPageCommand(page->insertPageCommand());
    setPage(page);
    documentModified();
}

void PvViewEdit::pageDelete()
{
    if (!m_page)
        return;
    // Without a neighbouring page to show instead, the deletion is refused.
    auto *neighbour = qobject_cast<PvPage *>(m_page->relatedObject(0));
    if (!neighbour)
        return;
    PvDocument *document = this->document();
    {
        const PvCurrentViewScope current(this);
        endTextEdit();
        clearSelection(true);
        // setPage replaces m_page, so the page to delete is remembered first. The view moves to
        // the neighbour before the delete command is built, and so is not left showing a page that
        // is being removed.
        PvPage *old = m_page;
        setPage(neighbour);
        if (document)
            pushCommand(old->deleteCommand(), false);
    }
    documentModified();
}

void PvViewEdit::pushPagesOrderCommand(QUndoCommand *command)
{
    PvDocument *document = this->document();
    // With fewer than two entries there is no order to change, but the command has been handed
    // over and still has to be disposed of.
    if (!m_page || !document || document->count() < 2) {
        disposeOf(command);
        return;
    }
    {
        const PvCurrentViewScope current(this);
        pushObjectCommand(command, false);
    }
    documentModified();
    invalidate();
}

void PvViewEdit::pushPagePropertiesCommand(QUndoCommand *command)
{
    if (!m_page) {
        disposeOf(command);
        return;
    }
    pushObjectCommand(command, true);
    documentModified();
    invalidate();
}

bool PvViewEdit::isCurrentLayerEditable(bool showMessage)
{
    PvLayer *layer = m_page && m_page->layers() ? m_page->layers()->currentLayer() : nullptr;
    // A missing page, layer list or current layer counts as editable. A hidden layer blocks
    // editing just as a locked one does.
    if (!layer || (layer->isVisible() && !layer->isLocked()))
        return true;
    if (showMessage)
        // The layer's name is the user's text, never markup.
        KvMessageBox::critical(this, tr("Fehler"),
                               Qt::convertFromPlainText(tr("%1 ist gesperrt!").arg(layer->displayName()),
                                                        Qt::WhiteSpaceNormal));
    return false;
}

// ---- Arrange, align, rotate, reflect, size and transform ------------------------------------

namespace {

// The foot of the perpendicular from o onto the unbounded line through a and b; false for a
// side of length 0, which has no direction.
bool footPoint(const QPointF &a, const QPointF &b, const QPointF &o, QPointF *foot)
{
    const QLineF side(a, b);
    if (side.p1() == side.p2())
        return false;
    // A line of length 1 at right angles to the side is moved to o and crossed with the side, both
    // taken as unbounded, so the foot may lie outside a and b. For a = (0, 0), b = (10, 0) and o =
    // (4, 7) the foot is (4, 0).
    QLineF normal = QLineF::fromPolar(1.0, PvGeometry::normalizedAngle(side.angle() + 90.0));
    normal.translate(o);
    return side.intersects(normal, foot) != QLineF::NoIntersection;
}

// Both lines unbounded.
bool meet(const QLineF &a, const QLineF &b, QPointF *point)
{
    return a.intersects(b, point) != QLineF::NoIntersection;
}

// The four corners of a rectangle, top-left first, clockwise on screen.
QPolygonF cornersOf(const QRectF &rect)
{
    // The corner numbers 0 to 3 are what the side tables in scaleSelection and setSelectionSize
    // index. The polygon is left open on purpose: building a QPolygonF straight from the rectangle
    // would add a fifth, closing point. A rectangle of negative width or height keeps its
    // numbering, which the reflections use.
    return QPolygonF({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
}

} // namespace

// The common frame of the selection actions. The work runs at once, inside the operation and the
// macro, so anything that can fail should be settled before this call or an empty step may be
// recorded. Pass false for recomputeOrigin when the origin has to survive the change.
void PvViewEdit::runSelectionMacro(const QString &text, bool recomputeOrigin, const std::function<void()> &work)
{
    beginOperation();
    beginMacro(text, false);
    work();
    endMacro();
    documentModified();
    endOperation(recomputeOrigin, true);
}

// Returns a new list in the order of m_selectedItems, leaving out anything that is no PvItem.
// Loops over it are therefore unaffected if the selection list itself changes meanwhile.
QList<PvItem *> PvViewEdit::selectedPvItems() const
{
    QList<PvItem *> items;
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            items.append(item);
    }
    return items;
}

QPolygonF PvViewEdit::selectionFrame() const
{
    // With this handle flag set and at least four points available, the single item's own polygon
    // is used, which can stand at an angle. Otherwise the frame is the upright selection
    // rectangle.
    if ((Pv::selectionHandleFlags & 0x10) && m_singleItemPolygon.size() > 3)
        return m_singleItemPolygon;
    return cornersOf(m_selectionRect);
}

// Gives each item its position in the list as its z value, with 0 at the bottom. An entry that is
// no PvItem is not changed but still uses up its number, so the others keep their places around
// it.
void PvViewEdit::renumberLevel(const QList<QGraphicsItem *> &order)
{
    for (int i = 0; i < order.size(); ++i) {
        if (auto *item = dynamic_cast<PvItem *>(order.at(i)))
            item->pushZValueCommand(i);
    }
}

namespace {

// The mode travels through arrangeSelection as an int and is cast back there, because this enum is
// local to the file.
enum ArrangeMode { ToFront, ToBack, Forward, Backward, Reverse };

// The new stacking order of level (bottom first) with the selected items moved as mode says.
QList<QGraphicsItem *> arrangedLevel(const QList<QGraphicsItem *> &level, const QList<QGraphicsItem *> &selection,
                                     ArrangeMode mode)
{
    const QSet<QGraphicsItem *> selected(selection.begin(), selection.end());
    QList<QGraphicsItem *> result;
    const int n = level.size();
    switch (mode) {
    case ToFront:
    case ToBack:
        // The unselected items keep their order, and the selected ones follow in the order of
        // selection, which must therefore run bottom first. With b and d selected in a b c d,
        // ToFront gives a c b d and ToBack gives b d a c.
        for (QGraphicsItem *item : level) {
            if (!selected.contains(item))
                result.append(item);
        }
        if (mode == ToFront)
            result.append(selection);
        else
            result = selection + result;
        break;
    case Forward:
        // Each run of selected items moves one place up, past the item directly above it.
        for (int i = 0; i < n;) {
            if (!selected.contains(level.at(i))) {
                result.append(level.at(i++));
                continue;
            }
            // k ends just past the run. The item at k is placed before the run and then skipped by
            // i = k + 1, so it is passed once. With b and c selected, a b c d e becomes a d b c e.
            // A run that reaches the top has nothing above it and stays.
            int k = i;
            while (k < n && selected.contains(level.at(k)))
                ++k;
            if (k < n)
                result.append(level.at(k));
            result.append(level.mid(i, k - i));
            i = k + 1;
        }
        break;
    case Backward:
        // The mirror image, built from the top down and turned round at the end.
        for (int a = n - 1; a >= 0;) {
            if (!selected.contains(level.at(a))) {
                result.append(level.at(a--));
                continue;
            }
            // Here i ends just below the run, or at -1 when the run already lies at the bottom.
            // With c and d selected in a b c d e, the list is built as e b d c a and reads a c d b
            // e once reversed.
            int i = a;
            while (i >= 0 && selected.contains(level.at(i)))
                --i;
            if (i >= 0)
                result.append(level.at(i));
            for (int j = a; j > i; --j)
                result.append(level.at(j));
            a = i - 1;
        }
        std::reverse(result.begin(), result.end());
        break;
    case Reverse:
        // Gives an empty list: arrangeSelection handles this mode itself and does not call here
        // for it.
        break;
    }
    return result;
}

} // namespace

void PvViewEdit::arrangeSelection(const char *text, int mode)
{
    if (!hasSelection())
        return;
    // Stacking is changed within one layer, so a selection for which selectionLayer reports -1 is
    // refused with a message before anything is recorded.
    if (m_selectedItems.size() > 1 && selectionLayer() == -1) {
        showDifferentLayersMessage();
        return;
    }
    runSelectionMacro(tr(text), true, [this, mode] {
        if (mode != Reverse) {
            // The whole level is renumbered, so unselected items can receive new z values too.
            renumberLevel(arrangedLevel(currentLevelItems(), m_selectedItems, ArrangeMode(mode)));
            return;
        }
        const QList<PvItem *> items = selectedPvItems();
        // The z values are collected before the first is changed, since later items take over
        // values of earlier ones. Values 1, 4, 6 become 6, 4, 1; unselected items lying between
        // them keep their own z values.
        QList<double> z;
        for (const PvItem *item : items)
            z.append(item->zValue());
        // The selection is sorted by z, so the ends swap inwards; the middle one stays.
        for (int k = 0; k < items.size(); ++k)
            items.at(k)->pushZValueCommand(z.at(items.size() - 1 - k));
    });
}

// QT_TR_NOOP marks the literal for the translation tools, and arrangeSelection translates it with
// tr at run time. The align, position and size actions pass their texts in the same way.
void PvViewEdit::arrangeToFront() { arrangeSelection(QT_TR_NOOP("Nach vorne setzen"), ToFront); }
void PvViewEdit::arrangeToBack() { arrangeSelection(QT_TR_NOOP("Nach hinten setzen"), ToBack); }
void PvViewEdit::arrangeForward() { arrangeSelection(QT_TR_NOOP("Eins nach vorne setzen"), Forward); }
void PvViewEdit::arrangeBackward() { arrangeSelection(QT_TR_NOOP("Eins nach hinten setzen"), Backward); }
void PvViewEdit::arrangeReverse() { arrangeSelection(QT_TR_NOOP("Zeichenreihenfolge umkehren"), Reverse); }

void PvViewEdit::alignSelection(const char *text, int edge)
{
    // A single item already fills the selection rectangle, so at least two are needed.
    if (!hasSelection() || m_selectedItems.size() < 2)
        return;
    // The rectangle is copied before the first item moves, so that all items are aligned to the
    // same target.
    const QRectF s = m_selectionRect;
    runSelectionMacro(tr(text), true, [this, s, edge] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            const QRectF r = item->sceneOutlineRect(false);
            QPointF delta;
            // Each case moves along one axis and leaves the other at 0. With a selection from x =
            // 10 to 110 and an item from 30 to 50, AlignRight gives 110 - 50 = 60 and AlignHCenter
            // gives 60 - 40 = 20. The default case is the bottom edge.
            switch (edge) {
            case Qt::AlignLeft: delta.setX(s.x() - r.x()); break;
            case Qt::AlignHCenter: delta.setX((s.x() + s.width() * 0.5) - (r.x() + r.width() * 0.5)); break;
            case Qt::AlignRight: delta.setX((s.x() + s.width()) - (r.x() + r.width())); break;
            case Qt::AlignTop: delta.setY(s.y() - r.y()); break;
            case Qt::AlignVCenter: delta.setY((s.y() + s.height() * 0.5) - (r.y() + r.height() * 0.5)); break;
            default: delta.setY((s.y() + s.height()) - (r.y() + r.height())); break;
            }
            item->dragMove(delta, true);
            item->endChange(true);
        }
    });
}

void PvViewEdit::alignLeft() { alignSelection(QT_TR_NOOP("Links ausrichten"), Qt::AlignLeft); }
void PvViewEdit::alignHCenter() { alignSelection(QT_TR_NOOP("Horizontal zentriert ausrichten"), Qt::AlignHCenter); }
void PvViewEdit::alignRight() { alignSelection(QT_TR_NOOP("Rechts ausrichten"), Qt::AlignRight); }
void PvViewEdit::alignTop() { alignSelection(QT_TR_NOOP("Oben ausrichten"), Qt::AlignTop); }
void PvViewEdit::alignVCenter() { alignSelection(QT_TR_NOOP("Vertikal zentriert ausrichten"), Qt::AlignVCenter); }
void PvViewEdit::alignBottom() { alignSelection(QT_TR_NOOP("Unten ausrichten"), Qt::AlignBottom); }

// The edge names the side of the guide line on which the item ends up: aligned left, it lies to
// the left of the line and touches it with its right edge. Each item is placed on its own, so one
// is enough.
void PvViewEdit::alignToGuideLine(const char *text, int edge)
{
    if (!hasSelection() || !m_highlightedGuideLine)
        return;
    const PvGuideLine *guide = m_highlightedGuideLine;
    const double d = guide->angle();
    // Rising to the right on screen: the item touches the line with the corner nearest to it.
    const bool rising = (d > 0.0 && d <= 90.0) || (d > 180.0 && d <= 270.0);
    // Line and position are copied, so the work below does not depend on the guide line staying
    // highlighted.
    const QLineF guideLine = guide->line();
    const QPointF guidePos = guide->position();
    runSelectionMacro(tr(text), true, [this, edge, rising, guideLine, guidePos] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            const QRectF r = item->sceneOutlineRect(false);
            const double left = r.x();
            const double right = r.x() + r.width();
            const double top = r.y();
            const double bottom = r.y() + r.height();
            // Cuts towards zero: 12.7 becomes 12 and -12.7 becomes -12. It is used for the edge
            // cases; the centred ones keep their fractions.
            const auto whole = [](double v) { return std::trunc(v); };
            QLineF reference;
            // The reference runs level through the touching corner for left and right, and upright
            // for top and bottom. For a rising line and AlignLeft that corner is the bottom right
            // one, hence y = bottom. The extra 1 at each end keeps the reference from having
            // length 0 for an item without extent, as a line of no length has no direction to
            // cross with.
            switch (edge) {
            case Qt::AlignLeft: {
                const double y = whole(rising ? bottom : top);
                reference = QLineF(whole(left - 1.0), y, whole(right + 1.0), y);
                break;
            }
            case Qt::AlignRight: {
                const double y = whole(rising ? top : bottom);
                reference = QLineF(whole(left - 1.0), y, whole(right + 1.0), y);
                break;
            }
            case Qt::AlignHCenter: {
                const double y = top + r.height() * 0.5;
                reference = QLineF(left - 1.0, y, right + 1.0, y);
                break;
            }
            case Qt::AlignTop: {
                const double x = whole(rising ? right : left);
                reference = QLineF(x, whole(top - 1.0), x, whole(top + 1.0));
                break;
            }
            case Qt::AlignBottom: {
                const double x = whole(rising ? left : right);
                reference = QLineF(x, whole(top - 1.0), x, whole(top + 1.0));
                break;
            }
            default: {
                const double x = left + r.width() * 0.5;
                reference = QLineF(x, top - 1.0, x, top + 1.0);
                break;
            }
            }
            // A parallel guide line gives no crossing; its position is the target then.
            QPointF p = guidePos;
            QPointF crossing;
            if (meet(reference, guideLine, &crossing))
                p = crossing;
            QPointF delta;
            // The shift is measured from the edge that is to touch. With an upright guide line at
            // x = 100 and an item from 20 to 50, AlignLeft gives 100 - 50 = 50, so the item then
            // spans 70 to 100.
            switch (edge) {
            case Qt::AlignLeft: delta.setX(p.x() - right); break;
            case Qt::AlignRight: delta.setX(p.x() - left); break;
            case Qt::AlignHCenter: delta.setX(p.x() - (left + r.width() * 0.5)); break;
            case Qt::AlignTop: delta.setY(p.y() - bottom); break;
            case Qt::AlignBottom: delta.setY(p.y() - top); break;
            default: delta.setY(p.y() - (top + r.height() * 0.5)); break;
            }
            item->dragMove(delta, true);
            item->endChange(true);
        }
    });
}

void PvViewEdit::alignLeftGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Links an Hilfslinie ausrichten"), Qt::AlignLeft);
}
void PvViewEdit::alignHCenterGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Horizontal zentriert an Hilfslinie ausrichten"), Qt::AlignHCenter);
}
void PvViewEdit::alignRightGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Rechts an Hilfslinie ausrichten"), Qt::AlignRight);
}
void PvViewEdit::alignTopGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Oben an Hilfslinie ausrichten"), Qt::AlignTop);
}
void PvViewEdit::alignVCenterGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Vertikal zentriert an Hilfslinie ausrichten"), Qt::AlignVCenter);
}
void PvViewEdit::alignBottomGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Unten an Hilfslinie ausrichten"), Qt::AlignBottom);
}

// Positive angles turn to the right. The step text shows the amount without its sign, while the
// turn itself uses the signed angle.
void PvViewEdit::rotateSelection(double angle)
{
    if (angle == 0.0 || !hasSelection())
        return;
    const QString text = angle > 0.0 ? tr("Um %1° nach rechts drehen").arg(angle)
                                     : tr("Um %1° nach links drehen").arg(-angle);
    // The origin stays where it is, so that further turns use the same centre.
    runSelectionMacro(text, false, [this, angle] {
        // The stored angle is advanced by the same amount as the items, because angleSet later
        // works out its turn from it.
        setRotationAngle(m_rotationAngle + angle);
        const QPointF origin = m_originPos;
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->rotate(item->sceneOutlineRect(false), origin, angle);
            item->endChange(true);
        }
    });
}

void PvViewEdit::angleRotate90Left() { rotateSelection(-90.0); }
void PvViewEdit::angleRotate90Right() { rotateSelection(90.0); }
void PvViewEdit::angleRotateLeft(double angle) { rotateSelection(-angle); }
void PvViewEdit::angleRotateRight(double angle) { rotateSelection(angle); }

void PvViewEdit::angleSet(double angle)
{
    if (!hasSelection())
        return;
    // Negative angles are raised by one full turn, so -90 is stored and shown as 270.
    if (angle < 0.0)
        angle += 360.0;
    runSelectionMacro(tr("Winkel auf %1 ändern").arg(angle), m_selectedItems.size() == 1, [this, angle] {
        // The turn is the difference from the stored angle and has to be taken before
        // setRotationAngle overwrites it. Going from 30 to 270 turns the items by 240.
        const double delta = angle - m_rotationAngle;
        setRotationAngle(angle);
        const QPointF origin = m_originPos;
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->rotate(item->sceneOutlineRect(false), origin, delta);
            item->endChange(true);
        }
    });
}

void PvViewEdit::reflectHoriz()
{
    if (!hasSelection())
        return;
    const QRectF s = m_selectionRect;
    // A negative height trades top and bottom corners: the mirror image about the line y = oy.
    const QRectF t(s.x(), 2.0 * m_originPos.y() - s.y(), s.width(), -s.height());
    runSelectionMacro(tr("Horizontal spiegeln"), true, [this, s, t] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            // Each item gets the same pair of frames, that of the whole selection, so the items
            // keep their places relative to one another in the mirror image.
            item->setPolygon(cornersOf(s), cornersOf(t));
            item->endChange(true);
        }
    });
}

void PvViewEdit::reflectVert()
{
    if (!hasSelection())
        return;
    const QRectF s = m_selectionRect;
    // Mirrors about the upright line x = ox, this time by a negative width. With x = 10, width 100
    // and the origin at 0, the left edge goes to -10 and the right edge to -110.
    const QRectF t(2.0 * m_originPos.x() - s.x(), s.y(), -s.width(), s.height());
    runSelectionMacro(tr("Vertikal spiegeln"), true, [this, s, t] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->setPolygon(cornersOf(s), cornersOf(t));
            item->endChange(true);
        }
    });
}

// Works out the complete target frame before the macro is opened, so a frame with a side of length
// 0 or with new sides that do not meet ends the action without recording a step.
void PvViewEdit::scaleSelection(const QString &text, double factor)
{
    if (qFuzzyCompare(factor, 1.0) || !hasSelection())
        return;
    const QPolygonF p = selectionFrame();
    if (p.size() < 4)
        return;
    const QPointF o = m_originPos;
    // Each side is scaled along itself about the foot of the perpendicular from the origin.
    const int ends[4][2] = {{0, 1}, {2, 3}, {1, 2}, {0, 3}}; // sides A, B, C, D
    QPointF scaled[4][2];
    for (int side = 0; side < 4; ++side) {
        const QPointF a = p.at(ends[side][0]);
        const QPointF b = p.at(ends[side][1]);
        QPointF foot;
        if (!footPoint(a, b, o, &foot))
            return;
        scaled[side][0] = foot + (a - foot) * factor;
        scaled[side][1] = foot + (b - foot) * factor;
    }
    // The new sides run through the scaled ends of their neighbours.
    const QLineF sideA(scaled[3][0], scaled[2][0]); // D0', C1'
    const QLineF sideB(scaled[3][1], scaled[2][1]); // D3', C2'
    const QLineF sideC(scaled[0][1], scaled[1][0]); // A1', B2'
    const QLineF sideD(scaled[0][0], scaled[1][1]); // A0', B3'
    QPointF q0, q1, q2, q3;
    if (!meet(sideA, sideD, &q0) || !meet(sideA, sideC, &q1) || !meet(sideB, sideC, &q2)
        || !meet(sideB, sideD, &q3))
        return;
    // The corners are listed in the order of the old frame, so that setPolygon pairs each with its
    // counterpart.
    const QPolygonF q({q0, q1, q2, q3});
    runSelectionMacro(text, true, [this, p, q] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->setPolygon(p, q);
            item->endChange(true);
        }
    });
}

void PvViewEdit::sizeDouble() { scaleSelection(tr("Auf das Doppelte vergrößern"), 2.0); }
void PvViewEdit::sizeHalf() { scaleSelection(tr("Auf die Hälfte verkleinern"), 0.5); }
void PvViewEdit::sizeUp(double factor) { scaleSelection(tr("Um Faktor %1 vergrößern").arg(factor), factor); }

void PvViewEdit::sizeDown(double factor)
{
    // A factor of 0 would scale by infinity; such a value comes from no tool-bar field.
    if (factor == 0.0 || !std::isfinite(factor))
        return;
    // The step text names the factor as entered, while the scaling uses its reciprocal: a factor
    // of 4 scales by 0.25.
    scaleSelection(tr("Um Faktor %1 verkleinern").arg(factor), 1.0 / factor);
}

void PvViewEdit::setSelectionPosition(const char *text, double value, bool x)
{
    // Written so that a value that is no number is refused too.
    if (!hasSelection() || !(value >= -2000.0 && value <= 2000.0))
        return;
    // The limits above apply to the value in display units, before it is converted.
    const double v = fromDisplayUnit(value);
    // The position of a selection is that of its origin. With the origin at x = 40 and a target of
    // 100 after conversion, all items move by 60 and keep their y.
    const QPointF delta = x ? QPointF(v - m_originPos.x(), 0.0) : QPointF(0.0, v - m_originPos.y());
    runSelectionMacro(tr(text), true, [this, delta] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->dragMove(delta, true);
            item->endChange(true);
        }
    });
}

void PvViewEdit::sizeSetXPos(double xPos) { setSelectionPosition(QT_TR_NOOP("X-Position ändern"), xPos, true); }
void PvViewEdit::sizeSetYPos(double yPos) { setSelectionPosition(QT_TR_NOOP("Y-Position ändern"), yPos, false); }

void PvViewEdit::setSelectionSize(const char *text, double value, bool width)
{
    // This form of the test also refuses a value that is no number, and it keeps the length above
    // 0.
    if (!hasSelection() || !(value >= 0.001))
        return;
    const double length = fromDisplayUnit(value);
    const QPolygonF p = selectionFrame();
    if (p.size() < 4)
        return;
    const QPointF o = m_originPos;
    // A frame can have more than four points, and just the first four are its corners. The two
    // passes below replace all four, since the two sides of either pair share no corner.
    QPolygonF q = p.mid(0, 4);
    // The width sides are A (0, 1) and B (2, 3), the height sides C (1, 2) and D (0, 3); each
    // gets the length about the foot of the perpendicular from the origin.
    const int ends[2][2] = {{0, 1}, {2, 3}};
    const int heightEnds[2][2] = {{1, 2}, {0, 3}};
    for (int side = 0; side < 2; ++side) {
        const int i = width ? ends[side][0] : heightEnds[side][0];
        const int j = width ? ends[side][1] : heightEnds[side][1];
        QPointF foot;
        if (!footPoint(p.at(i), p.at(j), o, &foot))
            return;
        // Each side gets its own ratio, so both end up with the requested length even if they
        // differed before. For a side from 0 to 100 with its foot at 25 and a length of 150, the
        // ratio is 1.5 and the ends go to -12.5 and 137.5.
        const double ratio = length / QLineF(p.at(i), p.at(j)).length();
        q[i] = foot + (p.at(i) - foot) * ratio;
        q[j] = foot + (p.at(j) - foot) * ratio;
    }
    const QPolygonF from = p.mid(0, 4);
    runSelectionMacro(tr(text), true, [this, from, q] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->setPolygon(from, q);
            item->endChange(true);
        }
    });
}

void PvViewEdit::sizeSetWidth(double width) { setSelectionSize(QT_TR_NOOP("Breite ändern"), width, true); }
void PvViewEdit::sizeSetHeight(double height) { setSelectionSize(QT_TR_NOOP("Höhe ändern"), height, false); }

void PvViewEdit::transformReset()
{
    if (!hasSelection())
        return;
    runSelectionMacro(tr("Transformation zurücksetzen"), true, [this] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->resetTransform();
            item->endChange(true);
        }
    });
}

void PvViewEdit::transformSet(QTransform trans)
{
    if (!hasSelection())
        return;
    runSelectionMacro(tr("Transformation setzen"), true, [this, trans] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->applyTransform(trans);
            item->endChange(true);
        }
    });
}

// Moves one item's origin as a recorded step. The callback must move the origin and return its new
// position; it runs between beginChange and endChange so that the move is part of the recorded
// change.
void PvViewEdit::moveItemOrigin(PvItem *item, const std::function<QPointF()> &move)
{
    beginMacro(tr("Ursprung verschieben"), false);
    item->beginChange();
    m_originPos = move();
    const int index = item->originHandleIndex();
    // Handle indexes 0 to 8 become the states 1 to 9, so index 4 gives state 5. An index outside
    // that range gives 0, meaning that the origin lies on no handle.
    m_originState = Pv::OriginState(index >= 0 && index <= 8 ? index + 1 : 0);
    item->endChange(true);
    endMacro();
    documentModified();
}

void PvViewEdit::setOriginPos(double x, double y)
{
    if (!hasSelection())
        return;
    const QPointF point(fromDisplayUnit(x), fromDisplayUnit(y));
    beginOperation();
    const bool single = m_selectedItems.size() == 1;
    if (single) {
        // The callback captures by reference, which holds because moveItemOrigin calls it before
        // returning.
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            moveItemOrigin(item, [&] { return item->setOrigin(point); });
    } else {
        // The origin of several items is view state: nothing is recorded.
        m_originPos = point;
        m_originState = Pv::OriginState(handleAt(point));
    }
    setRotationAngle(m_rotationAngle);
    // For a single item the origin is computed afresh, since the item now holds it. For several
    // items it exists just in the view, and recomputing would discard the point that was set.
    endOperation(single, true);
}

void PvViewEdit::setOriginState(Pv::OriginState originState)
{
    // State 0 stands for no handle, so there is no position to move the origin to.
    if (!hasSelection() || originState == 0)
        return;
    beginOperation();
    const bool single = m_selectedItems.size() == 1;
    if (single) {
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            moveItemOrigin(item, [&] { return item->moveOriginToHandle(int(originState)); });
    } else {
        originStatePos(int(originState), m_originPos);
        // For several items the requested state is stored directly, whereas moveItemOrigin derives
        // it from the handle on which the item's origin came to lie.
        m_originState = originState;
    }
    setRotationAngle(m_rotationAngle);
    endOperation(single, true);
}
