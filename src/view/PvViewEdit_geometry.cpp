/*
 * Applies values typed for nodes, rectangles and arcs to the selected items. Each setter checks
 * that there is something to change, converts lengths from the display unit once, and passes a
 * small lambda to runNodeSetter. That helper wraps the change of every item in one operation and
 * one macro, so a single undo takes back the whole entry.
 */
#include "PvViewEdit.h"

#include "PvItem.h"
#include "PvPage.h"

#include <QGraphicsItem>

// ---- Geometry setters -----------------------------------------------------------------------

template <typename Setter>
void PvViewEdit::runNodeSetter(const QList<QGraphicsItem *> &targets, const char *text, Setter setter,
                               bool markModified)
{
    // The caller's list is used by reference, often m_selectedItems itself, so a setter must not
    // alter the selection while the loop runs. The texts arrive marked with QT_TR_NOOP, which lets
    // the translation tools find them, and are translated only here.
    beginOperation();
    beginMacro(tr(text), false);
    for (QGraphicsItem *target : targets) {
        // Graphics items of other kinds may be in the list and are passed over.
        auto *item = dynamic_cast<PvItem *>(target);
        if (!item)
            continue;
        // The item's node-change protocol: its snapshot, the change, its node command.
        item->pressNodes(QPoint(0, 0));
        setter(item);
        item->releaseNodes();
    }
    endMacro();
    endOperation();
    // The node setters pass false and so make no documentModified call here; the size, radius and
    // angle setters pass true.
    if (markModified)
        documentModified();
}

void PvViewEdit::nodeSetXPos(double xPos)
{
    if (!hasSelection())
        return;
    // Converted once and captured by value, so all selected items receive the same position.
    const double x = fromDisplayUnit(xPos);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Knoten X-Position ändern"), [x](PvItem *item) { item->setNodeX(x); },
                  false);
}

void PvViewEdit::nodeSetYPos(double yPos)
{
    if (!hasSelection())
        return;
    const double y = fromDisplayUnit(yPos);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Knoten Y-Position ändern"), [y](PvItem *item) { item->setNodeY(y); },
                  false);
}

void PvViewEdit::nodeSetDeltaX(double deltaX)
{
    // Only the current node moves, and only while its item is selected.
    if (m_nodeIndex < 0 || !m_nodeItem || !m_selectedItems.contains(m_nodeItem) || !m_page || !m_editable)
        return;
    const double d = fromDisplayUnit(deltaX);
    // A list of one item sends the current node's item through the same steps as a whole
    // selection.
    runNodeSetter({m_nodeItem}, QT_TR_NOOP("Knoten X-Delta ändern"), [d](PvItem *item) { item->setNodeDeltaX(d); },
                  false);
}

void PvViewEdit::nodeSetDeltaY(double deltaY)
{
    if (m_nodeIndex < 0 || !m_nodeItem || !m_selectedItems.contains(m_nodeItem) || !m_page || !m_editable)
        return;
    const double d = fromDisplayUnit(deltaY);
    runNodeSetter({m_nodeItem}, QT_TR_NOOP("Knoten Y-Delta ändern"), [d](PvItem *item) { item->setNodeDeltaY(d); },
                  false);
}

void PvViewEdit::rectSetWidth(double width)
{
    if (!hasSelection())
        return;
    const double w = fromDisplayUnit(width);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Breite des Rechtecks ändern"), [w](PvItem *item) { item->setWidth(w); },
                  true);
}

void PvViewEdit::rectSetHeight(double height)
{
    if (!hasSelection())
        return;
    const double h = fromDisplayUnit(height);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Höhe des Rechtecks ändern"), [h](PvItem *item) { item->setHeight(h); },
                  true);
}

void PvViewEdit::roundRectSetRadius(double radius)
{
    if (!hasSelection())
        return;
    const double r = fromDisplayUnit(radius);
    // Called for every selected item, whatever its kind; what a radius means is left to the item's
    // own setRadius.
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Eckenradius des Rechtecks ändern"),
                  [r](PvItem *item) { item->setRadius(r); }, true);
}

// The item's start angle is shown reversed, as the end of the arc: hence the swapped texts.
void PvViewEdit::ellipseSetStartAngle(double angle)
{
    if (!hasSelection())
        return;
    // An angle is no length, so it is passed on without unit conversion.
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Endwinkel für Kreisbogen ändern"),
                  [angle](PvItem *item) { item->setStartAngle(angle); }, true);
}

void PvViewEdit::ellipseSetStopAngle(double angle)
{
    if (!hasSelection())
        return;
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Anfangswinkel für Kreisbogen ändern"),
                  [angle](PvItem *item) { item->setStopAngle(angle); }, true);
}
