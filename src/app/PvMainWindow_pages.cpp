// Pages and layers: choosing them, and the page, layer, paper, header, footer and frame commands.

#include "PvMainWindow.h"

#include "PvDocument.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"

#include "PvComboBox.h"

void PvMainWindow::setPage(int index)
{
    if (m_document && index >= 0 && index < m_document->count()) {
        m_view->setPage(m_document->pageAt(index));
        updatePageSelector();
        updateUi();
    }
}

void PvMainWindow::setLayer(int index, bool reset)
{
    m_view->setCurrentLayer(index);
    updateLayerSelector(reset);
}

void PvMainWindow::setLayer(PvLayer *layer, bool reset)
{
    PvPage *page = currentPage();
    if (!page || !layer || layer->container() != page->layers())
        return;
    setLayer(layer->index(), reset);
}

void PvMainWindow::prevPage()
{
    if (m_pageSelector && m_pageSelector->currentIndex() > 0)
        m_pageSelector->setCurrentIndex(m_pageSelector->currentIndex() - 1);
}

void PvMainWindow::nextPage()
{
    if (m_pageSelector && m_pageSelector->currentIndex() + 1 < m_pageSelector->count())
        m_pageSelector->setCurrentIndex(m_pageSelector->currentIndex() + 1);
}

void PvMainWindow::pageProperties(Pv::PageArea)
{
}

bool PvMainWindow::pageProperties(PvPage *, Pv::PageArea, QString, QString)
{
    return false;
}

bool PvMainWindow::layerProperties(PvLayer *, QString, QString)
{
    return false;
}

void PvMainWindow::layerToggleLocked()
{
}

void PvMainWindow::layerToggleVisible()
{
}

void PvMainWindow::layerTogglePrintable()
{
}

void PvMainWindow::layerAdd()
{
}

void PvMainWindow::layerInsert()
{
}

void PvMainWindow::layerDelete()
{
}

void PvMainWindow::layersOrder()
{
}

void PvMainWindow::layersMoveSelection()
{
}

void PvMainWindow::layerProperties()
{
}

void PvMainWindow::pageAdd()
{
}

void PvMainWindow::pageInsert()
{
}

void PvMainWindow::pageDelete()
{
}

void PvMainWindow::pagesOrder()
{
}

void PvMainWindow::pageProperties()
{
}

void PvMainWindow::paperProperties()
{
}

void PvMainWindow::headerProperties()
{
}

void PvMainWindow::footerProperties()
{
}

void PvMainWindow::frameProperties()
{
}
