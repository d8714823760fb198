#pragma once

#include "PvObjectPropertiesCommand.h"

class PvPage;

// The snap switch and snap targets of a page ("Einrasten ändern").
class PvSnapPropertiesCommand : public PvObjectPropertiesCommand
{
public:
    PvSnapPropertiesCommand(PvPage *page, const QString &text);

    int id() const override;
    bool hasEffect() const override;
    void restore() override;

private:
    bool m_snapEnabled;
    int m_snapPoints;
};
