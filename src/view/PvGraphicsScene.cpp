#include "PvGraphicsScene.h"

#include "PvPage.h"
#include "PvView.h"

#include <QGraphicsSceneWheelEvent>
#include <QtGlobal>

PvGraphicsScene::PvGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

PvGraphicsScene::~PvGraphicsScene() = default;

PvPage *PvGraphicsScene::page() const
{
    return qobject_cast<PvPage *>(parent());
}

void PvGraphicsScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    event->ignore();
}

// The frame follows the document grid: every corner lies on a grid point.
QPointF PvGraphicsScene::gridPoint(double x, double y) const
{
    const PvPage *page = this->page();
    if (!page)
        return QPointF(x, y);
    const PvPageGrid &grid = page->settings().grid;
    const QPointF origin = grid.gridOrigin;
    const QSizeF interval = grid.gridInterval;
    // A damaged grid without extent leaves the point where it is rather than dividing by 0.
    if (interval.width() <= 0.0 || interval.height() <= 0.0)
        return QPointF(x, y);
    return QPointF(qRound((x - origin.x()) / interval.width()) * interval.width() + origin.x(),
                   qRound((y - origin.y()) / interval.height()) * interval.height() + origin.y());
}

QPointF PvGraphicsScene::alignedGridPoint(double x, double y) const
{
    const QPointF p = gridPoint(x, y);
    const PvView *view = PvView::currentView();
    return view ? view->alignToPixel(p, true) : p;
}

QRectF PvGraphicsScene::frameRect(bool inner) const
{
    const PvPage *page = this->page();
    if (!page)
        return QRectF();
    const PvPageSettings &settings = page->settings();
    const PvPageFrame &frame = settings.frame;
    const double band = frame.type == 2 ? frame.frameWidth : 0.0;
    QPointF topLeft = alignedGridPoint(frame.borderLeft + band, frame.borderTop + band);
    QPointF bottomRight = alignedGridPoint(settings.paperWidth - (frame.borderRight + band),
                                           settings.paperHeight - (frame.borderBottom + band));
    if (inner && frame.type != 0) {
        const double e = frame.lineWidth * 0.5 + 1.0;
        topLeft += QPointF(e, e);
        bottomRight -= QPointF(e, e);
    }
    return QRectF(topLeft, bottomRight);
}

QRectF PvGraphicsScene::printRect(bool outer) const
{
    const PvPage *page = this->page();
    if (!page)
        return QRectF();
    const PvPageSettings &settings = page->settings();
    const PvPageFrame &frame = settings.frame;
    QPointF topLeft = alignedGridPoint(frame.borderLeft, frame.borderTop);
    QPointF bottomRight = alignedGridPoint(settings.paperWidth - frame.borderRight,
                                           settings.paperHeight - frame.borderBottom);
    if (outer && frame.type != 0) {
        const double e = frame.lineWidth * 0.5 + 1.0;
        topLeft -= QPointF(e, e);
        bottomRight += QPointF(e, e);
    }
    return QRectF(topLeft, bottomRight);
}
