#include "PvLayerPropertiesDialog.h"

#include "KvMessageBox.h"
#include "PvIcons.h"

#include <QCoreApplication>
#include <QTextDocument>

PvLayerPropertiesDialog::PvLayerPropertiesDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);

    const struct {
        PvOnOffToolButton *button;
        const char *onIcon;
        QString onText;
        const char *offIcon;
        QString offText;
    } faces[] = {
        {visibleCheck, "layerVisible", tr("Sichtbar"), "layerInvisible", tr("Unsichtbar")},
        {lockedCheck, "layerLocked", tr("Gesperrt"), "layerUnlocked", tr("Bedienbar")},
        {printableCheck, "layerPrintable", tr("Druckbar"), "layerUnPrintable", tr("Nicht druckbar")},
    };
    for (const auto &face : faces) {
        face.button->setOnIcon(Pv::icon(QLatin1String(face.onIcon)));
        face.button->setOnText(face.onText);
        face.button->setOffIcon(Pv::icon(QLatin1String(face.offIcon)));
        face.button->setOffText(face.offText);
        face.button->setAutoRaise(true);
        // Shows the off face until a layer is given.
        face.button->setOn(face.button->isOn());
    }
    // Fitted with the faces in place: an empty button is lower than one with icon and text.
    fitForm();
}

void PvLayerPropertiesDialog::setLayer(PvLayer *layer)
{
    m_layer = layer;
    if (!layer)
        return;
    nameEdit->setText(layer->name());
    descriptionEdit->setPlainText(layer->info());
    visibleCheck->setOn(layer->isVisible());
    lockedCheck->setOn(layer->isLocked());
    printableCheck->setOn(layer->isPrintable());
    autoInvisibleCheck->setChecked(layer->autoInvisible());
    autoLockedCheck->setChecked(layer->autoLocked());
    grayLockedCheck->setChecked(layer->autoGray());
}

void PvLayerPropertiesDialog::accept()
{
    if (!m_layer) {
        PvDialog::accept();
        return;
    }
    const QString keptName = m_layer->name();
    const QString typed = nameEdit->text();
    // The name is tried on the layer itself, so that an empty text becomes its default name made
    // unique among the page's layers, by the same rule as everywhere else.
    m_layer->setName(typed);
    if (!m_layer->isNameUnique()) {
        m_layer->setName(keptName);
        // Markup that the name cannot turn into its own.
        KvMessageBox::critical(this, QCoreApplication::applicationName(),
                               Qt::convertFromPlainText(tr("Eine Ebene mit dem Namen '%1' existiert bereits!").arg(typed),
                                                        Qt::WhiteSpaceNormal));
        return;
    }
    m_layer->setInfo(descriptionEdit->toPlainText());
    m_layer->setVisible(visibleCheck->isOn());
    m_layer->setLocked(lockedCheck->isOn());
    m_layer->setPrintable(printableCheck->isOn());
    m_layer->setAutoLocked(autoLockedCheck->isChecked());
    m_layer->setAutoInvisible(autoInvisibleCheck->isChecked());
    m_layer->setAutoGray(grayLockedCheck->isChecked());
    PvDialog::accept();
}
