#pragma once

#include <QWidget>

// Fills the corner between the edit view's scroll bars with the button colour.
class PvViewCornerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PvViewCornerWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
