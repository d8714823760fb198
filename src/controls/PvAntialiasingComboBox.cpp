/*
 * Fills the list with three smoothing modes and turns the combo box's row signals into signals
 * that carry a mode or its explanation. Each row keeps its PvPen code as item data, and both slots
 * read the code from there. Closing the list sends an empty explanation.
 */
#include "PvAntialiasingComboBox.h"

#include "PvControlPictures.h"

PvAntialiasingComboBox::PvAntialiasingComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(21, 21), tr("Kantenglättung automatisch"), true, false)
{
    // The order sets only what the user sees; the code in each row's data decides what is emitted.
    addIconEntry(QStringLiteral("antialiasingAlways"), tr("Kantenglättung einschalten"), PvPen::AlwaysSmooth);
    addIconEntry(QStringLiteral("antialiasingAuto"), tr("Kantenglättung automatisch"), PvPen::AutoSmooth);
    addIconEntry(QStringLiteral("antialiasingNever"), tr("Kantenglättung ausschalten"), PvPen::NeverSmooth);
    // The string form selects the int version of a signal that Qt 5 also has with a QString. A
    // wrong slot name shows up only at run time.
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedAntialiasing(int)));
    connect(this, SIGNAL(highlighted(int)), this, SLOT(emitStatusTip(int)));
}

void PvAntialiasingComboBox::addIconEntry(const QString &icon, const QString &text, int data)
{
    addItem(QIcon(Pv::controlIconPixmap(icon, iconSize())), text, data);
}

QString PvAntialiasingComboBox::statusTip(int antialiasing)
{
    switch (antialiasing) {
    case PvPen::AlwaysSmooth:
        return tr("Linie immer mit Kantenglättung zeichnen");
    case PvPen::AutoSmooth:
        return tr("Senkrechte und waagerechte Linien ohne Kantenglättung zeichnen, schräge Linien und Kurven mit "
                  "Kantenglättung zeichnen");
    case PvPen::NeverSmooth:
        return tr("Linie immer ohne Kantenglättung zeichnen");
    default:
        return QString();
    }
}

void PvAntialiasingComboBox::hidePopup()
{
    PvComboBox::hidePopup();
    emit highlightedStatusTip(QString());
}

void PvAntialiasingComboBox::emitActivatedAntialiasing(int index)
{
    emit activatedAntialiasing(PvPen::PenAntialiasing(dataAt(index)));
}

void PvAntialiasingComboBox::emitStatusTip(int index)
{
    emit highlightedStatusTip(statusTip(dataAt(index)));
}
