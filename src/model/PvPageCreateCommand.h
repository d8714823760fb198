#pragma once

#include "PvObjectCreateCommand.h"
#include "PvPageSettings.h"

class PvPage;

// Adds a page ("Seite anfügen", "Seite einfügen"); pushed after the page was created. A page
// re-created under its old id gets its old container ids too (id + 1 and id + 2).
class PvPageCreateCommand : public PvObjectCreateCommand
{
public:
    PvPageCreateCommand(PvPage *page, const QString &text);

protected:
    void restoreObject(PvObject *object) override;

private:
    PvPageSettings m_settings;
};
