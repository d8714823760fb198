#pragma once

#include "PvItemDelayedCommand.h"
#include "PvPolygonPath.h"

#include <QCoreApplication>

class PvItemPolygon;

// Records a structural node operation of a polygon (delete, add, join, break, split, curve and
// node kinds). Built with the new path, it shows it on the item at once and keeps the former
// one; undo and every later redo exchange the two. It never merges.
class PathCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(PathCommand)
public:
    PathCommand(PvItemPolygon *item, const PvPolygonPath &newPath);

    void restore() override;

    const PvPolygonPath &path() const { return m_path; }

private:
    PvPolygonPath m_path;
};
