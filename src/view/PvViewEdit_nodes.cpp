/*
 * Runs the node and path commands on the selected items, each as one undo step. A command hands
 * its step text and a function object to runOnSelection, which opens an operation and a macro,
 * reads the selected items and passes them on. The commands differ in how they spread the call:
 * over every item, over one or two items, or from the first item to the rest.
 */
#include "PvViewEdit.h"

#include "PvItem.h"

// ---- Node operations ------------------------------------------------------------------------

template <typename Operation>
void PvViewEdit::runOnSelection(const char *text, Operation operation)
{
    if (!hasSelection())
        return;
    beginOperation();
    // The callers only mark their texts with QT_TR_NOOP; the translation is looked up here, when
    // the command runs.
    beginMacro(tr(text), false);
    // Read after beginOperation, which ends a running text edit. The macro closes before the
    // operation, so endOperation refreshes the selection once the last command is in.
    QList<PvItem *> items = selectedPvItems();
    operation(items);
    endMacro();
    endOperation();
}

namespace {

// Each selected item applies the operation to its own selected nodes.
template <typename Method>
auto eachItem(Method method)
{
    return [method](const QList<PvItem *> &items) {
        for (PvItem *item : items)
            (item->*method)();
    };
}

} // namespace

void PvViewEdit::nodeDelete()
{
    runOnSelection(QT_TR_NOOP("Knoten löschen"), eachItem(&PvItem::nodeDelete));
}

void PvViewEdit::nodeAdd()
{
    runOnSelection(QT_TR_NOOP("Knoten einfügen"), eachItem(&PvItem::nodeAdd));
}

namespace {

// One item joins its own two selected ends, two items join each other; more join nothing.
auto joinEnds(bool withLine)
{
    return [withLine](const QList<PvItem *> &items) {
        if (items.size() == 1)
            items.first()->nodeJoin(withLine);
        else if (items.size() == 2)
            items.first()->nodeJoin(items.at(1), withLine);
    };
}

} // namespace

void PvViewEdit::nodeJoin()
{
    runOnSelection(QT_TR_NOOP("Endknoten verbinden"), joinEnds(false));
}

void PvViewEdit::nodeJoinLine()
{
    runOnSelection(QT_TR_NOOP("Endknoten mit Linie verbinden"), joinEnds(true));
}

void PvViewEdit::nodeBreak()
{
    runOnSelection(QT_TR_NOOP("An Knoten trennen"), [](const QList<PvItem *> &items) {
        for (PvItem *item : items)
            item->nodeBreak(false);
    });
}

void PvViewEdit::nodeBreakLine()
{
    runOnSelection(QT_TR_NOOP("Linie zwischen Knoten entfernen"), [](const QList<PvItem *> &items) {
        for (PvItem *item : items)
            item->nodeBreak(true);
    });
}

void PvViewEdit::nodeToCurve()
{
    runOnSelection(QT_TR_NOOP("In Kurve umwandeln"), eachItem(&PvItem::nodeToCurve));
}

void PvViewEdit::nodeToLine()
{
    runOnSelection(QT_TR_NOOP("In Linie umwandeln"), eachItem(&PvItem::nodeToLine));
}

void PvViewEdit::nodeCurveCusp()
{
    runOnSelection(QT_TR_NOOP("In Ecken umwandeln"), eachItem(&PvItem::nodeCurveCusp));
}

void PvViewEdit::nodeCurveSmooth()
{
    runOnSelection(QT_TR_NOOP("Knoten glätten"), eachItem(&PvItem::nodeCurveSmooth));
}

void PvViewEdit::nodeCurveSymetric()
{
    runOnSelection(QT_TR_NOOP("Knoten symmetrisch machen"), eachItem(&PvItem::nodeCurveSymetric));
}

void PvViewEdit::nodeConvertToPath()
{
    // beginOperation would end the text edit too, but only after the hasSelection test.
    endTextEdit();
    runOnSelection(QT_TR_NOOP("In Polygone umwandeln"), eachItem(&PvItem::convertToPath));
}

void PvViewEdit::nodeMerge()
{
    // runOnSelection alone would accept a single item. With A, B and C selected, A.nodeMerge(B)
    // runs first, then A.nodeMerge(C).
    if (m_selectedItems.size() < 2)
        return;
    runOnSelection(QT_TR_NOOP("Polygone kombinieren"), [](const QList<PvItem *> &items) {
        for (int i = 1; i < items.size(); ++i)
            items.first()->nodeMerge(items.at(i));
    });
}

void PvViewEdit::nodeResolve()
{
    runOnSelection(QT_TR_NOOP("Polygone zerlegen"), eachItem(&PvItem::nodeResolve));
}
