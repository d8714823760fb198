/*
 * Applies a font change to a text and reverts it by exchanging the whole earlier state, since the
 * change itself does not tell what it replaced.
 */
#include "FontCommand.h"

#include "PvItemText.h"

FontCommand::FontCommand(PvItemText *item, const PvFont &change)
    : PvItemDelayedCommand(item)
    , m_change(change)
{
    // Captured before apply changes the text; a null item leaves the defaults.
    if (item) {
        m_html = item->htmlText();
        m_rectWidth = item->storedWidth();
        m_rectHeight = item->storedHeight();
        m_textWidth = item->layoutWidth();
    }
    if (!macro())
        setText(tr("Schriftattribute"));
}

void FontCommand::apply()
{
    if (auto *text = dynamic_cast<PvItemText *>(item())) {
        text->setFont(m_change);
        text->update();
    }
}

void FontCommand::restore()
{
    if (auto *text = dynamic_cast<PvItemText *>(item()))
        text->exchangeState(m_rectWidth, m_rectHeight, m_textWidth, m_html);
}
