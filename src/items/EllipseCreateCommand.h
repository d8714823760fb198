#pragma once

#include "PvRectCreateCommand.h"

class PvItemEllipse;

// Creates or deletes an ellipse; it also keeps the angles and the closed flag.
class EllipseCreateCommand : public PvRectCreateCommand
{
public:
    EllipseCreateCommand(bool deleting, PvItemEllipse *item);

    // Without an item an ellipse is built under the stored id.
    PvItem *setCreated(PvItem *item) override;

private:
    double m_startAngle = 0.0;
    double m_stopAngle = 0.0;
    bool m_closed = true;
};
