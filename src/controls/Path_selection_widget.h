#pragma once

#include "Abstract_selection_widget.h"

// A folder field: valid while it is empty or names an existing folder (a file does not count).
// It checks on every keystroke and on focus loss and reports each check of a non-empty path by
// path_valid(); an emptied field becomes valid without a signal. The path is only tested for
// existence, never created, opened or listed. A field may be given the folder that the program
// uses when nothing is set: while it shows that folder, nothing was typed, and it is valid
// whether or not the folder exists yet.
class Path_selection_widget : public Abstract_selection_widget
{
    Q_OBJECT
public:
    Path_selection_widget(QWidget *parent, const QString &default_path);

    // The folder in effect while nothing is set; checks the field again.
    void set_fallback_path(const QString &path);
    QString fallback_path() const { return m_fallback_path; }
    // True while the field shows the fallback folder: it stands for nothing typed.
    bool shows_fallback() const;

public slots:
    void choose_path() override;
    void verify_path() override;

protected slots:
    void update_view() override;

private:
    QString m_fallback_path;
};
