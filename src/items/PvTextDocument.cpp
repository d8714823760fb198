/*
 * Bounds rich text in two stages, so that imported HTML cannot make a document nest too deep, grow
 * too long or hold too much picture data. First boundedHtml walks the tags of the raw string, with
 * a stack that follows the reader's nesting, and copies all but the cut ranges; this has to happen
 * before Qt parses the string. Once the text is loaded, the document's own methods repair table
 * depth, font sizes and characters in place. Pictures come through loadResource, which decodes
 * data URLs within byte budgets and keeps the results. The record of cuts and the sum of picture
 * bytes are shared by all documents of the process.
 */
#include "PvTextDocument.h"

#include "PvFont.h"
#include "PvPixmaps.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QtMath>
#include <QPair>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QThread>
#include <QUrl>
#include <QVector>
#include <QtCore/private/qdataurl_p.h>

#include <algorithm>
#include <initializer_list>

namespace {

bool isTooLarge(const QTextFormat &format)
{
    // Written as "not at most" because a comparison with NaN is false: a point size that is no
    // number then counts as too large. Pixel sizes are integers and need no such care.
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
    // Switching undo off also empties the undo stack of a QTextDocument, so steps recorded before
    // the repair are gone as well. The earlier setting is put back, not simply switched on, since
    // a document may run without undo.
    const bool undoEnabled = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    body();
    document->setUndoRedoEnabled(undoEnabled);
}

// ---- Bounds of the HTML ------------------------------------------------------------------------

// What the bounds cut since the notice was last taken.
struct TextCuts
{
    // Counts texts, not cuts: a text that loses a hundred tags adds one here, while the flags tell
    // which kinds of cut occurred.
    int texts = 0;
    bool tables = false;
    bool lists = false;
    bool elements = false;
    bool paragraphs = false;
    bool spans = false;
    bool spacing = false;
};

// One record for the process: boundedHtml and boundTableDepth add to it, takeCutNotice reads and
// empties it.
TextCuts &textCuts()
{
    static TextCuts cuts;
    return cuts;
}

// The bytes of decoded pictures held by all living documents together. decodedPicture adds to it
// and to the document's own m_pictureBytes in step, and the destructor takes that share off again,
// so the two must change together.
qint64 &livePictureBytes()
{
    static qint64 bytes = 0;
    return bytes;
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\f');
}

// The slash ends a name so that "<br/>" yields "br"; the slash of an end tag is skipped by run
// before the name begins.
bool isNameEnd(QChar c)
{
    return isSpace(c) || c == QLatin1Char('>') || c == QLatin1Char('/') || c == QLatin1Char('=');
}

// The class decides what an element costs: a Block counts towards the paragraphs, an Inline
// towards the spans, the other two towards neither. A Void has no end tag and is not put on the
// stack.
enum TagClass { Structure, Void, Block, Inline };

// Expects the name in lower case, as run passes it. A name in none of the sets is Inline, so
// unknown elements use up the bound of the spans.
TagClass tagClass(const QString &name)
{
    static const QSet<QString> structure{QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("body"),
                                         QStringLiteral("title"), QStringLiteral("style"), QStringLiteral("script")};
    static const QSet<QString> voids{QStringLiteral("br"),    QStringLiteral("img"),   QStringLiteral("hr"),
                                     QStringLiteral("meta"),  QStringLiteral("link"),  QStringLiteral("input"),
                                     QStringLiteral("col"),   QStringLiteral("area"),  QStringLiteral("base"),
                                     QStringLiteral("param"), QStringLiteral("wbr"),   QStringLiteral("embed"),
                                     QStringLiteral("source"), QStringLiteral("track")};
    static const QSet<QString> blocks{
        QStringLiteral("p"),     QStringLiteral("div"),   QStringLiteral("li"),         QStringLiteral("ul"),
        QStringLiteral("ol"),    QStringLiteral("dl"),    QStringLiteral("dt"),         QStringLiteral("dd"),
        QStringLiteral("h1"),    QStringLiteral("h2"),    QStringLiteral("h3"),         QStringLiteral("h4"),
        QStringLiteral("h5"),    QStringLiteral("h6"),    QStringLiteral("pre"),        QStringLiteral("blockquote"),
        QStringLiteral("table"), QStringLiteral("tr"),    QStringLiteral("td"),         QStringLiteral("th"),
        QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot"),      QStringLiteral("caption"),
        QStringLiteral("center"), QStringLiteral("address")};
    if (structure.contains(name))
        return Structure;
    if (voids.contains(name))
        return Void;
    return blocks.contains(name) ? Block : Inline;
}

// "table" itself is missing here on purpose: tables left out have a counter of their own, their
// parts are counted by name.
bool isTablePart(const QString &name)
{
    return name == QLatin1String("tr") || name == QLatin1String("td") || name == QLatin1String("th")
           || name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot")
           || name == QLatin1String("caption");
}

bool isList(const QString &name)
{
    return name == QLatin1String("ul") || name == QLatin1String("ol");
}

// Cuts every number of a padding, margin or cell spacing in text (a start tag or a style sheet)
// to its bound; true when one was cut.
bool boundSpacing(QString &text)
{
    // The keys are searched as parts of words: "margin" also finds "margin-left", whose rest is
    // skipped before the colon or equals sign is looked for.
    static const QString keys[] = {QStringLiteral("padding"), QStringLiteral("margin"),
                                   QStringLiteral("cellspacing"), QStringLiteral("cellpadding")};
    bool cut = false;
    for (const QString &key : keys) {
        int p = text.indexOf(key, 0, Qt::CaseInsensitive);
        while (p >= 0) {
            int i = p + key.size();
            while (i < text.size() && (text.at(i).isLetter() || text.at(i) == QLatin1Char('-')))
                ++i;
            while (i < text.size() && isSpace(text.at(i)))
                ++i;
            if (i < text.size() && (text.at(i) == QLatin1Char(':') || text.at(i) == QLatin1Char('='))) {
                ++i;
                // The values up to the end of the declaration or the attribute.
                for (;;) {
                    // Signs are skipped and stay in the text, so a bound limits the amount in both
                    // directions: with a bound of 100, "margin:-5000px" would become
                    // "margin:-100px".
                    while (i < text.size()
                           && (isSpace(text.at(i)) || text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\'')
                               || text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
                        ++i;
                    const int from = i;
                    while (i < text.size() && (text.at(i).isDigit() || text.at(i) == QLatin1Char('.')))
                        ++i;
                    double value = 0.0;
                    if (i > from) {
                        // An attribute is read as a number of any form, exponent included.
                        int e = i;
                        // The exponent is taken only when a digit follows it. In "1e9" all three
                        // characters are the number; in "3em" the "e" is followed by "m", so i
                        // stays before the unit and the test for em below still sees it.
                        if (e < text.size() && (text.at(e) == QLatin1Char('e') || text.at(e) == QLatin1Char('E'))) {
                            ++e;
                            if (e < text.size() && (text.at(e) == QLatin1Char('+') || text.at(e) == QLatin1Char('-')))
                                ++e;
                            if (e < text.size() && text.at(e).isDigit()) {
                                while (e < text.size() && text.at(e).isDigit())
                                    ++e;
                                i = e;
                            }
                        }
                        value = text.midRef(from, i - from).toDouble();
                    } else {
                        // No digits here: words that a number parser reads as infinite or not a
                        // number count as infinite and are cut. Any other word, such as "auto" or
                        // the name of the next attribute, ends the values, and so does a
                        // semicolon, which gives an empty word.
                        while (i < text.size() && text.at(i).isLetter())
                            ++i;
                        const QStringRef word = text.midRef(from, i - from);
                        if (word.compare(QLatin1String("inf"), Qt::CaseInsensitive) != 0
                            && word.compare(QLatin1String("infinity"), Qt::CaseInsensitive) != 0
                            && word.compare(QLatin1String("nan"), Qt::CaseInsensitive) != 0)
                            break;
                        value = qInf();
                    }
                    // An em is a multiple of the font size, so lengths in em or ex have a bound of
                    // their own. The unit is only looked at here and stays in the text behind the
                    // number.
                    const bool ems = text.midRef(i, 2).compare(QLatin1String("em"), Qt::CaseInsensitive) == 0
                                     || text.midRef(i, 2).compare(QLatin1String("ex"), Qt::CaseInsensitive) == 0;
                    const int bound = ems ? PvTextDocument::maxSpacingEm : PvTextDocument::maxSpacing;
                    if (!(value <= bound)) {
                        const QString number = QString::number(bound);
                        text.replace(from, i - from, number);
                        // The replacement can be shorter or longer than the number it replaces, so
                        // the position is set anew from its start; the old i would point into the
                        // wrong place.
                        i = from + number.size();
                        cut = true;
                    }
                    // Skips the unit, so that the next round begins at the following value: "1px
                    // 2px 3px" takes three rounds.
                    while (i < text.size() && (text.at(i).isLetter() || text.at(i) == QLatin1Char('%')))
                        ++i;
                }
            }
            p = text.indexOf(key, qMax(i, p + 1), Qt::CaseInsensitive);
        }
    }
    return cut;
}

// The open elements as Qt's HTML reader nests them: it closes an open "p" or "li" by the next of
// its kind, looks for the row of a cell and the table of a row and makes them when there are
// none, so that a cell outside a row opens a table of its own.
class HtmlBounds
{
public:
    // Keeps a reference to the string, which must outlive this object. The counters and the stack
    // are not reset, so one object serves one call of run.
    explicit HtmlBounds(const QString &html) : m_html(html) {}

    QString run();
    bool changed() const { return m_changed; }
    // Only the flags are set here; boundedHtml counts the text and merges the flags into the
    // shared record.
    TextCuts cuts;

private:
    // False when the tag was left out, or the text from it on.
    bool startTag(int from, int to, const QString &name, bool selfClosing);
    void endTag(int from, int to, const QString &name);
    void replace(int from, int to, const QString &with);
    void push(const QString &name);
    void popTo(int index);
    // The index of the innermost open element of the name, -1 when none is open.
    int find(const QString &name) const;
    // Pops until the top is one of names; the whole stack when none is open.
    void popUntil(std::initializer_list<const char *> names);

    const QString &m_html;
    QString m_out;
    // Everything of m_html before this position is settled: copied to m_out, replaced or left out.
    int m_copied = 0;
    bool m_changed = false;
    // The names of the open elements, outermost first. Change it through push and popTo only, as
    // they keep m_tables and m_lists equal to the tables and lists in it.
    QStringList m_stack;
    int m_tables = 0;
    int m_lists = 0;
    // Paragraphs and spans are totals over the whole text and do not fall when an element closes,
    // unlike the two depths above.
    int m_paragraphs = 0;
    int m_spans = 0;
    // Tables and lists left out and still open: their rows, cells and items go with them.
    int m_droppedTables = 0;
    int m_droppedLists = 0;
    // For each name, the start tags left out whose end tags may still come; endTag leaves out as
    // many of those.
    QHash<QString, int> m_dropped;
    bool m_truncated = false;
};

// Ranges must come in rising order and must not overlap, because the text between the last one and
// this one is copied here. What follows the last range is added at the end of run.
void HtmlBounds::replace(int from, int to, const QString &with)
{
    m_out += m_html.midRef(m_copied, from - m_copied);
    m_out += with;
    m_copied = to;
    m_changed = true;
}

void HtmlBounds::push(const QString &name)
{
    m_stack.append(name);
    if (name == QLatin1String("table"))
        ++m_tables;
    else if (isList(name))
        ++m_lists;
}

// The index is the size the stack is left with: popTo(find(name)) closes the element itself,
// popTo(i + 1) keeps it open.
void HtmlBounds::popTo(int index)
{
    while (m_stack.size() > index) {
        const QString name = m_stack.takeLast();
        if (name == QLatin1String("table"))
            --m_tables;
        else if (isList(name))
            --m_lists;
    }
}

int HtmlBounds::find(const QString &name) const
{
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        if (m_stack.at(i) == name)
            return i;
    }
    return -1;
}

// With table, tr, td, b open, a new cell pops until "tr" and leaves table, tr: the old cell and
// all that was open in it are closed.
void HtmlBounds::popUntil(std::initializer_list<const char *> names)
{
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        for (const char *name : names) {
            if (m_stack.at(i) == QLatin1String(name)) {
                popTo(i + 1);
                return;
            }
        }
    }
    popTo(0);
}

