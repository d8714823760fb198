#include "PvItemText.h"

#include "FontCommand.h"
#include "PvColor.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvOpenMacroScope.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvTextAdvances.h"
#include "PvTextControl.h"
#include "PvTextDocument.h"
#include "PvTextSettings.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"
#include "TextChangeCommand.h"
#include "TextCreateCommand.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPair>
#include <QSet>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

#include <cmath>
#include <memory>

namespace {

// The text's place inside the box, in scene units.
constexpr double marginLeft = 2.0;
constexpr double marginRight = 2.0;

// Puts the reader's point offset back however the element's reading ends.
class PointOffsetScope
{
public:
    PointOffsetScope(PvXmlStreamReader &reader, const QPointF &offset)
        : m_reader(reader)
    {
        m_reader.setPointOffset(offset);
    }
    ~PointOffsetScope() { m_reader.setPointOffset(QPointF()); }
    PointOffsetScope(const PointOffsetScope &) = delete;
    PointOffsetScope &operator=(const PointOffsetScope &) = delete;

private:
    PvXmlStreamReader &m_reader;
};

// Merges a font change into the cursor's range: every defined attribute of the characters and,
// when withAlignment is set, the horizontal alignment of its blocks.
void mergeFontChange(QTextCursor &cursor, const PvFont &change, bool withAlignment)
{
    QTextCharFormat format;
    if (!change.family.isEmpty())
        format.setFontFamily(change.family);
    const int pixels = int(std::floor(double(change.pixelSize) + 0.5));
    if (pixels != 0)
        format.setProperty(QTextFormat::FontPixelSize, pixels);
    if (!Pv::isMixedRgb(change.foreground))
        format.setForeground(QBrush(change.foreground));
    if (!Pv::isMixedRgb(change.background))
        format.setBackground(PvColor::brushFromColor(change.background));
    if (change.bold == 0 || change.bold == 1)
        format.setFontWeight(change.bold ? QFont::Bold : QFont::Normal);
    if (change.italic == 0 || change.italic == 1)
        format.setFontItalic(change.italic == 1);
    if (change.underline == 0 || change.underline == 1)
        format.setFontUnderline(change.underline == 1);
    if (change.stretch > 0)
        format.setFontStretch(change.stretch);
    if (change.verticalAlign != -1)
        format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(change.verticalAlign));

    QTextBlockFormat blockFormat = cursor.blockFormat();
    if (change.hAlign != 0 && withAlignment)
        blockFormat.setAlignment(Qt::Alignment(change.hAlign));
    cursor.mergeCharFormat(format);
    if (blockFormat.alignment() != cursor.blockFormat().alignment())
        cursor.mergeBlockFormat(blockFormat);
}

} // namespace

bool PvItemText::sizeUpdatesEnabled = true;
bool PvItemText::creatingControl = false;
bool PvItemText::applyViewFont = false;
bool PvItemText::typing = false;

PvItemText::PvItemText(int id)
    : QObject(nullptr)
    , PvItemRoundRect(id)
{
    m_kind = TextKind;
    sizeUpdatesEnabled = true;
}

PvItemText::PvItemText(const QString &text, const PvFont *font)
    : PvItemText(0)
{
    m_html = text;
    if (font)
        m_itemFont = *font;
    createTextControl();
    m_referenceHeight = m_rectHeight;
}

PvItemText::PvItemText(PvXmlStreamReader &reader)
    : PvItemText(0)
{
    readElements(reader);
    m_referenceHeight = m_rectHeight;
}

namespace {

const QString htmlStyleSheet = QStringLiteral("p, li { white-space: pre-wrap; }");

// The margins are the item's; setHtml left no history, and neither does this.
void clearBlockMargins(QTextDocument *document)
{
    const bool undoEnabled = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(0.0);
        format.setBottomMargin(0.0);
        format.setLeftMargin(0.0);
        format.setRightMargin(0.0);
        format.setTextIndent(0.0);
        format.setIndent(0);
        QTextCursor(block).setBlockFormat(format);
    }
    document->setUndoRedoEnabled(undoEnabled);
}

// The HTML bounded and with its font sizes bounded, read in a document that nothing lays out.
QString boundedHtml(const QString &html)
{
    const QString bounded = PvTextDocument::boundedHtml(html);
    PvTextDocument scratch;
    scratch.setDefaultStyleSheet(htmlStyleSheet);
    scratch.setHtml(bounded);
    const bool flattened = scratch.boundTableDepth();
    return scratch.boundFontSizes() || flattened ? scratch.toHtml() : bounded;
}

// Stored HTML read into a new document as its control shows it: read and repaired before the
// control exists, since the control lays the text out at once.
void readStoredHtml(PvTextDocument *document, const QString &html)
{
    document->setDefaultStyleSheet(htmlStyleSheet);
    document->setHtml(PvTextDocument::boundedHtml(html));
    document->boundTableDepth();
    document->boundFontSizes();
    clearBlockMargins(document);
}

} // namespace

// ---- Plain texts made in bulk ---------------------------------------------------------------

// What reading the HTML frame of a plain text gives each line: its block's formats and the
// format of its characters. The frame itself is kept with them, so that a stored text spells its
// HTML only when it is asked for (saving, a copy).
struct PvPlainTextFormats
{
    QTextBlockFormat block;
    QTextCharFormat blockCharacters;
    QTextCharFormat characters;
    QString head;
    QString between; // between two lines of a text of several lines
    QString tail;
    // Whether the document built from them spells the frame again, with the same item font: a
    // paint that makes the text live for itself only may then leave it as it found it.
    bool spelledBack = false;
};

namespace {

// Single lines and texts of several lines are spelt differently.
enum PlainTextShape { NotPlain = -1, SingleLine = 0, SeveralLines = 1 };

// The HTML of a plain text is the same frame around each escaped line only where nothing in
// the text changes how the document spells or orders it: printable Latin, Greek and tabs, lines
// joined by line feeds, none empty. Anything else takes the full way through a text control.
PlainTextShape plainTextShape(const QString &text)
{
    if (text.isEmpty())
        return NotPlain;
    bool lineStart = true;
    bool severalLines = false;
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        if (c == '\n') {
            if (lineStart)
                return NotPlain;
            severalLines = true;
            lineStart = true;
            continue;
        }
        const bool plain = c == '\t' || (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0x24F)
                           || (c >= 0x370 && c <= 0x3FF);
        if (!plain)
            return NotPlain;
        lineStart = false;
    }
    if (lineStart)
        return NotPlain;
    return severalLines ? SeveralLines : SingleLine;
}

// What the full way gives every text of one font under one application font: the HTML frame
// around the lines, the item's font and vertical alignment, and the layout sizes of the texts
// seen so far.
struct PlainTextStyle
{
    PvFont font;
    QFont applicationFont;
    bool checked[2] = {false, false};
    bool usable[2] = {false, false};
    QString head[2];
    QString between; // between two lines of a text of several lines
    QString tail[2];
    PvFont itemFont[2];
    int textVAlign[2] = {0, 0};
    // Null where building the document from them does not give what reading the frame gives.
    std::shared_ptr<const PvPlainTextFormats> formats[2];
    QHash<QString, QSizeF> sizes;
    // The font the document lays the text out in, and how many texts the line-by-line size
    // agreed with; -1 when it differed once.
    QFont lineFont;
    int lineChecks = 0;
    // Sums the lines of the later texts once the line-by-line size is trusted; shared by the
    // styles of one line font (texts of several colours).
    std::shared_ptr<PvTextAdvances> advances;
};

// Bounds of the caches: a few fonts make a drawing, and a cleared cache only costs time.
constexpr int maxPlainTextStyles = 64;
constexpr int maxPlainTextSizes = 20000;

bool sameFont(const PvFont &a, const PvFont &b)
{
    // The plain numbers first: the texts of a drawing differ in their size mostly.
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
           && a.strikeOut == b.strikeOut && a.stretch == b.stretch && a.hAlign == b.hAlign && a.vAlign == b.vAlign
           && a.verticalAlign == b.verticalAlign && a.fixedSize == b.fixedSize && a.foreground == b.foreground
           && a.background == b.background && a.family == b.family;
}

