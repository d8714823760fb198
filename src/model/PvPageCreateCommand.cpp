/*
 * Copies the page's settings on construction; restoreObject writes that copy into the page and has
 * the paper recomputed from it.
 */
#include "PvPageCreateCommand.h"

#include "PvPage.h"

PvPageCreateCommand::PvPageCreateCommand(PvPage *page, const QString &text)
    : PvObjectCreateCommand(page)
    , m_settings(page->settings())
{
    if (!macro())
        setText(text);
}

void PvPageCreateCommand::restoreObject(PvObject *object)
{
    auto *page = qobject_cast<PvPage *>(object);
    if (!page)
        return;
    page->settings() = m_settings;
    page->applyPaperSize();
}
