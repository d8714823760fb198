#pragma once

#include "PvRectCreateCommand.h"

class PvItemRoundRect;

// Creates or deletes a rounded rectangle; it also keeps the radius.
class PvRoundRectCreateCommand : public PvRectCreateCommand
{
public:
    PvRoundRectCreateCommand(bool deleting, PvItemRoundRect *item);

    // Without an item a rounded rectangle is built under the stored id.
    PvItem *setCreated(PvItem *item) override;

    double radius() const { return m_radius; }

private:
    double m_radius = 0.0;
};
