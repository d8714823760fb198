/*
 * Keeps a page's paper, grid, snapping and view values and moves them to and from XML. Paper
 * dimensions follow from the code and orientation, or are set freely for the custom code, at 4
 * scene units per millimetre. readElement() takes one element per call and stores numbers as they
 * come; limits and derived values are the work of setPaperSize() and updateGridInterval(), which
 * it does not call.
 */
#include "PvPageSettings.h"

#include "PvPaperSizes.h"
#include "PvProcessValues.h"
#include "PvUnits.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QtMath>

#include <cmath>

PvPageSettings::PvPageSettings()
    : gridUnit(Pv::hostProcessId != 0 ? 0 : 1)
{
}

void PvPageSettings::setPaperSize(int code, const QSizeF &customMillimetres)
{
    // A code from outside the table (a damaged file) must never index past it.
    if (!PvPaperSizes::isValidCode(code))
        code = PvPaperSizes::A4;
    // Stored before the branches, so that an invalid code is also replaced in the field that
    // writeXml() saves.
    paperSize = code;
    if (code == PvPaperSizes::Custom) {
        // A size that is not a positive number (damaged or missing in a file) keeps the page's
        // current dimension, as when the file named none.
        auto sane = [](double mm) { return std::isfinite(mm) && mm > 0.0; };
        // Chooses millimetres, limits them and converts to scene units. A NaN width with a current
        // 1188 gives 297 mm and so 1188 again; with the initial -1 it falls back to the A4 value.
        // An input of 5 becomes 10 mm, or 40 units, and 3000 becomes 2000 mm, or 8000 units.
        auto pick = [&](double mm, double current, double a4) {
            if (!sane(mm))
                mm = sane(current * 0.25) ? current * 0.25 : a4;
            return qMax(qMin(mm, 2000.0), 10.0) * 4.0;
        };
        // The default argument is an invalid QSizeF of -1 x -1, so a call without a size keeps the
        // current dimensions, within the limits. The fallback is landscape A4, matching the
        // initial orientation.
        paperWidth = pick(customMillimetres.width(), paperWidth, 297.0);
        paperHeight = pick(customMillimetres.height(), paperHeight, 210.0);
        return;
    }
    const QSizeF mm = PvPaperSizes::size(code);
    // Table sizes are turned for any orientation but 0: A4 gives 840 x 1188 units upright and 1188
    // x 840 turned.
    if (paperOrientation == 0) {
        paperWidth = mm.width() * 4.0;
        paperHeight = mm.height() * 4.0;
    } else {
        paperWidth = mm.height() * 4.0;
        paperHeight = mm.width() * 4.0;
    }
}

void PvPageSettings::setOrientation(int orientation)
{
    // A custom paper ignores the call, as its width and height already say how it lies. The new
    // orientation must be stored first because setPaperSize() reads it to decide which side is the
    // width.
    if (paperSize != PvPaperSizes::Custom && orientation != paperOrientation) {
        paperOrientation = orientation;
        setPaperSize(paperSize);
    }
}

// To be called after gridBase or docGrid changes, or the interval goes stale. A base of 10 x 10
// with docGrid 4 gives 2.5 x 2.5.
void PvPageSettings::updateGridInterval()
{
    switch (grid.docGrid) {
    case 2: grid.gridInterval = grid.gridBase * 0.5; break;
    case 4: grid.gridInterval = grid.gridBase * 0.25; break;
    default: grid.gridInterval = grid.gridBase; break;
    }
}

bool PvPageSettings::samePaper(const PvPageSettings &other) const
{
    return paperSize == other.paperSize && qFuzzyCompare(paperWidth, other.paperWidth)
           && qFuzzyCompare(paperHeight, other.paperHeight) && paperOrientation == other.paperOrientation;
}

