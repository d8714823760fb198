/*
 * Lists the textures by name, with the texture code as item data. The samples are painted through
 * PvBrush by a function handed to PvLazyIconEngine, so filling the list paints nothing. Choosing a
 * row emits its code.
 */
#include "PvBrushTextureComboBox.h"

#include "PvLazyIconEngine.h"
#include "PvStyle.h"

#include <QIcon>
#include <QPainter>

PvBrushTextureComboBox::PvBrushTextureComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(104, 52), tr("Rosa Seidenpapier XX"), false, false)
{
    setMaxVisibleItems(20);
    // The order must follow the texture codes, since the loop takes names[texture - 1]: code 1 is
    // the first name and code 32 the last. A further code without a name here would read past the
    // end of the array.
    const QString names[] = {
        tr("Weißer Marmor"), tr("Grüner Marmor"), tr("Brauner Marmor"), tr("Walnuss"),
        tr("Nussbaum"), tr("Eiche"), tr("Kork"), tr("Gewebe"),
        tr("Leinen"), tr("Blaue Baumwolle"), tr("Seidenpapier"), tr("Rosa Seidenpapier"),
        tr("Recyclingpapier"), tr("Zeitungspapier"), tr("Briefpapier"), tr("Papiertüte"),
        tr("Pergament"), tr("Papyrus"), tr("Glas 1"), tr("Glas 2"),
        tr("Glas 3"), tr("Sand"), tr("Granit"), tr("Mauerwerk"),
        tr("Natursteinmauer"), tr("Wassertropfen"), tr("Gras"), tr("Rotes Plastik"),
        tr("Lila Netz"), tr("Blumenstrauß"), tr("Fischfossil"), tr("Wellblech")};
    for (int texture = PvBrush::FirstTexture; texture <= PvBrush::LastTexture; ++texture)
        addTexture(texture, names[texture - 1]);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedBrushTexture(int)));
}

void PvBrushTextureComboBox::addTexture(int texture, const QString &name)
{
    // Each sample reads its texture picture: drawn when the row or the closed box first shows
    // it, not while the window starts.
    addItem(PvLazyIconEngine::icon([texture] {
                QPixmap pixmap(104, 52);
                pixmap.fill(Qt::transparent);
                PvBrush brush;
                brush.color = QColor(Qt::black);
                brush.style = PvBrush::TextureFill;
                brush.texture = PvBrush::TextureStyle(texture);
                brush.bkColor = Pv::noColor;
                QPainter painter(&pixmap);
                painter.setRenderHint(QPainter::Antialiasing, false);
                // Fills columns 0 to 101 and rows 1 to 50 of 104 by 52, so the samples in
                // neighbouring rows do not touch.
                painter.fillRect(QRect(0, 1, 102, 50), brush.toQBrush());
                painter.end();
                return QIcon(pixmap);
            }),
            name, texture);
}

void PvBrushTextureComboBox::emitActivatedBrushTexture(int index)
{
    emit activatedBrushTexture(PvBrush::TextureStyle(dataAt(index)));
}
