#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QDoubleSpinBox;

// Couples a group of number fields of a dialog: while synchronisation is on, a step in one field
// steps all others by their own single step, and a typed value is copied to all of them. The
// fields are told apart by their object names, which must be distinct. Neither owns nor deletes
// the fields.
class Spinbox_synchronizer : public QObject
{
    Q_OBJECT
public:
    Spinbox_synchronizer(QList<QDoubleSpinBox *> spinboxes, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void enable_sync(bool on);
    void value_changed();
    void increase(QString objectname);
    void decrease(QString objectname);
    void sync_value();

private:
    void step(const QString &objectname, bool up);

    QMap<QString, double> last_values;
    QList<QDoubleSpinBox *> spinboxes;
    bool enabled = false;
    // Only the first value change after a mouse press is passed on, so the synchroniser's own
    // steps and a held arrow button's repeats are not passed on again.
    bool mouse_pressed = false;
};
