/*
 * Keeps the view's current pen, brush and font and applies each change to the selected items
 * inside one macro. A setter stores its value in m_currentPen, m_currentBrush or m_currentFont and
 * then calls setCurPen, setCurBrush or setCurFont, which all end in applyCurrentStyle. Pen and
 * brush are pushed whole, while the font setters go through applyFontField, which hands over a
 * font holding just the changed field. The stored value changes even when the view is not editable
 * or nothing is selected; only the push to the items is left out then.
 */
#include "PvViewEdit.h"

#include "PvItem.h"
#include "PvBrush.h"

#include <QGraphicsItem>

// A single selected item gets the value without a look at the defined flags or at hasPen and its
// siblings. Several items are changed only when the value is defined, and those lacking the
// attribute are skipped. With an empty selection just the style state at the end is set.
// leaveEditMode and focusItem matter for a single item only.
void PvViewEdit::applyCurrentStyle(Pv::StyleState kind, const QString &text, bool leaveEditMode, bool focusItem)
{
    if (!m_editable)
        return;
    auto has = [kind](const PvItem *item) {
        return kind == Pv::StylePen ? item->hasPen() : kind == Pv::StyleBrush ? item->hasBrush() : item->hasFont();
    };
    auto push = [this, kind](PvItem *item) {
        if (kind == Pv::StylePen)
            item->pushPenCommand(m_currentPen);
        else if (kind == Pv::StyleBrush)
            item->pushBrushCommand(m_currentBrush);
        else
            item->pushFontCommand(m_currentFont);
    };
    const bool defined =
        kind == Pv::StylePen ? m_penDefined : kind == Pv::StyleBrush ? m_brushDefined : m_fontDefined;
    bool bracketOpen = false;
    if (m_selectedItems.size() == 1) {
        pushCurrentView();
        auto *item = dynamic_cast<PvItem *>(m_selectedItems.first());
        // A text being typed that is still empty keeps its editor.
        if (item && item->isValid() && leaveEditMode)
            endTextEdit();
        if (m_operationDepth == 0)
            updateSelectionRect();
        ++m_operationDepth;
        m_heldItem = nullptr;
        bracketOpen = true;
        // The selection is read again and item is not reused, because ending the text edit above
        // may have changed what is selected.
        if (m_selectedItems.size() == 1) {
            if (auto *still = dynamic_cast<PvItem *>(m_selectedItems.first())) {
                beginMacro(text, true);
                push(still);
                endMacro();
                documentModified();
            }
        }
        if (focusItem) {
            // The view takes the focus first and then passes it to the item in editing, so typing
            // can go on there after a style control was used.
            setFocus();
            if (m_itemInProgress) {
                pushCurrentView();
                m_itemInProgress->setFocus(Qt::OtherFocusReason);
                popCurrentView();
            }
        }
    } else if (m_selectedItems.size() > 1 && defined) {
        beginOperation();
        bracketOpen = true;
        beginMacro(text, true);
        // The loop runs over a copy, so a change of m_selectedItems during a push cannot disturb
        // the iteration.
        const QList<QGraphicsItem *> selected = m_selectedItems;
        for (QGraphicsItem *graphicsItem : selected) {
            auto *item = dynamic_cast<PvItem *>(graphicsItem);
            if (item && has(item))
                push(item);
        }
        endMacro();
        documentModified();
    }
    // Both branches share this closing, so each must leave one pushed view and a depth raised by
    // one. Only the outermost operation, back at depth 0, updates the selection.
    if (bracketOpen) {
        if (m_operationDepth > 0)
            --m_operationDepth;
        // The current value stays as set: it is not recomputed from the items.
        if (m_operationDepth == 0)
            updateSelection(3, false);
        popCurrentView();
    }
    // pipetteRelease reads m_styleState to choose between pen, brush and font, so the kind applied
    // last also steers the pipette.
    m_styleState = kind;
    m_lastStyleState = kind;
}

void PvViewEdit::setCurPen(QString text)
{
    applyCurrentStyle(Pv::StylePen, text, true, false);
}

namespace {

// The clamps of the style fields compare as unsigned numbers, so negative codes fall back too.
template <typename T>
T clampedCode(T value, unsigned highest, T fallback)
{
    // With highest 8, code 8 passes and 9 gives the fallback; -1 turns into 4294967295 and gives
    // the fallback as well.
    return unsigned(value) > highest ? fallback : value;
}

} // namespace

