#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

class PvItemRect;

// Records a resize of a rectangle-shaped item by its nodes. Pushed when the drag or the typed
// value is done, it holds the position, transform and size from the start of the edit, which
// every later undo and redo exchanges with the item's.
class RectNodeCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(RectNodeCommand)
public:
    // Takes the start state from the item's open snapshot.
    explicit RectNodeCommand(PvItemRect *item);

    int id() const override { return Pv::RectNodeCommandId; }
    void restore() override;

    QPointF position() const { return m_position; }
    QTransform transform() const { return m_transform; }
    QSizeF size() const { return m_size; }

private:
    QPointF m_position;
    QTransform m_transform;
    QSizeF m_size;
};