QVector<PlainTextStyle *> &plainTextStyles()
{
    static QVector<PlainTextStyle *> styles;
    return styles;
}

PlainTextStyle *plainTextStyle(const PvFont &font)
{
    QVector<PlainTextStyle *> &styles = plainTextStyles();
    const QFont applicationFont = QGuiApplication::font();
    for (int i = 0; i < styles.size(); ++i) {
        PlainTextStyle *style = styles.at(i);
        if (sameFont(style->font, font) && style->applicationFont == applicationFont) {
            if (i > 0)
                std::swap(styles[i], styles[0]); // the font of the last text is asked for next
            return style;
        }
    }
    if (styles.size() >= maxPlainTextStyles) {
        qDeleteAll(styles);
        styles.clear();
    }
    auto *style = new PlainTextStyle;
    style->font = font;
    style->applicationFont = applicationFont;
    styles.prepend(style);
    return style;
}

std::shared_ptr<PvTextAdvances> textAdvances(const QFont &lineFont)
{
    // Never destroyed, as the styles: fonts and layouts must not go after the application.
    static auto *advances = new QVector<QPair<QFont, std::shared_ptr<PvTextAdvances>>>;
    for (const auto &entry : qAsConst(*advances)) {
        if (entry.first == lineFont)
            return entry.second;
    }
    if (advances->size() >= maxPlainTextStyles)
        advances->clear();
    advances->append(qMakePair(lineFont, std::make_shared<PvTextAdvances>(lineFont)));
    return advances->last().second;
}

// Appends the line escaped as toHtmlEscaped does, without a copy where nothing needs escaping.
void appendEscaped(QString &html, const QStringRef &line)
{
    for (const QChar ch : line) {
        const ushort c = ch.unicode();
        if (c == '<' || c == '>' || c == '&' || c == '"') {
            html += line.toString().toHtmlEscaped();
            return;
        }
    }
    html += line;
}

// The lines of a plain text escaped as the document's HTML spells them, in the frame.
QString framedHtml(const QString &head, const QString &between, const QString &tail, const QString &text)
{
    const int lineFeeds = text.count(QLatin1Char('\n'));
    QString html;
    // Escaping lengthens a few characters only; one allocation serves most texts.
    html.reserve(head.size() + text.size() + text.size() / 4 + tail.size() + 16 + between.size() * lineFeeds);
    html += head;
    if (lineFeeds == 0) {
        appendEscaped(html, QStringRef(&text));
    } else {
        const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                html += between;
            appendEscaped(html, lines.at(i));
        }
    }
    html += tail;
    return html;
}

QString framedHtml(const PlainTextStyle &style, PlainTextShape shape, const QString &text)
{
    return framedHtml(style.head[shape], style.between, style.tail[shape], text);
}

QString framedHtml(const PvPlainTextFormats &formats, const QString &text)
{
    return framedHtml(formats.head, formats.between, formats.tail, text);
}

// A new document set up as every text's document is.
PvTextDocument *newTextDocument(double textWidth)
{
    auto *document = new PvTextDocument;
    document->setUseDesignMetrics(true);
    document->setDocumentMargin(0.0);
    document->setTextWidth(textWidth);
    return document;
}

// The document of a plain text built from the formats its frame gives: a block for each line.
// Like reading HTML it leaves no history.
void buildPlainDocument(QTextDocument *document, const QString &text, const PvPlainTextFormats &formats)
{
    const bool undoEnabled = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.setBlockFormat(formats.block);
    cursor.setBlockCharFormat(formats.blockCharacters);
    int from = 0;
    for (;;) {
        int end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        cursor.insertText(text.mid(from, end - from), formats.characters);
        if (end >= text.size())
            break;
        cursor.insertBlock(formats.block, formats.blockCharacters);
        from = end + 1;
    }
    document->setUndoRedoEnabled(undoEnabled);
}

bool sameDocument(QTextDocument *a, QTextDocument *b)
{
    if (a->blockCount() != b->blockCount() || !(a->defaultFont() == b->defaultFont())
        || a->rootFrame()->frameFormat() != b->rootFrame()->frameFormat()
        || a->availableUndoSteps() != b->availableUndoSteps() || a->availableRedoSteps() != b->availableRedoSteps()
        || a->isModified() != b->isModified() || a->defaultStyleSheet() != b->defaultStyleSheet())
        return false;
    for (QTextBlock x = a->begin(), y = b->begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        if (x.text() != y.text() || x.blockFormat() != y.blockFormat() || x.charFormat() != y.charFormat())
            return false;
        QTextBlock::iterator i = x.begin();
        QTextBlock::iterator j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            if (i.fragment().text() != j.fragment().text() || i.fragment().charFormat() != j.fragment().charFormat())
                return false;
        }
        if (!i.atEnd() || !j.atEnd())
            return false;
    }
    return a->toHtml() == b->toHtml() && a->size() == b->size();
}

// The formats of the style's frame, taken from reading the frame around the first probe; null
// unless building the document of every probe from them gives the document read from its HTML.
std::shared_ptr<PvPlainTextFormats> plainFormats(const PlainTextStyle &style, PlainTextShape shape,
                                                 const QStringList &probes)
{
    auto formats = std::make_shared<PvPlainTextFormats>();
    formats->head = style.head[shape];
    formats->between = shape == SeveralLines ? style.between : QString();
    formats->tail = style.tail[shape];
    bool first = true;
    for (const QString &probe : probes) {
        const std::unique_ptr<PvTextDocument> read(newTextDocument(-1.0));
        readStoredHtml(read.get(), framedHtml(style, shape, probe));
        read->setModified(false);
        if (first) {
            const QTextBlock block = read->begin();
            if (block.begin().atEnd())
                return nullptr;
            formats->block = block.blockFormat();
            formats->blockCharacters = block.charFormat();
            formats->characters = block.begin().fragment().charFormat();
            first = false;
        }
        const std::unique_ptr<PvTextDocument> built(newTextDocument(-1.0));
        // The style sheet is part of the document as reading left it.
        built->setDefaultStyleSheet(htmlStyleSheet);
        buildPlainDocument(built.get(), probe, *formats);
        built->setModified(false);
        if (!sameDocument(read.get(), built.get()))
            return nullptr;
    }
    return formats;
}

// The document size of the text as its control would lay it out: the same document, text and
// formats, without the control. With the font its first character is laid out in, when asked.
QSizeF plainLayoutSize(const QString &text, const PvFont &font, QFont *characterFont = nullptr)
{
    PvTextDocument document;
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0.0);
    document.setTextWidth(-1.0);
    // One edit block: the text is laid out once, when it has its formats.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    document.setPlainText(text);
    cursor.select(QTextCursor::Document);
    mergeFontChange(cursor, font, true);
    cursor.endEditBlock();
    if (characterFont) {
        QTextCursor first(&document);
        first.setPosition(1);
        *characterFont = first.charFormat().font().resolve(document.defaultFont());
    }
    return document.size();
}

// Wider lines than this the document breaks (its widest line is a fixed-point maximum).
constexpr double longestPlainLine = 100000.0;

// The same size laid out line by line, as the document lays out the blocks of a plain text in
// one font: a text layout for each line, without a document, at a fraction of the cost. Invalid
// when a line would be broken.
QSizeF plainLinesSize(const QString &text, const QFont &font)
{
    QTextOption option;
    option.setUseDesignMetrics(true);
    double width = 0.0;
    double height = 0.0;
    QTextLayout layout;
    layout.setFont(font);
    layout.setTextOption(option);
    int from = 0;
    while (from <= text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        layout.setText(text.mid(from, end - from));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(longestPlainLine);
        const bool broken = layout.createLine().isValid();
        layout.endLayout();
        if (broken)
            return QSizeF();
        width = qMax(width, layout.maximumWidth());
        height += line.height();
        from = end + 1;
    }
    if (width >= longestPlainLine)
        return QSizeF();
    return QSizeF(width, height);
}

// A style's first texts are measured both ways; while they agree, its later texts are measured
// by their lines alone.
constexpr int plainSizeChecks = 16;

