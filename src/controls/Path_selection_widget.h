#pragma once

#include "Abstract_selection_widget.h"

// A folder field: valid while it is empty or names an existing folder (a file does not count).
// It checks on every keystroke and on focus loss and reports each check of a non-empty path by
// path_valid(); an emptied field becomes valid without a signal. The path is only tested for
// existence, never created, opened or listed.
class Path_selection_widget : public Abstract_selection_widget
{
    Q_OBJECT
public:
    Path_selection_widget(QWidget *parent, const QString &default_path);

public slots:
    void choose_path() override;
    void verify_path() override;

protected slots:
    void update_view() override;
};
