#pragma once

#include "DocumentProperties.h"
#include "ui_EditNamesDialog.h"

#include <QDialog>
#include <QMap>

// "Eigenschaften definieren": edits the defined custom-property names and the value type of
// each. Resizable; it opens at the size it was last closed with in this run.
class EditNamesDialog : public QDialog, public Ui::EditNamesDialog
{
    Q_OBJECT
public:
    EditNamesDialog(const QMap<QString, int> &names, const QMap<QString, int> &defaults, QWidget *parent);
    ~EditNamesDialog() override;

    // The names of the table from top to bottom; a later row of the same name wins, rows without
    // a name are dropped.
    QMap<QString, int> names() const;

signals:
    void addRowButtonClicked(CustomProperty::Type type, QString name);

public slots:
    void done(int r) override;

private slots:
    void resetTypes();

private:
    QMap<QString, int> m_defaults;
    static int s_lastWidth;
    static int s_lastHeight;
};
