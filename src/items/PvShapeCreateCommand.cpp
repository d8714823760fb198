/*
 * Keeps pen and brush from construction until setCreated hands them to the rebuilt item.
 */
#include "PvShapeCreateCommand.h"

#include "PvBrush.h"
#include "PvItemShape.h"
#include "PvPen.h"

PvShapeCreateCommand::PvShapeCreateCommand(bool deleting, PvItemShape *item)
    : PvItemCreateCommand(deleting, item)
{
    if (!item)
        return;
    if (item->hasPen())
        m_pen = std::make_unique<PvPen>(item->pen());
    if (item->hasBrush())
        m_brush = std::make_unique<PvBrush>(item->brush());
}

// Defined here because the unique_ptr members need the complete PvPen and PvBrush types to delete
// them.
PvShapeCreateCommand::~PvShapeCreateCommand() = default;

PvItem *PvShapeCreateCommand::setCreated(PvItem *item)
{
    // A null pointer stands for an absent pen or brush.
    if (auto *shape = dynamic_cast<PvItemShape *>(item))
        shape->replaceStyle(m_pen.get(), m_brush.get());
    return PvItemCreateCommand::setCreated(item);
}
