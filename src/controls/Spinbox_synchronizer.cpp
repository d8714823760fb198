/*
 * Listens to a group of spin boxes and carries a change in one over to the others in two ways. A
 * mouse press, seen by the event filter, arms the next value change; value_changed() then finds
 * its direction from last_values and steps the other boxes. The end of an edit copies the value
 * itself instead. Both ways record the new values, as the next direction is judged against them.
 */
#include "Spinbox_synchronizer.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>

Spinbox_synchronizer::Spinbox_synchronizer(QList<QDoubleSpinBox *> spinboxes, QObject *parent)
    : QObject(parent), spinboxes(spinboxes)
{
    for (QDoubleSpinBox *box : spinboxes) {
        // Recorded before any signal arrives, so that the first step has a value to be compared
        // with.
        last_values[box->objectName()] = box->value();
        box->installEventFilter(this);
        connect(box, SIGNAL(valueChanged(double)), this, SLOT(value_changed()));
        connect(box, SIGNAL(editingFinished()), this, SLOT(sync_value()));
    }
}

bool Spinbox_synchronizer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        mouse_pressed = true;
    // The press is only noted; the box still receives it.
    return QObject::eventFilter(watched, event);
}

void Spinbox_synchronizer::enable_sync(bool on)
{
    enabled = on;
}

void Spinbox_synchronizer::value_changed()
{
    auto *box = qobject_cast<QDoubleSpinBox *>(sender());
    if (!enabled || !mouse_pressed) {
        // A change that is not passed on still becomes the box's reference, so that the next
        // click is judged by its own direction and not by a stale value.
        if (box)
            last_values[box->objectName()] = box->value();
        return;
    }
    // Cleared before stepping: each stepUp() or stepDown() on another box re-enters
    // value_changed(), which must then take the early return.
    mouse_pressed = false;
    if (!box)
        return;
    // A box going from 2.0 to 2.5 gives d = -0.5, so the others step up.
    const double d = last_values.value(box->objectName(), 0.0) - box->value();
    if (d < 0)
        increase(box->objectName());
    else if (d > 0)
        decrease(box->objectName());
}

void Spinbox_synchronizer::increase(QString objectname)
{
    step(objectname, true);
}

void Spinbox_synchronizer::decrease(QString objectname)
{
    step(objectname, false);
}

void Spinbox_synchronizer::step(const QString &objectname, bool up)
{
    for (QDoubleSpinBox *box : qAsConst(spinboxes)) {
        if (box->objectName() != objectname) {
            if (up)
                box->stepUp();
            else
                box->stepDown();
        }
        last_values[box->objectName()] = box->value();
    }
    for (QDoubleSpinBox *box : qAsConst(spinboxes)) {
        // Stepping can leave a box's text selected. The line edit is looked for only as the first
        // child object.
        const QObjectList children = box->children();
        if (!children.isEmpty()) {
            if (auto *edit = qobject_cast<QLineEdit *>(children.first()))
                edit->deselect();
        }
    }
}

void Spinbox_synchronizer::sync_value()
{
    if (!enabled)
        return;
    auto *box = qobject_cast<QDoubleSpinBox *>(sender());
    if (!box)
        return;
    const double v = box->value();
    for (QDoubleSpinBox *other : qAsConst(spinboxes)) {
        other->setValue(v);
        last_values[other->objectName()] = v;
    }
}
