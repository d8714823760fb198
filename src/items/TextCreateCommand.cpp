/*
 * Adds HTML and layout width to the data of a rounded rectangle, so that a deleted text can be
 * rebuilt by setCreated().
 */
#include "TextCreateCommand.h"

#include "PvItemText.h"

TextCreateCommand::TextCreateCommand(bool deleting, PvItemText *item)
    : PvRoundRectCreateCommand(deleting, item)
{
    if (!item)
        return;
    m_html = item->htmlText();
    m_textWidth = item->layoutWidth();
}

PvItem *TextCreateCommand::setCreated(PvItem *item)
{
    // Given no item, it makes a new text under the recorded id.
    if (!item)
        item = new PvItemText(itemId());
    if (auto *text = dynamic_cast<PvItemText *>(item)) {
        // The flag is static and so affects every text; it must be set back before leaving.
        PvItemText::sizeUpdatesEnabled = false;
        text->setLayoutWidth(m_textWidth);
        text->setHtml(m_html);
        PvItemText::sizeUpdatesEnabled = true;
    }
    return PvRoundRectCreateCommand::setCreated(item);
}