QSizeF plainTextSize(PlainTextStyle &style, const QString &text, const PvFont &font)
{
    if (style.lineChecks >= plainSizeChecks) {
        if (!style.advances)
            style.advances = textAdvances(style.lineFont);
        bool confirmed = false;
        const QSizeF summed = style.advances->size(text, &confirmed);
        if (confirmed && summed.isValid())
            return summed;
        const QSizeF size = plainLinesSize(text, style.lineFont);
        if (size.isValid()) {
            style.advances->confirm(text, summed, size);
            return size;
        }
        return plainLayoutSize(text, font);
    }
    QFont characterFont;
    const QSizeF size = plainLayoutSize(text, font, &characterFont);
    if (style.lineChecks >= 0) {
        if (style.lineChecks == 0)
            style.lineFont = characterFont;
        const QSizeF lines = plainLinesSize(text, style.lineFont);
        // A long line proves nothing either way.
        if (!lines.isValid())
            return size;
        if (characterFont == style.lineFont && lines == size)
            ++style.lineChecks;
        else
            style.lineChecks = -1;
    }
    return size;
}

} // namespace

PvItemText *PvItemText::fromPlainText(const QString &text, const PvFont &font)
{
    const PlainTextShape shape = applyViewFont || font.fixedSize != 0 ? NotPlain : plainTextShape(text);
    PlainTextStyle *style = shape == NotPlain ? nullptr : plainTextStyle(font);
    if (style && !style->checked[shape]) {
        // The frame is taken from the full way with two marker characters and must give the
        // full way's HTML of other texts, or this font keeps the full way.
        style->checked[shape] = true;
        const QChar first(0x00E6);
        const QChar second(0x00F8);
        const QString probe = shape == SingleLine ? QString(first) : QString(first) + QLatin1Char('\n') + second;
        const std::unique_ptr<PvItemText> sample(fullPlainText(probe, font));
        const QString html = sample->m_html;
        const int a = html.indexOf(first);
        const int b = shape == SingleLine ? a : html.indexOf(second);
        if (a >= 0 && b >= a && html.count(first) == 1 && html.count(second) == (shape == SingleLine ? 0 : 1)) {
            style->head[shape] = html.left(a);
            style->tail[shape] = html.mid(b + 1);
            if (shape == SeveralLines)
                style->between = html.mid(a + 1, b - a - 1);
            style->itemFont[shape] = sample->m_itemFont;
            style->textVAlign[shape] = sample->m_textVAlign;
            const QString check = shape == SingleLine ? QStringLiteral("<a> & \"b\"") : QStringLiteral("a\n<b>\n&c");
            const std::unique_ptr<PvItemText> other(fullPlainText(check, font));
            style->usable[shape] = other->m_html == framedHtml(*style, shape, check)
                                   && other->m_itemFont == style->itemFont[shape]
                                   && other->m_textVAlign == style->textVAlign[shape];
            if (style->usable[shape]) {
                // Blanks at the ends, tabs, markup characters and letters the font may join.
                const QStringList probes = shape == SingleLine
                                               ? QStringList{check, QStringLiteral("  \tfi ffl \u00E4\u00DF  ")}
                                               : QStringList{check, QStringLiteral(" x \n\tfi\u00F6 \nffl ")};
                const std::shared_ptr<PvPlainTextFormats> formats = plainFormats(*style, shape, probes);
                if (formats) {
                    formats->spelledBack = true;
                    for (const QString &probe : probes) {
                        PvItemText trial(0);
                        trial.m_plainText = probe;
                        trial.m_plainFormats = formats;
                        trial.m_itemFont = style->itemFont[shape];
                        trial.m_textVAlign = style->textVAlign[shape];
                        trial.m_fontFromDocument = false;
                        trial.createTextControl();
                        trial.updateFontFromDocument();
                        if (trial.m_html != framedHtml(*style, shape, probe)
                            || !(trial.m_itemFont == style->itemFont[shape]))
                            formats->spelledBack = false;
                    }
                }
                style->formats[shape] = formats;
            }
        }
    }
    if (!style || !style->usable[shape])
        return fullPlainText(text, font);

    auto *item = new PvItemText(0);
    if (style->formats[shape]) {
        item->m_plainText = text;
        item->m_plainFormats = style->formats[shape];
    } else {
        item->m_html = framedHtml(*style, shape, text);
    }
    item->m_itemFont = style->itemFont[shape];
    item->m_textVAlign = style->textVAlign[shape];
    item->m_fontFromDocument = false;
    if (style->sizes.size() >= maxPlainTextSizes)
        style->sizes.clear();
    // One look-up: a new entry is invalid until it is measured, and a measured size never is.
    QSizeF &size = style->sizes[text];
    if (!size.isValid())
        size = plainTextSize(*style, text, font);
    // As updateSize sets an automatic width.
    item->m_rectWidth = size.width() + marginLeft + marginRight;
    item->m_rectHeight = size.height();
    item->m_referenceHeight = item->m_rectHeight;
    return item;
}

PvItemText *PvItemText::livePlainText(const QString &text, const PvFont &font)
{
    auto *item = new PvItemText(0);
    item->m_html = text;
    item->m_plainString = true;
    item->m_itemFont = font;
    item->createTextControl();
    item->m_referenceHeight = item->m_rectHeight;
    return item;
}

PvItemText *PvItemText::fullPlainText(const QString &text, const PvFont &font)
{
    PvItemText *item = livePlainText(text, font);
    item->updateFontFromDocument();
    return item;
}

PvItemText::~PvItemText()
{
    m_documentHeight = -1.0;
    delete m_textControl;
    m_textControl = nullptr;
    disposeEditSnapshot();
    // Deleted without forgetItem (a scene cleared, a test): the current view keeps no pointer.
    if (PvViewEdit *view = PvViewEdit::currentEditView()) {
        if (view->textEditItem() == this)
            view->setTextEditItem(nullptr);
        if (view->focusTextItem() == this)
            view->setFocusTextItem(nullptr);
    }
}

QString PvItemText::tagName() const
{
    return QStringLiteral("text");
}

QString PvItemText::displayName() const
{
    return tr("Text");
}

QTextDocument *PvItemText::textDocument() const
{
    return m_textControl ? m_textControl->document() : nullptr;
}

double PvItemText::layoutWidth() const
{
    return m_textControl ? m_textControl->textWidth() : m_textWidth;
}

void PvItemText::setLayoutWidth(double width)
{
    if (m_textControl)
        m_textControl->setTextWidth(width);
    else
        m_textWidth = width;
}

// ---- Stored text ----------------------------------------------------------------------------

QString PvItemText::htmlText() const
{
    if (!m_textControl)
        return m_plainFormats ? framedHtml(*m_plainFormats, m_plainText) : m_html;
    // With a neutral default every span names its family and size itself.
    QFont neutral;
    neutral.setFamily(QString());
    neutral.setPixelSize(13);
    if (m_savedHtmlCurrent && m_savedHtmlFont == neutral)
        return m_savedHtml;
    const QSignalBlocker blocker(m_textControl);
    QTextDocument *document = m_textControl->document();
    // An empty text is spelt from the item's font, which the document does not know about.
    const bool keep = !document->isEmpty();
    const QFont savedFont = document->defaultFont();
    document->setDefaultFont(neutral);

    QString html;
    if (document->isEmpty()) {
        // One placeholder character carries the attributes of an empty text into the file.
        document->setHtml(QStringLiteral("&#160;"));
        QTextCursor cursor(document);
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFont(m_itemFont.toQFont());
        format.setForeground(QBrush(Pv::isMixedRgb(m_itemFont.foreground) ? QColor(Qt::black) : m_itemFont.foreground));
        if (!Pv::isMixedRgb(m_itemFont.background))
            format.setBackground(PvColor::brushFromColor(m_itemFont.background));
        cursor.setCharFormat(format);
        html = m_textControl->toHtml();
        document->setPlainText(QString());
    } else {
        html = m_textControl->toHtml();
    }
    const int paragraph = html.indexOf(QLatin1String("<p"));
    if (paragraph > 0)
        html.replace(0, paragraph, QStringLiteral("<html><body>"));
    if (document->blockCount() == 1) {
        html.replace(QStringLiteral("style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                                    "-qt-block-indent:0; text-indent:0px;\">"),
                     QStringLiteral(">"));
    }
    document->setDefaultFont(savedFont);
    if (keep) {
        m_savedHtml = html;
        m_savedHtmlFont = neutral;
        m_savedHtmlCurrent = true;
    }
    return html;
}

