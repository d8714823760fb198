/*
 * Carries an ellipse's angles and closed flag through deletion and re-creation: the constructor
 * copies them, and setCreated writes them back before the base class continues.
 */
#include "EllipseCreateCommand.h"

#include "PvItemEllipse.h"

EllipseCreateCommand::EllipseCreateCommand(bool deleting, PvItemEllipse *item)
    : PvRectCreateCommand(deleting, item)
{
    if (!item)
        return;
    m_startAngle = item->storedStartAngle();
    m_stopAngle = item->storedStopAngle();
    m_closed = item->isClosed();
}

PvItem *EllipseCreateCommand::setCreated(PvItem *item)
{
    if (!item)
        item = new PvItemEllipse(itemId());
    // An item of another kind goes to the base class unchanged.
    if (auto *ellipse = dynamic_cast<PvItemEllipse *>(item)) {
        ellipse->setStoredAngles(m_startAngle, m_stopAngle);
        ellipse->setClosed(m_closed);
    }
    return PvRectCreateCommand::setCreated(item);
}
