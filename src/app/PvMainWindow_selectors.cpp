// The page and layer selectors under the view, their menus, and the status bar's selection and
// item-count labels.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvComboBox.h"
#include "PvDocument.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvOnOffToolButton.h"
#include "PvPage.h"
#include "PvProcessValues.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Drops the entries of a selector menu: their signals go first, so that nothing fires while
// they go. A refresh can run while Qt walks the window's children (a dock's hide event), so
// the actions leave the window at once and are deleted later.
void clearSelectorMenu(QMenu *menu, QList<PvAction *> &actions)
{
    for (PvAction *action : qAsConst(actions)) {
        action->disconnect();
        if (menu)
            menu->removeAction(action);
        // Deletion waits for the event loop, so without this the old entries would still be found
        // among the window's children until then.
        action->setParent(nullptr);
        action->deleteLater();
    }
    // Emptied at once: the pointers would dangle as soon as the deferred deletions run.
    actions.clear();
}

// Whether a selector's entries are the names, in order.
template<typename Container, typename At>
bool entriesMatch(const PvComboBox *box, const Container *objects, At at)
{
    // A missing container never matches, which makes the callers rebuild. Equal counts also
    // guarantee that each index below exists in both lists.
    if (!objects || box->count() != objects->count())
        return false;
    for (int i = 0; i < objects->count(); ++i) {
        // The leading space must stay the same as in entryText. If the two differed, no entry
        // would ever match and the list would be rebuilt on every update.
        if (box->itemText(i) != QLatin1Char(' ') + (objects->*at)(i)->name())
            return false;
    }
    return true;
}

// Only the combo boxes get the leading space. The menu actions carry the bare name, and the check
// marks are set by comparing their text with it.
QString entryText(const QString &name)
{
    return QLatin1Char(' ') + name;
}

} // namespace

// Asks about viewing alone: a drawing with only printing prohibited is still shown. The view's own
// document goes first, and the window's stands in while the view has none.
bool PvMainWindow::viewingProtected() const
{
    const PvDocument *document = m_view->document();
    if (!document)
        document = m_document;
    return document && document->encryption().isEncrypted()
           && (document->encryption().prohibit() & PvEncryption::View);
}

// The user's own description wins over the generated sentence; without a page the tool tip is
// empty.
QString PvMainWindow::pageToolTip(const PvPage *page) const
{
    if (!page)
        return QString();
    if (!page->description().isEmpty())
        return page->description();
    return tr("'%1' ist als aktive Seite ausgewählt.").arg(page->name());
}

QString PvMainWindow::layerToolTip(const PvLayer *layer) const
{
    if (!layer)
        return QString();
    if (!layer->info().isEmpty())
        return layer->info();
    return tr("'%1' ist als aktive Ebene ausgewählt.").arg(layer->name());
}

// Works in three steps: rebuild the page list if needed, let the layer list follow, then set
// visibility, buttons and the current entry, which can change without a rebuild.
void PvMainWindow::updatePageSelector()
{
    // Leaves before the layer list is reached too. In the linked case that list is refreshed only
    // by direct calls of updateLayerSelector, such as the one in applyViewSettings.
    if (Pv::hostLinked || !m_pageSelector)
        return;
    PvPage *page = currentPage();
    PvDocument *document = m_document;
    // The list is rebuilt when pages came, went or moved; a page renamed since the last rebuild
    // (page properties, undo, redo) does not mark the list, so the entries are compared too.
    const bool rebuild = !document || document->childrenChanged()
                         || !entriesMatch(m_pageSelector, document, &PvDocument::pageAt);
    if (rebuild) {
        // Clearing and filling the box moves its current index, which would otherwise be signalled
        // as if the user had picked a page.
        const QSignalBlocker blocker(m_pageSelector);
        m_pageSelector->clear();
        clearSelectorMenu(m_pageMenu, m_pageActions);
        for (int i = 0; document && i < document->count(); ++i) {
            PvPage *each = document->pageAt(i);
            m_pageSelector->addItem(entryText(each->name()));
            auto *action = new PvAction(each->name(), this);
            action->setStatusTip(tr("Seite '%1' auswählen").arg(each->name()));
            m_pageMenu->addAction(action);
            m_pageActionGroup->addAction(action);
            action->setCheckable(true);
            action->setChecked(each == page);
            connect(action, SIGNAL(triggered()), this, SLOT(pageMenuSelectionChanged()));
            m_pageActions.append(action);
        }
        m_pageSelector->setCurrentIndex(page ? page->index() : 0);
        // Cleared only after the list is filled; left set, it would force a rebuild on every later
        // update.
        if (document)
            document->setChildrenChanged(false);
    }
    // The layer list follows as well when another page is shown or the page's layers changed.
    PvLayers *layers = page ? page->layers() : nullptr;
    // Without layers a rebuild is asked for, which empties the list. If another page has layers of
    // the same names in the same order, the entries can stay, since they hold names and no layer
    // pointers.
    updateLayerSelector(rebuild || !layers || layers->childrenChanged()
                        || !entriesMatch(m_layerSelector, layers, &PvLayers::layerAt));
    if (!page || !document)
        return;
    // A lone page with its default name and no description needs no selector. A second page, a
    // name of its own or a description brings it up, unless viewing is prohibited.
    const bool visible = !viewingProtected()
                         && (document->count() > 1 || !document->allNamesDefault() || !page->description().isEmpty());
    if (!visible) {
        m_prevPageButton->hide();
        m_nextPageButton->hide();
        m_pageSelector->hide();
        return;
    }
    m_prevPageButton->show();
    m_nextPageButton->show();
    m_pageSelector->show();
    // The index counts from 0: on the last of three pages it is 2, so the previous button is
    // enabled and the next one is not.
    const int index = page->index();
    m_prevPageButton->setEnabled(index > 0);
    m_nextPageButton->setEnabled(index < document->count() - 1);
    {
        const QSignalBlocker blocker(m_pageSelector);
        m_pageSelector->setCurrentIndex(index);
    }
    m_pageSelector->setToolTip(pageToolTip(page));
    for (PvAction *action : qAsConst(m_pageActions))
        action->setChecked(action->text() == page->name());
}