void PvItemText::setHtml(const QString &html)
{
    if (m_textControl) {
        QTextDocument *document = m_textControl->document();
        document->setDefaultStyleSheet(htmlStyleSheet);
        // The control lays the text out as it takes it, so the sizes are bounded before.
        m_textControl->setHtml(boundedHtml(html));
        clearBlockMargins(document);
    } else {
        // Bounded as it comes, so that what a file holds beyond the bounds is known once the
        // file is read.
        m_html = html.endsWith(QLatin1String("</html>")) ? PvTextDocument::boundedHtml(html) : html;
        m_plainString = false;
        m_plainText.clear();
        m_plainFormats.reset();
    }
    m_fontFromDocument = true;
}

QString PvItemText::pointSizesToPixels(const QString &html, int dpi)
{
    // The result is assembled from the untouched pieces in one pass, so the time stays linear
    // however many sizes the text holds.
    static const QString key = QStringLiteral("font-size:");
    QString result;
    int copied = 0;
    int p = html.indexOf(key, 0, Qt::CaseInsensitive);
    while (p >= 0) {
        int next = p + key.size();
        if (p > 0) {
            const int e = p + key.size();
            int f = e;
            while (f < html.size() && (html.at(f).isDigit() || html.at(f).isPunct()))
                ++f;
            if (html.midRef(f, 2) == QLatin1String("pt")) {
                if (result.isEmpty())
                    result.reserve(html.size());
                const int pixels = qRound(html.midRef(e, f - e).toFloat() * dpi / 72.0);
                result += html.midRef(copied, e - copied);
                result += QString::number(pixels);
                result += QLatin1String("px");
                copied = f + 2;
            }
            next = f + 2;
        }
        p = html.indexOf(key, next, Qt::CaseInsensitive);
    }
    if (copied == 0)
        return html;
    result += html.midRef(copied);
    return result;
}

void PvItemText::writeContent(PvXmlStreamWriter &writer) const
{
    PvItemRoundRect::writeContent(writer);
    const double width = layoutWidth();
    if (width > 0.0) {
        writer.writeDoubleElement(PvXmlKeywords::TextWidth, width);
        writer.writeIntElement(PvXmlKeywords::TextVAlign, m_textVAlign);
    }
    writer.writeStartElement(PvXmlKeywords::Data);
    writer.writeCDATA(htmlText());
    writer.writeEndElement();
}

bool PvItemText::readElement(PvXmlStreamReader &reader)
{
    switch (reader.token()) {
    case PvXmlKeywords::Data: {
        QString content = reader.readText();
        if (!reader.isEndElement())
            reader.skipCurrentElement();
        if (Pv::textFontSizeUnit == QLatin1String("pt"))
            content = pointSizesToPixels(content, 96);
        setHtml(content);
        return true;
    }
    case PvXmlKeywords::TextWidth:
        setLayoutWidth(reader.readDoubleElement());
        return true;
    case PvXmlKeywords::TextVAlign:
        m_textVAlign = reader.readIntElement();
        return true;
    case PvXmlKeywords::Size:
        // Only the box: the text is laid out when a view shows the page.
        PvItemRoundRect::setSize(reader.readSize());
        return true;
    default: {
        // A position written under other margins is shifted so that the glyphs stay put.
        const PointOffsetScope offset(reader, QPointF(Pv::textMarginLeft - marginLeft, Pv::textMarginTop - 0.0));
        return PvItemRoundRect::readElement(reader);
    }
    }
}

// ---- Text control ---------------------------------------------------------------------------

bool PvItemText::createTextControl()
{
    if (m_textControl)
        return false;
    sizeUpdatesEnabled = false;
    creatingControl = true;
    PvTextDocument *document = newTextDocument(m_textWidth);
    const bool plain = m_plainFormats != nullptr;
    const bool html = plain || (!m_plainString && m_html.endsWith(QLatin1String("</html>")));
    if (plain) {
        // The document that reading the frame would give, without reading it.
        document->setDefaultStyleSheet(htmlStyleSheet);
        buildPlainDocument(document, m_plainText, *m_plainFormats);
        // The layout shapes the short lines once for the control, its cursor and the paint.
        if (paintCachesEnabled) {
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                block.layout()->setCacheEnabled(true);
        }
        document->setModified(false);
        m_fontFromDocument = true;
    } else if (html) {
        readStoredHtml(document, m_html);
        document->setModified(false);
        m_fontFromDocument = true;
    }
    m_textControl = new PvTextControl(document, this);
    document->setParent(m_textControl);
    // Any change of the text or its formats makes the spelt text stale.
    m_plainBlocksKnown = false;
    connect(document, &QTextDocument::contentsChange, this, [this] {
        m_savedHtmlCurrent = false;
        m_plainBlocksKnown = false;
        dropDocumentHeight();
    });
    m_textControl->setTextInteractionFlags(Qt::TextEditorInteraction);
    m_textControl->setAcceptRichText(true);
    document->setUndoRedoEnabled(true);
    if (!html && !m_html.isEmpty()) {
        m_textControl->setPlainText(m_html);
        setFont(m_itemFont);
    }
    m_html.clear();
    m_plainString = false;
    m_plainText.clear();
    m_plainFormats.reset();
    connect(m_textControl, &QWidgetTextControl::updateRequest, this, &PvItemText::updateRect);
    // Qt may report a new size only when the layout has caught up, well after the change.
    connect(m_textControl, &QWidgetTextControl::documentSizeChanged, this, &PvItemText::dropDocumentHeight);
    connect(m_textControl, &QWidgetTextControl::documentSizeChanged, this, &PvItemText::updateSize);
    connect(m_textControl, &QWidgetTextControl::visibilityRequest, this, &PvItemText::ensureVisibleRect);
    connect(m_textControl, &QWidgetTextControl::cursorPositionChanged, this, &PvItemText::currentFormatChanged);
    sizeUpdatesEnabled = true;
    if (m_textWidth < 0.0 || m_rectWidth <= 0.0 || m_rectHeight <= 0.0)
        updateSize(m_textControl->size());
    creatingControl = false;
    return true;
}

void PvItemText::updateFontFromDocument()
{
    if (!m_textControl)
        return;
    m_textControl->blockSignals(true);
    QTextCursor cursor = m_textControl->textCursor();
    cursor.clearSelection();
    m_textControl->setTextCursor(cursor);
    m_html = htmlText();
    m_textWidth = m_textControl->textWidth();
    if (m_textControl->document()->isEmpty()) {
        if (const PvViewEdit *view = PvViewEdit::currentEditView())
            m_itemFont.apply(view->currentFont());
    } else if (m_fontFromDocument) {
        m_itemFont = wholeTextFont();
    }
    dropTextControl();
}

void PvItemText::dropTextControl()
{
    delete m_textControl;
    m_textControl = nullptr;
    m_documentHeight = -1.0;
    m_plainBlocksKnown = false;
    m_savedHtmlCurrent = false;
    m_savedHtml.clear();
    m_fontFromDocument = false;
}

// ---- Layout ---------------------------------------------------------------------------------

void PvItemText::updateSize(const QSizeF &size)
{
    if (!sizeUpdatesEnabled || !m_textControl)
        return;
    QTextDocument *document = m_textControl->document();
    double width = m_rectWidth;
    double height = m_rectHeight;
    if (m_textControl->textWidth() < 0.0) {
        width = size.width() + marginLeft + marginRight;
        height = size.height();
    } else if (typing) {
        if (m_undoGlue.size() > 1000)
            clearEditHistory();
        if (document->size().height() > m_rectHeight + 2.0) {
            // Text typed into a full box goes again, character by character at the cursor.
            sizeUpdatesEnabled = false;
            m_undoGlue.append(document->availableUndoSteps());
            do {
                QTextCursor cursor = m_textControl->textCursor();
                cursor.movePosition(cursor.position() == 0 ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                                    QTextCursor::KeepAnchor);
                if (!cursor.hasSelection())
                    break;
                cursor.removeSelectedText();
                m_undoGlue.append(document->availableUndoSteps());
            } while (document->size().height() > m_rectHeight + 2.0);
            sizeUpdatesEnabled = true;
        }
    } else {
        height = qMax(size.height(), m_referenceHeight);
    }
    // A box without a size (a file not written here) takes the one its layout gives.
    if (width <= 0.0)
        width = m_textControl->textWidth() + marginLeft + marginRight;
    if (height <= 0.0)
        height = size.height();
    if (width != m_rectWidth || height != m_rectHeight) {
        prepareGeometryChange();
        m_rectWidth = width;
        m_rectHeight = height;
    }
    if (PvViewEdit *view = PvViewEdit::currentEditView())
        view->updateSelectionCaches();
}

