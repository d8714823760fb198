#pragma once

#include <QScrollArea>

// The scroll area around the character grid: room for 16 cells of 24 pixels, the frame and the
// vertical scroll bar.
class CharScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit CharScrollArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
