#include "PvGraphicsScene.h"

#include "PvDocument.h"
#include "PvFont.h"
#include "PvHeaderFooter.h"
#include "PvIcons.h"
#include "PvPage.h"
#include "PvView.h"

#include <QFontMetrics>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QtGlobal>

namespace {

// Points to scene units: 100 % zoom is 101.6 dpi.
constexpr double pointsToUnits = 101.6 / 72.0;
constexpr double logoHeight = 120.0;

} // namespace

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

QPixmap &PvGraphicsScene::logoPixmap()
{
    static QPixmap *logo = new QPixmap;
    return *logo;
}

QFont PvGraphicsScene::headerFooterFont(const QString &family, double points)
{
    QFont font(family.isEmpty() ? PvFont::defaultFamily() : family, -1, -1, false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(qRound(points * pointsToUnits + 0.5));
    return font;
}

QRectF PvGraphicsScene::headerFooterRect(const PvHeaderFooter &record, QPainter *painter) const
{
    if (!record.isUsed())
        return QRectF();
    double h;
    if (painter) {
        painter->setFont(headerFooterFont(record.fontFamily, record.fontSize));
        h = painter->fontMetrics().height();
    } else {
        h = record.fontSize * pointsToUnits;
    }
    const QRectF p = printRect(true);
    if (record.kind == PvHeaderFooter::Header)
        return QRectF(p.x(), p.y() - h, p.width(), h);
    return QRectF(p.x(), p.y() + p.height(), p.width(), h);
}

QRectF PvGraphicsScene::headerRect(QPainter *painter) const
{
    const PvPage *page = this->page();
    const auto *document = page ? qobject_cast<const PvDocument *>(page->container()) : nullptr;
    return document ? headerFooterRect(document->header(), painter) : QRectF();
}

QRectF PvGraphicsScene::footerRect(QPainter *painter) const
{
    const PvPage *page = this->page();
    const auto *document = page ? qobject_cast<const PvDocument *>(page->container()) : nullptr;
    return document ? headerFooterRect(document->footer(), painter) : QRectF();
}

QRectF PvGraphicsScene::logoRect() const
{
    const PvPage *page = this->page();
    const int position = page ? page->settings().frame.logoPos : 0;
    if (position < 1 || position > 4)
        return QRectF();
    QPixmap &logo = logoPixmap();
    if (logo.isNull())
        logo = Pv::imagePixmap(QStringLiteral("DolvoLogo"));
    // A program built without the logo picture has no logo to place (and no height to divide by).
    if (logo.isNull() || logo.height() <= 0)
        return QRectF();
    const QRectF f = frameRect(true);
    const double w = logo.width() * logoHeight / logo.height();
    const double x = (position == 1 || position == 3) ? f.left() : f.right() - w;
    const double y = (position == 1 || position == 2) ? f.top() : f.bottom() - logoHeight;
    return QRectF(x, y, w, logoHeight);
}
