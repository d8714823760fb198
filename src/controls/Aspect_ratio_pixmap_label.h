#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows a picture as large as it fits, without stretching it. The original is kept,
// so that the shown copy is always scaled from full resolution, never from an earlier copy.
class Aspect_ratio_pixmap_label : public QLabel
{
    Q_OBJECT
public:
    explicit Aspect_ratio_pixmap_label(QWidget *parent = nullptr);

public slots:
    void setPixmap(QPixmap pixmap);

private:
    QPixmap m_original;
};
