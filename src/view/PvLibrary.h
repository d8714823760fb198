#pragma once

#include "PvFileList.h"

#include <QDockWidget>
#include <QPoint>

class PvDocument;
class PvViewLibrary;
class QAction;
class QComboBox;
class QMenu;
class QToolBar;

// The symbol library: a dock that shows one page of a library document read-only. A library is
// an ordinary drawing file of the library folder; each page is a chapter, and its items marked
// as library elements are the symbols, which the user drags into the drawing. The main window
// places the dock, shows its menus (showContextMenu) and restores its file and page.
class PvLibrary : public QDockWidget
{
    Q_OBJECT
public:
    explicit PvLibrary(QWidget *parent = nullptr);

    // The library document's file; the main window sets it directly before restoreLibrary.
    QString fileName() const;
    void setFileName(const QString &fileName);
    // 2 fits all symbols of the page, anything else shows them 1:1.
    void setZoomMode(int mode);
    // Replaces the shown library by the file; on failure the user is told and the old library
    // stays. False for an empty name, without a message.
    bool loadLibrary(const QString &fileName);
    // Loads the configured library, else the library folder's default file; silent when there
    // is none.
    void restoreLibrary();

    PvDocument *document() const { return m_document; }
    PvViewLibrary *view() const { return m_view; }
    QComboBox *pageComboBox() const { return m_pageComboBox; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *zoomPageAction() const { return m_zoomPageAction; }
    QAction *zoom1_1Action() const { return m_zoom1_1Action; }
    QAction *openAction() const { return m_openAction; }
    // Read and written by the main window for the settings.
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index) { m_pageIndex = index; }

public slots:
    // An index out of range shows the first page; the zoom mode is kept.
    void setPage(int index);
    // The menu of the library folder's files, or the file dialog for an empty folder.
    void open();
    void openMore();
    // Loads the file named by the sending action's data.
    void openLibrary();

signals:
    // The main window runs the menu modally at the global position.
    void showContextMenu(QMenu &menu, QPoint pos);
    void showContextMenuMessage(QAction *action);

private:
    void fillPageComboBox();

    PvFileList m_fileList;
    QComboBox *m_pageComboBox;
    QToolBar *m_toolBar;
    PvViewLibrary *m_view;
    PvDocument *m_document;
    QAction *m_zoomPageAction;
    QAction *m_zoom1_1Action;
    QAction *m_openAction;
    int m_pageIndex = 0;
};
