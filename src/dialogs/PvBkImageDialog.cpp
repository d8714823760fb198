/*
 * Previews the background settings live by emitting both values on each change, and undoes the
 * preview on reject by emitting the pair remembered at construction.
 */
#include "PvBkImageDialog.h"

#include "PvProcessValues.h"

PvBkImageDialog::PvBkImageDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
    connect(bkImageCheckBox, &QAbstractButton::clicked, this, &PvBkImageDialog::setBkImageProperties);
    connect(opacitySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PvBkImageDialog::setBkImageProperties);
    // Remembered before the widgets are filled: setValue() can emit valueChanged and so
    // updateBkImage, whereas setChecked() does not emit clicked.
    m_openingVisible = Pv::hostBackgroundImageVisible;
    m_openingOpacity = Pv::hostBackgroundImageOpacity;
    bkImageCheckBox->setChecked(m_openingVisible);
    opacitySpinBox->setValue(m_openingOpacity);
}

void PvBkImageDialog::setBkImageProperties()
{
    emit updateBkImage(bkImageCheckBox->isChecked(), opacitySpinBox->value());
}

void PvBkImageDialog::reject()
{
    emit updateBkImage(m_openingVisible, m_openingOpacity);
    PvDialog::reject();
}
