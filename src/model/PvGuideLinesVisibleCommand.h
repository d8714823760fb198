#pragma once

#include "PvObjectsPropertiesCommand.h"

class PvGuideLines;

// Shows or hides all guide lines of a page.
class PvGuideLinesVisibleCommand : public PvObjectsPropertiesCommand
{
public:
    PvGuideLinesVisibleCommand(PvGuideLines *lines, const QString &text);

    int id() const override;
    bool hasEffect() const override;
    void restore() override;

private:
    bool m_visible;
};