// The checks come before any change of the stack, so a tag that is left out does not count as
// open. The totals are raised first, so a block inside a table left out still uses up the bound of
// the paragraphs.
bool HtmlBounds::startTag(int from, int to, const QString &name, bool selfClosing)
{
    const TagClass kind = tagClass(name);
    if (kind == Block && ++m_paragraphs > PvTextDocument::maxParagraphs) {
        // The rest of the text is left out; the open elements are closed.
        cuts.paragraphs = true;
        // End tags are written innermost first: an open table, tr, td gives "</td></tr></table>".
        QString closing;
        for (int i = m_stack.size() - 1; i >= 0; --i)
            closing += QStringLiteral("</%1>").arg(m_stack.at(i));
        // If html is on the stack, the loop has closed it already. It can be missing although the
        // text had it: a "dt" outside any "dl" empties the whole stack.
        if (!m_stack.contains(QStringLiteral("html")) && m_html.endsWith(QLatin1String("</html>")))
            closing += QStringLiteral("</html>");
        replace(from, m_html.size(), closing);
        m_truncated = true;
        return false;
    }
    // Leaves out the tag alone; the text inside the element stays. The tag is noted so that endTag
    // removes its partner too, else that end tag would close an element further out. Void and
    // self-closed tags have no partner to wait for.
    auto drop = [&](bool &cut) {
        cut = true;
        if (!selfClosing && kind != Void) {
            if (name == QLatin1String("table"))
                ++m_droppedTables;
            else if (isList(name))
                ++m_droppedLists;
            else
                ++m_dropped[name];
        }
        replace(from, to, QString());
        return false;
    };
    if ((m_droppedTables > 0 && isTablePart(name)) || (m_droppedLists > 0 && name == QLatin1String("li"))) {
        // None of these names is Void, so selfClosing alone tells whether an end tag may follow.
        if (!selfClosing)
            ++m_dropped[name];
        replace(from, to, QString());
        return false;
    }
    if (kind == Inline && ++m_spans > PvTextDocument::maxSpans)
        return drop(cuts.spans);

    // Where the reader puts the element, and the tables it makes for a row or a cell.
    const int depth = m_stack.size();
    const int tables = m_tables;
    // How many elements the reader puts in front of this one: two for a cell without a row (table
    // and tr), one for a row without a table.
    int made = 0;
    if (name == QLatin1String("td") || name == QLatin1String("th")) {
        if (find(QStringLiteral("tr")) < 0)
            made = 2;
    } else if (name == QLatin1String("tr")) {
        if (find(QStringLiteral("table")) < 0)
            made = 1;
    }
    // A table made for a stray row or cell nests like a written one, so it is held to the same
    // bound.
    if (name == QLatin1String("table") || made > 0) {
        if (tables + 1 > PvTextDocument::maxTableDepth)
            return drop(cuts.tables);
    }
    if (isList(name) && m_lists + 1 > PvTextDocument::maxListDepth)
        return drop(cuts.lists);
    // A stray cell needs three places: the table and the row made for it and the cell itself, so 1
    // + made is 3.
    if (kind != Void && !selfClosing && depth + 1 + made > PvTextDocument::maxElementDepth)
        return drop(cuts.elements);

    // Has to come before the popping below: popUntil then finds this table and row on top, where
    // it would otherwise clear the whole stack.
    if (made > 0) {
        push(QStringLiteral("table"));
        if (made == 2)
            push(QStringLiteral("tr"));
    }
    if (kind == Void || selfClosing)
        return true;
    // Only the innermost element is looked at: "<p>a<p>b" leaves one p open, while "<p><b><p>"
    // nests the second p inside the b.
    if ((name == QLatin1String("p") || name == QLatin1String("li")) && !m_stack.isEmpty() && m_stack.last() == name)
        popTo(m_stack.size() - 1);
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        popUntil({"tr"});
    else if (name == QLatin1String("tr"))
        popUntil({"table", "thead", "tbody", "tfoot"});
    else if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot")
             || name == QLatin1String("caption"))
        popUntil({"table"});
    else if (name == QLatin1String("dd"))
        popUntil({"dt", "dl"});
    else if (name == QLatin1String("dt"))
        popUntil({"dl"});
    push(name);
    return true;
}

