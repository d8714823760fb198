#pragma once

#include "PvGuideLineCreateCommand.h"

// Deletes a guide line ("Hilfsline löschen").
class PvGuideLineDeleteCommand : public PvGuideLineCreateCommand
{
public:
    PvGuideLineDeleteCommand(PvGuideLine *line, const QString &text);
};
