#pragma once

#include "PvPageFrame.h"
#include "PvPageGrid.h"

#include <QSizeF>
#include <QString>

class PvXmlStreamReader;
class PvXmlStreamWriter;

// The settings of one page, copied whole by the page commands. Lengths in scene units.
class PvPageSettings
{
public:
    PvPageSettings();

    // Codes outside the paper table read as A4; a custom size is limited to 10 .. 2000 mm.
    void setPaperSize(int code, const QSizeF &customMillimetres = QSizeF());
    void setOrientation(int orientation);
    void updateGridInterval();
    bool samePaper(const PvPageSettings &other) const;

    // The document decides whether the last view state is stored with the page.
    void writeXml(PvXmlStreamWriter &writer, bool writeViewState) const;
    void readElement(PvXmlStreamReader &reader);

    double paperWidth = -1.0;
    double paperHeight = -1.0;
    int paperSize = 0;
    int paperOrientation = 1; // 0 portrait, 1 landscape
    PvPageGrid grid;
    bool snapEnabled = true;
    int snapPoints = 192; // guide lines and grid
    PvPageFrame frame;
    QString info;
    int gridUnit = 1;
    double dpi = 0.0; // 0: the page was never shown
    int horizScrollPos = -1000000;
    int vertScrollPos = -1000000;
    int zoomState = 2;
};
