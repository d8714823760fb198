#include "Aspect_ratio_pixmap_label.h"

Aspect_ratio_pixmap_label::Aspect_ratio_pixmap_label(QWidget *parent)
    : QLabel(parent)
{
}

void Aspect_ratio_pixmap_label::setPixmap(QPixmap pixmap)
{
    // A null picture would leave the label empty: the one shown stays.
    if (pixmap.isNull())
        return;
    m_original = pixmap;
    QLabel::setPixmap(m_original.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
