/*
 * Shows one page at a time, keeps zoom and scrolling in step with the page's stored settings and
 * gives drawing code pixel-aligned points. A page change goes through setPage, which stores the
 * old page's position before it zooms and scrolls for the new one. Zooming goes through setDpi,
 * which renews the matrices, the offset and the stamp that belong to alignToPixel; setExportScale
 * swaps the same values for a fixed resolution. Events are handled with this view as the current
 * one, kept in static pointers and a stack that the views share.
 */
#include "PvView.h"

#include "PvBrush.h"
#include "PvCurrentViewScope.h"
#include "PvGeometry.h"
#include "PvGraphicsScene.h"
#include "PvObjects.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvProcessValues.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <cmath>

PvView *PvView::s_currentView = nullptr;
quint64 PvView::s_alignmentCounter = 0;
PvViewEdit *PvView::s_currentEditView = nullptr;
QList<PvView::SavedCurrentViews> PvView::s_viewStack;

namespace {

// Scroll value that a page stores for "centred in this direction".
constexpr int centredScrollPos = -1000000;

// QTransform::map for a transform of the given type, without the call for every point: the
// same operations in the same order, so to the same bits (pixel alignment is called for every
// point of every path after a zoom).
inline QPointF mappedAsQtMaps(const QTransform &m, QTransform::TransformationType type, const QPointF &p)
{
    switch (type) {
    case QTransform::TxNone:
        return p;
    case QTransform::TxTranslate:
        return QPointF(p.x() + m.dx(), p.y() + m.dy());
    case QTransform::TxScale:
        return QPointF(m.m11() * p.x() + m.dx(), m.m22() * p.y() + m.dy());
    default:
        return m.map(p);
    }
}

bool fuzzyEqual(double a, double b)
{
    // The tolerance is relative to the smaller value, so against 0 only an exact 0 is equal;
    // setDpi therefore tests for zero separately.
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

// What setExportScale puts aside; one per process, as only one export renders at a time.
struct ExportSave
{
    double dpi = 96.0;
    double scale = 96.0 / PvView::baseDpi;
    double hintOffset = 0.4;
    QTransform viewMatrix;
    QTransform inverseViewMatrix;
};
ExportSave exportSave;

} // namespace

PvView::PvView(QWidget *parent)
    : QGraphicsView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFrameStyle(QFrame::Box);
}

PvView::~PvView()
{
    // A view must never stay current after it is gone.
    if (s_currentView == this)
        s_currentView = nullptr;
    // The entries are nulled, not removed: each still belongs to a push whose pop is to come, and
    // that pop must find its own entry.
    for (SavedCurrentViews &entry : s_viewStack) {
        if (entry.view == this)
            entry.view = nullptr;
    }
}

PvPage *PvView::page() const
{
    return m_page;
}

void PvView::resetView()
{
    m_dpi = 96.0;
    m_scale = 96.0 / baseDpi;
    m_hiddenPressed = false;
}

void PvView::setDpi(double dpi)
{
    if (std::fabs(dpi) <= 1e-12 || fuzzyEqual(dpi, m_dpi))
        return;
    // A request far beyond the limits saturates at them instead of wrapping round the int.
    const int percent = PvGeometry::roundToInt(dpi / baseDpi * 100.0);
    // Example: a request for 96 dpi is 94.49 %, becomes 94 % and is stored as 95.504 dpi. A
    // negative request ends at minDpi.
    dpi = qBound(minDpi, percent / 100.0 * baseDpi, maxDpi);
    m_dpi = dpi;
    m_scale = dpi / baseDpi;

    const QTransform current = transform();
    setTransform(QTransform(m_scale, 0.0, 0.0, m_scale, current.dx(), current.dy()));

    // One device pixel measured in scene units, times 0.4: at scale 2 a pixel is 0.5 units and the
    // offset 0.2. It needs the new transform, so it must follow setTransform.
    m_hintOffset = (mapToScene(QPoint(1, 0)).x() - mapToScene(QPoint(0, 0)).x()) * 0.4;
    // transform() leaves out the scroll position. Scrolling moves by whole pixels, so points
    // aligned with this matrix stay aligned wherever the view is scrolled.
    m_viewMatrix = transform();
    m_inverseViewMatrix = m_viewMatrix.inverted();
    m_viewMatrixType = m_viewMatrix.type();
    m_inverseViewMatrixType = m_inverseViewMatrix.type();
    // alignToPixel reads this copy and not the flag, so that hinting changes only together with a
    // new stamp. A call that returned early above has not taken the flag over.
    m_pixelHinting = testStateFlag(PixelHinting);
    m_alignmentStamp = ++s_alignmentCounter;
}

