#pragma once

#include "PvGuideLine.h"
#include "PvObjectCreateCommand.h"

// Adds a guide line ("Hilfslinie erzeugen"); pushed after the line was created.
class PvGuideLineCreateCommand : public PvObjectCreateCommand
{
public:
    PvGuideLineCreateCommand(PvGuideLine *line, const QString &text);

protected:
    void restoreObject(PvObject *object) override;

private:
    PvGuideLineProperties m_properties;
};
