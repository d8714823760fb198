/*
 * Lists the characters a font can show, draws them as a grid and turns mouse positions back into
 * list entries. setFont() does the rebuild: it takes the cell size from displayFont(), filters the
 * code points by script and font, and resizes the widget to the new list. Painting, hit testing
 * and sizeHint() share that list and cell size, so they must change together. Clicks and double
 * clicks leave as signals; the widget itself inserts nothing.
 */
#include "PvCharWidget.h"

#include "PvColor.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

// ScriptTable, written at build time by pvscriptgen.
#include "PvCharScripts.inc"

namespace {

constexpr int FirstChar = 0x20;
constexpr int LastChar = 0xFFFF;
constexpr int BlockBits = 7;
constexpr int BlockBase = 67;
constexpr int FirstStageSize = 0x10000 >> BlockBits;
// The table is 512 first-stage bytes, one per block of 128 code points, followed by the
// second-stage blocks; a generated table of another size stops the build.
static_assert(sizeof(ScriptTable) == FirstStageSize + ScriptSecondStageBlocks * (1 << BlockBits),
              "two-stage script table");

} // namespace

PvCharWidget::PvCharWidget(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, move events would arrive only while a button is held, and the tooltip
    // would not follow the pointer.
    setMouseTracking(true);
}

PvCharWidget::~PvCharWidget() = default;

int PvCharWidget::scriptCode(int codePoint)
{
    if (codePoint < 0 || codePoint > LastChar)
        return 0;
    // An entry below BlockBase is itself the script code of all 128 code points in the block, so
    // no second stage is stored for it.
    const int entry = ScriptTable[codePoint >> BlockBits];
    if (entry < BlockBase)
        return entry;
    // Larger entries number a second-stage block. For U+0394 the first-stage index is 7 and the
    // offset in the block 20; were the entry 69, block 2 would be read at 512 + 256 + 20 = 788.
    return ScriptTable[FirstStageSize + ((entry - BlockBase) << BlockBits) + (codePoint & ((1 << BlockBits) - 1))];
}

// Inherited (28) is not accepted, so combining marks with that script are left out of the default
// list.
bool PvCharWidget::isEuropean(int codePoint)
{
    switch (scriptCode(codePoint)) {
    case 0:  // Common
    case 1:  // Greek
    case 2:  // Cyrillic
    case 29: // Latin
        return true;
    default:
        return false;
    }
}

QFont PvCharWidget::displayFont()
{
    QFont font = m_font.toQFont();
    font.setHintingPreference(QFont::PreferNoHinting);
    if (m_noFontMerging)
        font.setStyleStrategy(QFont::NoFontMerging);
    // A fifth is added to the font height: 30 gives 36, while 18 gives 21 and is raised to the
    // minimum of 24.
    m_cellSize = qMax(MinimumCellSize, QFontMetrics(font).height() * 6 / 5);
    return font;
}

// The code point need not be in the list; the grid then highlights no cell.
void PvCharWidget::setCurrentChar(int codePoint)
{
    m_currentChar = codePoint;
    update();
}

int PvCharWidget::indexAt(const QPoint &pos) const
{
    // Outside the 16 columns the row arithmetic would name a cell of the next row.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= Columns * m_cellSize)
        return -1;
    // With cells of 24, the point (50, 30) is column 2 of row 1, index 18. Negative coordinates
    // had to be refused first, since division rounds them towards zero and -5 would count as
    // column 0.
    const int index = pos.x() / m_cellSize + (pos.y() / m_cellSize) * Columns;
    return index < m_characters.size() ? index : -1;
}

QSize PvCharWidget::sizeHint() const
{
    // Rounds up so that a partly filled last row counts: 33 characters need 3 rows, 32 need 2,
    // none need 0.
    const int rows = (m_characters.size() + Columns - 1) / Columns;
    return QSize(Columns * m_cellSize, rows * m_cellSize);
}

