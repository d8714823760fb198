#pragma once

#include "PvBrush.h"
#include "PvComboBox.h"

// The texture: codes 1 to 32 of PvBrush::TextureStyle with their names and samples drawn by the
// brush code of the drawing.
class PvBrushTextureComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvBrushTextureComboBox(QWidget *parent);

signals:
    void activatedBrushTexture(PvBrush::TextureStyle brushTexture);

private slots:
    void emitActivatedBrushTexture(int index);

private:
    void addTexture(int texture, const QString &name);
};
