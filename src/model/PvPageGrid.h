#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

// The grid of a page; lengths in scene units.
class PvPageGrid
{
public:
    PvPageGrid();

    // The effect test of the grid command: gridInterval and the colour name are not compared.
    bool operator==(const PvPageGrid &other) const;
    bool operator!=(const PvPageGrid &other) const { return !(*this == other); }

    int gridType = 0;                 // 0 lines, 1 dots, 2 crosses
    QSizeF gridBase{10.0, 10.0};
    QPointF gridOrigin{0.0, 0.0};
    QSizeF gridInterval{10.0, 10.0};  // derived from gridBase and docGrid, never trusted from a file
    int docGrid = 1;                  // divisor 1, 2 or 4; anything else acts as 1
    int gridLayer = 1;                // 0 hidden, 1 behind the items, 2 in front
    int gridVisibleLayer = 1;         // where the grid returns to when shown again
    QColor gridColor{230, 230, 230};
    QString gridColorName;            // display name only; not stored
};
