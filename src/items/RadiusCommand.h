#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>

class PvItemRoundRect;

// Records a change of the corner radius by the radius node or a typed radius. Pushed when the
// edit is done, it holds the effective radius from its start.
class RadiusCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(RadiusCommand)
public:
    explicit RadiusCommand(PvItemRoundRect *item);

    int id() const override { return Pv::CornerRadiusCommandId; }
    void restore() override;

    double radius() const { return m_radius; }

private:
    double m_radius = 0.0;
};
