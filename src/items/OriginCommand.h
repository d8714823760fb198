#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTransform>

// Records a move of the transformation origin, which changes transform and position together so
// that the shape stays put; pushed once the move is done, it holds both from before.
class OriginCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(OriginCommand)
public:
    OriginCommand(PvItem *item, const QPointF &position, const QTransform &transform);

    int id() const override { return Pv::OriginCommandId; }
    void restore() override;

    QPointF position() const { return m_position; }
    QTransform transform() const { return m_transform; }

private:
    QPointF m_position;
    QTransform m_transform;
};
