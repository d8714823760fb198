#pragma once

#include "PvGuideLine.h"
#include "PvObjectPropertiesCommand.h"

// Position, angle, colour and switches of a guide line; id 27 for a move, 29 for the dialog.
// It always reports an effect: a line dragged back to its start still leaves a step.
class PvGuideLinePropertiesCommand : public PvObjectPropertiesCommand
{
public:
    PvGuideLinePropertiesCommand(PvGuideLine *line, int commandId, const QString &text);

    int id() const override { return m_commandId; }
    void restore() override;

private:
    int m_commandId;
    PvGuideLineProperties m_properties;
};
