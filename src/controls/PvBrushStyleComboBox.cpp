/*
 * Offers the fill styles as plain text rows. Removing or restoring "Keine" shifts the other rows
 * by one, so styles are found by their item data and not by row number.
 */
#include "PvBrushStyleComboBox.h"

#include <QIcon>

PvBrushStyleComboBox::PvBrushStyleComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(0, 0), tr("Farbverlauf"), false, false)
{
    insertEntry(count(), PvBrush::NoFill, tr("Keine"));
    insertEntry(count(), PvBrush::SolidFill, tr("Farbe"));
    insertEntry(count(), PvBrush::PatternFill, tr("Schraffur"));
    insertEntry(count(), PvBrush::GradientFill, tr("Farbverlauf"));
    insertEntry(count(), PvBrush::TextureFill, tr("Textur"));
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedBrushStyle(int)));
}

void PvBrushStyleComboBox::insertEntry(int index, int data, const QString &text)
{
    insertItem(index, QIcon(), text, data);
}

void PvBrushStyleComboBox::setBrushStyle(int style)
{
    // Only row 0 is looked at, which is where "Keine" stands whenever it is listed; this keeps it
    // from being listed twice.
    if (style == PvBrush::NoFill && dataAtOr(0, 0) != PvBrush::NoFill)
        insertEntry(0, PvBrush::NoFill, tr("Keine"));
    setCurrentData(style);
}

void PvBrushStyleComboBox::setNoneAllowed(bool allowed)
{
    // Repeating a call with the same value changes nothing.
    const bool first = dataAtOr(0, 0) == PvBrush::NoFill;
    if (allowed && !first)
        insertEntry(0, PvBrush::NoFill, tr("Keine"));
    else if (!allowed && first)
        removeItem(0);
}

void PvBrushStyleComboBox::emitActivatedBrushStyle(int index)
{
    emit activatedBrushStyle(PvBrush::BrushStyle(dataAtOr(index, 0)));
}
