#pragma once

#include "TransformCommand.h"

// Records a move of the transformation origin, which changes transform and position together so
// that the shape stays put; pushed once the move is done, it holds both from before.
class OriginCommand : public TransformCommand
{
    Q_DECLARE_TR_FUNCTIONS(OriginCommand)
public:
    OriginCommand(PvItem *item, const QPointF &position, const QTransform &transform);

    int id() const override { return Pv::OriginCommandId; }
};
