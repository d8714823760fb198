/*
 * Lists three joins with the PvPen join style as item data and sends a chosen one on as that
 * style.
 */
#include "PvPenJoinComboBox.h"

#include "PvControlPictures.h"

PvPenJoinComboBox::PvPenJoinComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(20, 20), tr("Schräg"), true, false)
{
    addItem(QIcon(Pv::controlIconPixmap(QStringLiteral("joinBevel"), iconSize())), tr("Schräg"), PvPen::BevelJoin);
    addItem(QIcon(Pv::controlIconPixmap(QStringLiteral("joinMiter"), iconSize())), tr("Spitz"), PvPen::MiterJoin);
    addItem(QIcon(Pv::controlIconPixmap(QStringLiteral("joinRound"), iconSize())), tr("Rund"), PvPen::RoundJoin);
    // Setting the current entry in code does not fire activated(), so merely showing a join does
    // not send it out.
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedPenJoin(int)));
}

void PvPenJoinComboBox::emitActivatedPenJoin(int index)
{
    emit activatedPenJoin(PvPen::PenJoinStyle(dataAt(index)));
}
