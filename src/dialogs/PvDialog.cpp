/*
 * Gives dialogs a shared frame and a size derived from their layout.
 */
#include "PvDialog.h"

#include <QLayout>

PvDialog::PvDialog(QWidget *parent)
    : QDialog(parent)
{
}

void PvDialog::fitToLayout(QWidget *widget)
{
    QLayout *layout = widget ? widget->layout() : nullptr;
    if (!layout)
        return;
    // An earlier minimum would hold the dialog at its old size.
    widget->setMinimumSize(0, 0);
    const QSize size = QLayout::closestAcceptableSize(widget, QSize(-1, -1));
    widget->resize(size);
    // The larger minimum also widens the widget: a layout of 300 x 200 ends at 308 x 200.
    widget->setMinimumSize(size.width() + 8, size.height());
    layout->update();
}

void PvDialog::setFixedFrame()
{
    setWindowFlags(FixedFrameFlags);
}

void PvDialog::fitForm()
{
    fitToLayout(this);
    // Must follow setFixedFrame(), which would set the fixed-size hint again.
    if (isSizeGripEnabled())
        setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
}