void PvItemText::updateTextWidth()
{
    createTextControl();
    sizeUpdatesEnabled = false;
    if (m_textControl->textWidth() >= 0.0)
        m_textControl->setTextWidth(m_rectWidth - marginLeft - marginRight);
    sizeUpdatesEnabled = true;
}

void PvItemText::setFixedSize(int fixed)
{
    if ((fixed != 0 && fixed != 1) || !m_textControl)
        return;
    const bool isFixed = m_textControl->textWidth() >= 0.0;
    if (isFixed == (fixed == 1))
        return;
    QTextDocument *document = m_textControl->document();
    if (fixed == 1) {
        // The box freezes at the text's natural width.
        updateSize(m_textControl->size());
        m_textControl->setTextWidth(document->size().width() + 0.1);
        return;
    }
    const double kept = m_textControl->textWidth();
    sizeUpdatesEnabled = false;
    m_textControl->setTextWidth(-1.0);
    const PvViewEdit *view = PvViewEdit::currentEditView();
    const PvPage *page = view ? view->page() : nullptr;
    if (page && document->size().width() > page->settings().paperWidth) {
        m_textControl->setTextWidth(kept); // one line would leave the paper
    } else {
        prepareGeometryChange();
        m_rectHeight = minHeight();
    }
    sizeUpdatesEnabled = true;
    updateSize(m_textControl->size());
}

void PvItemText::updateYOffset(double documentHeight)
{
    if (!m_textControl)
        return;
    const double boxHeight = m_rectHeight;
    const double aligned = alignPoint(QPointF(0.0, boxHeight), true).y() - alignPoint(QPointF(0.0, 0.0), true).y();
    const double box = qMax(boxHeight, aligned);
    const double d = documentHeight;
    if (m_textControl->textWidth() > 0.0) {
        switch (m_textVAlign) {
        case Qt::AlignTop: m_yOffset = 0.0; break;
        case Qt::AlignBottom: m_yOffset = box - d; break;
        default: m_yOffset = (box - d) * 0.5; break;
        }
    } else {
        m_yOffset = (box - d) * 0.5;
    }
}

double PvItemText::minHeight() const
{
    if (!m_textControl)
        return 4.0;
    // The scene asks for the bounds, and with them for this height, many times between two
    // changes of the text; reading it from the document costs a walk through its layout.
    if (paintCachesEnabled && m_documentHeight >= 0.0)
        return m_documentHeight;
    const double height = m_textControl->document()->size().height();
    if (paintCachesEnabled)
        m_documentHeight = height;
    return height;
}

void PvItemText::dropDocumentHeight()
{
    if (m_documentHeight < 0.0)
        return;
    // The bounds still answer with the kept height here: the scene takes the item out of its
    // index at the place it was, before the new height shows.
    if (!creatingControl)
        prepareGeometryChange();
    m_documentHeight = -1.0;
}

void PvItemText::setSize(const QSizeF &size)
{
    PvItemRoundRect::setSize(size);
    updateTextWidth();
}

void PvItemText::setWidth(double width)
{
    PvItemRoundRect::setWidth(width);
    updateTextWidth();
}

bool PvItemText::dragNodes(const QPointF &sceneDelta)
{
    if (!PvViewEdit::currentEditView())
        return false;
    createTextControl();
    if (!PvItemRoundRect::dragNodes(sceneDelta))
        return false;
    // Resizing by the nodes always fixes the width.
    sizeUpdatesEnabled = false;
    m_textControl->setTextWidth(m_rectWidth - marginLeft - marginRight);
    sizeUpdatesEnabled = true;
    return true;
}

void PvItemText::releaseNodes()
{
    if (!PvViewEdit::currentEditView())
        return;
    PvItemRoundRect::releaseNodes();
    m_referenceHeight = m_rectHeight;
}

void PvItemText::exchangeState(double &rectWidth, double &rectHeight, double &layoutWidth, QString &html)
{
    // The stored size is put back exactly, not recomputed from the restored text.
    sizeUpdatesEnabled = false;
    prepareGeometryChange();
    std::swap(m_rectWidth, rectWidth);
    std::swap(m_rectHeight, rectHeight);
    const double width = this->layoutWidth();
    setLayoutWidth(layoutWidth);
    layoutWidth = width;
    const QString current = htmlText();
    setHtml(html);
    html = current;
    sizeUpdatesEnabled = true;
    update();
}

// ---- Painting and hit tests -----------------------------------------------------------------

namespace {

// Whether a document is made of plain blocks in its root frame: nothing that the document's
// layout draws beyond the lines (frames, borders, backgrounds of frames or blocks, lists,
// rulers). Only a change of the document changes the answer.
bool plainBlocks(QTextDocument *document)
{
    const QTextFrame *root = document->rootFrame();
    const QTextFrameFormat rootFormat = root->frameFormat();
    if (!root->childFrames().isEmpty() || rootFormat.border() != 0.0 || rootFormat.background().style() != Qt::NoBrush)
        return false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (block.textList() || format.background().style() != Qt::NoBrush
            || format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            return false;
    }
    return true;
}

// Whether the document draws lines along or around its text: underlines, overlines, strike-outs
// and outlines are stroked with the font's line thickness, which can be more than a pixel.
bool hasTextLines(const QTextDocument *document)
{
    const QFont base = document->defaultFont();
    if (base.underline() || base.overline() || base.strikeOut())
        return true;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline
                || format.fontOverline() || format.fontStrikeOut() || format.hasProperty(QTextFormat::TextOutline))
                return true;
        }
    }
    return false;
}

// A document of plain blocks (plain: plainBlocks' answer for it), drawn through the blocks'
// own layouts as the document's layout would draw them, without its walk through frames,
// floats and cursor positions: false, with nothing drawn, where that walk would draw more
// than the lines (see plainBlocks, and an open input, a cursor or a selection). The caller has
// laid the document out to its end (by asking for its size), as the document's layout makes
// sure before it draws.
bool drawPlainBlocks(QPainter *painter, QTextDocument *document,
                     const QAbstractTextDocumentLayout::PaintContext &context, bool plain,
                     const QPointF &offset = QPointF())
{
    if (!plain || context.cursorPosition != -1 || !context.selections.isEmpty() || context.clip.isValid())
        return false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        // Input under way is shown by the block's layout, not told to the document.
        if (!layout || !layout->preeditAreaText().isEmpty())
            return false;
        // A block's layout forgets its shaped glyphs after each drawing unless told to keep
        // them; Qt drops them itself when the block changes.
        layout->setCacheEnabled(true);
    }
    const QPen kept = painter->pen();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        painter->setPen(context.palette.color(QPalette::Text));
        block.layout()->draw(painter, offset);
    }
    painter->setPen(kept);
    return true;
}

// Whether every glyph of the laid-out blocks, drawn at offset, lies inside the rectangle, so
// that a clip to it would cut nothing. Where a block's layout counts its position into the
// glyphs' places is left open: both places must lie inside.
bool glyphsInside(QTextDocument *document, const QPointF &offset, const QRectF &rect)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const QTextLayout *layout = block.layout();
        if (!layout)
            return false;
        const QPointF placed = offset + layout->position();
        for (const QGlyphRun &run : layout->glyphRuns()) {
            const QRectF ink = run.boundingRect();
            if (!rect.contains(ink.translated(offset)) || !rect.contains(ink.translated(placed)))
                return false;
        }
    }
    return true;
}

} // namespace

