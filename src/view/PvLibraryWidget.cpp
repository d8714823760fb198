/*
 * Gives the library dock's content a preferred width of 400 pixels.
 */
#include "PvLibraryWidget.h"

PvLibraryWidget::PvLibraryWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize PvLibraryWidget::sizeHint() const
{
    return QSize(400, 0);
}
