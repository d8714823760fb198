#pragma once

#include <QWidget>

// The content of the library dock: its tool bar above the library view, without margins.
class PvLibraryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PvLibraryWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
