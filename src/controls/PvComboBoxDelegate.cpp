/*
 * Lays out and paints the popup rows: an 18-pixel strip for the mark of the current row, then the
 * picture, then the text. paint() takes the picture from the virtual itemPixmap(), which the
 * closed box uses as well, and the bold and italic flags from the combo box. A row with neither
 * text nor picture becomes a separator. An empty sample text makes the list picture-only, in
 * sizeHint() as in paint().
 */
#include "PvComboBoxDelegate.h"

#include "PvComboBox.h"
#include "PvControlPictures.h"

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QPainter>

// The combo box is also the QObject parent and deletes the delegate along with itself, so m_combo
// stays valid.
PvComboBoxDelegate::PvComboBoxDelegate(PvComboBox *combo, int iconWidth, QString sampleText)
    : QAbstractItemDelegate(combo), m_combo(combo), m_sampleText(sampleText)
{
    if (iconWidth >= 0)
        PvComboBox::fitPopupWidth(combo, true, iconWidth, sampleText, false);
}

QPixmap PvComboBoxDelegate::itemPixmap(int index) const
{
    return m_combo->itemIcon(index).pixmap(m_combo->iconSize(), QIcon::Normal, QIcon::Off);
}

void PvComboBoxDelegate::drawSeparator(QPainter *painter, const QRect &rowRect, int) const
{
    // The pen is the one paint() has set. A row 3 high, from 10 to 12, gets its line at 11.
    const int y = (rowRect.top() + rowRect.bottom()) / 2;
    painter->drawLine(0, y, rowRect.right(), y);
}

void PvComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = index.row();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    const QString text = m_sampleText.isEmpty() ? QString() : index.data(Qt::DisplayRole).toString();
    const QPixmap pm = itemPixmap(row);
    const QPalette &palette = option.palette;

    QRect r = option.rect;
    if (m_combo->view())
        r.setWidth(m_combo->view()->viewport()->width());
    const int iconWidth = m_combo->iconSize().width();
    // With 20-pixel icons and a row starting at 0, the picture column spans 18 to 45 and the text
    // area starts at 45. Without icons only the 8 pixels of padding would remain, so the column is
    // closed and the text area starts at 17.
    QRect c(r.left() + 18, r.top(), iconWidth + 8, r.height());
    if (c.width() <= 8)
        c.setWidth(0);
    const bool hasColumn = c.width() > 0;
    const QRect t(QPoint(c.right(), r.top()), QPoint(c.left() - 1 + r.width(), r.bottom()));

    painter->setPen(Qt::NoPen);
    const bool current = row == m_combo->currentIndex();
    const auto drawChecker = [&]() {
        const QPixmap checker = Pv::controlPixmap(QStringLiteral("checker"));
        painter->drawPixmap(r.left() + (18 - checker.width()) / 2, r.top() + (r.height() - checker.height()) / 2, checker);
    };
    const auto drawIcon = [&]() {
        painter->setClipRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 2, r.bottom())));
        painter->drawPixmap(c.left(), c.top() + (c.height() - pm.height()) / 2, pm);
        painter->setClipping(false);
    };

    if (option.state & QStyle::State_Selected) {
        QBrush brush = palette.base();
        if (hasColumn) {
            painter->fillRect(c, brush);
            brush = palette.window();
        }
        painter->fillRect(t, brush);

        QColor hl = palette.color(QPalette::Highlight);
        // Hue and saturation stay while the lightness becomes 240 of 255, a pale tint of the
        // highlight colour.
        hl.setHsl(hl.hslHue(), hl.hslSaturation(), 240, 255);
        QLinearGradient gradient(r.left(), r.top(), r.left(), r.bottom());
        gradient.setColorAt(0, hl.lighter(108));
        gradient.setColorAt(1, hl);
        painter->setBrush(gradient);
        painter->setPen(QPen(palette.color(QPalette::Highlight).lighter(140), 1, Qt::SolidLine, Qt::SquareCap,
                             Qt::BevelJoin));
        painter->setRenderHint(QPainter::Antialiasing, true);
        // Half a pixel puts the 1-pixel outline on pixel centres, so antialiasing does not blur
        // its straight edges; it is undone before the pictures are drawn.
        painter->translate(0.5, 0.5);
        painter->drawRoundedRect(QRectF(QPointF(r.left() + 1, r.top()), QPointF(r.right() - 2, r.bottom() - 1)), 3, 3,
                                 Qt::AbsoluteSize);
        painter->translate(-0.5, -0.5);
        painter->setRenderHint(QPainter::Antialiasing, false);

        // Mark and picture come after the gradient, which would cover them.
        if (current)
            drawChecker();
        if (!pm.isNull())
            drawIcon();
        if (hasColumn && !text.isEmpty() && palette.color(QPalette::Window) != palette.color(QPalette::Base)) {
            painter->setPen(palette.color(QPalette::Window).darker(120));
            painter->drawLine(c.right(), c.top() + 1, c.right(), c.bottom() - 1);
        }
    } else {
        QBrush brush = palette.base();
        if (hasColumn) {
            // Here the picture comes before the fill of t, which cuts it off where it is wider
            // than its column.
            if (!pm.isNull())
                drawIcon();
            if (!text.isEmpty())
                brush = palette.window();
        }
        if (current)
            drawChecker();
        painter->fillRect(t, brush);
        if (hasColumn && t.width() > 32 && !text.isEmpty()) {
            painter->setPen(palette.color(QPalette::Window).darker(120));
            // This line lies on the left edge of t, so it has to follow the fill.
            painter->drawLine(c.right(), c.top(), c.right(), c.bottom());
            painter->setPen(palette.color(QPalette::Base));
            painter->drawLine(c.right() + 1, c.top(), c.right() + 1, c.bottom());
        }
    }

    if (!text.isEmpty()) {
        painter->setPen(palette.color(QPalette::Text));
        const bool bold = m_combo->isItemBold(row);
        const bool italic = m_combo->isItemItalic(row);
        const QFont saved = painter->font();
        if (bold || italic) {
            QFont font = saved;
            // On Qt 5's scale 75 is bold and 50 normal, so a row that is only italic gets normal
            // weight whatever the view's font.
            font.setWeight(bold ? 75 : 50);
            font.setItalic(italic);
            painter->setFont(font);
        }
        painter->drawText(t.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->setFont(saved);
    } else if (pm.isNull()) {
        painter->setPen(palette.color(QPalette::Window).darker(120));
        drawSeparator(painter, r, row);
    }
    painter->restore();
}

QSize PvComboBoxDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize icon = m_combo->iconSize();
    if (m_sampleText.isEmpty())
        return icon;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics &fm = option.fontMetrics;
    if (icon.width() == 0)
        return QSize(fm.horizontalAdvance(text) + 2, fm.height() + 2);
    // The low height of a separator row. A box without icons has returned above, so there a row
    // without text is as high as the others.
    if (text.isEmpty())
        return QSize(32, 3);
    // A text 60 wide and 16 high with 20 x 20 icons gives 90 x 22.
    return QSize(icon.width() + 10 + fm.horizontalAdvance(text), qMax(fm.height() + 2, icon.height() + 2));
}
