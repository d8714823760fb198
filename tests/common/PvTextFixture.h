#pragma once

#include "PvFont.h"
#include "PvItemText.h"
#include "PvXmlFixture.h"

#include <QImage>
#include <QPainter>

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
    painter.end();
    return image;
}

} // namespace PvTest
