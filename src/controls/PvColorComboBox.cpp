/*
 * Offers colours from a fixed palette or a grey scale and reports the choice by activatedColor().
 * A palette box holds an optional none row, the palette, the user colours from m_userStart on, and
 * the edit entry last. The user colours are one list shared by all boxes. While the boxes are in
 * use, it is changed between removeAllUserSections() and fillAllUserSections(), which keep each
 * box's rows and current position in step with it. m_rememberedColor is what a box returns to when
 * the colour dialog yields nothing.
 */
#include "PvColorComboBox.h"

#include "PvColor.h"
#include "PvColorComboBoxDelegate.h"
#include "PvControlPictures.h"
#include "PvControlPictures.h"
#include "PvPixmaps.h"
#include "PvStyle.h"

#include <QColorDialog>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QVariant>

#include <cstdlib>

QList<QColor> PvColorComboBox::userColors;
// Each box enters itself here and leaves in its destructor, so the static loops meet only living
// boxes.
QList<PvColorComboBox *> PvColorComboBox::instances;

// Adds no rows itself; on an empty list setColor() returns at once.
PvColorComboBox::PvColorComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(swatchSize, swatchSize), tr("Dunkelgrün XXX"), false, false)
{
    instances.append(this);
    installDelegate();
    setMaxVisibleItems(17);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedColor(int)));
}

PvColorComboBox::PvColorComboBox(QWidget *parent, int iconMode, bool noneAllowed)
    : PvComboBox(parent, QSize(swatchSize, swatchSize), QString(), true, false),
      m_iconMode(iconMode),
      m_noneAllowed(noneAllowed)
{
    instances.append(this);
    // The closed box shows a picture only, but the popup lists the names.
    installDelegate();
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedColor(int)));
    setMaxVisibleItems(24);
    fillPalette();
}

PvColorComboBox::~PvColorComboBox()
{
    instances.removeAll(this);
}

void PvColorComboBox::installDelegate()
{
    setItemDelegate(new PvColorComboBoxDelegate(this, swatchSize, tr("Dunkelgrün XXX")));
}

void PvColorComboBox::fillPalette()
{
    // Read before clear() empties the list. With nothing current it is mixedColor, and setColor()
    // then selects nothing again.
    const QColor previous = color(currentIndex());
    clear();
    m_paletteMode = true;
    QVector<QPair<QString, QVariant>> rows;
    rows.reserve(PvColor::paletteSize + 1);
    if (m_noneAllowed)
        rows.append({tr("Keine"), QVariant::fromValue(QColor(Pv::noColor))});
    for (const PvNamedColor &entry : PvColor::paletteTable)
        rows.append({entry.name, QVariant::fromValue(entry.color)});
    appendItems(rows);
    // The user section starts after the palette, one row later if "Keine" is listed. Whatever adds
    // or removes a row above it must move this mark.
    m_userStart = count();
    fillUserColors();
    addItem(tr(" Bearbeiten..."));
    // Comes after the edit entry is added, because setColor() leaves out the last row for it.
    setColor(previous);
    m_rememberedColor = QColor(Qt::black);
}

void PvColorComboBox::fillGreys()
{
    clear();
    m_paletteMode = false;
    addItem(PvColor::paletteTable[0].name, QVariant::fromValue(PvColor::paletteTable[0].color));
    // Twelve rows with entry 0, and no user section or edit entry; setColor() picks the nearest
    // grey for a colour that is not listed.
    for (int i = 17; i <= 27; ++i)
        addItem(PvColor::paletteTable[i].name, QVariant::fromValue(PvColor::paletteTable[i].color));
    setMaxVisibleItems(16);
    m_userStart = count();
    setColor(QColor(Qt::black));
    m_rememberedColor = QColor(Qt::black);
}

void PvColorComboBox::fillUserColors()
{
    // Only a palette box has a user section; elsewhere the entries would pose as its edit entry.
    if (!m_paletteMode)
        return;
    const int n = listedUserColors();
    // Inserted before the edit entry, which moves down and stays last.
    for (int i = 0; i < n; ++i)
        insertItem(m_userStart + i, tr("Farbe %1").arg(i + 1), QVariant::fromValue(userColors.at(i)));
    // Returns to the row saved by removeAllUserSections(). With 24 rows, row 22 is kept, while 23,
    // the last, becomes row 0.
    setCurrentIndex(m_savedIndex < count() - 1 ? m_savedIndex : 0);
}

