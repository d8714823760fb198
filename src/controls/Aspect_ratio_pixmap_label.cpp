#include "Aspect_ratio_pixmap_label.h"

Aspect_ratio_pixmap_label::Aspect_ratio_pixmap_label(QWidget *parent)
    : QLabel(parent)
{
}

void Aspect_ratio_pixmap_label::setPixmap(QPixmap pixmap)
{
    if (pixmap.isNull())
        return;
    unscaled = pixmap;
    QLabel::setPixmap(unscaled.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
