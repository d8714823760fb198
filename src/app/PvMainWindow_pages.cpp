// Pages and layers: choosing them, and the page, layer, paper, header, footer and frame commands.

#include "PvMainWindow.h"

#include "KvMessageBox.h"
#include "PvAction.h"
#include "PvCommand.h"
#include "PvDocument.h"
#include "PvIcons.h"
#include "PvLayer.h"
#include "PvLayerMoveSelectionDialog.h"
#include "PvLayerPropertiesCommand.h"
#include "PvLayerPropertiesDialog.h"
#include "PvLayers.h"
#include "PvLayersOrderCommand.h"
#include "PvLayersOrderDialog.h"
#include "PvPage.h"
#include "PvPagePropertiesCommand.h"
#include "PvPagePropertiesDialog.h"
#include "PvPagesOrderCommand.h"
#include "PvPagesOrderDialog.h"

#include "PvComboBox.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// A page holds at most this many layers, a document this many pages.
constexpr int MaxChildren = 100;

// A command built for a dialog that was cancelled or changed nothing; one inside an open macro
// belongs to the macro.
void discard(PvCommand *command)
{
    if (!command->macro())
        delete command;
}

// A list of T pointers does not convert to a list of PvObject pointers, although each pointer
// does. This copies them one by one, keeping the order and any null entries, for the setOrder
// calls.
template <typename T>
QList<PvObject *> objectList(const QList<T *> &list)
{
    QList<PvObject *> result;
    for (T *object : list)
        result.append(object);
    return result;
}

} // namespace

// Makes another page current and brings the rest of the window into line with it. An index outside
// the document is ignored.
void PvMainWindow::setPage(int index)
{
    // A signal from a disabled widget is ignored. Actions are not widgets, and a call from outside
    // a slot has no sender, so both get past this test.
    if (auto *widget = qobject_cast<QWidget *>(sender()); widget && !widget->isEnabled())
        return;
    if (!m_document || index < 0 || index >= m_document->count())
        return;
    // The view changes first, so the updates that follow work with the new page. The layer
    // selector is among them because layers belong to their page.
    m_view->setPage(m_document->pageAt(index));
    updatePageSelector();
    updateLayerSelector(true);
    updateUi();
}

// The index refers to the layers of the current page and is handed to the view as it is. The
// overload below checks a layer pointer first and then comes here.
void PvMainWindow::setLayer(int index, bool reset)
{
    if (!currentPage())
        return;
    m_view->setCurrentLayer(index);
    updateLayerSelector(reset);
}

void PvMainWindow::setLayer(PvLayer *layer, bool reset)
{
    PvPage *page = currentPage();
    // A layer of another page is refused. Its index would otherwise select whatever layer has the
    // same position on the page shown.
    if (!page || !layer || layer->container() != page->layers())
        return;
    setLayer(layer->index(), reset);
}

// Stops at the first page instead of wrapping round, as nextPage stops at the last: of three
// pages, index 2 fails the test 2 < 2 and nothing happens.
void PvMainWindow::prevPage()
{
    PvPage *page = currentPage();
    if (page && page->index() > 0)
        setPage(page->index() - 1);
}

void PvMainWindow::nextPage()
{
    PvPage *page = currentPage();
    if (page && m_document && page->index() < m_document->count() - 1)
        setPage(page->index() + 1);
}

// Finds the page by comparing its name with the text of the chosen action, so the menu texts must
// be the exact page names. If two pages share a name, the one with the lower index is chosen.
void PvMainWindow::pageMenuSelectionChanged()
{
    auto *action = qobject_cast<PvAction *>(sender());
    if (!action || !currentPage() || !m_document)
        return;
    for (int i = 0; i < m_document->count(); ++i) {
        if (m_document->pageAt(i)->name() == action->text()) {
            setPage(i);
            return;
        }
    }
}

// Works as the page version does, by name and with the first match winning, but among the layers
// of the current page.
void PvMainWindow::layerMenuSelectionChanged()
{
    auto *action = qobject_cast<PvAction *>(sender());
    PvPage *page = currentPage();
    if (!action || !page)
        return;
    PvLayers *layers = page->layers();
    for (int i = 0; i < layers->count(); ++i) {
        if (layers->objectAt(i)->name() == action->text()) {
            m_view->setCurrentLayer(i);
            updateLayerSelector(true);
            return;
        }
    }
}

// Layers.