int PvColorComboBox::listedUserColors()
{
    // The shared list may be longer, as addUserColor() sets no limit; the surplus is not shown.
    return qMin(userColors.size(), QColorDialog::customCount());
}

bool PvColorComboBox::mayBeUserColor(const QColor &c)
{
    if (c == Pv::mixedColor || c == Pv::noColor || c == QColor(Qt::black) || c == QColor(Qt::white))
        return false;
    // Nearly black counts as black: (1, 1, 0) sums to 2 and is refused, (1, 1, 1) sums to 3 and
    // passes.
    if (c.red() + c.green() + c.blue() <= 2)
        return false;
    // Only the user list is searched, not the palette; setColor() has gone through the rows before
    // it asks.
    return !userColors.contains(c);
}

void PvColorComboBox::removeAllUserSections()
{
    for (PvColorComboBox *box : qAsConst(instances)) {
        if (!box->m_paletteMode)
            continue;
        // Saved first, since removing rows shifts the current index. With m_userStart 20 and 24
        // rows, the loop below removes 24 - 1 - 20 = 3 rows, each time at row 20.
        box->m_savedIndex = box->currentIndex();
        // Counted from the box itself rather than from the shared list, which may have grown
        // since the box was filled; the edit entry stays.
        for (int n = box->count() - 1 - box->m_userStart; n > 0; --n)
            box->removeItem(box->m_userStart);
    }
}

void PvColorComboBox::fillAllUserSections()
{
    for (PvColorComboBox *box : qAsConst(instances))
        box->fillUserColors();
}

void PvColorComboBox::setColor(const QColor &c)
{
    if (count() == 0)
        return;
    // Compared as RGB, so a colour given in another colour model still finds its entry.
    QColor c2 = c.isValid() ? c.toRgb() : c;
    // Transparency is dropped, so a half-transparent red selects an opaque red row.
    c2.setAlpha(255);
    // m_rememberedColor stays as it was, so a cancelled dialog can still return to the last real
    // colour.
    if (!c2.isValid() || c2 == Pv::mixedColor) {
        setCurrentIndex(-1);
        return;
    }
    const int end = hasEditEntry() ? count() - 1 : count();
    for (int i = 0; i < end; ++i) {
        if (color(i) == c2) {
            setCurrentIndex(i);
            m_rememberedColor = c2;
            return;
        }
    }
    if (m_paletteMode) {
        // An unknown colour becomes a user colour and so appears in every palette box, not just
        // this one.
        if (mayBeUserColor(c2)) {
            removeAllUserSections();
            // Only listed colours may be replaced; a longer list loaded from the settings keeps
            // the new colour within the listed ones.
            while (userColors.size() >= QColorDialog::customCount())
                userColors.removeLast();
            // With Qt's 16 custom slots, a full list has just lost its last colour and the new one
            // takes slot 16. The next unknown colour replaces it in turn.
            userColors.append(c2);
            fillAllUserSections();
            // The new colour is the last listed one: with m_userStart 20 and three user colours it
            // is row 22.
            setCurrentIndex(m_userStart + listedUserColors() - 1);
            m_rememberedColor = c2;
        } else if (c2 != Pv::noColor) {
            // Next to black: shown as black, which it cannot be told apart from.
            setCurrentIndex(0);
            // Black need not be row 0, as "Keine" or "Transparent" may stand before it.
            for (int i = 0; i < end; ++i) {
                if (color(i) == QColor(Qt::black)) {
                    setCurrentIndex(i);
                    break;
                }
            }
            m_rememberedColor = color(currentIndex());
        } else {
            // None in a box that offers neither "Keine" nor "Transparent".
            setCurrentIndex(-1);
        }
        return;
    }
    int best = -1;
    int smallest = 0;
    for (int i = 0; i < end; ++i) {
        // Compares brightness only: value() is the largest of red, green and blue, so (200, 0, 0)
        // matches a grey of 200. On a tie the earlier row wins.
        const int d = std::abs(color(i).value() - c2.value());
        if (best < 0 || d < smallest) {
            best = i;
            smallest = d;
        }
    }
    setCurrentIndex(best);
    if (best >= 0)
        m_rememberedColor = color(best);
}

