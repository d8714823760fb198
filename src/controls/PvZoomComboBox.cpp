/*
 * Fills an editable box with fit modes and percentages and converts between the percentage shown
 * and a dpi value. Choosing another entry or finishing an edit emits changed(); zoomState() then
 * gives the mode and enteredDpi() the number in the line edit. The host factor enters both
 * conversions, so setZoom() and enteredDpi() must apply the same one. Highlighting a list entry
 * sends a status tip, which closing the list clears.
 */
#include "PvZoomComboBox.h"

#include "PvComboBoxDelegate.h"
#include "PvIcons.h"
#include "PvProcessValues.h"
#include "PvView.h"

#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QtMath>

namespace {

// 100 % while linked to the host is the host's 1:1 resolution.
double hostFactor()
{
    return Pv::hostProcessId != 0 ? 0.8 : 1.0;
}

} // namespace

PvZoomComboBox::PvZoomComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(24, 24), QStringLiteral("5000 %"), false, true)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(25);
    // The popup is as wide as its longest text while the closed box stays as wide as "5000 %".
    setItemDelegate(new PvComboBoxDelegate(this, 24, tr("Ausgewählte Elemente")));

    const bool linked = Pv::hostProcessId != 0;
    if (!linked)
        addItem(Pv::icon(QStringLiteral("zoomWidth")), tr("Seitenbreite"), int(Pv::ZoomPageWidth));
    addItem(Pv::icon(QStringLiteral("zoomSel")), tr("Ausgewählte Elemente"), int(Pv::ZoomSelected));
    addItem(Pv::icon(QStringLiteral("zoomAll")), tr("Alle Elemente"), int(Pv::ZoomAllItems));
    insertSeparator(count());
    const int percents[] = {10, 25, 50, 75, 100, 125, 150, 200, 250, 500, 750, 1000, 2500, 5000};
    for (int percent : percents) {
        if (percent == 10 && linked)
            continue;
        // The percentages all carry the same ZoomPercent; the number itself is read from the text
        // by enteredDpi().
        addItem(QStringLiteral("%1%").arg(percent), int(Pv::ZoomPercent));
        if (percent == 100)
            setCurrentIndex(count() - 1);
    }

    // Connected after 100 % is made current, so filling the list does not emit changed().
    connect(this, SIGNAL(currentIndexChanged(int)), this, SIGNAL(changed()));
    connect(lineEdit(), SIGNAL(editingFinished()), this, SIGNAL(changed()));
    connect(this, SIGNAL(highlighted(int)), this, SLOT(emitStatusTip(int)));
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    m_lineEditClicked = false;
}

Pv::ZoomState PvZoomComboBox::zoomState() const
{
    return Pv::ZoomState(dataAt(currentIndex()));
}

double PvZoomComboBox::enteredDpi() const
{
    QString text = lineEdit()->text();
    const int percent = text.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        text.truncate(percent);
    bool ok = false;
    // The C locale reads "12.5%" as 12.5 whatever the system's language; text that is no number
    // counts as 0 before the bounds apply.
    double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = 0.0;
    return qBound(PvView::minDpi, value / 100.0 * hostFactor() * PvView::baseDpi, PvView::maxDpi);
}

void PvZoomComboBox::setZoom(double dpi)
{
    // Without the block, dropping the current entry would emit changed() for a zoom that was set
    // by code.
    blockSignals(true);
    // Must come before the text is set, as changing the index rewrites the line edit.
    setCurrentIndex(-1);
    // Adding 0.5 before flooring rounds to whole percents. Linked to the host, 81.28 dpi gives
    // 81.28 / 101.6 * 100 / 0.8 = 100.
    const int n = qFloor(dpi / PvView::baseDpi * 100.0 / hostFactor() + 0.5);
    setEditText(QStringLiteral("%1%").arg(n));
    blockSignals(false);
}

void PvZoomComboBox::hidePopup()
{
    PvComboBox::hidePopup();
    emit highlightedStatusTip(Pv::ZoomStatusCleared, QLatin1String(""));
}

bool PvZoomComboBox::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (object == lineEdit()) {
            m_lineEditClicked = true;
            // The first click selects the whole percentage for retyping; a second one places
            // the cursor.
            if (!lineEdit()->hasSelectedText()) {
                lineEdit()->selectAll();
                // Keeps the press from the line edit, which would place the cursor and drop the
                // selection just made.
                return true;
            }
        } else if (object == this) {
            m_lineEditClicked = false;
        }
    }
    return PvComboBox::eventFilter(object, event);
}

void PvZoomComboBox::emitStatusTip(int index)
{
    // The separator carries no data and so gives no tip.
    if (index < 0 || !itemData(index).isValid())
        return;
    emit highlightedStatusTip(Pv::ZoomState(itemData(index).toInt()), itemText(index));
}
