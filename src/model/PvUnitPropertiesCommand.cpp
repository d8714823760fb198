/*
 * Undoes and redoes a change of a page's grid unit by exchanging the stored unit with the page's.
 */
#include "PvUnitPropertiesCommand.h"

#include "PvCommandIds.h"
#include "PvPage.h"

PvUnitPropertiesCommand::PvUnitPropertiesCommand(PvPage *page, const QString &text)
    : PvObjectPropertiesCommand(page->relatedObject(Pv::PageUnitCommandId), page)
    , m_unit(page->settings().gridUnit)
{
    if (!macro())
        setText(text);
}

int PvUnitPropertiesCommand::id() const
{
    return Pv::PageUnitCommandId;
}

bool PvUnitPropertiesCommand::hasEffect() const
{
    const auto *page = qobject_cast<const PvPage *>(object());
    // False also when the page cannot be found.
    return page && page->settings().gridUnit != m_unit;
}

void PvUnitPropertiesCommand::restore()
{
    auto *page = qobject_cast<PvPage *>(restoreName());
    if (!page)
        return;
    // After the swap the command holds the replaced unit, ready for the opposite step.
    std::swap(page->settings().gridUnit, m_unit);
    page->applyPaperSize();
}