void PvItemText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The text may reach one unit above and below its box (the clip below).
    if (!isPaintable() || paintsNothingVisible(painter, penWidth() + 1.0))
        return;
    beginOutputPaint(painter);
    const bool framed = hasPen() || hasBrush();
    QPainterPath frame;
    if (framed) {
        frame = keptGeometryPath();
        if (hasBrush() && !Pv::outlineMode)
            paintPath(painter, frame, false, true);
    }
    painter->setBackgroundMode(Qt::TransparentMode);
    // A text made live for this paint only goes back to its stored state afterwards; a built
    // one that spells its frame again keeps it, and with it the way to be built again. The
    // spelling was proved for automatic widths only.
    QString keptPlainText;
    std::shared_ptr<const PvPlainTextFormats> keptFormats;
    if (!m_textControl && m_plainFormats && m_plainFormats->spelledBack && m_textWidth < 0.0) {
        keptPlainText = m_plainText;
        keptFormats = m_plainFormats;
    }
    const bool created = createTextControl();
    // Asking for the size lays the document out to its end, as its drawing needs it.
    const double documentHeight = m_textControl->document()->size().height();
    if (!created && m_documentHeight >= 0.0 && documentHeight != m_documentHeight) {
        // A change that Qt has not reported yet: the item leaves the index where it was.
        dropDocumentHeight();
    }

    // The plain blocks keep their shaped glyphs as they are checked; the document's own
    // drawing is told for all blocks.
    if (paintCachesEnabled && !created && !m_plainBlocksKnown) {
        m_plainBlocks = plainBlocks(m_textControl->document());
        m_textLines = hasTextLines(m_textControl->document());
        m_plainBlocksKnown = true;
    }
    const bool rounded = framed && qAbs(storedRadius()) > 1e-12;
    if (!rounded && paintCachesEnabled && !created && m_plainBlocksKnown && m_plainBlocks && !m_textLines
        && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Pdf) {
        // Every clip and every change of the painter's matrix opens a graphics state of its own
        // in a PDF: plain lines that keep inside their box are written as they are, at their
        // place.
        const QRectF g = geometryRect();
        const QRectF clip(g.x(), g.y() - 1.0, g.width(), g.height() + 2.0);
        updateYOffset(documentHeight);
        const QPointF o = alignPoint(QPointF(0.0, 0.0), true);
        const QPointF offset(o.x() + marginLeft, o.y() + m_yOffset);
        QTextDocument *document = m_textControl->document();
        const QAbstractTextDocumentLayout::PaintContext context = m_textControl->getPaintContext(nullptr);
        if (glyphsInside(document, offset, clip) && drawPlainBlocks(painter, document, context, true, offset)) {
            if (hasPen())
                paintPath(painter, frame, true, false);
            endPaint(painter);
            return;
        }
    }

    painter->save();
    if (rounded) {
        painter->setClipPath(drawnCopy(frame), Qt::IntersectClip);
    } else {
        const QRectF g = geometryRect();
        painter->setClipRect(QRectF(g.x(), g.y() - 1.0, g.width(), g.height() + 2.0), Qt::IntersectClip);
    }
    updateYOffset(documentHeight);
    const QPointF o = alignPoint(QPointF(0.0, 0.0), true);
    painter->translate(o.x() + marginLeft, o.y() + m_yOffset);
    QTextDocument *document = m_textControl->document();
    const QAbstractTextDocumentLayout::PaintContext context = m_textControl->getPaintContext(nullptr);
    if (!paintCachesEnabled || created || !drawPlainBlocks(painter, document, context, m_plainBlocks)) {
        if (paintCachesEnabled && !created) {
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                if (QTextLayout *layout = block.layout())
                    layout->setCacheEnabled(true);
            }
        }
        document->documentLayout()->draw(painter, context);
    }
    painter->restore();

    if (created && keptFormats) {
        dropTextControl();
        m_plainText = keptPlainText;
        m_plainFormats = keptFormats;
    } else if (created) {
        updateFontFromDocument();
    }
    if (hasPen())
        paintPath(painter, frame, true, false);
    endPaint(painter);
}

bool PvItemText::paintsAlikeInAnyArea(double scale) const
{
    // Known only from a paint of the document as it stands: lists, rulers, frames and the
    // lines along the text may be stroked wider than a pixel; input under way is underlined.
    if (!m_textControl || !m_plainBlocksKnown || !m_plainBlocks || m_textLines
        || !PvItemShape::paintsAlikeInAnyArea(scale))
        return false;
    const QTextDocument *document = m_textControl->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (layout && !layout->preeditAreaText().isEmpty())
            return false;
    }
    return true;
}

QPainterPath PvItemText::shapePath(bool filled) const
{
    if (hasPen() || (hasBrush() && !filled))
        return geometryPath();
    QPainterPath path;
    path.addRect(geometryRect());
    return path;
}

bool PvItemText::isValid() const
{
    if (hasPen() || hasBrush())
        return true;
    const bool empty = m_textControl ? m_textControl->document()->isEmpty()
                                     : (m_plainFormats ? m_plainText.isEmpty() : m_html.isEmpty());
    if (!empty)
        return true;
    return m_textControl && m_textControl->textWidth() >= 0.0;
}

PvItem *PvItemText::clone(PvItem *parentItem) const
{
    auto *copy = new PvItemText(0);
    copy->copyFrom(this, parentItem);
    copy->setLayoutWidth(layoutWidth());
    copy->setSize(QSizeF(m_rectWidth, m_rectHeight));
    // The copy keeps the box as it is: laying out the copied text must not shrink a fixed box
    // to the text before the reference height is copied.
    sizeUpdatesEnabled = false;
    copy->setHtml(htmlText());
    sizeUpdatesEnabled = true;
    copy->m_yOffset = m_yOffset;
    copy->m_textVAlign = m_textVAlign;
    copy->m_referenceHeight = m_referenceHeight;
    return copy;
}

// ---- Text attributes ------------------------------------------------------------------------

bool PvItemText::isFocusedText() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    return view && view->focusTextItem() == this;
}

PvFont PvItemText::characterFont(const QTextCursor &cursor) const
{
    return characterFont(cursor.charFormat(), cursor.blockFormat(), cursor.document());
}

PvFont PvItemText::characterFont(const QTextCharFormat &format, const QTextBlockFormat &blockFormat,
                                 const QTextDocument *document) const
{
    // What the format leaves open the document's default font decides, as in the layout.
    const QFont font = document ? format.font().resolve(document->defaultFont()) : format.font();
    const QBrush background = format.background();
    const bool fixed = m_textControl && m_textControl->textWidth() >= 0.0;
    // HTML carries no stretch: a character without one is laid out unstretched.
    const int stretch = font.stretch() == QFont::AnyStretch ? int(QFont::Unstretched) : font.stretch();
    return PvFont(font.pixelSize(), float(font.pointSizeF()), font.family(),
                  PvColor::colorFromBrush(format.foreground(), false),
                  background.style() == Qt::NoBrush ? Pv::noColor : background.color(), font.bold() ? 1 : 0,
                  font.italic() ? 1 : 0, font.underline() ? 1 : 0, font.strikeOut() ? 1 : 0, stretch,
                  int(blockFormat.alignment()), m_textVAlign, int(format.verticalAlignment()), fixed ? 1 : 0);
}

