#pragma once

#include "PvDialog.h"
#include "PvLayer.h"
#include "ui_PvLayerPropertiesDialog.h"

#include <QPointer>

// Edits the name, description and flags of one layer, an existing one or one the main window
// has just created. Accepting writes straight into the layer; recording the change for undo is
// the opening slot's work. A name that another layer of the same page bears is refused and the
// dialog stays open.
class PvLayerPropertiesDialog : public PvDialog, public Ui::PvLayerPropertiesDialog
{
    Q_OBJECT
public:
    explicit PvLayerPropertiesDialog(QWidget *parent = nullptr);

    void setLayer(PvLayer *layer);
    PvLayer *layer() const { return m_layer; }

public slots:
    void accept() override;

private:
    QPointer<PvLayer> m_layer;
};
