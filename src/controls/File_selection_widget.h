#pragma once

#include <QWidget>

// The file-choosing sibling of the path selection widget. The program never builds one, so it
// chooses and checks nothing.
class File_selection_widget : public QWidget
{
    Q_OBJECT
public:
    explicit File_selection_widget(QWidget *parent = nullptr);

public slots:
    void choose_path();
    void verify_path();

protected slots:
    void update_view();
};
