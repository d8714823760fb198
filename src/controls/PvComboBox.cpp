/*
 * Sizes and paints the closed box and maps item values to rows and back. The constructor sets the
 * style before it measures the height and creates the delegate, as both ask the style. sizeHint()
 * and paintEvent() have to agree on the room for picture, text and arrow: where the box paints its
 * own arrow, one takes the style's arrow width off and the other gives that area to the edit
 * field. The value setters select a matching row or clear the selection with -1.
 */
#include "PvComboBox.h"

#include "PvComboBoxDelegate.h"
#include "PvComboBoxStyle.h"
#include "PvControlPictures.h"
#include "PvPixmaps.h"

#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QVariant>
#include <QtMath>

PvComboBox::PvComboBox(QWidget *parent, QSize iconSize, QString sampleText, bool iconOnly, bool styleArrow)
    : QComboBox(parent), m_sampleText(sampleText), m_iconOnly(iconOnly), m_styleArrow(styleArrow)
{
    // A width of -1 with a height of 20 gives 20 x 20 icons.
    setIconSize(iconSize.width() < 0 ? QSize(iconSize.height(), iconSize.height()) : iconSize);
    setStyle(PvComboBoxStyle::instance());
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Deprecated in Qt 5.15, still the policy that lets the fixed size hint rule the width.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLength);
    QT_WARNING_POP
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // This is 26, or QComboBox's own height when the sample text is empty or a single blank and
    // the box is not icon-only.
    setFixedHeight(PvComboBox::sizeHint().height());
    // The delegate gets the width as passed: a negative one leaves the popup width free.
    setItemDelegate(new PvComboBoxDelegate(this, iconSize.width(), sampleText));
}

bool PvComboBox::isItemBold(int) const
{
    return false;
}

bool PvComboBox::isItemItalic(int) const
{
    return false;
}

QString PvComboBox::noSelectionText() const
{
    return QLatin1String("");
}

QPixmap PvComboBox::noSelectionPixmap() const
{
    return QPixmap();
}

void PvComboBox::appendItems(const QVector<QPair<QString, QVariant>> &rows)
{
    auto *standard = qobject_cast<QStandardItemModel *>(model());
    // The single insertion needs a QStandardItemModel shown from its root. It also bypasses
    // addItem's check against maxCount(), so a batch that would pass the limit goes row by row,
    // where the surplus is dropped.
    if (!standard || rootModelIndex().isValid() || count() + rows.size() > maxCount()) {
        for (const auto &row : rows)
            addItem(row.first, row.second);
        return;
    }
    // The rows QComboBox::addItem makes, inserted together.
    QList<QStandardItem *> items;
    items.reserve(rows.size());
    for (const auto &row : rows) {
        auto *item = new QStandardItem(row.first);
        // An invalid value is not stored, so dataAtOr() later returns its fallback for the row.
        if (row.second.isValid())
            item->setData(row.second, Qt::UserRole);
        items.append(item);
    }
    // The model takes ownership of the items.
    standard->invisibleRootItem()->insertRows(count(), items);
}

int PvComboBox::setCurrentData(int value)
{
    // The first match wins. Rows without data are skipped, so a search for 0 does not hit them.
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        if (data.isValid() && data.toInt() == value) {
            setCurrentIndex(i);
            return i;
        }
    }
    setCurrentIndex(-1);
    return -1;
}

