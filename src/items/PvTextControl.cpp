#include "PvTextControl.h"

#include "PvTextDocument.h"
#include "PvXmlStreamWriter.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

PvTextControl::PvTextControl(QTextDocument *document, QObject *parent)
    : QWidgetTextControl(document, parent)
{
}

void PvTextControl::insertFromMimeData(const QMimeData *source)
{
    if (!(textInteractionFlags() & Qt::TextEditable) || !source)
        return;
    QTextCursor target = textCursor();
    const QString richText = QStringLiteral("application/x-qrichtext");
    QString html;
    if (acceptRichText() && source->hasFormat(richText))
        html = QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") + QString::fromUtf8(source->data(richText));
    else if (acceptRichText() && source->hasHtml())
        html = source->html();
    if (!html.isNull()) {
        // Read into a document of its own, which nothing lays out and which loads pictures as
        // the item's document does, and repaired there; only then does the item take it.
        PvTextDocument scratch;
        QTextCursor(&scratch).insertFragment(QTextDocumentFragment::fromHtml(PvTextDocument::boundedHtml(html), &scratch));
        scratch.boundTableDepth();
        scratch.boundFontSizes();
        scratch.replaceUnsafeCharacters();
        target.insertFragment(QTextDocumentFragment(&scratch));
    } else if (!source->text().isNull()) {
        // Plain text takes the format at the cursor, as Qt's own paste gives it.
        target.insertText(Pv::xmlSafeText(source->text()));
    } else {
        return;
    }
    setTextCursor(target);
    ensureCursorVisible();
}
