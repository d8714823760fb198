#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>

class PvItemEllipse;

// Records an angle edit of an ellipse: pushed when the drag or the typed angle is done, it holds
// the start and stop angle and the closed flag from its start.
class AngleCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(AngleCommand)
public:
    explicit AngleCommand(PvItemEllipse *item);

    int id() const override { return Pv::EllipseAngleCommandId; }
    void restore() override;

    double startAngle() const { return m_startAngle; }
    double stopAngle() const { return m_stopAngle; }
    bool isClosed() const { return m_closed; }

private:
    double m_startAngle = 0.0;
    double m_stopAngle = 0.0;
    bool m_closed = true;
};