void PvViewEdit::setCurPenStyle(PvPen::PenStyle style)
{
    m_currentPen.style = clampedCode(style, 8, PvPen::SolidLine);
    setCurPen(tr("Linientyp ändern"));
}

// Limits the width to the range 0 to 20: 25 becomes 20, -1 becomes 0, and a NaN fails both
// comparisons and becomes 0 too.
void PvViewEdit::setCurPenWidth(double width)
{
    // 20 scene units are 5 mm; 0 is the undefined width.
    m_currentPen.width = width > 20.0 ? 20.0 : width > 0.0 ? width : 0.0;
    setCurPen(tr("Linienstärke ändern"));
}

void PvViewEdit::setCurPenColor(QColor color)
{
    // Pv::noColor is not stored, yet the pen is still pushed, with its old colour.
    if (color != Pv::noColor)
        m_currentPen.color = color;
    setCurPen(tr("Linienfarbe ändern"));
}

void PvViewEdit::setCurPenBkColor(QColor bkColor)
{
    // Unlike the line colour, the background accepts Pv::noColor.
    m_currentPen.bkColor = bkColor;
    setCurPen(tr("Linienhintergrundfarbe ändern"));
}

// The value goes straight into the alpha channel, so 0 is invisible and 255 opaque. Line colour
// and background get the same alpha; a line colour that would equal Pv::noColor is not stored.
void PvViewEdit::setCurPenTransparency(int transparency)
{
    QColor color = m_currentPen.color;
    color.setAlpha(transparency);
    if (color != Pv::noColor)
        m_currentPen.color = color;
    m_currentPen.bkColor.setAlpha(transparency);
    setCurPen(tr("Linientransparenz ändern"));
}

void PvViewEdit::setCurPenCap(PvPen::PenCapStyle cap)
{
    m_currentPen.cap = clampedCode(cap, 3, PvPen::RoundCap);
    setCurPen(tr("Linienenden ändern"));
}

void PvViewEdit::setCurPenJoin(PvPen::PenJoinStyle join)
{
    m_currentPen.join = clampedCode(join, 3, PvPen::RoundJoin);
    setCurPen(tr("Linienverbindung ändern"));
}

void PvViewEdit::setCurPenAntialiasing(PvPen::PenAntialiasing antialiasing)
{
    m_currentPen.antialiasing = clampedCode(antialiasing, 3, PvPen::AlwaysSmooth);
    setCurPen(tr("Linienkantenglättung ändern"));
}

void PvViewEdit::setCurBrush(QString text)
{
    applyCurrentStyle(Pv::StyleBrush, text, true, false);
}

// Adapts the colours to the change of style before the style is stored. From NoFill to SolidFill
// the colour is set to white; from there to GradientFill the white is recognised, so the colour
// becomes black and the background white. A solid red fill matches no white or black case and
// keeps both colours.
void PvViewEdit::setCurBrushStyle(PvBrush::BrushStyle style)
{
    const PvBrush::BrushStyle old = m_currentBrush.style;
    // An unchanged style pushes nothing, whereas the other brush setters call setCurBrush even for
    // an equal value.
    if (style == old)
        return;
    // The colours follow the style, so that a new fill shows at once; alpha is not compared.
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const bool isWhite = Pv::sameRgb(m_currentBrush.color, white);
    const bool isBlack = Pv::sameRgb(m_currentBrush.color, black);
    auto setColor = [this](const QColor &c) { m_currentBrush.setColorUnlessNone(c); };
    if (old == PvBrush::NoFill && style == PvBrush::SolidFill) {
        setColor(white);
    } else if (old == PvBrush::NoFill && (style == PvBrush::PatternFill || style == PvBrush::GradientFill)) {
        setColor(black);
    } else if (old == PvBrush::SolidFill && style == PvBrush::PatternFill && isWhite) {
        setColor(black);
        m_currentBrush.bkColor = Pv::noColor;
    } else if (old == PvBrush::SolidFill && style == PvBrush::GradientFill && isWhite) {
        setColor(black);
        m_currentBrush.bkColor = white;
    } else if ((old == PvBrush::PatternFill || old == PvBrush::GradientFill) && style == PvBrush::SolidFill
               && isBlack) {
        setColor(white);
    } else if (old == PvBrush::GradientFill && style == PvBrush::PatternFill && isBlack) {
        m_currentBrush.bkColor = Pv::noColor;
    }
    m_currentBrush.style = clampedCode(style, 5, PvBrush::SolidFill);
    setCurBrush(tr("Flächentyp ändern"));
}