int PvComboBox::setCurrentNearestData(int value)
{
    int best = 0;
    qint64 bestDistance = -1;
    for (int i = 0; i < count(); ++i) {
        // The difference is taken in 64 bits, so extreme values cannot overflow. A row without
        // data counts as 0.
        const qint64 distance = qAbs(qint64(dataAt(i)) - value);
        if (distance == 0) {
            best = i;
            break;
        }
        // A tie keeps the earlier row: with 10 and 20 listed, 15 selects 10.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // An empty box gets no selection, yet the return value is 0.
    setCurrentIndex(count() > 0 ? best : -1);
    return best;
}

int PvComboBox::dataAt(int index) const
{
    return dataAtOr(index, 0);
}

int PvComboBox::dataAtOrOne(int index) const
{
    return dataAtOr(index, 1);
}

int PvComboBox::dataAtOr(int index, int fallback) const
{
    // An index out of range also gives an invalid value and so the fallback.
    const QVariant data = itemData(index);
    return data.isValid() ? data.toInt() : fallback;
}

QString PvComboBox::currentItemText() const
{
    const int index = currentIndex();
    return index >= 0 ? itemText(index) : QLatin1String("");
}

double PvComboBox::currentRealData() const
{
    const int index = currentIndex();
    if (index < 0)
        return 0.0;
    const QVariant data = itemData(index);
    return data.isValid() ? data.toDouble() : 0.0;
}

void PvComboBox::setCurrentRealData(double value)
{
    // Zero stands for no selection, just as currentRealData() reports it; a row holding 0 is not
    // selected this way.
    if (qAbs(value) <= 1e-12) {
        setCurrentIndex(-1);
        return;
    }
    int best = -1;
    // A row 100 or more away is not accepted: with 0.5 and 1 listed, 0.7 picks 0.5, but 250 clears
    // the selection.
    double bestDistance = 100.0;
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        const double d = data.isValid() ? data.toDouble() : 0.0;
        if (qFuzzyCompare(d, value)) {
            setCurrentIndex(i);
            return;
        }
        const double distance = qAbs(d - value);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    setCurrentIndex(best);
}

void PvComboBox::fitPopupWidth(QComboBox *combo, bool scrollBarAllowance, int iconWidth, QString sampleText,
                               bool setMinimum)
{
    auto *list = qobject_cast<QListView *>(combo->view());
    if (!list)
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QFontMetricsF fm(combo->font());
    QSize content;
    if (sampleText.isEmpty()) {
        content = QSize(iconWidth - 4, int(fm.height() + 4));
    } else {
        const qreal textWidth = fm.horizontalAdvance(sampleText);
        // A sample text 100 wide with 20-pixel icons asks for 124, which the style then turns into
        // a full box width.
        content = QSize(iconWidth == 0 ? int(textWidth) : int(textWidth + iconWidth + 4), int(fm.height() + 4));
    }
    int width = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width();
    if (scrollBarAllowance)
        width += 8;
    // The view sits in the popup's own window, so this leaves the box itself alone; setMinimum
    // widens that too.
    list->window()->setFixedWidth(width);
    if (setMinimum)
        combo->setMinimumWidth(width);
}

QSize PvComboBox::sizeHint() const
{
    if ((m_sampleText.isEmpty() || m_sampleText == QLatin1String(" ")) && !m_iconOnly)
        return QComboBox::sizeHint();
    const bool ownArrow = paintsOwnArrow();
    // With 20-pixel icons and the own arrow this is 25, the content width of an icon-only box; a
    // sample text 60 wide makes it 25 + 4 + 60 = 89.
    const int w = iconSize().width() + (ownArrow ? 5 : 0);
    const QString text = m_iconOnly ? QString(QLatin1String("")) : m_sampleText;
    const QFontMetrics fm = fontMetrics();
    QStyleOptionComboBox option;
    option.initFrom(this);
    QSize content;
    if (isEditable())
        content = QSize(fm.horizontalAdvance(text), fm.height() + 4);
    else if (text.isEmpty())
        content = QSize(w, fm.height() + 4);
    else if (w == 0)
        content = QSize(fm.horizontalAdvance(text), fm.height() + 4);
    else
        content = QSize(w + 4 + fm.horizontalAdvance(text), fm.height() + 4);
    QSize size = style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
    // The style allows for its own arrow, which is not drawn here; the 5 pixels above replace it.
    if (ownArrow)
        size.rwidth() -= style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width();
    size.setHeight(26);
    return size;
}

void PvComboBox::paintEvent(QPaintEvent *event)
{
    // An editable box shows its text in an embedded line edit, so Qt's own painting is kept.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().button());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    const bool ownArrow = paintsOwnArrow();
    int extra = 0;
    if (ownArrow) {
        // Taken out of subControls, the style's arrow is not drawn, and the edit field below can
        // grow over its place.
        option.subControls &= ~QStyle::SC_ComboBoxArrow;
        extra = 5;
    }
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);

    QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (ownArrow)
        edit.setRight(edit.right()
                      + style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width());

    QPixmap pixmap;
    QString text;
    const QSize icon = iconSize();
    const int index = currentIndex();
    if (index < 0) {
        if (!m_iconOnly)
            text = noSelectionText();
        pixmap = noSelectionPixmap();
    } else if (auto *delegate = dynamic_cast<PvComboBoxDelegate *>(itemDelegate())) {
        // The delegate that paints the popup row also supplies this picture, so the closed box and
        // the list match.
        if (icon.width() > 0)
            pixmap = delegate->itemPixmap(index);
        if (!m_iconOnly)
            text = currentText();
    } else {
        if (icon.width() > 0)
            pixmap = itemIcon(index).pixmap(icon, (option.state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                             QIcon::Off);
        if (!m_iconOnly)
            text = currentText();
    }

    if (!pixmap.isNull()) {
        if (!isEnabled())
            pixmap = Pv::greyPixmap(pixmap, 140, 220);
        // The picture is scaled to this rectangle: an icon taller than the field is squeezed to
        // its height and starts at its top.
        const int h = qMin(edit.height(), icon.height());
        const int y = qMax(edit.top(), edit.top() + (edit.height() - icon.height()) / 2);
        // A null text, as in an icon-only box, centres the picture in the room the arrow leaves: a
        // field 40 wide with a 20-pixel icon gives (40 - 20 - 5 - 2) / 2 = 6. A text that is empty
        // but not null keeps the picture at the left.
        const int x = text.isNull() ? edit.left() + (edit.width() - icon.width() - extra - 2) / 2 : edit.left() + 2;
        painter.drawPixmap(QRect(x, y, icon.width(), h), pixmap);
    }
    if (!text.isNull()) {
        const QRect textRect = pixmap.isNull() ? edit
                                               : QRect(QPoint(edit.left() + icon.width() + 4, edit.top()), edit.bottomRight());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    if (ownArrow) {
        QPixmap arrow = Pv::controlPixmap(QStringLiteral("arrowHeadDown5"));
        if (!isEnabled())
            arrow = Pv::greyPixmap(arrow, 140, 220);
        painter.drawPixmap(edit.right() - arrow.width(), (edit.top() + edit.bottom() - arrow.height()) / 2 + 1, arrow);
    }
}
