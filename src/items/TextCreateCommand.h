#pragma once

#include "PvRoundRectCreateCommand.h"

#include <QString>

class PvItemText;

// Creates or deletes a text: besides the rounded rectangle's data it keeps the text's HTML and
// its layout width. The re-created text takes the HTML and width before its size, so that the
// control made when it goes back on the page lays out the old text.
class TextCreateCommand : public PvRoundRectCreateCommand
{
public:
    TextCreateCommand(bool deleting, PvItemText *item);

    PvItem *setCreated(PvItem *item) override;

    const QString &html() const { return m_html; }
    double textWidth() const { return m_textWidth; }

private:
    QString m_html;
    double m_textWidth = -1.0;
};
