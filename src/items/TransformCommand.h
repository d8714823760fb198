#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTransform>

// Records a transform fitted by handles, a rotation, a mirroring or a typed size; pushed once the
// change is done, it holds the position and transform from before.
class TransformCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(TransformCommand)
public:
    TransformCommand(PvItem *item, const QPointF &position, const QTransform &transform);

    int id() const override { return Pv::TransformCommandId; }
    void restore() override;

    QPointF position() const { return m_position; }
    QTransform transform() const { return m_transform; }

protected:
    // For commands that exchange the same two values under another text.
    TransformCommand(PvItem *item, const QPointF &position, const QTransform &transform, const QString &text);

private:
    QPointF m_position;
    QTransform m_transform;
};
