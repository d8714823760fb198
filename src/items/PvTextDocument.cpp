#include "PvTextDocument.h"

#include "PvFont.h"
#include "PvPixmaps.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPair>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <QVector>
#include <QtCore/private/qdataurl_p.h>

#include <algorithm>

namespace {

bool isTooLarge(const QTextFormat &format)
{
    return (format.hasProperty(QTextFormat::FontPointSize)
            && !(format.doubleProperty(QTextFormat::FontPointSize) <= PvFont::maxPointSize))
        || (format.hasProperty(QTextFormat::FontPixelSize)
            && format.intProperty(QTextFormat::FontPixelSize) > PvFont::maxPixelSize);
}

// The format with its sizes bounded; a size that is no number becomes the largest.
QTextCharFormat bounded(QTextCharFormat format)
{
    if (format.hasProperty(QTextFormat::FontPointSize)
        && !(format.doubleProperty(QTextFormat::FontPointSize) <= PvFont::maxPointSize))
        format.setProperty(QTextFormat::FontPointSize, double(PvFont::maxPointSize));
    if (format.hasProperty(QTextFormat::FontPixelSize)
        && format.intProperty(QTextFormat::FontPixelSize) > PvFont::maxPixelSize)
        format.setProperty(QTextFormat::FontPixelSize, PvFont::maxPixelSize);
    return format;
}

// Runs body with the document's undo history off: the repairs belong to the text as it came.
template <typename Body>
void withoutHistory(QTextDocument *document, Body body)
{
    const bool undoEnabled = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    body();
    document->setUndoRedoEnabled(undoEnabled);
}

} // namespace

PvTextDocument::PvTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

bool PvTextDocument::boundFontSizes()
{
    bool changed = false;
    QFont font = defaultFont();
    if (font.pointSizeF() > PvFont::maxPointSize)
        font.setPointSizeF(PvFont::maxPointSize);
    if (font.pixelSize() > PvFont::maxPixelSize)
        font.setPixelSize(PvFont::maxPixelSize);
    if (!(font == defaultFont())) {
        setDefaultFont(font);
        changed = true;
    }

    // Nearly every text has only sensible sizes: the formats tell without a walk over the text.
    const QVector<QTextFormat> formats = allFormats();
    if (std::none_of(formats.begin(), formats.end(), isTooLarge))
        return changed;
    // The ranges first: the document must not change under the walk.
    QList<QTextBlock> blocks;
    QList<QTextFragment> fragments;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        if (isTooLarge(block.charFormat()))
            blocks.append(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid() && isTooLarge(it.fragment().charFormat()))
                fragments.append(it.fragment());
        }
    }
    struct Range
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QVector<Range> ranges;
    for (const QTextFragment &fragment : fragments)
        ranges.append({fragment.position(), fragment.length(), bounded(fragment.charFormat())});
    QVector<QPair<int, QTextCharFormat>> blockFormats;
    for (const QTextBlock &block : blocks)
        blockFormats.append({block.position(), bounded(block.charFormat())});
    withoutHistory(this, [&] {
        for (const auto &entry : blockFormats)
            QTextCursor(findBlock(entry.first)).setBlockCharFormat(entry.second);
        for (const Range &range : ranges) {
            QTextCursor cursor(this);
            cursor.setPosition(range.position);
            cursor.setPosition(range.position + range.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(range.format);
        }
    });
    return true;
}

void PvTextDocument::replaceUnsafeCharacters()
{
    struct Range
    {
        int position;
        QString text;
        QTextCharFormat format;
    };
    QVector<Range> ranges;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QString text = fragment.text();
            if (!Pv::isXmlSafeText(text))
                ranges.append({fragment.position(), Pv::xmlSafeText(text), fragment.charFormat()});
        }
    }
    // Each replacement has the length of what it replaces, so the later ranges stay in place.
    withoutHistory(this, [&] {
        for (const Range &range : ranges) {
            QTextCursor cursor(this);
            cursor.setPosition(range.position);
            cursor.setPosition(range.position + range.text.size(), QTextCursor::KeepAnchor);
            cursor.insertText(range.text, range.format);
        }
    });
}

QVariant PvTextDocument::loadResource(int type, const QUrl &name)
{
    // Qt's own loader would read local files and qrc paths and ask the parent object; a data
    // URL carries its content and names nothing outside the text. Only pictures are taken from
    // it, and only those whose header declares a size within the limit of picture items: a few
    // kilobytes of PNG can claim gigabytes.
    if (type == ImageResource && name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        QString mimeType;
        QByteArray payload;
        if (qDecodeDataUrl(name, mimeType, payload)) {
            QBuffer buffer(&payload);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QSize size = reader.size();
            QImage image;
            if (size.isValid() && Pv::isPictureSizeAllowed(size) && reader.read(&image))
                return image;
        }
    }
    // Qt's image handler reads the file itself when it gets no image, so a refused image is
    // an empty one, never nothing.
    if (type == ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QVariant();
}
