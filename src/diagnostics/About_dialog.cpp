/*
 * Copies the configuration's texts, picture and visibility flags into the form's widgets once, in
 * the constructor, so later changes to the configuration do not show in an open window.
 */
#include "About_dialog.h"

#include "Abstract_about_config.h"

#include <QApplication>
#include <QIcon>

About_dialog::About_dialog(Abstract_about_config *config)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_config(config)
{
    setupUi(this);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(tr("Über %1").arg(QCoreApplication::applicationName()));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The first getter call runs the configuration's init() if nothing has done so yet.
    image_label->setPixmap(m_config->pixmap());
    appinfo_label->setText(m_config->application_text());
    copyright_label->setText(m_config->copyright_text());
    disclaimer_label->setText(m_config->disclaimer_text());

    image_label->setVisible(m_config->show_pixmap());
    appinfo_label->setVisible(m_config->show_application_text());
    copyright_label->setVisible(m_config->show_copyright_text());
    disclaimer_label->setVisible(m_config->show_disclaimer_text());

    // Comes last, since the size hint leaves out hidden labels.
    resize(sizeHint());
}
