#include "PvPagePropertiesDialog.h"

#include "PvPage.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

int PvPagePropertiesDialog::lastTab = -1;

PvPagePropertiesDialog::PvPagePropertiesDialog(QWidget *parent, PvPage *page, Pv::PageArea area)
    : PvDialog(parent)
    , m_page(page)
{
    setFixedFrame();
    setWindowTitle(tr("Eigenschaften von Seite"));
    auto *layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabWidget);

    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("generalTab"));
    auto *form = new QVBoxLayout(general);
    form->addWidget(new QLabel(tr("Name"), general));
    m_pageNameEdit = new QLineEdit(general);
    m_pageNameEdit->setObjectName(QStringLiteral("pageNameEdit"));
    m_pageNameEdit->setMinimumWidth(400);
    m_pageNameEdit->setMaxLength(100);
    form->addWidget(m_pageNameEdit);
    form->addWidget(new QLabel(tr("Beschreibung"), general));
    m_descriptionEdit = new QPlainTextEdit(general);
    m_descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    m_descriptionEdit->setMinimumWidth(400);
    m_descriptionEdit->setMaximumHeight(100);
    form->addWidget(m_descriptionEdit);
    form->addStretch();
    m_tabWidget->addTab(general, tr("Allgemein"));
    m_tabWidget->addTab(new QWidget, tr("Kopfzeile"));
    m_tabWidget->addTab(new QWidget, tr("Fußzeile"));
    m_tabWidget->addTab(new QWidget, tr("Rahmen"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // With no visible default button, Return in a field does not close the dialog.
    QPushButton *hiddenDefault = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    hiddenDefault->setDefault(true);
    hiddenDefault->hide();
    connect(buttons, &QDialogButtonBox::accepted, this, &PvPagePropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PvPagePropertiesDialog::reject);
    layout->addWidget(buttons);

    if (m_page) {
        m_pageNameEdit->setText(m_page->name());
        m_descriptionEdit->setPlainText(m_page->description());
    }
    int tab = lastTab;
    switch (area) {
    case Pv::AreaPage: tab = 0; break;
    case Pv::AreaHeader: tab = 1; break;
    case Pv::AreaFooter: tab = 2; break;
    case Pv::AreaLogo:
    case Pv::AreaFrame: tab = 3; break;
    default: break;
    }
    if (tab >= 0 && tab < m_tabWidget->count())
        m_tabWidget->setCurrentIndex(tab);
    fitForm();
}

void PvPagePropertiesDialog::done(int result)
{
    lastTab = m_tabWidget->currentIndex();
    PvDialog::done(result);
}

void PvPagePropertiesDialog::accept()
{
    if (m_page) {
        const QString name = m_pageNameEdit->text().trimmed();
        if (name != m_page->name())
            m_page->setName(name);
        m_page->settings().info = m_descriptionEdit->toPlainText();
    }
    PvDialog::accept();
}