bool PvCharWidget::setFont(const PvFont &font)
{
    // An empty list forces a rebuild even for the same font; the two flag setters clear it for
    // that reason.
    if (font == m_font && !m_characters.isEmpty())
        return false;
    m_font = font;
    m_characters.clear();
    // displayFont() also updates the cell size, which adjustSize() below needs through sizeHint().
    const QFontMetrics metrics(displayFont());
    for (int codePoint = FirstChar; codePoint <= LastChar; ++codePoint) {
        if (m_onlyEuropean && !isEuropean(codePoint))
            continue;
        if (metrics.inFont(QChar(codePoint)))
            m_characters.append(codePoint);
    }
    adjustSize();
    update();
    return true;
}

void PvCharWidget::setNoFontMerging(bool noFontMerging)
{
    m_noFontMerging = noFontMerging;
    m_characters.clear();
    setFont(m_font);
}

void PvCharWidget::setOnlyEuropean(bool onlyEuropean)
{
    m_onlyEuropean = onlyEuropean;
    m_characters.clear();
    setFont(m_font);
}

void PvCharWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = indexAt(event->pos());
    if (index >= 0) {
        // A combining mark still becomes the current character although it is not inserted; a
        // click off the characters keeps the old one.
        m_currentChar = m_characters.at(index);
        const QChar ch(m_currentChar);
        // A combining mark on its own would attach to whatever stands before the cursor.
        if (ch.category() != QChar::Mark_NonSpacing)
            emit insertChar(ch);
    }
    update();
}

void PvCharWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The first click of the two has already inserted the character.
    emit accepted();
}

void PvCharWidget::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->pos());
    if (index < 0) {
        QToolTip::hideText();
        return;
    }
    const int codePoint = m_characters.at(index);
    // The value is padded to four hexadecimal digits, so 228 is shown as U+00e4.
    const QString text = tr("<p>Zeichen: <span style=\"font-size: 24pt; font-family: %1\">").arg(m_font.family)
        + QString(QChar(codePoint)) + QStringLiteral("</span><p>") + tr("Wert") + QStringLiteral(": U+")
        + QStringLiteral("%1").arg(codePoint, 4, 16, QLatin1Char('0'));
    QToolTip::showText(event->globalPos(), text, this);
}

void PvCharWidget::paintEvent(QPaintEvent *event)
{
    const QRect r = event->rect();
    QPainter painter(this);
    painter.fillRect(r, QBrush(Qt::white));
    painter.setFont(displayFont());
    const QFontMetrics metrics(painter.font());
    // Read after displayFont(), which may have changed it.
    const int cell = m_cellSize;

    // Only cells touched by the exposed area are drawn: with cells of 24, pixels 50 to 100 cover
    // rows 2 to 4.
    const int firstRow = r.top() / cell;
    const int lastRow = r.bottom() / cell;
    const int firstColumn = r.left() / cell;
    // The widget may be wider than the grid; a column beyond 15 would repeat characters of the
    // next row.
    const int lastColumn = qMin(r.right() / cell, Columns - 1);

    painter.setPen(QPen(Qt::lightGray));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            painter.drawRect(column * cell, row * cell, cell, cell);

    const QPen textPen(m_font.foreground);
    painter.setPen(textPen);
    if (PvColor::isNoColor(m_font.background)) {
        painter.setBackgroundMode(Qt::TransparentMode);
    } else {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(m_font.background));
    }

    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = row * Columns + column;
            if (index >= m_characters.size())
                continue;
            const int codePoint = m_characters.at(index);
            const QString text(QChar{codePoint});
            const int x = column * cell;
            const int y = row * cell;
            const bool current = codePoint == m_currentChar;
            // Keeps an oversized glyph inside its cell; the extra pixel takes in the right and
            // bottom grid lines.
            painter.setClipRect(QRect(x, y, cell + 1, cell + 1));
            if (current) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 255, 204));
                painter.drawRect(x, y, cell, cell);
                painter.setPen(textPen);
            }
            // Centres by advance width and line height: in a cell of 36, a height of 30 and an
            // ascent of 24 put the baseline 27 below the cell's top.
            painter.drawText(x + cell / 2 - metrics.horizontalAdvance(text) / 2,
                             y + (cell - metrics.height()) / 2 + metrics.ascent(), text);
            if (current) {
                // The 3-pixel frame straddles the cell's edge, so the clip would cut off its outer
                // part.
                painter.setClipping(false);
                painter.setPen(QPen(QBrush(Qt::red), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(x, y, cell, cell);
                painter.setPen(textPen);
            }
        }
    }
}
