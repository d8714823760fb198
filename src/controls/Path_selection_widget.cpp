/*
 * Lets the user pick a folder and decides whether the field's path is valid. Choosing a folder,
 * setting the fallback and updating the view all end in verify_path(). It tests for the fallback
 * folder first, then for existence, and keeps m_valid and the warning icon in step.
 */
#include "Path_selection_widget.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QToolButton>

Path_selection_widget::Path_selection_widget(QWidget *parent, const QString &default_path)
    : Abstract_selection_widget(parent, default_path)
{
    m_choose_button->setToolTip(tr("Verzeichnis auswählen"));
    m_icon_label->setToolTip(tr("Der ausgewählte Pfad existiert nicht. Bitte wählen Sie einen anderen."));
}

void Path_selection_widget::choose_path()
{
    // The chooser stands over the field; its answer is checked afresh.
    show_invalid_icon(false);
    const QString folder =
        QFileDialog::getExistingDirectory(this, QString(), m_start_folder, QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string; the field then keeps its text.
    if (folder.isEmpty())
        return;
    setText(folder);
    verify_path();
}

void Path_selection_widget::set_fallback_path(const QString &path)
{
    m_fallback_path = path;
    verify_path();
}

bool Path_selection_widget::shows_fallback() const
{
    if (m_fallback_path.isEmpty() || m_path.isEmpty())
        return false;
    return QDir::cleanPath(QDir::fromNativeSeparators(m_path))
           == QDir::cleanPath(QDir::fromNativeSeparators(m_fallback_path));
}

void Path_selection_widget::verify_path()
{
    if (shows_fallback()) {
        show_invalid_icon(false);
        m_valid = true;
        emit path_valid(true);
        return;
    }
    if (m_check_existence && !m_path.isEmpty()) {
        // Tested as typed: a trailing blank names another folder.
        m_valid = QDir(m_path).exists();
        show_invalid_icon(!m_valid);
        emit path_valid(m_valid);
        return;
    }
    // Reached by an empty field or with the existence check off.
    show_invalid_icon(false);
    m_valid = true;
}

void Path_selection_widget::update_view()
{
    Abstract_selection_widget::update_view();
    verify_path();
}