void PvViewEdit::setCurBrushColor(QColor color)
{
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Flächenfarbe ändern"));
}

void PvViewEdit::setCurBrushPatternColor(QColor color)
{
    // The hatch colour is the brush colour.
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Schraffurfarbe ändern"));
}

void PvViewEdit::setCurBrushPatternBkColor(QColor bkColor)
{
    m_currentBrush.bkColor = bkColor;
    setCurBrush(tr("Schraffurhintergrundfarbe ändern"));
}

void PvViewEdit::setCurBrushGradientColors(bool singleColor)
{
    m_currentBrush.setSingleColor(singleColor);
    setCurBrush(singleColor ? tr("Eine Farbe") : tr("Zwei Farben"));
}

// The alpha of the new colour is replaced by the current one, so an earlier transparency survives:
// a colour of alpha 255 chosen for a brush of alpha 100 is stored with 100.
void PvViewEdit::setCurBrushGradientColor1(QColor color)
{
    color.setAlpha(m_currentBrush.color.alpha());
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Farbverlauf 1. Farbe ändern"));
}

// Stored with the alpha it comes with, unlike the first colour, since the alpha of bkColor also
// tells one-colour gradients apart.
void PvViewEdit::setCurBrushGradientColor2(QColor color)
{
    m_currentBrush.bkColor = color;
    setCurBrush(tr("Farbverlauf 2. Farbe ändern"));
}

void PvViewEdit::setCurBrushGradientLightness(QColor color)
{
    // The lightness box delivers a grey of alpha 128, the one-colour marker.
    m_currentBrush.bkColor = color;
    setCurBrush(tr("Helligkeit der 2. Farbe ändern"));
}

// Only the alpha of the brush colour changes. bkColor is left alone, in contrast to
// setCurPenTransparency, so a one-colour marker in its alpha is kept.
void PvViewEdit::setCurBrushTransparency(int transparency)
{
    QColor color = m_currentBrush.color;
    color.setAlpha(transparency);
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Flächentransparenz ändern"));
}

void PvViewEdit::setCurBrushPattern(PvBrush::PatternStyle patternStyle)
{
    m_currentBrush.pattern = clampedCode(patternStyle, 14, PvBrush::BDiagPattern);
    setCurBrush(tr("Schraffurtyp ändern"));
}

void PvViewEdit::setCurBrushGradientDirection(PvBrush::GradientDirection gradientDirection)
{
    m_currentBrush.setGradientDirection(gradientDirection);
    setCurBrush(tr("Farbverlaufrichtung ändern"));
}

void PvViewEdit::setCurBrushGradient(PvBrush::GradientStyle gradientStyle)
{
    m_currentBrush.setFillCode(gradientStyle);
    setCurBrush(tr("Farbverlauftyp ändern"));
}

// Codes 0 to 32 pass; others, such as 33 or -1, become code 22.
void PvViewEdit::setCurBrushTexture(PvBrush::TextureStyle textureStyle)
{
    m_currentBrush.texture = clampedCode(textureStyle, 32, PvBrush::TextureStyle(22));
    setCurBrush(tr("Texturtyp ändern"));
}

void PvViewEdit::setCurFont(QString text, bool leaveEditMode, bool focusItem)
{
    applyCurrentStyle(Pv::StyleFont, text, leaveEditMode, focusItem);
}

// Pushes a font in which only one field is defined, so that items of mixed fonts are not handed
// the other current values. For a new size, the font is emptied, the size stored and pushed, then
// the old font comes back and takes the size as well. store therefore runs twice and must give the
// same result both times.
void PvViewEdit::applyFontField(const std::function<void(PvFont &)> &store, const QString &text,
                                bool leaveEditMode, bool focusItem)
{
    const PvFont saved = m_currentFont;
    m_currentFont.setUndefined();
    store(m_currentFont);
    setCurFont(text, leaveEditMode, focusItem);
    // Whatever the push did to m_currentFont is dropped here; the second store is what makes the
    // new value current.
    m_currentFont = saved;
    store(m_currentFont);
}

