#include "PathInformationDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QSysInfo>
#include <QTextEdit>
#include <QVBoxLayout>

PathInformationDialog::PathInformationDialog(QWidget *parent)
    : QDialog(parent)
    , m_textEdit(new QTextEdit(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Close, this))
{
    setObjectName(QStringLiteral("PathInformationDialog"));
    setWindowTitle(tr("Pfadinformationen"));
    resize(710, 639);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setReadOnly(true);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_textEdit);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addStretch();
    buttons->addWidget(m_buttonBox);
    layout->addLayout(buttons);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);

    m_textEdit->setPlainText(QStringLiteral("%1 %2\n%3 (%4)\n")
                                 .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                      QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()));
}
