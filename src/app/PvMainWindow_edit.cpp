// The edit commands: undo, clipboard, selection, duplicate, properties, character map.

#include "PvMainWindow.h"

#include "PvCharDialog.h"
#include "PvCharWidget.h"
#include "PvCommand.h"
#include "PvDocument.h"
#include "PvItem.h"
#include "PvItemPropertiesCommand.h"
#include "PvItemPropertiesDialog.h"
#include "PvPage.h"
#include "PvUndoManager.h"

#include <QPointer>
#include <QUndoStack>

namespace {

// The step undo or redo will apply next: offset -1 for undo, 0 for redo.
PvCommand *nextStep(PvDocument *document, int offset)
{
    // Every link may be null: no document, no undo manager or no stack all end in a null result,
    // which showStepPage takes as nothing to show.
    PvUndoManager *manager = document ? document->undoManager() : nullptr;
    QUndoStack *stack = manager ? manager->stack() : nullptr;
    if (!stack)
        return nullptr;
    // QUndoStack's index is the position of the step redo would apply. With three steps and one
    // undone it is 2: offset -1 gives step 1, offset 0 gives step 2. Past either end, command()
    // returns null, and the cast passes that on, as it does for a command that is no PvCommand.
    return dynamic_cast<PvCommand *>(const_cast<QUndoCommand *>(stack->command(stack->index() + offset)));
}

} // namespace

void PvMainWindow::editClearSelect()
{
    m_view->clearSelection(true);
}

// Turns to the page of the coming step, found through nextStep. Nothing happens when the step has
// no page, the page is already shown, or its parent is not the view's document.
void PvMainWindow::showStepPage(int offset)
{
    PvCommand *command = nextStep(m_view ? m_view->document() : nullptr, offset);
    PvPage *page = command ? command->page() : nullptr;
    // The user should see what the step changes.
    if (page && page != currentPage() && page->parent() == m_view->document())
        setPage(page->index());
}

void PvMainWindow::editUndo()
{
    if (!m_view)
        return;
    // Has to come before the undo: undoing moves the stack's index, and offset -1 would then name
    // the step before the one just undone.
    showStepPage(-1);
    m_view->undo();
    updateUi();
}

void PvMainWindow::editRedo()
{
    if (!m_view)
        return;
    // Before the redo for the same reason: afterwards offset 0 would name the following step.
    showStepPage(0);
    m_view->redo();
    updateUi();
}

void PvMainWindow::editCopy()
{
    if (m_view)
        m_view->copySelection();
}

void PvMainWindow::editPaste()
{
    if (!currentPage())
        return;
    // While a text is being edited, the clipboard content goes into that text. The pushed view is
    // popped again before returning, so the two calls stay paired.
    if (PvItem *text = m_view->textEditItem()) {
        m_view->pushCurrentView();
        text->paste();
        m_view->popCurrentView();
        return;
    }
    // Otherwise nothing is inserted here; the paste tool is requested and takes over from this
    // point.
    m_view->requestTool(Pv::ToolPaste);
    m_view->setPlacedOnce(false);
}

void PvMainWindow::editCut()
{
    if (!currentPage())
        return;
    if (PvItem *text = m_view->textEditItem()) {
        m_view->pushCurrentView();
        text->cut();
        m_view->popCurrentView();
        return;
    }
    // Nothing leaves the drawing that did not reach the clipboard.
    if (m_view->copySelection())
        m_view->deleteSelection();
}

void PvMainWindow::editDelete()
{
    if (!m_view)
        return;
    if (m_view->tool() == Pv::ToolNode)
        m_view->nodeDelete();
    else
        m_view->deleteSelection();
    updateUi();
    updateItemCount();
    updateGeometryToolBar();
}

void PvMainWindow::editSelectAll()
{
    if (m_view)
        m_view->selectAll();
}

void PvMainWindow::editDuplicate()
{
    if (m_view)
        m_view->startDuplicate();
}

void PvMainWindow::editItemProperties()
{
    PvPage *page = currentPage();
    if (!page)
        return;
    // The dialog handles exactly one item. An empty or multiple selection, or a single graphics
    // item that is no PvItem, leaves item null.
    const QList<QGraphicsItem *> &selected = m_view->selectedItems();
    PvItem *item = selected.size() == 1 ? dynamic_cast<PvItem *>(selected.first()) : nullptr;
    if (!item)
        return;
    PvItemPropertiesDialog dialog(this, item);
    // Made before the dialog can change the item, so that it records the state before.
    PvItemPropertiesCommand *command = item->createPropertiesCommand();
    // exec() runs its own event loop, in which the page can be deleted. The QPointer then turns
    // null, where the plain pointer would dangle.
    const QPointer<PvPage> shown = page;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The page or the item may have gone while the dialog was open.
    if (accepted && shown && shown == currentPage() && dialog.item() && command->hasEffect()) {
        // Until here this method owns the command. It is either pushed or, after a cancel, a
        // vanished item or a change without effect, deleted below.
        m_view->pushCommand(command, false);
        m_view->invalidate();
        m_view->documentModified();
    } else {
        delete command;
    }
}

void PvMainWindow::textCharMap()
{
    if (!currentPage())
        return;
    PvCharDialog *dialog = charDialog();
    if (dialog->charWidget()->setFont(m_view->currentFont()) && dialog->charWidget()->currentChar() >= 0)
        dialog->setCurrentChar(QChar(dialog->charWidget()->currentChar()));
    PvItem *text = m_view->textEditItem();
    dialog->setCurrentChar(text ? text->currentChar() : QChar());
}
