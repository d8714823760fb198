/*
 * Helpers that build fonts for text tests and turn a text item into something comparable: its
 * written XML, a picture, or a count of its costs. measuredText() first walks the frame tree
 * through measureFrames(), which gathers table depth and the largest spacing, then walks the
 * blocks for list depth and fragments. Both write into one TextCost.
 */
#pragma once

#include "PvFont.h"
#include "PvItemText.h"
#include "PvTextDocument.h"
#include "PvXmlFixture.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

// What the text tests make and compare: a font, the bytes an item writes, and a text painted on
// its own on white.
namespace PvTest {

inline PvFont textFont(float pixelSize, const QColor &colour, quint8 bold, quint8 italic = 0,
                       const QString &family = QString())
{
    PvFont f;
    f.pixelSize = pixelSize;
    f.foreground = colour;
    f.bold = bold;
    f.italic = italic;
    // A null family leaves the one PvFont starts with; an empty string that is not null is still
    // assigned.
    if (!family.isNull())
        f.family = family;
    return f;
}

inline QByteArray writtenItem(const PvItem &item)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { item.writeElement(writer); });
}

inline QImage paintedText(PvItemText &text)
{
    QImage image(480, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 10);
    text.paint(&painter, nullptr, nullptr);
    // Painting is ended first, so the image is not handed out while a painter is still active on
    // it.
    painter.end();
    return image;
}

// What a text's layout pays for, as its document holds it.
struct TextCost
{
    int tableDepth = 0;
    int listDepth = 0;
    int blocks = 0;
    int fragments = 0;
    // The largest cell padding or spacing, frame padding or margin, in pixels.
    double spacing = 0.0;
    int decodedPictures = 0;
    qint64 pictureBytes = 0;
};

// The depth is passed by value, so it counts nesting and not the number of tables: a table inside
// a table's cell gives 2, two tables side by side give 1.
inline void measureFrames(QTextFrame *frame, int depth, TextCost &cost)
{
    const QTextFrameFormat format = frame->frameFormat();
    cost.spacing = std::max({cost.spacing, format.padding(), format.topMargin(), format.bottomMargin(),
                             format.leftMargin(), format.rightMargin()});
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        ++depth;
        cost.tableDepth = std::max(cost.tableDepth, depth);
        const QTextTableFormat tableFormat = table->format();
        cost.spacing = std::max({cost.spacing, tableFormat.cellPadding(), tableFormat.cellSpacing()});
        // A cell that spans several rows or columns is visited once for each position it covers,
        // which does not alter a maximum.
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
                cost.spacing = std::max({cost.spacing, cell.topPadding(), cell.bottomPadding(), cell.leftPadding(),
                                         cell.rightPadding()});
            }
        }
    }
    for (QTextFrame *child : frame->childFrames())
        measureFrames(child, depth, cost);
}

inline TextCost measuredText(QTextDocument *document)
{
    TextCost cost;
    measureFrames(document->rootFrame(), 0, cost);
    cost.blocks = document->blockCount();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The list depth is the indent set in the list's format, not a count of enclosing lists.
        if (QTextList *list = block.textList())
            cost.listDepth = std::max(cost.listDepth, list->format().indent());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ++cost.fragments;
    }
    // A plain QTextDocument has no picture counters, so both values stay 0 for it.
    if (auto *text = qobject_cast<PvTextDocument *>(document)) {
        cost.decodedPictures = text->decodedPictures();
        cost.pictureBytes = text->pictureBytes();
    }
    return cost;
}

} // namespace PvTest