void PvView::pushCurrentView()
{
    // Both pointers are saved although only one changes here. If view A pushes and then B, the
    // first pop makes A current again and the second restores what was there before A.
    s_viewStack.append({s_currentView, s_currentEditView});
    s_currentView = this;
}

void PvView::popCurrentView()
{
    restoreCurrentViews();
}

void PvView::restoreCurrentViews()
{
    if (s_viewStack.isEmpty())
        return;
    const SavedCurrentViews saved = s_viewStack.takeLast();
    s_currentView = saved.view;
    s_currentEditView = saved.editView;
}

void PvView::updateSceneRect(bool)
{
    if (m_page)
        setSceneRect(m_page->sceneRect());
}

int PvView::unit() const
{
    return 1;
}

QSizeF PvView::pageSize() const
{
    if (!m_page)
        return QSizeF(-1.0, -1.0);
    return QSizeF(m_page->settings().paperWidth, m_page->settings().paperHeight);
}

double PvView::pageMargin() const
{
    return 4.0;
}

void PvView::paintPlaceholder(QPainter *painter, const QRectF &rect)
{
    painter->setPen(QPen(Qt::darkGray));
    painter->setBrush(palette().button());
    painter->drawRect(rect);
}

QGraphicsItem *PvView::itemAt(bool selectable, const QPoint &viewportPos) const
{
    QGraphicsScene *scene = this->scene();
    if (!scene || m_scale <= 0.0)
        return nullptr;
    // Six device pixels in scene units, so the catching range looks the same at every zoom; at
    // scale 2 the side is 3 units.
    const double side = 6.0 / m_scale;
    const QPointF centre = mapToScene(viewportPos);
    QRectF square(centre.x() - side / 2, centre.y() - side / 2, side, side);
    const QTransform device = viewportTransform();

    // Every narrower square is filtered as the first one: a disabled item is never the answer.
    const auto candidates = [&](const QRectF &area) {
        // The order is topmost first, which is why first() is the answer below. The device
        // transform is passed for items that ignore the view's transformation.
        QList<QGraphicsItem *> found = scene->items(area, Qt::IntersectsItemShape, Qt::DescendingOrder, device);
        // Running backwards keeps the indexes still to be visited valid after a removal.
        for (int i = found.size() - 1; i >= 0; --i) {
            QGraphicsItem *item = found.at(i);
            if (!item->isEnabled() || (selectable && !isSelectableHere(item)))
                found.removeAt(i);
        }
        return found;
    };
    QList<QGraphicsItem *> found = candidates(square);
    QGraphicsItem *candidate = found.isEmpty() ? nullptr : found.first();
    // Narrow the square around the point until one item is left, at most five times.
    const double step = side / 10.0;
    // With a side of 3 the step is 0.3 and the widths run 3, 2.4, 1.8, 1.2, 0.6, 0. If a narrower
    // square holds nothing, the loop ends and the topmost item of the square before it stands.
    while (found.size() > 1 && square.width() > step) {
        square.adjust(step, step, -step, -step);
        found = candidates(square);
        if (!found.isEmpty())
            candidate = found.first();
    }
    return candidate;
}

bool PvView::isSelectableHere(const QGraphicsItem *item) const
{
    return item->flags() & QGraphicsItem::ItemIsSelectable;
}

void PvView::setWidgetsVisible(bool visible)
{
    // The viewport's hidden state is what event() tests to choose between the page and the
    // placeholder.
    viewport()->setVisible(visible);
    horizontalScrollBar()->setVisible(visible);
    verticalScrollBar()->setVisible(visible);
    if (QWidget *corner = cornerWidget())
        corner->setVisible(visible);
    const Qt::Alignment sides[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignTop, Qt::AlignBottom};
    for (Qt::Alignment side : sides) {
        for (QWidget *widget : scrollBarWidgets(side))
            widget->setVisible(visible);
    }
}

void PvView::setStateFlag(StateFlag flag, bool on)
{
    if (on)
        m_stateFlags |= flag;
    else
        m_stateFlags &= ~quint32(flag);
}

void PvView::pageDestroyed()
{
}

