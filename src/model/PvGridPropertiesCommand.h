/*
 * Holds one copy of a page's grid; exchanging it with the page's own serves undo and redo alike.
 */
#pragma once

#include "PvObjectPropertiesCommand.h"
#include "PvPageGrid.h"

class PvPage;

// The grid of a page ("Gitter ändern").
class PvGridPropertiesCommand : public PvObjectPropertiesCommand
{
public:
    PvGridPropertiesCommand(PvPage *page, const QString &text);

    int id() const override;
    bool hasEffect() const override;
    void restore() override;

private:
    PvPageGrid m_grid;
};
