#pragma once

#include "PvDialog.h"
#include "ui_PvBkImageDialog.h"

// How the host product's background picture shows behind the page: visible or not, and its
// transparency. Every change takes effect at once through updateBkImage; OK keeps the last
// values, Cancel (Escape, the close button) brings back the values the dialog opened with.
class PvBkImageDialog : public PvDialog, public Ui::PvBkImageDialog
{
    Q_OBJECT
public:
    explicit PvBkImageDialog(QWidget *parent = nullptr);

signals:
    void updateBkImage(bool visible, int opacity);

public slots:
    void setBkImageProperties();
    void reject() override;

private:
    bool m_openingVisible = false;
    int m_openingOpacity = 0; // a transparency in percent, 0 opaque
};
