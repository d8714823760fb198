#pragma once

#include "PvRoundRectCreateCommand.h"

#include <QPixmap>

class PvItemPixmap;

// Creates or deletes a picture; besides the rounded rectangle's data it keeps a copy of the
// picture (shared, not duplicated, while neither side changes it).
class PixmapCreateCommand : public PvRoundRectCreateCommand
{
public:
    PixmapCreateCommand(bool deleting, PvItemPixmap *item);

    // Always builds a new picture under the stored id; an item handed in is not used.
    PvItem *setCreated(PvItem *item) override;

    const QPixmap &pixmap() const { return m_pixmap; }

private:
    QPixmap m_pixmap;
};
