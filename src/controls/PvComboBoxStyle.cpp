/*
 * Draws a combo box button once per appearance and afterwards copies the finished picture from
 * QPixmapCache. drawComplexControl hands other controls, and boxes that want the style's own
 * arrow, to Fusion. For the rest it builds a key with cacheKey and, on a miss, paints panel,
 * divider, arrows and focus frame into a pixmap that starts at the box's top left corner. A hit
 * skips that whole block, so a new input to the drawing needs a place in the key too.
 */
#include "PvComboBoxStyle.h"

#include "PvComboBox.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

namespace {

PvComboBoxStyle *sharedStyle = nullptr;

// Least significant byte first, low nibble first within each byte.
void appendHex(QString &key, quint64 value, int bytes)
{
    static const char digits[] = "0123456789abcdef";
    // Each byte gives exactly two digits, zeros included, so neighbouring numbers in a key cannot
    // run into each other. A width of 250 is 0xfa and comes out in four bytes as af000000.
    for (int i = 0; i < bytes; ++i) {
        const int byte = int((value >> (8 * i)) & 0xff);
        key += QLatin1Char(digits[byte & 0xf]);
        key += QLatin1Char(digits[byte >> 4]);
    }
}

// Rows of pixels centred on one column, the picture's top row at y.
void drawRows(QPainter *painter, int x, int y, int width, const QList<int> &rows, const QColor &color)
{
    // A zero entry draws nothing but still takes up its row. In a width of 7, rows of 1, 3, 5 and
    // 7 pixels start 3, 2, 1 and 0 pixels in.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i) > 0)
            painter->fillRect(x + (width - rows.at(i)) / 2, y + i, rows.at(i), 1, color);
    }
}

} // namespace

// QProxyStyle takes ownership of the Fusion style created here.
PvComboBoxStyle::PvComboBoxStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

PvComboBoxStyle *PvComboBoxStyle::instance()
{
    if (!sharedStyle)
        sharedStyle = new PvComboBoxStyle;
    return sharedStyle;
}

int PvComboBoxStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    // The popup always opens as a list below the box, never over the current item.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QString PvComboBoxStyle::cacheKey(const QStyleOptionComboBox &option)
{
    QString key = QStringLiteral("combobox");
    appendHex(key, quint32(option.state), 4);
    appendHex(key, quint32(option.direction), 4);
    appendHex(key, quint32(option.activeSubControls), 4);
    // A changed palette has another key, so a recoloured box misses the cache instead of showing
    // its old picture.
    appendHex(key, quint64(option.palette.cacheKey()), 8);
    // The position stays out of the key: the picture is painted from (0, 0) and placed at the end,
    // so equal boxes share it.
    appendHex(key, quint32(option.rect.width()), 4);
    appendHex(key, quint32(option.rect.height()), 4);
    if (option.state & State_On)
        key += QLatin1String("-sunken");
    if (option.editable)
        key += QLatin1String("-editable");
    if (option.state & State_Enabled)
        key += QLatin1String("-enabled");
    // Fusion caches its own combo-box pictures under the same scheme; ours look different.
    key += QLatin1String("-pv");
    return key;
}

void PvComboBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    // A request without a property box (a style preview, say) is drawn like a property box
    // that paints its own arrow.
    const auto *box = dynamic_cast<const PvComboBox *>(widget);
    if (control != CC_ComboBox || (box && box->hasStyleArrow())) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!combo || combo->version < 1)
        return;
    painter->save();
    // The pressed look is read from State_On, while the panel is told of it through State_Sunken,
    // set on its option below.
    const bool sunken = combo->state & State_On;
    const bool enabled = combo->state & State_Enabled;
    const bool focus = enabled && (combo->state & State_HasFocus);
    const bool rightToLeft = combo->direction == Qt::RightToLeft;
    const QString key = cacheKey(*combo);

    QPixmap cache;
    if (!QPixmapCache::find(key, &cache)) {
        cache = QPixmap(combo->rect.size());
        cache.fill(Qt::transparent);
        QPainter p(&cache);
        QStyleOptionComboBox copy = *combo;
        // Moved to the origin so that the sub-control rectangles come out in the pixmap's
        // coordinates, wherever the box lies in its widget.
        copy.rect = QRect(0, 0, combo->rect.width(), combo->rect.height());
        const QRect a = proxy()->subControlRect(CC_ComboBox, &copy, SC_ComboBoxArrow, widget);
        const QRect e = proxy()->subControlRect(CC_ComboBox, &copy, SC_ComboBoxEditField, widget);
        const QColor shadow = combo->palette.color(QPalette::Button).darker(110);
        const QColor light = combo->palette.color(QPalette::Light);

        if (combo->editable) {
            QStyleOptionFrame frame;
            // Takes over the common fields such as rectangle, direction and palette; the state is
            // then rebuilt from selected flags.
            frame.QStyleOption::operator=(copy);
            frame.state = combo->state & (State_Enabled | State_MouseOver);
            if (sunken) {
                frame.state |= State_Sunken;
                frame.state &= ~State_MouseOver;
            }
            proxy()->drawPrimitive(PE_PanelButtonCommand, &frame, &p, widget);
            if (!rightToLeft)
                p.fillRect(QRect(e.left() - 1, e.top() + 1, e.left(), e.bottom() - 3), combo->palette.base());
            const int top = a.top() + 2;
            const int bottom = a.bottom() - 2;
            p.setPen(shadow);
            // A dark line with a light one to its right looks engraved; both lie inside the arrow
            // area, at its edge next to the text. When pressed, only the dark line remains.
            if (!sunken) {
                const int x = rightToLeft ? a.right() - 1 : a.left();
                p.drawLine(x, top, x, bottom);
                p.setPen(light);
                p.drawLine(x + 1, top, x + 1, bottom);
            } else {
                const int x = rightToLeft ? a.right() : a.left();
                p.drawLine(x, top, x, bottom);
            }
        } else {
            QStyleOptionButton button;
            button.QStyleOption::operator=(copy);
            // Hover and focus are dropped here, so they do not change the panel.
            button.state = combo->state & State_Enabled;
            if (sunken)
                button.state |= State_Sunken;
            proxy()->drawPrimitive(PE_PanelButtonCommand, &button, &p, widget);
            if (combo->subControls & SC_ComboBoxArrow) {
                const int top = a.top() + 4;
                const int bottom = a.bottom() - 4;
                if (!sunken) {
                    // The dark line lies one pixel outside the arrow area, the light one on its
                    // edge. For an area from 80 to 99 that is 79 and 80, or 100 and 99 from right
                    // to left.
                    const int x = rightToLeft ? a.right() + 1 : a.left() - 1;
                    p.setPen(shadow.darker(102));
                    p.drawLine(x, top, x, bottom);
                    p.setPen(light);
                    p.drawLine(rightToLeft ? x - 1 : x + 1, top, rightToLeft ? x - 1 : x + 1, bottom);
                } else {
                    // A darkened, more saturated button colour: comes out near black.
                    QColor base = combo->palette.color(QPalette::Button).toHsv();
                    // Capped because setHsv refuses channels above 255: a saturation of 150 times
                    // 1.9 would be 285.
                    base.setHsv(base.hue(), qMin(255, int(base.saturation() * 1.9)), qMin(255, int(base.value() * 0.7)));
                    p.setPen(base.lighter(110));
                    const int x = rightToLeft ? a.right() + 1 : a.left() - 1;
                    p.drawLine(x, top, x, bottom);
                }
            }
        }

        if (combo->subControls & SC_ComboBoxArrow) {
            const QColor foreground = combo->palette.color(QPalette::WindowText);
            const int cx = (a.left() + a.right()) / 2;
            const int cy = (a.top() + a.bottom()) / 2;
            if (combo->editable) {
                // Integer division puts the start at (cx - 5, cy - 2). The two empty rows move the
                // widest row to cy, and the tip ends at cy + 4.
                drawRows(&p, cx - 11 / 2, cy - 7 / 2 + 1, 11, {0, 0, 9, 7, 5, 3, 1}, foreground);
            } else {
                // The upper triangle covers cy - 5 to cy - 2 and the lower one cy + 2 to cy + 5,
                // which leaves three free rows around cy.
                drawRows(&p, cx - 7 / 2, cy - 4 - 1, 7, {1, 3, 5, 7}, foreground);
                drawRows(&p, cx - 7 / 2, cy + 2, 7, {7, 5, 3, 1}, foreground);
            }
        }

        if (focus && !combo->editable
            && ((combo->state & State_KeyboardFocusChange) || styleHint(SH_UnderlineShortcut, combo, widget))) {
            QStyleOptionFocusRect focusRect;
            focusRect.QStyleOption::operator=(copy);
            focusRect.rect = proxy()->subControlRect(CC_ComboBox, &copy, SC_ComboBoxEditField, widget)
                                 .adjusted(0, 2, rightToLeft ? 1 : -1, -2);
            proxy()->drawPrimitive(PE_FrameFocusRect, &focusRect, &p, widget);
        }
        // Painting ends before the pixmap is shared with the cache, since copying a pixmap that is
        // still being painted makes a deep copy.
        p.end();
        QPixmapCache::insert(key, cache);
    }
    painter->drawPixmap(combo->rect.topLeft(), cache);
    painter->restore();
}
