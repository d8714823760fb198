#pragma once

#include "PvDocument.h"
#include "PvViewEdit.h"

#include <QMainWindow>

// A main window that holds an edit view on a document of its own, for tests that need the view
// inside a window, and for looking at the view by eye.
class PvTestWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PvTestWindow(QWidget *parent = nullptr);

    PvDocument &document() { return m_document; }
    PvViewEdit *view() const { return m_view; }
    // Puts a few shapes with lines and fills, and a group of two, on the first page, selects one
    // and shows the page whole.
    void addSampleItems();

private:
    PvDocument m_document;
    PvViewEdit *m_view;
};
