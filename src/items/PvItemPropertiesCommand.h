#pragma once

#include "PvCommandIds.h"
#include "PvItemDelayedCommand.h"

#include <QCoreApplication>
#include <QString>

// Records the item properties dialog: the library flags, name and info text from before. The
// caller builds it from the item, changes the item, then pushes it; one that changed nothing
// has no effect.
class PvItemPropertiesCommand : public PvItemDelayedCommand
{
    Q_DECLARE_TR_FUNCTIONS(PvItemPropertiesCommand)
public:
    explicit PvItemPropertiesCommand(PvItem *item);

    int id() const override { return Pv::ItemPropertiesCommandId; }
    // True as well when the item is gone: nothing tells that it would change nothing.
    bool hasEffect() const override;
    void restore() override;

    int flags() const { return m_flags; }
    QString name() const { return m_name; }
    QString info() const { return m_info; }

private:
    int m_flags = 0;
    QString m_name;
    QString m_info;
};
