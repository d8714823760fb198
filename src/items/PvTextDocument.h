#pragma once

#include <QTextDocument>

// The document of a text item. Text HTML comes from files and from the clipboard, so the
// document never loads a resource that the HTML names, neither a local file nor a URL: an
// <img src> stays an empty image. Pictures embedded in the HTML as data URLs are shown when their
// declared size lies within the limit of picture items (Pv::isPictureSizeAllowed).
class PvTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit PvTextDocument(QObject *parent = nullptr);

    // Bounds every font size of the text by the largest size the font-size box offers
    // (PvFont::maxPointSize). Called on HTML from outside before the text is laid out: a few
    // lines of a font tens of thousands of pixels high stall Qt's layout for minutes. True when a
    // size was changed.
    bool boundFontSizes();
    // Replaces every character that XML cannot carry by a blank (Pv::xmlSafeText), for text from
    // the clipboard, so that what shows is what the next save writes.
    void replaceUnsafeCharacters();

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
