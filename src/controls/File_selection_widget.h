#pragma once

#include "Abstract_selection_widget.h"

// The file-choosing sibling of the path selection widget. The program never builds one, so it
// chooses and checks nothing.
class File_selection_widget : public Abstract_selection_widget
{
    Q_OBJECT
public:
    explicit File_selection_widget(QWidget *parent = nullptr, const QString &default_path = QString());

public slots:
    void choose_path() override;
    void verify_path() override;

protected slots:
    void update_view() override;
};