void HtmlBounds::endTag(int from, int to, const QString &name)
{
    if (name == QLatin1String("table") && m_droppedTables > 0) {
        // Every table inside a table left out was left out as well.
        if (--m_droppedTables == 0) {
            // End tags of cells and rows are often omitted. Counts left over from such parts would
            // swallow the end tags of the table outside, which was kept.
            for (const char *part : {"tr", "td", "th", "thead", "tbody", "tfoot", "caption"})
                m_dropped.remove(QLatin1String(part));
        }
        replace(from, to, QString());
        return;
    }
    if (isList(name) && m_droppedLists > 0) {
        // As with the table parts: items without an end tag must not take the "</li>" of a list
        // that was kept.
        if (--m_droppedLists == 0)
            m_dropped.remove(QStringLiteral("li"));
        replace(from, to, QString());
        return;
    }
    // While start tags of this name are noted as left out, an end tag is taken as the partner of
    // one of them, and the stack stays as it is.
    auto dropped = m_dropped.find(name);
    if (dropped != m_dropped.end() && dropped.value() > 0) {
        --dropped.value();
        replace(from, to, QString());
        return;
    }
    // Closes the element and all that was opened inside it. An end tag without an open partner
    // leaves the stack alone and remains in the text.
    const int open = find(name);
    if (open >= 0)
        popTo(open);
}

