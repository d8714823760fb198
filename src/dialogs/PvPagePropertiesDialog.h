#pragma once

#include "PvDialog.h"
#include "PvPageArea.h"

class PvPage;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// The modal dialog for one page: name and description on the general tab, then the header,
// footer and frame tabs. It opens on the tab of the page area the user pointed at (the one shown
// last for any other area); OK writes into the page, the caller records the undo step.
class PvPagePropertiesDialog : public PvDialog
{
    Q_OBJECT
public:
    PvPagePropertiesDialog(QWidget *parent, PvPage *page, Pv::PageArea area);

    PvPage *page() const { return m_page; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    QLineEdit *pageNameEdit() const { return m_pageNameEdit; }
    QPlainTextEdit *descriptionEdit() const { return m_descriptionEdit; }

    // The tab current when a page dialog last closed; -1 before the first one.
    static int lastTab;

public slots:
    void done(int result) override;
    void accept() override;

private:
    PvPage *m_page;
    QTabWidget *m_tabWidget = nullptr;
    QLineEdit *m_pageNameEdit = nullptr;
    QPlainTextEdit *m_descriptionEdit = nullptr;
};
