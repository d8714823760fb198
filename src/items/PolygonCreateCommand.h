#pragma once

#include "PvPolygonPath.h"
#include "PvShapeCreateCommand.h"

#include <QCoreApplication>

class PvItemPolygon;

// Creates ("%1 zeichnen") or deletes ("%1 löschen") a polygon or polyline; besides the shape's
// pen and brush it keeps the path, closed flag and node kinds included.
class PolygonCreateCommand : public PvShapeCreateCommand
{
    Q_DECLARE_TR_FUNCTIONS(PolygonCreateCommand)
public:
    PolygonCreateCommand(bool deleting, PvItemPolygon *item);

    // Always builds a new polygon under the stored id; the argument is not used.
    PvItem *setCreated(PvItem *item) override;

    const PvPolygonPath &path() const { return m_path; }

private:
    PvPolygonPath m_path;
};