// Jumps from one "<" to the next and hands each tag with its range to startTag or endTag.
// Positions refer to the original string throughout, since cuts go to m_out and do not shift
// anything.
QString HtmlBounds::run()
{
    const int size = m_html.size();
    int i = m_html.indexOf(QLatin1Char('<'));
    while (i >= 0 && i < size && !m_truncated) {
        int next = i + 1;
        if (m_html.midRef(i, 4) == QLatin1String("<!--")) {
            const int end = m_html.indexOf(QLatin1String("-->"), i + 4);
            // A comment that is not closed reaches to the end of the text, so nothing in it is
            // read as a tag.
            next = end < 0 ? size : end + 3;
        } else if (next < size && (m_html.at(next) == QLatin1Char('!') || m_html.at(next) == QLatin1Char('?'))) {
            const int end = m_html.indexOf(QLatin1Char('>'), next);
            next = end < 0 ? size : end + 1;
        } else {
            const bool closing = next < size && m_html.at(next) == QLatin1Char('/');
            int j = closing ? next + 1 : next;
            while (j < size && isSpace(m_html.at(j)))
                ++j;
            const int nameFrom = j;
            while (j < size && !isNameEnd(m_html.at(j)))
                ++j;
            if (j > nameFrom) {
                const QString name = m_html.mid(nameFrom, j - nameFrom).toLower();
                // The end of the tag, outside quoted values.
                QChar quote;
                bool selfClosing = false;
                while (j < size) {
                    const QChar c = m_html.at(j);
                    // A ">" inside quotes belongs to the value: title="a>b" does not end the tag.
                    if (!quote.isNull()) {
                        if (c == quote)
                            quote = QChar();
                    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                        quote = c;
                    } else if (c == QLatin1Char('>')) {
                        break;
                    } else if (!isSpace(c)) {
                        // Holds whether the last character outside quotes, blanks aside, was a
                        // slash: true for "<br / >", false for "<a href=x/y>".
                        selfClosing = c == QLatin1Char('/');
                    }
                    ++j;
                }
                const int end = j < size ? j + 1 : size;
                next = end;
                if (closing) {
                    endTag(i, end, name);
                } else {
                    // A start tag's own values, and a style sheet after it.
                    QString tag = m_html.mid(i, end - i);
                    const bool spacing = boundSpacing(tag);
                    // startTag stands first because it must run for every start tag to keep the
                    // stack right. The bounded copy is written only if the tag was kept; a tag
                    // left out has already been replaced, and its range must not be replaced
                    // twice.
                    if (startTag(i, end, name, selfClosing) && spacing) {
                        cuts.spacing = true;
                        replace(i, end, tag);
                    }
                    if (!m_truncated
                        && (name == QLatin1String("style") || name == QLatin1String("script")
                            || name == QLatin1String("title"))) {
                        // What is inside these elements is no markup, so a "<" there must not be
                        // taken for a tag. The walk goes on at the end tag itself, which closes
                        // the element in the usual way.
                        int close = m_html.indexOf(QLatin1String("</") + name, end, Qt::CaseInsensitive);
                        if (close < 0)
                            close = size;
                        if (name == QLatin1String("style")) {
                            QString sheet = m_html.mid(end, close - end);
                            if (boundSpacing(sheet)) {
                                cuts.spacing = true;
                                replace(end, close, sheet);
                            }
                        }
                        next = close;
                    }
                }
            }
        }
        i = next < size ? m_html.indexOf(QLatin1Char('<'), next) : -1;
    }
    // Without a cut, m_out is empty and the original string is the result.
    if (!m_changed)
        return m_html;
    m_out += m_html.midRef(m_copied);
    return m_out;
}

} // namespace

