#pragma once

#include <QDialog>

class QDialogButtonBox;
class QTextEdit;

// The diagnostic dialog for support cases: which program and version run on which system, in a
// read-only text field. Opened modally and without parent by the main window (Ctrl+Alt+I).
class PathInformationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PathInformationDialog(QWidget *parent = nullptr);

    QTextEdit *textEdit() const { return m_textEdit; }

private:
    QTextEdit *m_textEdit;
    QDialogButtonBox *m_buttonBox;
};