void PvView::setPage(PvPage *page)
{
    if (page == m_page)
        return;
    if (m_page) {
        m_page->releaseItems();
        // This must come before resetView, which sets m_dpi back to 96 and would so overwrite the
        // old page's zoom in its settings.
        saveScrollPosition();
    }
    resetView();
    // The old page's scene may outlive its stay in this view; its deletion must then no longer
    // call pageDestroyed here.
    disconnect(m_sceneDestroyed);
    m_page = page;
    if (page && page->scene())
        m_sceneDestroyed = connect(page->scene(), &QObject::destroyed, this, [this] { pageDestroyed(); });
    if (!page) {
        setScene(nullptr);
        return;
    }
    if (PvObjects *pages = page->container()) {
        const int index = page->index();
        if (index >= 0)
            pages->setCurrentIndex(index);
    }
    setScene(page->scene());
    page->activateItems();

    const PvPageSettings &settings = page->settings();
    // A stored dpi of 0 means that there is no zoom to restore, so a starting zoom is chosen.
    if (std::fabs(settings.dpi) <= 1e-12) {
        if (Pv::hostProcessId != 0)
            zoom1_1();
        else
            zoomPage();
    } else if (settings.zoomState == 2) {
        zoomPage();
    } else {
        // Zoom first, then the scene rectangle, then the scroll values: the range of the scroll
        // bars depends on the first two, and setValue cuts off whatever lies outside the range.
        setDpi(settings.dpi);
        updateSceneRect(false);
        if (settings.horizScrollPos == centredScrollPos)
            centerPageHorizontally();
        else
            horizontalScrollBar()->setValue(settings.horizScrollPos);
        if (settings.vertScrollPos == centredScrollPos)
            centerPageVertically();
        else
            verticalScrollBar()->setValue(settings.vertScrollPos);
    }
    invalidate();
    // Writes back what was really reached: the rounded dpi and actual scroll values in place of
    // centredScrollPos.
    saveScrollPosition();
}

void PvView::saveScrollPosition()
{
    if (!m_page)
        return;
    PvPageSettings &settings = m_page->settings();
    settings.dpi = m_dpi;
    settings.horizScrollPos = horizontalScrollBar()->value();
    settings.vertScrollPos = verticalScrollBar()->value();
}

void PvView::invalidate()
{
    // A fixed area of 100000 units, or 25 m, to each side of the origin, so it does not depend on
    // the scene rectangle being up to date.
    if (QGraphicsScene *scene = this->scene())
        scene->invalidate(QRectF(-100000.0, -100000.0, 200000.0, 200000.0), QGraphicsScene::AllLayers);
}

QPointF PvView::alignToPixel(const QPointF &point, bool halfPixel) const
{
    if (!m_pixelHinting)
        return point;
    const QPointF d = mappedAsQtMaps(m_viewMatrix, m_viewMatrixType, point);
    // The error ex is negative when rounding went up: device 10.8 gives r 11 and ex -0.2, while
    // 10.4 gives r 10 and ex 0.4.
    const QPointF r(qRound(d.x()), qRound(d.y()));
    const QPointF s = mappedAsQtMaps(m_inverseViewMatrix, m_inverseViewMatrixType, r);
    const double ex = d.x() - r.x();
    const double ey = d.y() - r.y();
    // A tolerance of 1/10000 pixel keeps points that sit on a pixel boundary on it.
    if (halfPixel) {
        // The sign of the error leads back into the pixel the point lies in: device 10.4 becomes
        // 10 + 0.4 = 10.4, and 10.8 becomes 11 - 0.4 = 10.6, both inside pixel 10.
        return QPointF(ex + 0.0001 >= 0.0 ? s.x() + m_hintOffset : s.x() - m_hintOffset,
                       ey + 0.0001 >= 0.0 ? s.y() + m_hintOffset : s.y() - m_hintOffset);
    }
    // Dividing by 0.4 gives back the size of a whole pixel. Taking it off after rounding up yields
    // the pixel's start: 10.8 becomes 10, but 10.99995 stays at 11 through the tolerance.
    const double pixel = m_hintOffset / 0.4;
    return QPointF(ex + 0.0001 < 0.0 ? s.x() - pixel : s.x(), ey + 0.0001 < 0.0 ? s.y() - pixel : s.y());
}

QPoint PvView::mapFromSceneAligned(const QPointF &point) const
{
    // mapFromScene rounds to whole pixels, so aligning first makes device 10.8 come out as 10
    // instead of 11 while hinting is on.
    return mapFromScene(alignToPixel(point, false));
}

QPolygonF PvView::alignPolygon(const QPolygonF &polygon) const
{
    QPolygonF result;
    result.reserve(polygon.size());
    for (const QPointF &point : polygon)
        result.append(alignToPixel(point, true));
    return result;
}

void PvView::centerPageHorizontally()
{
    updateSceneRect(false);
    const QRect area = viewport()->geometry();
    // Half of what does not fit: a page 840 units wide at scale 1 in a viewport of 640 pixels
    // gives 100. A page narrower than the viewport gives a negative value, which the scroll bar
    // limits to its range.
    horizontalScrollBar()->setValue(int((m_scale * pageSize().width() - (area.right() - area.left() + 1)) * 0.5));
}

