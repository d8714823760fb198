#include "PvTextControl.h"

#include "PvTextDocument.h"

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
    // Read into a document of its own, which nothing lays out and which loads pictures as the
    // item's document does, and repaired there; only then does the item's document take it.
    PvTextDocument scratch;
    QTextCursor cursor(&scratch);
    const QString richText = QStringLiteral("application/x-qrichtext");
    if (acceptRichText() && source->hasFormat(richText)) {
        cursor.insertFragment(QTextDocumentFragment::fromHtml(
            QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") + QString::fromUtf8(source->data(richText)),
            &scratch));
    } else if (acceptRichText() && source->hasHtml()) {
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source->html(), &scratch));
    } else if (!source->text().isNull()) {
        cursor.insertText(source->text());
    } else {
        return;
    }
    scratch.boundFontSizes();
    scratch.replaceUnsafeCharacters();
    QTextCursor target = textCursor();
    target.insertFragment(QTextDocumentFragment(&scratch));
    setTextCursor(target);
    ensureCursorVisible();
}
