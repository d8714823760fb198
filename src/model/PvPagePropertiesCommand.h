#pragma once

#include "PvHeaderFooter.h"
#include "PvObjectPropertiesCommand.h"
#include "PvPageFrame.h"

#include <QCoreApplication>

class PvPage;

// What the page-properties dialog changes: the page's name, description, paper and frame, and
// the document's header and footer, which all pages share.
class PvPagePropertiesCommand : public PvObjectPropertiesCommand
{
    Q_DECLARE_TR_FUNCTIONS(PvPagePropertiesCommand)
public:
    // An empty text gives "Seiteneigenschaften ändern".
    explicit PvPagePropertiesCommand(PvPage *page, const QString &text = QString());

    int id() const override;
    bool hasEffect() const override;
    void restore() override;
    // Names the step after what changed: the footer alone, the header alone, both, the frame.
    void apply() override;

private:
    struct Paper
    {
        double width = 0.0;
        double height = 0.0;
        int code = 0;
        int orientation = 0;
    };

    bool samePaper(const PvPage *page) const;

    QString m_info;
    Paper m_paper;
    PvPageFrame m_frame;
    PvHeaderFooter m_header{PvHeaderFooter::Header};
    PvHeaderFooter m_footer{PvHeaderFooter::Footer};
};
