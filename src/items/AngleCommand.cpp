/*
 * Swaps an ellipse's stored angles and closed flag with the item's on each restore, so the same
 * code serves undo and redo.
 */
#include "AngleCommand.h"

#include "PvItemEllipse.h"

AngleCommand::AngleCommand(PvItemEllipse *item)
    : PvItemDelayedCommand(item)
{
    // The edit is already done when this runs, so the item's open snapshot is preferred; the
    // present values are taken only when it has no ellipse snapshot.
    if (const auto *save = item ? dynamic_cast<const PvItemEllipse::EllipseSave *>(item->itemSave()) : nullptr) {
        m_startAngle = save->startAngle;
        m_stopAngle = save->stopAngle;
        m_closed = save->closed;
    } else if (item) {
        m_startAngle = item->storedStartAngle();
        m_stopAngle = item->storedStopAngle();
        m_closed = item->isClosed();
    }
    if (!macro())
        setText(tr("Winkel ändern"));
}

void AngleCommand::restore()
{
    auto *item = dynamic_cast<PvItemEllipse *>(this->item());
    if (!item)
        return;
    const double start = item->storedStartAngle();
    const double stop = item->storedStopAngle();
    const bool closed = item->isClosed();
    item->setStoredAngles(m_startAngle, m_stopAngle);
    item->setClosed(m_closed);
    m_startAngle = start;
    m_stopAngle = stop;
    m_closed = closed;
}