void PvView::centerPageVertically()
{
    updateSceneRect(false);
    const QRect area = viewport()->geometry();
    verticalScrollBar()->setValue(int((m_scale * pageSize().height() - (area.bottom() - area.top() + 1)) * 0.5));
}

void PvView::zoom1_1()
{
    if (!m_page)
        return;
    m_zoomMode = 0;
    setDpi(Pv::hostProcessId != 0 ? hostedDpi : baseDpi);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    updateSceneRect(false);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void PvView::zoomPage()
{
    if (!m_page)
        return;
    // The bars go first, because they take space from the viewport that is measured next.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QRect area = viewport()->geometry();
    const double h = area.bottom() - area.top() + 1;
    const double w = area.right() - area.left() + 1;
    const double m = pageMargin();
    const QSizeF size = pageSize();
    // Example: 600 by 640 pixels high and wide, a page of 1188 by 840 units: 592 / 1188 = 0.498
    // and 632 / 840 = 0.752, so the height decides. setDpi rounds to 50 %, and the page takes 594
    // pixels, slightly into the margin.
    const double dpiH = (h - 2 * m) / size.height() * baseDpi;
    const double dpiW = (w - 2 * m) / size.width() * baseDpi;
    m_zoomMode = 2;
    setDpi(qMin(dpiH, dpiW));
    updateSceneRect(false);
    centerPageHorizontally();
    centerPageVertically();
}

void PvView::setExportScale(double dpi, bool on, int mode)
{
    if (on) {
        // There is one save slot, so each switch on needs its switch off before the next; a second
        // one in between would overwrite the saved zoom.
        exportSave = {m_dpi, m_scale, m_hintOffset, m_viewMatrix, m_inverseViewMatrix};
        Pv::outputScale = dpi / baseDpi;
        Pv::outlineMode = false;
        Pv::outputMode = mode;
        m_dpi = dpi;
        m_scale = dpi / baseDpi;
        // With identity matrices one unit is one pixel, so the offset is a plain 0.4.
        m_hintOffset = 0.4;
        m_viewMatrix = QTransform();
        m_inverseViewMatrix = QTransform();
        m_viewMatrixType = QTransform::TxNone;
        m_inverseViewMatrixType = QTransform::TxNone;
    } else {
        // The paint state keeps its values until the next background pass sets it again.
        m_dpi = exportSave.dpi;
        m_scale = exportSave.scale;
        m_hintOffset = exportSave.hintOffset;
        m_viewMatrix = exportSave.viewMatrix;
        m_inverseViewMatrix = exportSave.inverseViewMatrix;
        m_viewMatrixType = m_viewMatrix.type();
        m_inverseViewMatrixType = m_inverseViewMatrix.type();
    }
    // Both directions change what alignToPixel reads, so points kept from before the switch must
    // not be used after it.
    m_alignmentStamp = ++s_alignmentCounter;
}

bool PvView::event(QEvent *event)
{
    // The guard also copes with the view deleting itself here (a deferred delete).
    const PvCurrentViewScope current(this);
    // Explicitly hidden, not merely unshown with its window.
    if (viewport()->isHidden()) {
        switch (event->type()) {
        case QEvent::Paint: {
            // Painted on the view itself, as its viewport is hidden. The rectangle is one pixel
            // smaller because drawRect puts the right and bottom lines at its far edge: a width of
            // 100 has its last line at 99.
            QPainter painter(this);
            paintPlaceholder(&painter, QRectF(rect().adjusted(0, 0, -1, -1)));
            event->accept();
            return true;
        }
        case QEvent::MouseButtonPress:
            m_hiddenPressed = true;
            event->accept();
            return true;
        case QEvent::MouseButtonRelease:
            // Only a press that also arrived while hidden makes a click; resetView drops a pending
            // one. The flag is cleared before the signal, so a slot that brings further events
            // here finds no press pending.
            if (m_hiddenPressed) {
                m_hiddenPressed = false;
                emit hiddenViewMouseClick();
            }
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QGraphicsView::event(event);
}

bool PvView::viewportEvent(QEvent *event)
{
    bool result;
    {
        // Painting and mouse input of the page arrive here for the viewport, not in event(), so
        // this needs its own scope. It closes before the cache is cleared.
        const PvCurrentViewScope current(this);
        result = QGraphicsView::viewportEvent(event);
    }
    // Brushes built for this paint may have been built at another paint scale.
    if (event->type() == QEvent::Paint)
        PvBrush::clearCache();
    return result;
}