bool PvMainWindow::layerProperties(PvLayer *layer, QString iconName, QString windowTitle)
{
    if (!currentPage() || !layer)
        return false;
    PvLayerPropertiesDialog dialog(this);
    dialog.setLayer(layer);
    dialog.setWindowIcon(Pv::icon(iconName));
    dialog.setWindowTitle(windowTitle);
    // exec runs its own event loop, during which layer or page can be destroyed. Callers therefore
    // check their pointers again after this returns.
    return dialog.exec() == QDialog::Accepted;
}

void PvMainWindow::layerProperties()
{
    PvPage *page = currentPage();
    auto *layer = page ? qobject_cast<PvLayer *>(page->layers()->currentObject()) : nullptr;
    if (!layer)
        return;
    // Taken before the dialog can change the layer; whether anything changed is asked only
    // afterwards. toggleLayerFlag keeps the same order of command first, change second and push
    // last.
    PvLayerPropertiesCommand *command = layer->propertiesCommand();
    // Becomes null by itself if the layer is destroyed while the dialog is open. It is tested
    // before hasEffect, so the command is not questioned about a layer that is gone.
    const QPointer<PvLayer> edited = layer;
    const bool accepted = layerProperties(layer, QStringLiteral("layerProperties"), tr("Eigenschaften von Ebene"));
    if (accepted && edited && currentPage() == page && command->hasEffect()) {
        // The next change must not merge into the dialog's step.
        ++PvCommand::macroCounter;
        m_view->pushLayerPropertiesCommand(command);
        updateUi();
    } else {
        discard(command);
    }
}

void PvMainWindow::toggleLayerFlag(LayerFlag flag)
{
    PvPage *page = currentPage();
    auto *layer = page ? qobject_cast<PvLayer *>(page->layers()->currentObject()) : nullptr;
    if (!layer)
        return;
    PvLayerPropertiesCommand *command = nullptr;
    // In each case the command is fetched before the setter runs. The macro counter is left alone
    // here, unlike after a dialog, and that is what lets repeated clicks merge.
    switch (flag) {
    case LayerFlag::Locked:
        command = layer->lockCommand();
        layer->setLocked(!layer->isLocked());
        break;
    case LayerFlag::Visible:
        command = layer->visibleCommand();
        layer->setVisible(!layer->isVisible());
        break;
    case LayerFlag::Printable:
        command = layer->printableCommand();
        layer->setPrintable(!layer->isPrintable());
        break;
    }
    // Repeated clicks on one layer merge into one step.
    m_view->pushLayerPropertiesCommand(command);
}

void PvMainWindow::layerToggleLocked()
{
    toggleLayerFlag(LayerFlag::Locked);
}

void PvMainWindow::layerToggleVisible()
{
    toggleLayerFlag(LayerFlag::Visible);
}

void PvMainWindow::layerTogglePrintable()
{
    toggleLayerFlag(LayerFlag::Printable);
}

// Creates the layer first, lets the user edit it in the dialog and hands it to the view only on
// acceptance. Up to that point this method has to delete it if anything goes wrong.
void PvMainWindow::newLayer(bool insert)
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvLayers *layers = page->layers();
    // With 99 layers one more still fits; with 100 the request ends in a message and nothing has
    // been created yet.
    if (layers->count() >= MaxChildren) {
        KvMessageBox::critical(this, QCoreApplication::applicationName(),
                               tr("Maximal %1 Ebenen!").arg(MaxChildren, 0, 10, QLatin1Char(' ')));
        return;
    }
    const QPointer<PvPage> shown = page;
    QPointer<PvLayer> layer = qobject_cast<PvLayer *>(insert ? layers->insertObject(-1, 0) : layers->createObject(0));
    if (!layer)
        return;
    const bool accepted = insert ? layerProperties(layer, QStringLiteral("layerInsert"), tr("Neue Ebene einfügen"))
                                 : layerProperties(layer, QStringLiteral("layerAdd"), tr("Neue Ebene hinzufügen"));
    // The layer went with its page when the drawing was replaced during the dialog.
    if (!accepted || !layer || !shown || currentPage() != shown) {
        // If the layer has already been destroyed, the QPointer gives null and the delete does
        // nothing.
        delete layer.data();
        return;
    }
    if (insert)
        m_view->layerInsert(layer);
    else
        m_view->layerAdd(layer);
    updateUi();
}

void PvMainWindow::layerAdd()
{
    newLayer(false);
}

