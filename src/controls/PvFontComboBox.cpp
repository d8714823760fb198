/*
 * Builds the rows of the family box from two static lists and renders a preview image for each
 * family when it is needed. fillFontLists has to run before any rows are added, because each
 * family row stores the address of its list element. renderPreviews writes the PNG bytes through
 * that address, so a preview made for one box serves the others. setCurrentFamily relies on the
 * default row that appendItems noted while filling the box.
 */
#include "PvFontComboBox.h"

#include "PvFont.h"
#include "PvFontComboBoxDelegate.h"

#include <QBuffer>
#include <QEvent>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

// The lists are filled once and never grow afterwards: every box holds pointers into them.
QList<PvFontComboBoxItem> PvFontComboBox::programFonts;
QList<PvFontComboBoxItem> PvFontComboBox::systemFonts;
int PvFontComboBox::toolBarWidth = 140;

namespace {

bool isProgramFamily(const QString &family)
{
    // Compares only the beginning, so a family such as "PT Sans Narrow" counts as well.
    return family.leftRef(7) == QLatin1String("PT Sans") || family.leftRef(8) == QLatin1String("PT Serif");
}

} // namespace

PvFontComboBox::PvFontComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(250, 22), QString(), true, true)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    setToolBarSize();
    fillFontLists();
    m_defaultIndex = -1;

    // With four program families, row 0 is their heading, rows 1 to 4 are the families, row 5 is
    // the system heading and the system families start at row 6. Without program families there
    // are no headings.
    if (!programFonts.isEmpty()) {
        insertSeparator(count());
        appendItems(programFonts);
        insertSeparator(count());
    }
    appendItems(systemFonts);

    // With the empty sample every row, headings included, is 250 x 22 pixels.
    setItemDelegate(new PvFontComboBoxDelegate(this, 250, QString()));
    setCurrentFamily(PvFont::defaultFamily());
    // The box filters its own events, so eventFilter sees them before the normal handling.
    installEventFilter(this);
    m_keyboardInput = false;
}

void PvFontComboBox::appendItems(QList<PvFontComboBoxItem> &items)
{
    const QString defaultFamily = PvFont::defaultFamily();
    for (PvFontComboBoxItem &item : items) {
        if (m_defaultIndex < 0 && item.family == defaultFamily)
            m_defaultIndex = count();
        addItem(item.family, QVariant::fromValue(&item));
    }
}

void PvFontComboBox::preloadFonts()
{
    // The temporary box only supplies the rows; the previews stay in the shared items after it is
    // gone. The 99 rows include headings.
    fillFontLists();
    PvFontComboBox box(nullptr);
    box.renderPreviews(0, 99);
}

void PvFontComboBox::fillFontLists()
{
    // A filled system list marks the work as done, so later boxes reuse the same items.
    if (!systemFonts.isEmpty())
        return;
    QStringList families = QFontDatabase().families();
    std::sort(families.begin(), families.end());
    const QString defaultFamily = PvFont::defaultFamily();
    // The binary search needs the sorted order. A missing default family is added and the list
    // sorted again, so that the fallback in setCurrentFamily has a row.
    if (!std::binary_search(families.begin(), families.end(), defaultFamily)) {
        families.append(defaultFamily);
        std::sort(families.begin(), families.end());
    }
    for (const QString &family : qAsConst(families)) {
        PvFontComboBoxItem item{family, QByteArray()};
        if (isProgramFamily(family))
            programFonts.append(item);
        else
            systemFonts.append(item);
    }
}

PvFontComboBoxItem *PvFontComboBox::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    // A heading row carries no item pointer, so the conversion gives null.
    return itemData(index).value<PvFontComboBoxItem *>();
}

void PvFontComboBox::renderPreviews(int first, int count)
{
    const int from = qMax(first, 0);
    // The range is cut to existing rows: first 115 and count 10 in a box of 120 rows gives 115 to
    // 119. The parameter hides the method, hence this->count().
    const int to = qMin(first + count, this->count()) - 1;
    if (to < from)
        return;
    bool missing = false;
    for (int row = from; row <= to && !missing; ++row) {
        const PvFontComboBoxItem *item = itemAt(row);
        missing = item && item->png.isNull();
    }
    if (!missing)
        return;
    for (int row = from; row <= to; ++row) {
        PvFontComboBoxItem *item = itemAt(row);
        if (!item || !item->png.isNull())
            continue;
        QFont font;
        font.setPixelSize(16);
        font.setFamily(item->family);
        font.setHintingPreference(QFont::PreferFullHinting);
        const QFontMetrics fm(font);
        QImage image(qMin(fm.horizontalAdvance(item->family) + 2, 250), 22, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        // A rectangle whose top puts the baseline at ascent + (22 - height) / 2.
        const QRect line(0, (22 - fm.height()) / 2, 4 * 250, fm.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextBypassShaping | Qt::TextSingleLine, item->family);
        painter.end();
        // The buffer writes straight into the shared item, whose bytes are then no longer null, so
        // later calls skip it.
        QBuffer buffer(&item->png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
}

void PvFontComboBox::setToolBarSize()
{
    setToolBarSize(this);
}

void PvFontComboBox::setToolBarSize(QWidget *widget)
{
    if (!widget)
        return;
    const QScreen *screen = widget->screen();
    if (screen && screen->geometry().width() <= 1280)
        toolBarWidth = 100;
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widget->setFixedWidth(toolBarWidth);
    widget->setFixedHeight(26);
}

void PvFontComboBox::setCurrentFamily(const QString &family)
{
    int index = -1;
    if (!family.isEmpty()) {
        index = findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = m_defaultIndex;
    }
    setCurrentIndex(index);
    if (QLineEdit *edit = lineEdit())
        edit->setCursorPosition(0);
}

QSize PvFontComboBox::sizeHint() const
{
    return QSize(toolBarWidth, 26);
}

bool PvFontComboBox::eventFilter(QObject *object, QEvent *event)
{
    // The events are only observed here; the base class decides whether to consume them.
    if (event->type() == QEvent::MouseButtonPress)
        m_keyboardInput = false;
    else if (event->type() == QEvent::KeyRelease)
        m_keyboardInput = true;
    return PvComboBox::eventFilter(object, event);
}
