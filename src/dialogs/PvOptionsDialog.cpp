#include "PvOptionsDialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

PvOptionsDialog::PvOptionsDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setWindowTitle(tr("Optionen"));
    auto *layout = new QVBoxLayout(this);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &PvOptionsDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &PvOptionsDialog::reject);
    layout->addWidget(m_buttonBox);
    fitForm();
}
