#pragma once

#include "PvBrush.h"
#include "PvCommandIds.h"
#include "PvItemCommand.h"

#include <QCoreApplication>

// Changes an item's fill. Built with the new value, whose defined fields the push lays over the
// item's brush; afterwards the command holds the whole brush from before.
class BrushCommand : public PvItemCommand
{
    Q_DECLARE_TR_FUNCTIONS(BrushCommand)
public:
    BrushCommand(PvItem *item, const PvBrush &brush);

    int id() const override { return Pv::BrushCommandId; }
    void restore() override;

    const PvBrush &brush() const { return m_brush; }

private:
    PvBrush m_brush;
};
