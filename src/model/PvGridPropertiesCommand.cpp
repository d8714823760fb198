/*
 * Records the page's grid when built and exchanges it with the live one in restore. The command
 * must therefore be built before the grid is changed, or hasEffect finds no difference.
 */
#include "PvGridPropertiesCommand.h"

#include "PvCommandIds.h"
#include "PvPage.h"

PvGridPropertiesCommand::PvGridPropertiesCommand(PvPage *page, const QString &text)
    : PvObjectPropertiesCommand(page->relatedObject(Pv::GridCommandId), page)
    , m_grid(page->settings().grid)
{
    if (!macro())
        setText(text);
}

int PvGridPropertiesCommand::id() const
{
    return Pv::GridCommandId;
}

bool PvGridPropertiesCommand::hasEffect() const
{
    const auto *page = qobject_cast<const PvPage *>(object());
    return page && page->settings().grid != m_grid;
}

void PvGridPropertiesCommand::restore()
{
    auto *page = qobject_cast<PvPage *>(restoreName());
    if (!page)
        return;
    std::swap(page->settings().grid, m_grid);
    // Must follow the swap, so that the page works with the grid just put in place.
    page->applyPaperSize();
}