void PvMainWindow::layerInsert()
{
    newLayer(true);
}

// The last layer cannot be deleted, so a page keeps at least one.
void PvMainWindow::layerDelete()
{
    PvPage *page = currentPage();
    if (!page || page->layers()->count() <= 1)
        return;
    const QPointer<PvPage> shown = page;
    const QPointer<PvLayer> layer = qobject_cast<PvLayer *>(page->layers()->currentObject());
    if (!layer)
        return;
    // The name is escaped because the question is rich text; a layer called "a<b" would otherwise
    // be read as markup. The pointer tests stand after the question in the same condition, so they
    // are evaluated once it has been answered.
    if (KvMessageBox::questionApp(this, tr("Ebene <b>'%1'</b> mit allen Elementen löschen?")
                                            .arg(layer->name().toHtmlEscaped()))
            != QMessageBox::Yes
        || !layer || !shown || currentPage() != shown)
        return;
    m_view->layerDelete(layer);
    updateUi();
}

void PvMainWindow::layersOrder()
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvLayers *layers = page->layers();
    PvLayersOrderDialog dialog(this);
    dialog.layersTable->setRowCount(0);
    dialog.fillTable(layers->children());
    dialog.layersTable->setCurrentCell(layers->currentIndex(), 0);
    // Fetched before the dialog opens, so every path from here on has to either push it or discard
    // it.
    PvLayersOrderCommand *command = layers->orderCommand();
    const QPointer<PvPage> shown = page;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Read while the dialog still exists. With three layers the result must hold three pointers
    // and no null; if a layer went away in the meantime, the check below fails and the order is
    // dropped.
    const QList<PvLayer *> order = dialog.order();
    // Every row must still name a layer of the page shown, or the order would lose layers.
    if (accepted && shown && currentPage() == shown && !order.contains(nullptr)
        && order.size() == shown->layers()->count()) {
        // Counted up for the same reason as in layerProperties: the step must stay separate from
        // the change that comes next.
        ++PvCommand::macroCounter;
        command->setOrder(objectList(order));
        m_view->pushLayersOrderCommand(command);
        updateUi();
    } else {
        discard(command);
    }
}

void PvMainWindow::layersMoveSelection()
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvLayerMoveSelectionDialog dialog(this);
    dialog.layersTable->setRowCount(0);
    // The table is filled in the order of the page's layers, which is why the chosen row can be
    // used directly as a layer index further down.
    dialog.fillTable(page->layers()->children());
    dialog.layersTable->setCurrentCell(m_view->selectionLayer(), 0);
    const QPointer<PvPage> shown = page;
    if (dialog.exec() != QDialog::Accepted || !shown || currentPage() != shown)
        return;
    const int row = dialog.layersTable->currentRow();
    // Items on different layers and no row chosen: there is no layer to move them to.
    if (row < 0 || row >= page->layers()->count())
        return;
    m_view->moveSelectionToLayer(row);
    // The target also becomes the current layer, so the moved items lie on the active one.
    m_view->setCurrentLayer(row);
    updateLayerSelector(false);
}

// Pages.

bool PvMainWindow::pageProperties(PvPage *page, Pv::PageArea area, QString iconName, QString windowTitle)
{
    if (!currentPage() || !page)
        return false;
    // Two pages are watched because they can differ: newPage passes a page that has just been
    // created while another is still on display. If either is gone or the display has changed, the
    // dialog counts as not accepted.
    const QPointer<PvPage> edited = page;
    const QPointer<PvPage> shown = currentPage();
    PvPagePropertiesDialog dialog(this, page, area);
    dialog.setWindowIcon(Pv::icon(iconName));
    dialog.setWindowTitle(windowTitle);
    if (dialog.exec() != QDialog::Accepted || !edited || !shown || currentPage() != shown)
        return false;
    // Reached only on acceptance, so a cancelled dialog leaves the zoom untouched.
    m_view->reapplyZoomMode();
    return true;
}

void PvMainWindow::pageProperties(Pv::PageArea area)
{
    PvPage *page = currentPage();
    if (!page)
        return;
    // Created before the dialog, so that hasEffect can tell afterwards whether the page was
    // changed. If the page is gone, hasEffect is not asked and the command is discarded.
    auto *command = new PvPagePropertiesCommand(page);
    const QPointer<PvPage> edited = page;
    if (pageProperties(page, area, QStringLiteral("pageProperties"), tr("Eigenschaften von Seite")) && edited
        && command->hasEffect()) {
        ++PvCommand::macroCounter;
        m_view->pushPagePropertiesCommand(command);
        updateUi();
    } else {
        discard(command);
    }
}