// The caller decides on the rebuild; the state of the buttons, the current entry and the check
// marks are refreshed either way.
void PvMainWindow::updateLayerSelector(bool rebuild)
{
    PvPage *page = currentPage();
    PvLayers *layers = page ? page->layers() : nullptr;
    PvLayer *current = layers ? layers->currentLayer() : nullptr;
    if (rebuild) {
        const QSignalBlocker blocker(m_layerSelector);
        m_layerSelector->clear();
        clearSelectorMenu(m_layerMenu, m_layerActions);
        if (layers) {
            for (int i = 0; i < layers->count(); ++i) {
                PvLayer *layer = layers->layerAt(i);
                m_layerSelector->addItem(entryText(layer->name()));
                auto *action = new PvAction(layer->name(), this);
                action->setStatusTip(tr("Ebene '%1' auswählen").arg(layer->name()));
                m_layerMenu->addAction(action);
                m_layerActionGroup->addAction(action);
                action->setCheckable(true);
                action->setChecked(current && action->text() == current->name());
                connect(action, SIGNAL(triggered()), this, SLOT(layerMenuSelectionChanged()));
                m_layerActions.append(action);
            }
            m_layerSelector->setCurrentIndex(layers->currentIndex());
            layers->setChildrenChanged(false);
        }
    }
    // By now a rebuild has already emptied the list, so a page without layers does not keep the
    // entries of the one before.
    if (!layers)
        return;
    // The same rule as for pages, except that there may be no current layer to ask for its info.
    const bool visible = !viewingProtected()
                         && (layers->count() > 1 || !layers->allNamesDefault() || (current && !current->info().isEmpty()));
    const QList<QWidget *> widgets = {m_layerLockedButton, m_layerVisibleButton, m_layerPrintableButton,
                                      m_layerSelector};
    if (!visible) {
        for (QWidget *widget : widgets)
            widget->hide();
        return;
    }
    // All four widgets follow this, the selector included: in a drawing that cannot be edited they
    // are visible but disabled.
    const bool editable = m_document && m_document->isEditable();
    if (current) {
        m_layerLockedButton->setOn(current->isLocked());
        m_layerVisibleButton->setOn(current->isVisible());
        m_layerPrintableButton->setOn(current->isPrintable());
    }
    for (QWidget *widget : widgets) {
        widget->show();
        widget->setEnabled(editable);
    }
    {
        const QSignalBlocker blocker(m_layerSelector);
        m_layerSelector->setCurrentIndex(layers->currentIndex());
    }
    m_layerSelector->setToolTip(layerToolTip(current));
    // Without a current layer every entry is unchecked.
    for (PvAction *action : qAsConst(m_layerActions))
        action->setChecked(current && action->text() == current->name());
}

void PvMainWindow::updateItemCount()
{
    // The selection label and separators are used below without a null test, so nothing may run
    // before the status bar is built.
    if (!m_statusBarBuilt)
        return;
    PvPage *page = currentPage();
    // The selection text appears only in an editable view with something selected; otherwise the
    // label is emptied and hidden with its separator.
    const bool selection = page && m_view->isEditable() && !m_view->selectedItems().isEmpty();
    m_selectionLabel->setText(selection ? m_view->selectionStatusText() : QString());
    m_selectionLabel->setVisible(selection);
    m_selectionSeparator->setVisible(selection);
    // The count label is optional, hence the test. Without a page neither branch runs and the
    // label stays as it was.
    if (m_itemCountLabel && page && viewingProtected()) {
        // The count would tell about a drawing the user may not see.
        m_itemCountLabel->clear();
        m_itemCountLabel->hide();
        m_itemCountSeparator->hide();
    } else if (m_itemCountLabel && page) {
        m_itemCountLabel->setText(tr("Anzahl Elemente: %1").arg(page->itemCount()));
        m_itemCountLabel->show();
        m_itemCountSeparator->show();
    }
}
