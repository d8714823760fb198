/*
 * Keeps a text's state from before an edit and lets exchangeState() swap it with the item's
 * present state on each restore().
 */
#include "TextChangeCommand.h"

#include "PvItemText.h"
#include "TextCreateCommand.h"

TextChangeCommand::TextChangeCommand(PvItemText *item)
    : PvItemDelayedCommand(item)
{
    // The item must not be null. Without a snapshot the members keep their defaults: zero size,
    // width -1, empty HTML.
    if (const TextCreateCommand *snapshot = item->editSnapshot()) {
        m_rectWidth = snapshot->rectWidth();
        m_rectHeight = snapshot->rectHeight();
        m_textWidth = snapshot->textWidth();
        m_html = snapshot->html();
    }
    if (!macro())
        setText(tr("Text ändern"));
}

void TextChangeCommand::restore()
{
    if (auto *text = dynamic_cast<PvItemText *>(item()))
        text->exchangeState(m_rectWidth, m_rectHeight, m_textWidth, m_html);
}