// This slot and the four after it differ only in the area they pass; the overload taking an area
// does the work for all of them.
void PvMainWindow::pageProperties()
{
    pageProperties(Pv::AreaOutside);
}

void PvMainWindow::paperProperties()
{
    pageProperties(Pv::AreaPage);
}

void PvMainWindow::headerProperties()
{
    pageProperties(Pv::AreaHeader);
}

void PvMainWindow::footerProperties()
{
    pageProperties(Pv::AreaFooter);
}

void PvMainWindow::frameProperties()
{
    pageProperties(Pv::AreaFrame);
}

// Follows newLayer: create, edit in the dialog, then hand over or delete. The raw pointer shown is
// used only before the dialog, so it needs no guard against being destroyed.
void PvMainWindow::newPage(bool insert)
{
    PvPage *shown = currentPage();
    if (!shown || !m_document)
        return;
    if (m_document->count() >= MaxChildren) {
        KvMessageBox::critical(this, QCoreApplication::applicationName(),
                               tr("Maximal %1 Seiten!").arg(MaxChildren, 0, 10, QLatin1Char(' ')));
        return;
    }
    // The shown page keeps its zoom and scroll position for when the user comes back.
    m_view->saveScrollPosition();
    // Guards against the document being replaced during the dialog. Both tests are needed later:
    // null means it was destroyed, and inequality means the window now holds another one.
    const QPointer<PvDocument> document = m_document;
    QPointer<PvPage> page = qobject_cast<PvPage *>(insert ? m_document->insertObject(shown->index(), 0)
                                                          : m_document->createObject(0));
    if (!page)
        return;
    const bool accepted = insert
        ? pageProperties(page, Pv::AreaPage, QStringLiteral("pageInsert"), tr("Neue Seite einfügen"))
        : pageProperties(page, Pv::AreaPage, QStringLiteral("pageAdd"), tr("Neue Seite hinzufügen"));
    // The new page went with its document when the drawing was replaced during the dialog.
    if (!accepted || !page || !document || document != m_document) {
        // Deletes the page when the user cancelled, and does nothing when it is already gone.
        delete page.data();
        return;
    }
    if (insert)
        m_view->pageInsert(page);
    else
        m_view->pageAdd(page);
    updateUi();
}

void PvMainWindow::pageAdd()
{
    newPage(false);
}

void PvMainWindow::pageInsert()
{
    newPage(true);
}

// The last page cannot be deleted, so a document keeps at least one.
void PvMainWindow::pageDelete()
{
    PvPage *page = currentPage();
    if (!page || !m_document || m_document->count() <= 1)
        return;
    const QPointer<PvPage> shown = page;
    if (KvMessageBox::questionApp(this, tr("Seite <b>'%1'</b> mit allen Elementen löschen?")
                                            .arg(page->name().toHtmlEscaped()))
            != QMessageBox::Yes
        || !shown || currentPage() != shown)
        return;
    // Takes no argument and so works on the view's current page. The check above makes sure this
    // is still the page named in the question.
    m_view->pageDelete();
    updateUi();
}

// Follows layersOrder, but guards the document instead of the page, because a change of current
// page does not affect the list of pages.
void PvMainWindow::pagesOrder()
{
    PvPage *page = currentPage();
    if (!page || !m_document)
        return;
    PvPagesOrderDialog dialog(this);
    dialog.pagesTable->setRowCount(0);
    dialog.fillTable(m_document->children());
    dialog.pagesTable->setCurrentCell(page->index(), 0);
    PvPagesOrderCommand *command = m_document->pagesOrderCommand();
    const QPointer<PvDocument> document = m_document;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The same test as for layers applies: one non-null pointer for each page the document has
    // now, otherwise the command is discarded.
    const QList<PvPage *> order = dialog.order();
    // Every row must still name a page of the drawing shown, or the order would lose pages.
    if (accepted && document && document == m_document && !order.contains(nullptr)
        && order.size() == document->count()) {
        ++PvCommand::macroCounter;
        command->setOrder(objectList(order));
        m_view->pushPagesOrderCommand(command);
        updateUi();
    } else {
        discard(command);
    }
}
