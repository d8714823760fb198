#pragma once

#include <QDialog>
#include <QList>
#include <QSizeF>

class PvDocument;
class QAction;
class QComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QSpinBox;

// The print preview: every page of a drawing on a sheet of the page's own paper format and
// orientation, one under the other, with zoom, page navigation and a print button. Qt's preview
// puts every page on the sheet of the first page. The pages are recorded once, when the preview
// is made, and drawn again from the records at any zoom.
class PvPrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    enum FitMode { FitNone, FitWidth, FitPage };

    explicit PvPrintPreviewDialog(PvDocument *document, QWidget *parent = nullptr);
    ~PvPrintPreviewDialog() override;

    int pageCount() const { return m_sheets.size(); }
    // The sheet of a page as the preview shows it, in millimetres; empty for no such page.
    QSizeF sheetSize(int index) const;
    // The page at the middle of the view, counted from 0.
    int currentPage() const { return m_currentPage; }
    // 1.0 shows a sheet at its size on the screen.
    double zoomFactor() const;
    FitMode fitMode() const { return m_fitMode; }
    QGraphicsView *view() const { return m_view; }

public slots:
    void setCurrentPage(int index);
    void setZoomFactor(double factor);
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitToPage();

signals:
    // The print button: the window runs its print dialog over the preview.
    void printRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    void applyZoom(double factor);
    void applyFit();
    void updateCurrentPage();
    void updateControls();

    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QList<QRectF> m_sheets;   // in the preview's scene, at screen resolution
    double m_dotsPerMm = 96.0 / 25.4;
    int m_currentPage = 0;
    FitMode m_fitMode = FitWidth;
    bool m_fitting = false;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageTotal = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_fitWidth = nullptr;
    QAction *m_fitPage = nullptr;
};
