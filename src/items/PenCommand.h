#pragma once

#include "PvPen.h"
#include "PvCommandIds.h"
#include "PvItemCommand.h"

#include <QCoreApplication>

// Changes an item's line. Built with the new value, whose defined fields the push lays over the
// item's pen; afterwards the command holds the whole pen from before.
class PenCommand : public PvItemCommand
{
    Q_DECLARE_TR_FUNCTIONS(PenCommand)
public:
    PenCommand(PvItem *item, const PvPen &pen);

    int id() const override { return Pv::PenCommandId; }
    void restore() override;

    const PvPen &pen() const { return m_pen; }

private:
    PvPen m_pen;
};