PvFont PvItemText::rangeFont(const QTextCursor &range) const
{
    const int a = range.anchor();
    const int p = range.position();
    const int low = qMin(a, p);
    const int high = qMax(a, p);
    if (high - low <= 1) {
        // One cursor position: the character before it (the first one at position 0).
        QTextCursor cursor(range);
        cursor.setPosition(a == p ? qMax(p, 1) : high);
        return characterFont(cursor);
    }

    // Every cursor position from low + 1 to high stands for the character before it, but at the
    // start of a block that holds text for the block's first character, and at the start of an
    // empty block for the end of the block before it, each with the block format of its block,
    // as a cursor placed there reads them. Placing a cursor lays out the line, so the positions
    // are visited by block and fragment instead, each format once per alignment: merging a
    // font a second time changes nothing, and the first font still leads.
    const QTextDocument *document = range.document();
    const int first = low + 1;
    PvFont font;
    bool found = false;
    QSet<quint64> seen;
    // Merges the font of a format not seen before with this alignment.
    auto take = [&](int formatIndex, int alignment, const QTextBlockFormat &blockFormat, auto formatOf) {
        const quint64 key = (quint64(quint32(formatIndex)) << 32) | quint32(alignment);
        if (seen.contains(key))
            return;
        seen.insert(key);
        const PvFont character = characterFont(formatOf(), blockFormat, document);
        if (found) {
            font.merge(character);
        } else {
            font = character;
            found = true;
        }
    };
    for (QTextBlock block = document->findBlock(first); block.isValid() && block.position() <= high;
         block = block.next()) {
        const int start = block.position();
        const int length = block.length();
        const QTextBlockFormat blockFormat = block.blockFormat();
        const int alignment = int(blockFormat.alignment());
        const bool startInRange = start >= first;
        if (startInRange && length == 1)
            take(block.charFormatIndex(), alignment, blockFormat, [&] { return block.charFormat(); });
        // The characters of the block's text that the positions in it read.
        const int from = qMax(first - 1, start);
        int to = qMin(high - 1, start + length - 2);
        if (startInRange && length > 1)
            to = qMax(to, start);
        if (from > to)
            continue;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentStart = fragment.position();
            if (fragmentStart > to)
                break;
            if (fragmentStart + fragment.length() - 1 >= from)
                take(fragment.charFormatIndex(), alignment, blockFormat, [&] { return fragment.charFormat(); });
        }
    }
    return font;
}

PvFont PvItemText::font() const
{
    if (m_textControl && !m_textControl->document()->isEmpty()) {
        QTextCursor cursor = m_textControl->textCursor();
        if (!isFocusedText())
            cursor.select(QTextCursor::Document);
        return rangeFont(cursor);
    }
    PvFont font = m_itemFont;
    font.fixedSize = m_textControl && m_textControl->textWidth() >= 0.0 ? 1 : 0;
    return font;
}

PvFont PvItemText::wholeTextFont() const
{
    if (!m_textControl || m_textControl->document()->isEmpty())
        return m_itemFont;
    QTextCursor cursor(m_textControl->document());
    cursor.select(QTextCursor::Document);
    return rangeFont(cursor);
}

void PvItemText::setFont(const PvFont &change)
{
    if (!m_textControl)
        return;
    QTextDocument *document = m_textControl->document();
    if (document->isEmpty()) {
        // An empty text keeps its attributes in the item, from the tool bar's font.
        if (const PvViewEdit *view = PvViewEdit::currentEditView())
            m_itemFont.apply(view->currentFont());
        document->setDefaultFont(m_itemFont.toQFont());
        setFixedSize(m_itemFont.fixedSize);
        return;
    }
    QTextCursor cursor = m_textControl->textCursor();
    if (!isFocusedText()) {
        cursor.select(QTextCursor::Document);
    } else if (!cursor.hasSelection()) {
        cursor.select(QTextCursor::WordUnderCursor);
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }

    if (change.vAlign != 0 && !applyViewFont)
        m_textVAlign = change.vAlign;
    mergeFontChange(cursor, change, !applyViewFont);
    setFixedSize(change.fixedSize);
    m_fontFromDocument = true;
}

// ---- Edit mode ------------------------------------------------------------------------------

void PvItemText::disposeEditSnapshot()
{
    if (m_editSnapshot && !m_editSnapshot->macro())
        delete m_editSnapshot;
    m_editSnapshot = nullptr;
}

void PvItemText::clearEditHistory()
{
    if (m_textControl)
        m_textControl->document()->clearUndoRedoStacks();
    m_undoGlue.clear();
    m_redoGlue.clear();
}

void PvItemText::connectEditView(bool connectSignals)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view || !m_textControl)
        return;
    if (connectSignals) {
        connect(m_textControl, &QWidgetTextControl::modificationChanged, view, &PvViewEdit::modified);
        connect(m_textControl, &QWidgetTextControl::undoAvailable, view, &PvViewEdit::undoRedoChanged);
        connect(m_textControl, &QWidgetTextControl::redoAvailable, view, &PvViewEdit::undoRedoChanged);
        connect(m_textControl, &QWidgetTextControl::selectionChanged, view, &PvViewEdit::selectionChanged);
    } else {
        disconnect(m_textControl, &QWidgetTextControl::modificationChanged, view, &PvViewEdit::modified);
        disconnect(m_textControl, &QWidgetTextControl::undoAvailable, view, &PvViewEdit::undoRedoChanged);
        disconnect(m_textControl, &QWidgetTextControl::redoAvailable, view, &PvViewEdit::undoRedoChanged);
        disconnect(m_textControl, &QWidgetTextControl::selectionChanged, view, &PvViewEdit::selectionChanged);
    }
}

void PvItemText::place(const QPointF &scenePoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const bool isNew = !page();
    if (isNew)
        m_itemFont.apply(view->currentFont());
    PvItemRoundRect::place(scenePoint);
    m_placedNew = isNew && page();
    createTextControl();
    QTextDocument *document = m_textControl->document();
    if (isNew) {
        updateSize(m_textControl->size());
        // Every new text starts with an automatic width.
        PvFont current = view->currentFont();
        current.fixedSize = 0;
        view->setCurrentFont(current);
        m_itemFont.apply(view->currentFont());
        document->setDefaultFont(m_itemFont.toQFont());
    } else {
        disposeEditSnapshot();
        {
            const PvOpenMacroScope outsideMacros(nullptr);
            m_editSnapshot = new TextCreateCommand(true, this);
        }
        if (document->characterCount() > 1) {
            QTextCursor cursor(document);
            cursor.setPosition(1);
            m_itemFont = characterFont(cursor);
            // The placeholder of a text saved empty is no text.
            if (document->characterCount() <= 2 && document->characterAt(0) == QChar(0x00A0)) {
                const QFont placeholderFont = cursor.charFormat().font().resolve(document->defaultFont());
                m_textControl->setPlainText(QString());
                document->setDefaultFont(placeholderFont);
            }
        }
    }
    view->setTextEditItem(this);
    clearEditHistory();
    document->setModified(false);
    setFlag(ItemIsFocusable, true);
    connectEditView(true);
    emit view->setEditMode();
    setFocus(Qt::OtherFocusReason);
    if (!isNew) {
        // The control puts its cursor where the user clicked.
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setPos(mapFromScene(scenePoint));
        press.setScenePos(scenePoint);
        press.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(scenePoint)));
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        mousePressEvent(&press);
    }
}

bool PvItemText::finishPlacement()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    clearEditHistory();
    if (view->textEditItem() == this)
        view->setTextEditItem(nullptr);
    emit view->setEditMode();
    connectEditView(false);
    clearFocus();
    // Out of edit mode font and setFont act on the whole text again.
    if (view->focusTextItem() == this)
        view->setFocusTextItem(nullptr);
    const bool modified = m_textControl && m_textControl->document()->isModified();
    if (m_textControl) {
        QTextCursor cursor = m_textControl->textCursor();
        cursor.clearSelection();
        m_textControl->setTextCursor(cursor);
        m_textControl->document()->clearUndoRedoStacks();
    }
    setFlag(ItemIsFocusable, false);

    if (modified && m_editSnapshot) {
        TextChangeCommand *change = nullptr;
        {
            const PvOpenMacroScope outsideMacros(nullptr);
            change = new TextChangeCommand(this);
        }
        pushCommand(change);
        disposeEditSnapshot();
    }
    const bool isNew = m_placedNew;
    m_placedNew = false;
    if (isValid()) {
        if (isNew)
            pushCreateCommand();
        disposeEditSnapshot();
        m_referenceHeight = m_rectHeight;
        return true;
    }
    if (isNew)
        view->forgetItem(this); // deletes this item
    else
        pushDeleteCommand(); // deletes this item
    return false;
}

void PvItemText::pushFontCommand(const PvFont &change)
{
    if (isFocusedText()) {
        // Part of the change command that ends the edit.
        setFont(change);
    } else if (PvViewEdit::currentEditView()) {
        pushCommand(new FontCommand(this, change));
    }
    update();
}

void PvItemText::pushDeleteCommand()
{
    if (!PvViewEdit::currentEditView())
        return;
    if (m_editSnapshot) {
        // The text goes with its content from before the edit.
        TextCreateCommand *snapshot = m_editSnapshot;
        m_editSnapshot = nullptr;
        pushCommand(snapshot);
    } else {
        pushCommand(new TextCreateCommand(true, this));
    }
}