QColor PvColorComboBox::color(int index) const
{
    // mixedColor stands for "no colour here": no row, the edit entry or a row without colour data.
    // Callers test for it.
    if (index < 0 || index >= count() || (hasEditEntry() && index == count() - 1))
        return Pv::mixedColor;
    const QVariant data = itemData(index);
    if (data.userType() != QMetaType::QColor)
        return Pv::mixedColor;
    return data.value<QColor>();
}

void PvColorComboBox::setTransparentAllowed(bool allowed)
{
    const bool first = count() > 0 && color(0) == Pv::noColor;
    if (allowed && !first) {
        insertItem(0, tr("Transparent"), QVariant::fromValue(QColor(Pv::noColor)));
        // The new row 0 moves the user section down by one.
        ++m_userStart;
    } else if (!allowed && first) {
        // The current row is about to go, so white is selected first instead of leaving the choice
        // to QComboBox.
        if (currentIndex() == 0)
            setColor(QColor(Qt::white));
        removeItem(0);
        --m_userStart;
    }
}

void PvColorComboBox::addUserColor(const QColor &c)
{
    // Changes the shared list only; the boxes show the colour once their user sections are filled
    // again.
    if (mayBeUserColor(c))
        userColors.append(c);
}

void PvColorComboBox::refreshAll()
{
    for (PvColorComboBox *box : qAsConst(instances))
        box->fillPalette();
}

QColor PvColorComboBox::editUserColors()
{
    QColorDialog dialog(color(currentIndex()), parentWidget());
    dialog.setWindowIcon(QIcon(Pv::controlPixmap(QStringLiteral("palette"))));
    dialog.setWindowTitle(tr("Benutzerdefinierte Farben bearbeiten"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The dialog numbers its custom slots down the columns of two rows; the user colours fill
    // the rows one after the other.
    const int slotCount = QColorDialog::customCount();
    for (int i = 0; i < slotCount; ++i) {
        const QColor c = i < userColors.size() ? QColor(userColors.at(i).rgb()) : QColor(Qt::white);
        // Row by row to column by column: colour 1 goes to slot 2, colour 8 to slot 1, colour 9 to
        // slot 3. Unused slots are white, which mayBeUserColor() refuses when they are read back.
        QColorDialog::setCustomColor(i / 8 + 2 * (i % 8), c);
    }
    // Up to here neither the user colours nor the boxes have changed, so a cancel needs no
    // undoing.
    if (dialog.exec() != QDialog::Accepted)
        return Pv::mixedColor;

    removeAllUserSections();
    userColors.clear();
    // Read back in the order they were written. White, nearly black and repeated colours drop out
    // and the rest close up.
    for (int i = 0; i < slotCount; ++i)
        addUserColor(QColorDialog::customColor(i / 8 + 2 * (i % 8)));
    QColor s = dialog.selectedColor();
    if (s == Pv::mixedColor || s == Pv::noColor)
        s = QColor(Qt::black);
    if (mayBeUserColor(s)) {
        // The selected colour must be listed, so in a full list it takes the last place.
        if (userColors.size() >= slotCount)
            userColors.removeLast();
        userColors.append(s);
    }
    fillAllUserSections();
    // Starts above the edit entry and runs upwards, so a user colour is found before a palette row
    // of the same colour.
    for (int i = count() - 2; i >= 0; --i) {
        if (color(i) == s) {
            setCurrentIndex(i);
            return s;
        }
    }
    // The same answer as after a cancel; callers then keep the previous colour.
    return Pv::mixedColor;
}

bool PvColorComboBox::isItemItalic(int index) const
{
    const QColor c = color(index);
    // The edit entry comes out italic too, because color() gives mixedColor for it.
    return c == Pv::noColor || c == Pv::mixedColor;
}

void PvColorComboBox::emitActivatedColor(int index)
{
    QColor c;
    if (hasEditEntry() && index == count() - 1) {
        // The edit entry is no colour: show the previous one again while the dialog is open.
        setColor(m_rememberedColor);
        c = editUserColors();
        if (c.isValid() && c != Pv::mixedColor) {
            m_rememberedColor = c;
        } else {
            setColor(m_rememberedColor);
            c = m_rememberedColor;
        }
    } else {
        c = color(index);
        m_rememberedColor = c;
    }
    // Emitted after a cancelled dialog as well, then with the remembered colour.
    emit activatedColor(c);
}

void PvColorComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && hasEditEntry()) {
        // A right click opens the dialog without the popup. Here a cancel emits nothing, unlike in
        // emitActivatedColor().
        const QColor c = editUserColors();
        if (c.isValid() && c != Pv::mixedColor) {
            m_rememberedColor = c;
            emit activatedColor(c);
        }
    }
    QComboBox::mouseReleaseEvent(event);
}

void PvColorComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style's arrow is left out because a small one is drawn at the end.
    option.subControls &= ~QStyle::SC_ComboBoxArrow;
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    if (currentIndex() < 0)
        return;

    QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With no style arrow the edit field takes over its width, and the arrow drawn below sits at
    // the new right edge.
    if (!hasStyleArrow())
        edit.setRight(edit.right()
                      + style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width());
    const QColor c = color(currentIndex());
    const bool enabled = isEnabled();
    const auto greyed = [enabled](const QPixmap &pixmap) {
        return enabled || pixmap.isNull() ? pixmap : Pv::greyPixmap(pixmap, 140, 220);
    };

    // Mode 0 draws a square of the colour; the other modes draw a picture with a bar of the colour
    // beneath it.
    if (m_iconMode == 0 && c.isValid()) {
        if (c == Pv::noColor) {
            painter.setPen(Qt::lightGray);
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(Qt::darkGray);
            painter.setBrush(QBrush(enabled ? c : PvColor::disabledGrey(c), Qt::SolidPattern));
        }
        const int x = isIconOnly() ? edit.left() + (edit.width() - swatchSize) / 2 : edit.left() + 2;
        painter.drawRect(x, edit.top() + (edit.height() - 15) / 2, 15, 15);
    } else {
        if (c.isValid()) {
            if (c == QColor(Qt::white)) {
                painter.setPen(Qt::lightGray);
                painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
            } else if (c == Pv::noColor) {
                painter.setPen(Qt::lightGray);
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QBrush(enabled ? c : PvColor::disabledGrey(c), Qt::SolidPattern));
            }
            const int x = isIconOnly() ? edit.left() + (edit.width() - 22) / 2 : edit.left() + 2;
            painter.drawRect(x, edit.bottom() - 4, 19, 4);
        }
        static const char *const pictures[] = {"colorPen", "colorBrush", "colorCan", "colorText"};
        // Modes 1 to 4 select pictures[0] to pictures[3]; the test keeps any other mode from
        // reading outside the array.
        if (m_iconMode >= 1 && m_iconMode <= 4) {
            const QPixmap picture = greyed(Pv::controlPixmap(QLatin1String(pictures[m_iconMode - 1])));
            const int x = isIconOnly() ? edit.left() + (edit.width() - picture.width()) / 2 : edit.left() + 4;
            painter.drawPixmap(x, edit.top() - 1, picture);
        }
    }

    if (!isIconOnly()) {
        painter.setPen(palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        // The text starts at 24, clear of the square, which ends at 2 + 15 = 17.
        painter.drawText(QRect(QPoint(edit.left() + 24, edit.top() + 1), edit.bottomRight()),
                         Qt::AlignLeft | Qt::AlignVCenter, currentText());
    }
    const QPixmap arrow = greyed(Pv::controlPixmap(QStringLiteral("arrowHeadDown5")));
    painter.drawPixmap(edit.right() - arrow.width(), (edit.top() + edit.bottom() - arrow.height()) / 2 + 1, arrow);
}
