#pragma once

#include <QString>
#include <QTextDocument>

namespace PvTest {

// A label's text as a person reads it: markup as the label of that format reads it (an
// automatic one takes a text for markup by Qt's guess), without the tags and with the entities
// resolved.
inline QString shownText(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    const bool markup = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!markup)
        return text;
    QTextDocument document;
    document.setHtml(text);
    // Line breaks of the markup become line separators; a person sees lines either way.
    return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

} // namespace PvTest
