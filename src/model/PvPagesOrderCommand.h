#pragma once

#include "PvObjectsOrderCommand.h"

class PvDocument;

// The order of a document's pages ("Seitenreihenfolge ändern").
class PvPagesOrderCommand : public PvObjectsOrderCommand
{
public:
    PvPagesOrderCommand(PvDocument *document, const QString &text);

    int id() const override;
};
