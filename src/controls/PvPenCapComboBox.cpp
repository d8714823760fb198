/*
 * Lists three line ends with the PvPen cap style as item data and sends a chosen one on as that
 * style.
 */
#include "PvPenCapComboBox.h"

#include "PvControlPictures.h"

PvPenCapComboBox::PvPenCapComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(20, 20), tr("Rechteckig"), true, false)
{
    addItem(QIcon(Pv::controlIconPixmap(QStringLiteral("capSquare"), iconSize())), tr("Rechteckig"), PvPen::SquareCap);
    addItem(QIcon(Pv::controlIconPixmap(QStringLiteral("capFlat"), iconSize())), tr("Flach"), PvPen::FlatCap);
    addItem(QIcon(Pv::controlIconPixmap(QStringLiteral("capRound"), iconSize())), tr("Rund"), PvPen::RoundCap);
    // activated() fires even when the user picks the entry already current, so the same cap can be
    // applied again.
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedPenCap(int)));
}

void PvPenCapComboBox::emitActivatedPenCap(int index)
{
    emit activatedPenCap(PvPen::PenCapStyle(dataAt(index)));
}
