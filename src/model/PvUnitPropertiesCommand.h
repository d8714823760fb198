#pragma once

#include "PvObjectPropertiesCommand.h"

class PvPage;

// The display unit of a page's length fields ("Einheit ändern").
class PvUnitPropertiesCommand : public PvObjectPropertiesCommand
{
public:
    PvUnitPropertiesCommand(PvPage *page, const QString &text);

    int id() const override;
    bool hasEffect() const override;
    void restore() override;

private:
    int m_unit;
};
