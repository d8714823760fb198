/*
 * Undoes and redoes a change of a page's snap switch and snap targets by exchanging stored and
 * current values.
 */
#include "PvSnapPropertiesCommand.h"

#include "PvCommandIds.h"
#include "PvPage.h"

PvSnapPropertiesCommand::PvSnapPropertiesCommand(PvPage *page, const QString &text)
    : PvObjectPropertiesCommand(page->relatedObject(Pv::SnapCommandId), page)
    , m_snapEnabled(page->settings().snapEnabled)
    , m_snapPoints(page->settings().snapPoints)
{
    if (!macro())
        setText(text);
}

int PvSnapPropertiesCommand::id() const
{
    return Pv::SnapCommandId;
}

bool PvSnapPropertiesCommand::hasEffect() const
{
    // A page that no longer resolves counts as no effect.
    const auto *page = qobject_cast<const PvPage *>(object());
    return page
           && (page->settings().snapEnabled != m_snapEnabled || page->settings().snapPoints != m_snapPoints);
}

void PvSnapPropertiesCommand::restore()
{
    auto *page = qobject_cast<PvPage *>(restoreName());
    if (!page)
        return;
    // The swap serves both directions: with true on the page and false stored, one call leaves
    // false on the page and true stored.
    std::swap(page->settings().snapEnabled, m_snapEnabled);
    std::swap(page->settings().snapPoints, m_snapPoints);
    page->applyPaperSize();
}
