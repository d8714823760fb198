#pragma once

#include <QColor>
#include <QString>

class PvXmlStreamReader;
class PvXmlStreamWriter;

// The drawing frame a page's scene paints; lengths in scene units.
class PvPageFrame
{
public:
    PvPageFrame();

    // The effect test of the page-properties command: the colour names are not compared.
    bool operator==(const PvPageFrame &other) const;
    bool operator!=(const PvPageFrame &other) const { return !(*this == other); }

    void writeXml(PvXmlStreamWriter &writer) const;
    // Missing attributes keep the values the frame had before.
    void readXml(PvXmlStreamReader &reader);

    int type = 0; // 0 none, 1 border line, 2 band with sectors
    double borderLeft = 30.0;
    double borderTop = 30.0;
    double borderRight = 30.0;
    double borderBottom = 30.0;
    double frameWidth = 10.0;
    double sectorSize = 200.0;
    bool sectorLines = false;
    QColor lineColor{Qt::gray};
    QString lineColorName;
    double lineWidth = 0.52;
    QColor backgroundColor{Qt::transparent};
    QString backgroundColorName;
    int logoPos = 0; // 0 none, 1 top left, 2 top right, 3 bottom left, 4 bottom right
};
