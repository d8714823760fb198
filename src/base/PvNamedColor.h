#pragma once

#include <QColor>
#include <QString>

// One entry of the named colour palette; a default entry has an invalid colour and no name.
struct PvNamedColor
{
    QColor color;
    QString name; // translated display name
};