PvTextDocument::PvTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

PvTextDocument::~PvTextDocument()
{
    // Gives this document's share back to the budget of all documents.
    livePictureBytes() -= m_pictureBytes;
}

QString PvTextDocument::boundedHtml(const QString &html)
{
    // Nearly every text is short and plain: nothing to walk.
    if (html.indexOf(QLatin1Char('<')) < 0)
        return html;
    HtmlBounds bounds(html);
    const QString result = bounds.run();
    if (bounds.changed()) {
        TextCuts &cuts = textCuts();
        ++cuts.texts;
        cuts.tables |= bounds.cuts.tables;
        cuts.lists |= bounds.cuts.lists;
        cuts.elements |= bounds.cuts.elements;
        cuts.paragraphs |= bounds.cuts.paragraphs;
        cuts.spans |= bounds.cuts.spans;
        cuts.spacing |= bounds.cuts.spacing;
    }
    return result;
}

QString PvTextDocument::takeCutNotice()
{
    // The record is emptied as it is read, so each cut is reported in one notice only.
    const TextCuts cuts = textCuts();
    textCuts() = TextCuts();
    if (cuts.texts == 0)
        return QString();
    QStringList what;
    if (cuts.tables)
        what << tr("Tabellen in mehr als %1 Ebenen").arg(maxTableDepth);
    if (cuts.lists)
        what << tr("Listen in mehr als %1 Ebenen").arg(maxListDepth);
    if (cuts.elements)
        what << tr("Formatierungen in mehr als %1 Ebenen").arg(maxElementDepth);
    if (cuts.paragraphs)
        what << tr("die Absätze nach den ersten %1").arg(maxParagraphs);
    if (cuts.spans)
        what << tr("die Formatierungen nach den ersten %1").arg(maxSpans);
    if (cuts.spacing)
        what << tr("Abstände und Ränder über %1 Pixel").arg(maxSpacing);
    return tr("Texte der Zeichnung überschreiten die Grenzen der Textdarstellung und wurden gekürzt "
              "(gekürzte Texte: %1). Weggelassen wurden: %2.")
        .arg(cuts.texts)
        .arg(what.join(QStringLiteral(", ")));
}

