#pragma once

#include "PvComboBox.h"
#include "PvPen.h"

// How a line is smoothed: always, automatically (level and upright lines crisp) or never.
// Shows icons only; the highlighted entry's explanation goes to the status bar.
class PvAntialiasingComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvAntialiasingComboBox(QWidget *parent);

    // Clears the status tip as the list closes, with or without a choice.
    void hidePopup() override;

    // The explanation of an entry's value; empty for any other value.
    static QString statusTip(int antialiasing);

signals:
    void activatedAntialiasing(PvPen::PenAntialiasing antialiasing);
    void highlightedStatusTip(QString tooltip);

private slots:
    void emitActivatedAntialiasing(int index);
    void emitStatusTip(int index);

private:
    void addIconEntry(const QString &icon, const QString &text, int data);
};
