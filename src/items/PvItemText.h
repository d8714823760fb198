#pragma once

#include "PvItemRoundRect.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <memory>

struct PvPlainTextFormats;
class QTextBlockFormat;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QWidgetTextControl;
class TextCreateCommand;

// A block of rich text on a page, element "text". It is a rounded rectangle, so it may carry a
// frame, and the one item that is also a QObject: it owns a text control (Qt's rich-text
// editing engine) and receives its signals.
//
// Two states: stored, while no view shows the page (the HTML in html, the layout width in
// textWidth), and live, while a view shows it or it is edited (the control's document holds the
// text and the control's text width counts). A text has an automatic width (textWidth -1: the
// box grows with the longest line) or a fixed one (the text wraps inside the box). The text is
// laid out 2 scene units from the left edge and 0 from the top.
class PvItemText : public QObject, public PvItemRoundRect
{
    Q_OBJECT
public:
    // For the text tool, clone and the create command: no text, automatic width.
    explicit PvItemText(int id = 0);
    // A text from HTML or a plain string (clipboard, importers), with a control at once; a new id.
    explicit PvItemText(const QString &text, const PvFont *font = nullptr);
    // Reads the body of a "text" element; the control is made when the page is shown.
    explicit PvItemText(PvXmlStreamReader &reader);
    // A plain string as a stored text (no control), exactly as the string constructor followed
    // by updateFontFromDocument leaves it: for importers that make thousands of texts. Texts of
    // one font share their HTML frame, and equal texts their layout, so most of them need no
    // document at all.
    static PvItemText *fromPlainText(const QString &text, const PvFont &font);
    // A plain string as a live text, as the string constructor makes it, but never read as HTML,
    // whatever it ends with: for importers, whose texts are plain.
    static PvItemText *livePlainText(const QString &text, const PvFont &font);
    ~PvItemText() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool paintsAlikeInAnyArea(double scale) const override;

    PvItem *clone(PvItem *parentItem) const override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    QString tagName() const override;
    QString displayName() const override;
    // A frame, a text or an empty fixed box; an empty automatic text is not kept.
    bool isValid() const override;
    void prepare() override { createTextControl(); }
    void refresh() override { updateFontFromDocument(); }

    // In-place editing: the text control's own history and clipboard.
    void undo() override;
    bool canUndo() const override;
    QString undoText() const override;
    void redo() override;
    bool canRedo() const override;
    QString redoText() const override;
    bool hasSelection() const override;
    void selectAll() override;
    void clearSelection() override;
    void copy() override;
    void paste() override;
    void cut() override;

    void pushFontCommand(const PvFont &change) override;
    void pushDeleteCommand() override;
    void pushCreateCommand() override;

    // Edit mode lasts from place to finishPlacement, one text at a time.
    void place(const QPointF &scenePoint) override;
    bool finishPlacement() override;
    void releaseNodes() override;
    bool dragNodes(const QPointF &sceneDelta) override;
    void setWidth(double width) override;
    // Every visible character becomes a filled polygon in its colour, stacked 0.001 apart in z
    // in text order; a frame becomes a polygon of its own. The text is deleted.
    bool convertToPath() override;
    bool insertChar(QChar ch) override;
    QChar currentChar() const override;

    PvFont font() const override;
    void setFont(const PvFont &change) override;
    bool hasFont() const override { return true; }
    bool supportsFont() const override { return true; }
    bool isSolid(bool) const override { return true; }
    QPainterPath shapePath(bool filled) const override;

    void setSize(const QSizeF &size) override;
    bool keepSquare() const override { return false; }
    bool keepProportions() const override { return false; }
    double minWidth() const override { return 4.0; }
    // The laid-out text's height, so that the geometric rectangle never cuts it off.
    double minHeight() const override;

    // The text's HTML as files, commands and copies keep it.
    QString htmlText() const;
    void setHtml(const QString &html);
    // Rewrites every "font-size:<n>pt" as the whole number of pixels at dpi; other units and
    // malformed sizes stay as they are. One pass over the text.
    static QString pointSizesToPixels(const QString &html, int dpi);

    // True when it created the control.
    bool createTextControl();
    // Moves the text back into the item and drops the control.
    void updateFontFromDocument();
    // Deletes the control and forgets what was measured or written from it.
    void dropTextControl();

