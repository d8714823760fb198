#pragma once

#include "PvCommandIds.h"
#include "PvItemCommand.h"

#include <QCoreApplication>

// Gives an item a new place in the stacking order; built with the new z value, which the push
// exchanges into the item. Never merged on the undo stack.
class ZOrderCommand : public PvItemCommand
{
    Q_DECLARE_TR_FUNCTIONS(ZOrderCommand)
public:
    ZOrderCommand(PvItem *item, double z);

    int id() const override { return Pv::NoMergeCommandId; }
    void restore() override;

    double z() const { return m_z; }

private:
    double m_z;
};
