#pragma once

#include "PvView.h"

class PvItem;
class QMimeData;

// The library dock's read-only view of one library page. It shows the page's symbols on the
// plain window background, fitted as a whole (zoom mode 2) or at 1:1, shows an item's
// description as its tool tip and lets the user drag a library element out as a native-format
// fragment ("text/plen-vo"). While such a drag hovers over the view itself, a copy of the
// symbol follows the pointer; nothing is ever added to the library.
class PvViewLibrary : public PvView
{
    Q_OBJECT
public:
    explicit PvViewLibrary(QWidget *parent = nullptr);
    ~PvViewLibrary() override;

    void resetView() override;
    // The edit view that was current stays so.
    void pushCurrentView() override;
    // The scene rectangle is the rectangle of the page's items.
    void updateSceneRect(bool recompute) override;
    // The items' rectangle with 8 scene units to spare on every side.
    QSizeF pageSize() const override;
    double pageMargin() const override;
    // The notice shown instead of a library whose viewing is protected.
    void paintPlaceholder(QPainter *painter, const QRectF &rect) override;

    // The library element at a viewport point that a drag would carry; null over anything else.
    // Items hit-test through the current view, which this view becomes meanwhile.
    PvItem *draggableItemAt(const QPoint &viewportPos);
    // The fragment a drag of the item carries: the item under "items" with the scene position
    // of the last press as "selectionPos". The caller owns the result.
    QMimeData *createDragData(const PvItem *item) const;
    // The copy of a symbol shown while a drag hovers over the view; null when none.
    PvItem *previewItem() const { return m_previewItem; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    void deletePreviewItem();

    QPoint m_pressPoint;
    PvItem *m_previewItem = nullptr;
};