    // The control's text width while there is a control, else the stored one; -1 automatic.
    double layoutWidth() const;
    void setLayoutWidth(double width);
    QWidgetTextControl *textControl() const { return m_textControl; }
    QTextDocument *textDocument() const;
    PvFont itemFont() const { return m_itemFont; }
    double yOffset() const { return m_yOffset; }
    double referenceHeight() const { return m_referenceHeight; }
    int textVAlign() const { return m_textVAlign; }
    void setTextVAlign(int align) { m_textVAlign = align; }
    // The font of every character of the text, whatever the edit view's focus.
    PvFont wholeTextFont() const;

    // The restore step of the text's commands: size, layout width and HTML exchanged with the
    // given values, which then hold the item's former ones.
    void exchangeState(double &rectWidth, double &rectHeight, double &layoutWidth, QString &html);

    // Clears the control's undo and redo history and both glue lists.
    void clearEditHistory();
    // The text as it was when edit mode began (a delete command built outside any macro); null
    // for a new text and outside edit mode. Each text keeps its own, so that texts edited in
    // two windows at once never take each other's.
    const TextCreateCommand *editSnapshot() const { return m_editSnapshot; }

    // While false, updateSize does nothing: set around the item's own width and content changes.
    static bool sizeUpdatesEnabled;
    static bool creatingControl;
    // At the next format change of the cursor the edit view's font goes to the text; while set,
    // setFont leaves the alignments alone.
    static bool applyViewFont;
    // Set while a key press is handled.
    static bool typing;

public slots:
    void setFixedSize(int fixed);

private slots:
    void updateRect(const QRectF &rect);
    void updateTextWidth();
    // documentHeight: the height of the laid-out document.
    void updateYOffset(double documentHeight);
    void updateSize(const QSizeF &size);
    void ensureVisibleRect(const QRectF &rect);
    void currentFormatChanged();
    // Forgets the kept height of the laid-out text (minHeight), announcing the change of the
    // bounds first.
    void dropDocumentHeight();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The full way of fromPlainText: livePlainText, then updateFontFromDocument.
    static PvItemText *fullPlainText(const QString &text, const PvFont &font);
    void forwardMouseEvent(QGraphicsSceneMouseEvent *event);
    // This item is the edit view's focused text: font and setFont act on its selection.
    bool isFocusedText() const;
    // The font of the character before the cursor, with the cursor's block format.
    PvFont characterFont(const QTextCursor &cursor) const;
    PvFont characterFont(const QTextCharFormat &format, const QTextBlockFormat &blockFormat,
                         const QTextDocument *document) const;
    // The font of the cursor's range, as the tool bar shows it.
    PvFont rangeFont(const QTextCursor &cursor) const;
    void connectEditView(bool connectSignals);
    void disposeEditSnapshot();

    QString m_html;
    // m_html is a plain string, even where it looks like HTML; until the control takes it.
    bool m_plainString = false;
    // While stored as fromPlainText made it: the plain string and the formats that reading its
    // HTML frame gives, shared by the texts of one font, so that the document is built from the
    // plain string without reading the HTML. m_html is empty then: htmlText spells the frame
    // around the string when asked. Cleared when anything else sets the HTML.
    QString m_plainText;
    std::shared_ptr<const PvPlainTextFormats> m_plainFormats;
    // The text of the live document as htmlText spelt it last, while the document has not
    // changed since (nor the application's font, on which the neutral default rests): saving
    // does not lay out every text again and again.
    mutable QString m_savedHtml;
    mutable QFont m_savedHtmlFont;
    mutable bool m_savedHtmlCurrent = false;
    PvFont m_itemFont;
    bool m_fontFromDocument = true;
    QWidgetTextControl *m_textControl = nullptr;
    // The live document's height as minHeight read it last; -1 while not known.
    mutable double m_documentHeight = -1.0;
    // Whether the document is made of plain blocks only (as drawing through the blocks' own
    // layouts needs), kept until the document changes; meaningful while m_plainBlocksKnown.
    bool m_plainBlocksKnown = false;
    bool m_plainBlocks = false;
    // Whether any of its text is underlined, overlined, struck out or outlined; meaningful while
    // m_plainBlocksKnown.
    bool m_textLines = true;
    double m_yOffset = 0.0;
    double m_referenceHeight = 0.0;
    double m_textWidth = -1.0;
    int m_textVAlign = 128; // Qt::AlignVCenter
    // The last place put the item on the page: finishPlacement records its creation.
    bool m_placedNew = false;
    TextCreateCommand *m_editSnapshot = nullptr;
    // Available undo (redo) steps of the control at which an undo (redo) continues with the
    // next step: they glue the removal of overflowing text to the keystroke that caused it.
    QList<int> m_undoGlue;
    QList<int> m_redoGlue;
};
