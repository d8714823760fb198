#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows its picture scaled to its own size, keeping the picture's proportions.
class Aspect_ratio_pixmap_label : public QLabel
{
    Q_OBJECT
public:
    explicit Aspect_ratio_pixmap_label(QWidget *parent = nullptr);

public slots:
    void setPixmap(QPixmap pixmap);

private:
    QPixmap unscaled;
};