qint64 PvTextDocument::allPictureBytes()
{
    return livePictureBytes();
}

namespace {

// True when frames nest more than depth levels below the frame.
bool nestsDeeper(const QTextFrame *frame, int depth)
{
    // The frame passed in is not counted. With a depth of 2, its children are asked with 1, theirs
    // with 0 and a third level with -1, which is too deep. The recursion stops there, so its own
    // depth is bounded as well.
    if (depth < 0)
        return true;
    const QList<QTextFrame *> children = frame->childFrames();
    for (const QTextFrame *child : children) {
        if (nestsDeeper(child, depth - 1))
            return true;
    }
    return false;
}

} // namespace

// Works on the loaded document, where frames of every kind count, not only tables. If they nest
// too deep, the text is kept but all its formats, pictures and tables go, as it is set again as
// plain text.
bool PvTextDocument::boundTableDepth()
{
    if (!nestsDeeper(rootFrame(), maxTableDepth))
        return false;
    const QString text = toPlainText();
    const bool undoEnabled = isUndoRedoEnabled();
    setUndoRedoEnabled(false);
    setPlainText(text);
    setUndoRedoEnabled(undoEnabled);
    TextCuts &cuts = textCuts();
    ++cuts.texts;
    cuts.tables = true;
    return true;
}

