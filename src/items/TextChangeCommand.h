#pragma once

#include "PvItemDelayedCommand.h"

#include <QCoreApplication>
#include <QString>

class PvItemText;

// Records one stay in in-place editing. Pushed when editing ends, it holds the text's size,
// layout width and HTML from the edit snapshot, the state before editing began.
class TextChangeCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(TextChangeCommand)
public:
    explicit TextChangeCommand(PvItemText *item);

    void restore() override;

private:
    double m_rectWidth = 0.0;
    double m_rectHeight = 0.0;
    double m_textWidth = -1.0;
    QString m_html;
};