void PvItemText::pushCreateCommand()
{
    createTextControl();
    pushCommand(new TextCreateCommand(false, this));
}

// ---- Events ---------------------------------------------------------------------------------

void PvItemText::keyPressEvent(QKeyEvent *event)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view || !m_textControl)
        return;
    typing = true;
    applyViewFont = m_textControl->document()->isEmpty();
    const PvFont kept = view->currentFont();
    m_textControl->processEvent(event, QPointF(0.0, 0.0));
    if (m_textControl->document()->isEmpty()) {
        m_itemFont = kept;
        m_textControl->document()->setDefaultFont(kept.toQFont());
        view->updateCurrentStyle(false);
    }
    markChanged();
    typing = false;
}

void PvItemText::forwardMouseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_textControl)
        m_textControl->processEvent(event, QPointF(-marginLeft, -m_yOffset));
}

void PvItemText::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event);
}

void PvItemText::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event);
}

void PvItemText::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event);
}

void PvItemText::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event);
}

void PvItemText::focusInEvent(QFocusEvent *event)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view || !m_textControl)
        return;
    m_textControl->processEvent(event, QPointF(0.0, 0.0));
    view->setFocusTextItem(this);
    emit view->undoRedoChanged();
    update();
}

void PvItemText::focusOutEvent(QFocusEvent *event)
{
    if (!m_textControl)
        return;
    m_textControl->processEvent(event, QPointF(0.0, 0.0));
    update();
}

void PvItemText::updateRect(const QRectF &)
{
    update();
}

void PvItemText::ensureVisibleRect(const QRectF &rect)
{
    if (hasFocus())
        ensureVisible(rect.translated(marginLeft, m_yOffset), 10, 10);
}

void PvItemText::currentFormatChanged()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view || !m_textControl)
        return;
    if (applyViewFont) {
        // The first character typed into an empty text takes the tool bar's font.
        setFont(view->currentFont());
        applyViewFont = false;
    }
    view->updateCurrentStyle(false);
}

// ---- Editing operations ---------------------------------------------------------------------

void PvItemText::undo()
{
    if (!m_textControl)
        return;
    QTextDocument *document = m_textControl->document();
    prepareGeometryChange();
    update();
    for (;;) {
        const int n = document->availableUndoSteps();
        if (!m_undoGlue.contains(n)) {
            document->undo();
            break;
        }
        m_undoGlue.removeAll(n);
        document->undo();
        m_redoGlue.append(document->availableRedoSteps());
    }
    updateSize(m_textControl->size());
    update();
}

void PvItemText::redo()
{
    if (!m_textControl)
        return;
    QTextDocument *document = m_textControl->document();
    prepareGeometryChange();
    update();
    document->redo();
    for (;;) {
        const int n = document->availableRedoSteps();
        if (!m_redoGlue.contains(n))
            break;
        m_redoGlue.removeAll(n);
        document->redo();
        m_undoGlue.append(document->availableUndoSteps());
    }
    updateSize(m_textControl->size());
    update();
}

bool PvItemText::canUndo() const
{
    return m_textControl && m_textControl->document()->isUndoAvailable();
}

bool PvItemText::canRedo() const
{
    return m_textControl && m_textControl->document()->isRedoAvailable();
}

QString PvItemText::undoText() const
{
    return tr("Text editieren");
}

QString PvItemText::redoText() const
{
    return tr("Text editieren");
}

bool PvItemText::hasSelection() const
{
    return m_textControl && m_textControl->textCursor().hasSelection();
}

void PvItemText::selectAll()
{
    if (m_textControl)
        m_textControl->selectAll();
}

void PvItemText::clearSelection()
{
    if (!m_textControl)
        return;
    QTextCursor cursor = m_textControl->textCursor();
    cursor.clearSelection();
    m_textControl->setTextCursor(cursor);
}

void PvItemText::copy()
{
    if (m_textControl)
        m_textControl->copy();
}

void PvItemText::paste()
{
    if (!m_textControl)
        return;
    prepareGeometryChange();
    update();
    m_textControl->paste();
    updateSize(m_textControl->size());
    update();
}

void PvItemText::cut()
{
    if (!m_textControl)
        return;
    prepareGeometryChange();
    update();
    m_textControl->cut();
    updateSize(m_textControl->size());
    update();
}

bool PvItemText::insertChar(QChar ch)
{
    if (!PvViewEdit::currentEditView() || !m_textControl)
        return false;
    prepareGeometryChange();
    QTextCursor cursor = m_textControl->textCursor();
    applyViewFont = cursor.position() == 0;
    const bool hadSelection = cursor.hasSelection();
    cursor.insertText(QString(ch));
    if (hadSelection) {
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    m_textControl->setTextCursor(cursor);
    updateSize(m_textControl->size());
    update();
    markChanged();
    return true;
}

QChar PvItemText::currentChar() const
{
    if (!m_textControl)
        return QChar();
    QTextCursor cursor = m_textControl->textCursor();
    if (!cursor.hasSelection()) {
        cursor.movePosition(cursor.position() <= 0 ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                            QTextCursor::KeepAnchor);
    }
    const QString selected = cursor.selectedText();
    return selected.isEmpty() ? QChar() : selected.at(0);
}

// ---- Conversion into outlines ---------------------------------------------------------------

bool PvItemText::convertToPath()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    PvPage *page = this->page();
    if (!view || !page)
        return false;

    // The text laid out again as it is shown; what follows must not read the item, which the
    // deletion below may already have taken.
    PvTextDocument document;
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0.0);
    document.setTextWidth(layoutWidth());
    document.setHtml(htmlText());
    const double keptZ = zValue();
    const QPointF position = pos();
    const QTransform t = transform();
    const QTransform matrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
    PvItemGroup *group = parentGroup();
    const int layer = layerIndex();
    const double yOffset = m_yOffset;

    // The frame, if any, survives as a polygon; the text goes in every case.
    if ((!hasPen() && !hasBrush()) || !PvItem::convertToPath())
        pushDeleteCommand();

    const double padding = document.rootFrame()->frameFormat().padding();
    const double firstTop = document.documentLayout()->blockBoundingRect(document.begin()).top();
    const bool selectable = !group || group == view->openGroup();
    double z = keptZ;
    QTextCursor cursor(&document);
    for (;;) {
        z += 0.001;
        cursor.clearSelection();
        if (!cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor))
            break;
        const QString selected = cursor.selectedText();
        const QChar ch = selected.isEmpty() ? QChar() : selected.at(0);
        if (!ch.isLetterOrNumber() && !ch.isPunct() && !ch.isSymbol())
            continue; // spaces, tabs and paragraph ends count for z but make no polygon
        const int index = qMin(cursor.anchor(), cursor.position());
        const QTextBlock block = document.findBlock(index);
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const int inBlock = index - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid())
            continue;
        const double blockTop = document.documentLayout()->blockBoundingRect(block).top() - firstTop;
        const double x = line.cursorToX(inBlock) + padding;
        const double y = yOffset + blockTop + line.y() + line.ascent();
        const QTextCharFormat format = cursor.charFormat();
        QPainterPath glyph;
        glyph.addText(x + marginLeft, y, format.font().resolve(document.defaultFont()), QString(ch));
        if (glyph.elementCount() <= 1)
            continue;

        auto *polygon = new PvItemPolygon(glyph, true);
        polygon->setSelected(true);
        polygon->setPen(PvPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor));
        PvBrush fill(PvColor::colorFromBrush(format.foreground(), false));
        fill.pattern = PvBrush::FDiagPattern;
        fill.gradient = PvBrush::GradientStyle(1);
        fill.texture = PvBrush::FirstTexture;
        fill.bkColor = Pv::noColor;
        polygon->setBrush(fill);
        polygon->setTransform(matrix);
        if (!polygon->isValid()) {
            delete polygon;
            continue;
        }
        // The page re-bases z on the layer, as for every top-level item.
        page->insertItem(polygon, group, layer, position, selectable, true, z);
        polygon->moveOrigin(QPointF(0.0, 0.0), false);
        polygon->pushCreateCommand();
    }
    markChanged();
    return true;
}
