#pragma once

#include "PvItemText.h"
#include "PvXmlFixture.h"

#include <QImage>
#include <QPainter>

// What the text tests compare of two texts that must come out alike: the bytes an item writes,
// and a text painted on its own on white.
namespace PvTest {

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
