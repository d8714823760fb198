#pragma once

#include "ui_About_dialog.h"

#include <QDialog>

class Abstract_about_config;

// The About window: the configuration's picture on the left, its application, copyright and
// description texts on a white field to the right, an Ok button below. Parts the configuration
// switches off are hidden and the window fits what is left.
class About_dialog : public QDialog, public Ui::About_dialog
{
    Q_OBJECT
public:
    // The configuration is not owned and must outlive the dialog's construction.
    explicit About_dialog(Abstract_about_config *config);

private:
    Abstract_about_config *m_config;
};