void PvPageSettings::writeXml(PvXmlStreamWriter &writer, bool writeViewState) const
{
    writer.writeStringElement(PvXmlKeywords::Info, info, true);
    writer.writeIntElement(PvXmlKeywords::PaperSize, paperSize);
    // Custom paper stores its dimensions and no orientation; a table size stores only the
    // orientation, from which setPaperSize() can work out the dimensions.
    if (paperSize == PvPaperSizes::Custom) {
        writer.writeLengthElement(PvXmlKeywords::PaperWidth, paperWidth);
        writer.writeLengthElement(PvXmlKeywords::PaperHeight, paperHeight);
    } else {
        writer.writeIntElement(PvXmlKeywords::PaperOrientation, paperOrientation);
    }
    writer.writeStringElement(PvXmlKeywords::GridUnit, Pv::unitName(gridUnit), false);
    writer.writeIntElement(PvXmlKeywords::GridType, grid.gridType);
    writer.writeSizeElement(PvXmlKeywords::GridBase, grid.gridBase);
    writer.writePointElement(PvXmlKeywords::GridOrigin, grid.gridOrigin);
    writer.writeSizeElement(PvXmlKeywords::GridInterval, grid.gridInterval);
    writer.writeIntElement(PvXmlKeywords::DocGrid, grid.docGrid);
    writer.writeIntElement(PvXmlKeywords::GridLayer, grid.gridLayer);
    writer.writeIntElement(PvXmlKeywords::GridVisibleLayer, grid.gridVisibleLayer);
    writer.writeColorElement(grid.gridColor);
    writer.writeBoolElement(PvXmlKeywords::SnapEnabled, snapEnabled);
    writer.writeIntElement(PvXmlKeywords::SnapPoints, snapPoints);
    if (writeViewState) {
        writer.writeDoubleElement(PvXmlKeywords::Dpi, dpi);
        writer.writeIntElement(PvXmlKeywords::HorizScrollPos, horizScrollPos);
        writer.writeIntElement(PvXmlKeywords::VertScrollPos, vertScrollPos);
    }
    frame.writeXml(writer);
}

void PvPageSettings::readElement(PvXmlStreamReader &reader)
{
    // Reads the element's first two attributes by position. They must be taken before
    // skipCurrentElement() moves the reader past them.
    auto lengthPair = [&reader]() {
        const double a = reader.attributeLength(0);
        const double b = reader.attributeLength(1);
        reader.skipCurrentElement();
        return QPointF(a, b);
    };
    switch (reader.token()) {
    case PvXmlKeywords::Dpi: dpi = reader.readDoubleElement(); break;
    case PvXmlKeywords::Info: info = reader.readStringElement(); break;
    // Not checked here; a code outside the table stays in the field until setPaperSize() replaces
    // it.
    case PvXmlKeywords::PaperSize: paperSize = reader.readIntElement(); break;
    case PvXmlKeywords::PaperOrientation: paperOrientation = reader.readIntElement(); break;
    case PvXmlKeywords::PaperWidth: paperWidth = reader.readLengthElement(); break;
    case PvXmlKeywords::PaperHeight: paperHeight = reader.readLengthElement(); break;
    case PvXmlKeywords::GridUnit: gridUnit = Pv::unitFromName(reader.readStringElement()); break;
    case PvXmlKeywords::GridType: grid.gridType = reader.readIntElement(); break;
    case PvXmlKeywords::GridBase: {
        const QPointF p = lengthPair();
        grid.gridBase = QSizeF(p.x(), p.y());
        break;
    }
    case PvXmlKeywords::GridOrigin: grid.gridOrigin = lengthPair(); break;
    case PvXmlKeywords::GridInterval: {
        const QPointF p = lengthPair();
        grid.gridInterval = QSizeF(p.x(), p.y());
        break;
    }
    case PvXmlKeywords::DocGrid: grid.docGrid = reader.readIntElement(); break;
    case PvXmlKeywords::GridLayer:
        // Also sets the visible layer, for files without that element. writeXml() puts
        // GridVisibleLayer after GridLayer, so a stored value wins; in the reverse order it would
        // be overwritten.
        grid.gridLayer = reader.readIntElement();
        grid.gridVisibleLayer = grid.gridLayer;
        break;
    case PvXmlKeywords::GridVisibleLayer: grid.gridVisibleLayer = reader.readIntElement(); break;
    case PvXmlKeywords::GridColor: grid.gridColor = reader.readColorElement(); break;
    case PvXmlKeywords::SnapEnabled: snapEnabled = reader.readBoolElement(); break;
    // Older files knew only grid snapping.
    case PvXmlKeywords::SnapPos: snapPoints = reader.readIntElement() != 0 ? 128 : 0; break;
    case PvXmlKeywords::SnapPoints: snapPoints = reader.readIntElement(); break;
    case PvXmlKeywords::HorizScrollPos: horizScrollPos = reader.readIntElement(); break;
    case PvXmlKeywords::VertScrollPos: vertScrollPos = reader.readIntElement(); break;
    case PvXmlKeywords::Frame: frame.readXml(reader); break;
    // Unknown elements are skipped with their children, so that the next token belongs to a
    // sibling.
    default: reader.skipCurrentElement(); break;
    }
}