bool PvTextDocument::boundFontSizes()
{
    bool changed = false;
    QFont font = defaultFont();
    // A QFont holds its size either in points or in pixels and gives -1 for the other, so at most
    // one of the two tests applies.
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
        // A block has a character format of its own, which no fragment shows; in an empty
        // paragraph it is the only one.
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
    // Positions and lengths are copied out because a fragment refers to the document's inner
    // pieces, which change of format can split or join. Formats do not change the length of the
    // text, so the numbers stay valid throughout.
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
            // The selected text is replaced by the insertion; passing the old format keeps the
            // look of the fragment.
            cursor.setPosition(range.position + range.text.size(), QTextCursor::KeepAnchor);
            cursor.insertText(range.text, range.format);
        }
    });
}

QImage PvTextDocument::decodedPicture(const QUrl &name)
{
    // Qt's own loader would read local files and qrc paths and ask the parent object; a data
    // URL carries its content and names nothing outside the text. Only pictures are taken from
    // it, and only those whose header declares a size within the limit of picture items and
    // within what the texts may hold: a few kilobytes of PNG can claim gigabytes.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        QString mimeType;
        QByteArray payload;
        if (qDecodeDataUrl(name, mimeType, payload)) {
            QBuffer buffer(&payload);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QSize size = reader.size();
            // The first factor is widened before multiplying: 50000 by 50000 pixels at four bytes
            // are 10,000,000,000 bytes, which an int cannot hold. A size the header does not give
            // is caught by isValid below, before this number counts.
            const qint64 bytes = qint64(size.width()) * size.height() * 4;
            QImage image;
            if (size.isValid() && Pv::isPictureSizeAllowed(size) && m_pictureBytes + bytes <= maxTextPictureBytes
                && livePictureBytes() + bytes <= maxAllPictureBytes) {
                // Counts attempts: it rises before reading, so a picture whose data turns out
                // broken is included.
                ++m_decodedPictures;
                if (reader.read(&image)) {
                    // The estimate of four bytes a pixel only decides on admission; what is booked
                    // is the real size of the decoded image, which depends on its format.
                    m_pictureBytes += image.sizeInBytes();
                    livePictureBytes() += image.sizeInBytes();
                    return image;
                }
            }
        }
    }
    // Qt's image handler reads the file itself when it gets no image, so a refused image is
    // an empty one, never nothing.
    QImage blank(1, 1, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the blank has to be filled to be invisible.
    blank.fill(Qt::transparent);
    return blank;
}

QVariant PvTextDocument::loadResource(int type, const QUrl &name)
{
    // Style sheets and other resources get an empty answer, and the loader of the base class is
    // not asked.
    if (type != ImageResource)
        return QVariant();
    // The layout asks for a picture again and again; decoded once, it is kept (and so is a
    // refusal).
    const QString address = name.toString();
    auto kept = m_pictures.constFind(address);
    if (kept != m_pictures.constEnd())
        return kept.value();
    // Qt's image handler draws a pixmap, and made one from an image on every paint.
    QImage image = decodedPicture(name);
    // A QPixmap belongs to the GUI thread; a document used in another thread keeps the QImage
    // instead.
    const QVariant resource = QThread::currentThread() == QCoreApplication::instance()->thread()
                                  ? QVariant(QPixmap::fromImage(std::move(image)))
                                  : QVariant(image);
    m_pictures.insert(address, resource);
    return resource;
}
