/*
 * Offers nine origins as icon and text, each carrying its Pv::OriginState as an integer, and casts
 * that integer back when the user picks one. With no entry current, the two noSelection overrides
 * supply the text and the picture.
 */
#include "PvOriginComboBox.h"

#include "PvControlPictures.h"

PvOriginComboBox::PvOriginComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(20, 20), tr("Ursprung frei wählbar"), false, false)
{
    const struct {
        const char *icon;
        Pv::OriginState state;
    } entries[] = {{"originTopLeft", Pv::OriginTopLeft},     {"originTopRight", Pv::OriginTopRight},
                   {"originBottomRight", Pv::OriginBottomRight}, {"originBottomLeft", Pv::OriginBottomLeft},
                   {"originTop", Pv::OriginTop},             {"originRight", Pv::OriginRight},
                   {"originBottom", Pv::OriginBottom},       {"originLeft", Pv::OriginLeft},
                   {"originCenter", Pv::OriginCenter}};
    // Paired with entries by position, so both lists must keep the same order: entries[4] is
    // originTop and texts[4] is "Oben Mitte".
    const QString texts[] = {tr("Oben links"),  tr("Oben rechts"),  tr("Unten rechts"),
                             tr("Unten links"), tr("Oben Mitte"),   tr("Rechts Mitte"),
                             tr("Unten Mitte"), tr("Links Mitte"),  tr("Zentrum")};
    for (int i = 0; i < 9; ++i)
        addItem(QIcon(Pv::controlIconPixmap(QLatin1String(entries[i].icon), iconSize())), texts[i], int(entries[i].state));
    setCurrentData(Pv::OriginTopLeft);
    // activated() comes only from a choice by the user, so setting the current entry in code emits
    // no activatedOrigin().
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedOrigin(int)));
}

QString PvOriginComboBox::noSelectionText() const
{
    return tr("Ursprung frei wählbar");
}

QPixmap PvOriginComboBox::noSelectionPixmap() const
{
    return Pv::controlIconPixmap(QStringLiteral("originCustom"), iconSize());
}

void PvOriginComboBox::emitActivatedOrigin(int index)
{
    emit activatedOrigin(Pv::OriginState(dataAt(index)));
}
