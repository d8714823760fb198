#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One family of the shared family lists. The preview is kept as PNG bytes rather than a pixmap,
// so that hundreds of families cost little memory; null until rendered.
struct PvFontComboBoxItem
{
    QString family;
    QByteArray png;
};

// An entry of a family box carries a pointer to its item in one of the shared lists.
Q_DECLARE_METATYPE(PvFontComboBoxItem *)