// Passes false for leaveEditMode, so a text in editing stays open; the caller decides whether it
// gets the focus back.
void PvViewEdit::setCurFontFamily(QString family, bool focusItem)
{
    applyFontField([&](PvFont &f) { f.family = family; }, tr("Schriftart ändern"), false, focusItem);
}

void PvViewEdit::setCurFontPixelSize(float pixelSize, bool focusItem)
{
    applyFontField([&](PvFont &f) { f.pixelSize = pixelSize; }, tr("Schriftgrad ändern"), false, focusItem);
}

void PvViewEdit::setCurFontForeground(QColor foreground)
{
    applyFontField([&](PvFont &f) { f.foreground = foreground; }, tr("Schriftfarbe ändern"), false, true);
}

void PvViewEdit::setCurFontBackground(QColor background)
{
    applyFontField([&](PvFont &f) { f.background = background; }, tr("Schrifthintergrund ändern"), false, true);
}

// The number itself is stored, while the macro text only tells zero from nonzero.
void PvViewEdit::setCurFontBold(char bold)
{
    applyFontField([&](PvFont &f) { f.bold = quint8(bold); },
                   bold ? tr("Schrift fett") : tr("Schrift nicht fett"), false, true);
}

void PvViewEdit::setCurFontItalic(char italic)
{
    applyFontField([&](PvFont &f) { f.italic = quint8(italic); },
                   italic ? tr("Schrift kursiv") : tr("Schrift nicht kursiv"), false, true);
}

void PvViewEdit::setCurFontUnderline(char underline)
{
    applyFontField([&](PvFont &f) { f.underline = quint8(underline); },
                   underline ? tr("Schrift unterstrichen") : tr("Schrift nicht unterstrichen"), false, true);
}

void PvViewEdit::setCurFontNarrow(char narrow)
{
    // The stretch is a percentage of the normal width, so narrow means three quarters of it.
    applyFontField([&](PvFont &f) { f.stretch = narrow ? 75 : 100; },
                   narrow ? tr("Schriftbreite schmal") : tr("Schriftbreite normal"), false, true);
}

void PvViewEdit::setCurFontHAlign(Qt::Alignment hAlign)
{
    // The text follows the unmasked value.
    QString text;
    switch (int(hAlign)) {
    case 1: text = tr("Text links"); break;
    case 2: text = tr("Text rechts"); break;
    case 4: text = tr("Text zentriert"); break;
    case 8: text = tr("Text block"); break;
    default: text = tr("Textausrichtung"); break;
    }
    // The mask keeps the horizontal bits only. Left with top, 0x21, is stored as 1, but its macro
    // text is the general one because 0x21 matches no case.
    applyFontField([&](PvFont &f) { f.hAlign = int(hAlign) & 0xF; }, text, false, true);
}

void PvViewEdit::setCurFontVAlign(Qt::Alignment vAlign)
{
    QString text;
    switch (int(vAlign)) {
    case 0x20: text = tr("Text oben"); break;
    case 0x40: text = tr("Text unten"); break;
    case 0x80: text = tr("Text mittig"); break;
    default: text = tr("Textausrichtung"); break;
    }
    // Keeps the top, bottom and centre bits. Qt::AlignCenter, 0x84, is stored as 0x80 and gets the
    // general text; a value without these bits is stored as 0.
    applyFontField([&](PvFont &f) { f.vAlign = int(vAlign) & 0xE0; }, text, false, true);
}

void PvViewEdit::setCurFontVerticalAlign(QTextCharFormat::VerticalAlignment verticalAlign)
{
    QString text;
    switch (int(verticalAlign)) {
    case 0: text = tr("Text normal"); break;
    case 1: text = tr("Text hochstellen"); break;
    case 2: text = tr("Text tiefstellen"); break;
    default: text = tr("Textposition"); break;
    }
    // No mask here: a code outside 0 to 2 is stored as it is and only its text falls back.
    applyFontField([&](PvFont &f) { f.verticalAlign = int(verticalAlign); }, text, false, true);
}

// Unlike the other font setters, this one ends a running text edit and does not give the focus
// back to the item.
void PvViewEdit::setCurFontFixedSize(char fixedSize)
{
    applyFontField([&](PvFont &f) { f.fixedSize = quint8(fixedSize); },
                   fixedSize ? tr("Textzelle fixiert") : tr("Textzelle nicht fixiert"), true, false);
}
