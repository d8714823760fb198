#pragma once

#include "PvCommandIds.h"
#include "PvFont.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>
#include <QString>

class PvItemText;

// Changes the text attributes of a text that is not being edited. Built with the change, whose
// defined fields the push applies; it holds the text's HTML, size and layout width from before,
// also after merging with later changes of the same text in the same macro number.
class FontCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(FontCommand)
public:
    FontCommand(PvItemText *item, const PvFont &change);

    int id() const override { return Pv::FontCommandId; }
    void apply() override;
    void restore() override;

    const PvFont &change() const { return m_change; }

private:
    QString m_html;
    double m_rectWidth = 0.0;
    double m_rectHeight = 0.0;
    double m_textWidth = -1.0;
    PvFont m_change;
};
