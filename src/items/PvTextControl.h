#pragma once

#include <QtWidgets/private/qwidgettextcontrol_p.h>

class QMimeData;

// The control of a text item. Text pasted or dropped into it comes from any program: its font
// sizes are bounded, its pictures obey the limit of picture items and its characters that XML
// cannot carry become blanks before the text reaches the item.
class PvTextControl : public QWidgetTextControl
{
    Q_OBJECT
public:
    PvTextControl(QTextDocument *document, QObject *parent);

    void insertFromMimeData(const QMimeData *source) override;
};
