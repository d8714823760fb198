#pragma once

#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QVariant>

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
    // Keeps only the text, without its formats, of a document whose tables nest deeper than
    // maxTableDepth once read: markup that boundedHtml does not read as Qt does (a damaged tag)
    // can still nest them, and their layout doubles per level. True when it did.
    bool boundTableDepth();
    // Replaces every character that XML cannot carry by a blank (Pv::xmlSafeText), for text from
    // the clipboard, so that what shows is what the next save writes.
    void replaceUnsafeCharacters();

    // The HTML with what Qt's reader and layout pay for bounded, before any document reads it:
    // nested tables, lists and elements beyond their depth and styled spans beyond their number
    // lose their tags (their text stays), paragraphs beyond their number are left out, and cell
    // padding and spacing, CSS padding and margins are cut to a size far beyond any page. Twenty
    // nested tables or a cell padding of 3e7 pixels never finish their layout, and thousands of
    // nested elements take Qt's reader seconds. The bounds lie far above what a drawing holds:
    // every text this program writes comes back unchanged (the same string).
    static QString boundedHtml(const QString &html);
    // What boundedHtml cut since the last call, as a sentence for the load notice; empty when
    // nothing was cut. Forgets it.
    static QString takeCutNotice();

    // Of the pictures of data URLs: how many were decoded and how many bytes the decoded ones
    // hold. Each address is decoded once for the document's life.
    int decodedPictures() const { return m_decodedPictures; }
    qint64 pictureBytes() const { return m_pictureBytes; }
    // The decoded bytes that all text documents hold at once, of every drawing.
    static qint64 allPictureBytes();

    static constexpr int maxTableDepth = 8;
    static constexpr int maxListDepth = 16;
    static constexpr int maxElementDepth = 100;
    static constexpr int maxParagraphs = 10000;
    static constexpr int maxSpans = 10000;
    // Pixels (and points); ems and exes of a font are bounded to maxSpacingEm.
    static constexpr int maxSpacing = 10000;
    static constexpr int maxSpacingEm = 10;
    // Decoded pictures of one text and of all texts at once: a text of ten pictures at the limit
    // of picture items would hold 1.3 GB.
    static constexpr qint64 maxTextPictureBytes = qint64(128) << 20;
    static constexpr qint64 maxAllPictureBytes = qint64(256) << 20;

    ~PvTextDocument() override;

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QImage decodedPicture(const QUrl &name);

    // Keyed by the address as written: a hundred references to one picture share it.
    QHash<QString, QVariant> m_pictures;
    int m_decodedPictures = 0;
    qint64 m_pictureBytes = 0;
};
