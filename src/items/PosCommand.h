#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>
#include <QPointF>

// Records a move of an item, pushed once the move is done; holds the position from before.
class PosCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(PosCommand)
public:
    PosCommand(PvItem *item, const QPointF &position);

    int id() const override { return Pv::PositionCommandId; }
    void restore() override;

    QPointF position() const { return m_position; }

private:
    QPointF m_position;
};
