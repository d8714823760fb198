#pragma once

#include "PvShapeCreateCommand.h"

class PvItemRect;

// The shape create command of the rectangle-shaped items, which also keeps the stored width and
// height. The kinds derive from it and build their item under the stored id.
class PvRectCreateCommand : public PvShapeCreateCommand
{
public:
    PvRectCreateCommand(bool deleting, PvItemRect *item);

    // Given the freshly built item: width and height first, then the shape's create step.
    PvItem *setCreated(PvItem *item) override;

    double rectWidth() const { return m_rectWidth; }
    double rectHeight() const { return m_rectHeight; }

private:
    double m_rectWidth = 0.0;
    double m_rectHeight = 0.0;
};
