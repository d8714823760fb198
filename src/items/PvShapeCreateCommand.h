#pragma once

#include "PvItemCreateCommand.h"

#include <memory>

class PvBrush;
class PvItemShape;
class PvPen;

// The create and delete command of the items with a line and a fill: besides what the item
// command keeps it holds its own copies of the item's pen and brush (none where the item has
// none), which the re-created item gets back exactly.
class PvShapeCreateCommand : public PvItemCreateCommand
{
public:
    PvShapeCreateCommand(bool deleting, PvItemShape *item);
    ~PvShapeCreateCommand() override;

    // Given the freshly built item: its pen and brush become copies of the stored ones, then
    // the item command puts it back on the page.
    PvItem *setCreated(PvItem *item) override;

    const PvPen *pen() const { return m_pen.get(); }
    const PvBrush *brush() const { return m_brush.get(); }

private:
    std::unique_ptr<PvPen> m_pen;
    std::unique_ptr<PvBrush> m_brush;
};
