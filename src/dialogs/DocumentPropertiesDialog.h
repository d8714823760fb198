#pragma once

#include "DocumentProperties.h"
#include "ui_DocumentPropertiesDialog.h"

#include <QDialog>
#include <QMap>

// "Eigenschaften von Dokument": shows a drawing's file information and statistics and edits its
// descriptive texts, custom properties and defined names. It edits only its own widgets and
// copies; the caller takes documentProperties() after OK. Resizable; it opens on the tab and at
// the size it was last closed with in this run.
class DocumentPropertiesDialog : public QDialog, public Ui::DocumentPropertiesDialog
{
    Q_OBJECT
public:
    static constexpr int MaxCustomProperties = 100;
    static constexpr int MaxCommentLength = 4000;

    DocumentPropertiesDialog(const DocumentProperties &properties, QWidget *parent);
    ~DocumentPropertiesDialog() override;

    // A new record of the edited fields; its file information stays empty.
    DocumentProperties documentProperties() const;

public slots:
    void done(int r) override;

private slots:
    void addRow();
    void insertRow();
    void deleteRow();
    void moveRowUp();
    void moveRowDown();
    void defineProperties();
    void limitCommentTextLength();

private:
    bool refuseRow();
    void swapRows(int row, int other);

    QMap<QString, int> m_names;
    QMap<QString, int> m_defaultNames;
    static int s_lastTab;
    static int s_lastWidth;
    static int s_lastHeight;
};
