/*
 * Exchanges a corner radius between the command and its item: restore() puts the kept value in and
 * keeps the one it replaces, so the same call works in both directions.
 */
#include "RadiusCommand.h"

#include "PvItemRoundRect.h"

RadiusCommand::RadiusCommand(PvItemRoundRect *item)
    : PvItemDelayedCommand(item)
{
    // The open snapshot still has the radius from before the edit; without one of the right type
    // the item's stored radius is taken.
    if (const auto *save = item ? dynamic_cast<const PvItemRoundRect::RoundRectSave *>(item->itemSave()) : nullptr)
        m_radius = save->radius;
    else if (item)
        m_radius = item->storedRadius();
    if (!macro())
        setText(tr("Eckenradius ändern"));
}

void RadiusCommand::restore()
{
    auto *item = dynamic_cast<PvItemRoundRect *>(this->item());
    if (!item)
        return;
    const double radius = item->storedRadius();
    item->setStoredRadius(m_radius);
    m_radius = radius;
}
