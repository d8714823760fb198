#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"
#include "PvPolygonPath.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTransform>

class PvItemPolygon;

// Records an interactive node edit of a polygon (a drag or a typed coordinate). Pushed at the
// release, it holds path, transform and position from the press, which every later undo and
// redo exchanges with the item's. Repeated edits of one press sequence merge.
class PolygonNodeCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(PolygonNodeCommand)
public:
    // Takes the start state from the item's open snapshot.
    explicit PolygonNodeCommand(PvItemPolygon *item);

    int id() const override { return Pv::PolygonNodeCommandId; }
    void restore() override;

    const PvPolygonPath &path() const { return m_path; }
    QPointF position() const { return m_position; }
    QTransform transform() const { return m_transform; }

private:
    QPointF m_position;
    QTransform m_transform;
    PvPolygonPath m_path;
};
