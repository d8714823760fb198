/*
 * Turns zoom requests into a resolution and a scroll position for the current page. Steps,
 * rectangles and page fits are each reduced to a target in dpi, which effectiveDpi() rounds and
 * limits before it is compared with m_dpi. A real change then runs in a fixed order: stop viewport
 * updates, push the old resolution and scroll values to the page's history, set zoomState, call
 * setDpi(), scroll, resume updates, emit zoomChanged(). zoomState is 0 for a free zoom and 2, 3 or
 * 4 for a page fit, which reapplyZoomMode() repeats.
 */
#include "PvViewEdit.h"

#include "PvGeometry.h"
#include "PvPage.h"
#include "PvProcessValues.h"

#include <QScrollBar>

#include <cmath>

double PvViewEdit::effectiveDpi(double dpi) const
{
    // As setDpi treats the request: nothing for 0, whole percents within the limits.
    if (std::fabs(dpi) <= 1e-12)
        return m_dpi;
    // Rounding comes before the limits: 1.234 times baseDpi becomes 123 percent, while a request
    // beyond a limit yields exactly minDpi or maxDpi.
    return qBound(minDpi, PvGeometry::roundToInt(dpi / baseDpi * 100.0) / 100.0 * baseDpi, maxDpi);
}

QRectF PvViewEdit::visibleSceneRect() const
{
    // QRect::right() is left plus width minus 1, hence the + 1; the second corner lies just past
    // the last pixel.
    const QRect area = viewport()->geometry();
    return QRectF(mapToScene(QPoint(0, 0)),
                  mapToScene(QPoint(area.right() - area.left() + 1, area.bottom() - area.top() + 1)));
}

void PvViewEdit::ensureSelectionVisible()
{
    if (m_editable && !m_selectedItems.isEmpty())
        ensureVisible(m_selectionBoundingRect, 10, 10);
}

void PvViewEdit::zoomMinus()
{
    const int p = qRound(m_dpi / baseDpi * 100.0);
    // The limits differ from those in zoomPlus() so that both walk the same values: 200 goes down
    // to 190 and up to 220, and 220 comes back to 200.
    const int step = p < 201 ? 10 : p < 501 ? 20 : p < 1001 ? 50 : 100;
    zoomDpi(baseDpi * (p - step) / 100.0, nullptr);
    setFocus();
}

void PvViewEdit::zoomPlus()
{
    const int p = qRound(m_dpi / baseDpi * 100.0);
    const int step = p < 199 ? 10 : p < 499 ? 20 : p < 999 ? 50 : 100;
    zoomDpi(baseDpi * (p + step) / 100.0, nullptr);
    setFocus();
}

void PvViewEdit::zoomMinusCursor()
{
    zoomWheel(mapFromGlobal(QCursor::pos()), -1);
}

void PvViewEdit::zoomPlusCursor()
{
    zoomWheel(mapFromGlobal(QCursor::pos()), 1);
}

void PvViewEdit::zoomDpi(double dpi, QPointF *pos)
{
    if (!m_page)
        return;
    const double target = effectiveDpi(dpi);
    if (qFuzzyCompare(target, m_dpi))
        return;
    // Taken before setDpi(), since the visible part of the scene changes with the resolution.
    const QPointF centre = pos ? *pos : visibleSceneRect().center();
    viewport()->setUpdatesEnabled(false);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    setDpi(target);
    centerOn(centre);
    // Runs after centring, so a selection outside the new view wins over the requested centre.
    ensureSelectionVisible();
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomRect(QRectF rect)
{
    // An empty rectangle (no items, a click without a band) has no resolution to fit.
    if (!m_page || !(rect.width() > 0.0) || !(rect.height() > 0.0))
        return;
    const QRect area = viewport()->geometry();
    const double w = area.right() - area.left() + 1;
    const double h = area.bottom() - area.top() + 1;
    // The smaller ratio lets the whole rectangle fit: 400 x 100 units in 800 x 600 pixels give
    // min(6, 2), so 200 percent.
    const double target = effectiveDpi(qMin(h / rect.height(), w / rect.width()) * baseDpi);
    if (qFuzzyCompare(target, m_dpi))
        return;
    viewport()->setUpdatesEnabled(false);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    setDpi(target);
    centerOn(rect.center());
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomWheel(QPoint pos, int steps)
{
    if (!m_page)
        return;
    // Steps add up linearly, 3 steps being 30 percent. The inner limit matters at -10 steps: the
    // sum is 0, which effectiveDpi() alone would take for no request.
    const double target = effectiveDpi(qBound(minDpi, m_dpi + m_dpi / 10.0 * steps, maxDpi));
    if (qFuzzyCompare(target, m_dpi))
        return;
    const QPointF s = mapToScene(pos);
    viewport()->setUpdatesEnabled(false);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    setDpi(target);
    // The scene point under the pointer stays there (scroll values are scene units times scale).
    horizontalScrollBar()->setValue(int(s.x() * m_scale - pos.x()));
    // With s.y() = 100, a scale of 2 and the pointer at 50, the value is 150, which puts the point
    // at 200 - 150 = 50 again.
    verticalScrollBar()->setValue(int(s.y() * m_scale - pos.y()));
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomPrev()
{
    stepViewHistory(&PvPage::viewBack);
}

void PvViewEdit::zoomNext()
{
    stepViewHistory(&PvPage::viewForward);
}

void PvViewEdit::stepViewHistory(bool (PvPage::*step)(double &dpi, int &hScroll, int &vScroll))
{
    if (!m_page)
        return;
    // The three values go in as the present state and come back as the one to restore. Nothing is
    // pushed here, because the step itself moves through the history.
    double d = m_dpi;
    int h = horizontalScrollBar()->value();
    int v = verticalScrollBar()->value();
    if (!(m_page->*step)(d, h, v))
        return;
    viewport()->setUpdatesEnabled(false);
    m_page->settings().zoomState = 0;
    setDpi(d);
    // After setDpi(), because a scroll bar cuts values to its range and that range depends on the
    // scale.
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setValue(v);
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoom1_1()
{
    if (!m_page)
        return;
    const double target = Pv::hostProcessId != 0 ? hostedDpi : baseDpi;
    if (qFuzzyCompare(target, m_dpi))
        return;
    const QRectF visible = visibleSceneRect();
    viewport()->setUpdatesEnabled(false);
    updateSceneRect(true);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    const bool zoomingIn = target > m_dpi;
    setDpi(target);
    // Zooming in keeps the old centre. Zooming out starts from the page centre and scrolls only as
    // far as the formerly visible part requires.
    if (zoomingIn) {
        centerOn(visible.center());
    } else {
        const QSizeF size = pageSize();
        centerOn(size.width() / 2.0, size.height() / 2.0);
        ensureVisible(visible, 10, 10);
    }
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::fitPage(int mode)
{
    if (!m_page)
        return;
    const QRect area = viewport()->geometry();
    const double w = area.right() - area.left() + 1;
    const double h = area.bottom() - area.top() + 1;
    const double m = pageMargin();
    const QSizeF size = pageSize();
    // A paper without extent has no resolution that fits it.
    if (!(size.width() > 0.0) || !(size.height() > 0.0))
        return;
    // The margins are pixels at any resolution, so they come off before dividing: 1000 pixels,
    // margins of 10 and a width of 490 units give twice baseDpi. A negative result ends at minDpi.
    const double byWidth = (w - 2 * m) / size.width() * baseDpi;
    const double byHeight = (h - 2 * m) / size.height() * baseDpi;
    const double target = mode == 2 ? qMin(byHeight, byWidth) : mode == 3 ? byWidth : byHeight;
    viewport()->setUpdatesEnabled(false);
    if (!qFuzzyCompare(effectiveDpi(target), m_dpi)) {
        updateSceneRect(true);
        m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
        m_page->settings().zoomState = mode;
        setDpi(target);
    }
    // A fit to one direction leaves the other scroll position alone, so the selection may still be
    // out of view; mode 2 needs no such step.
    if (mode != 4)
        centerPageHorizontally();
    if (mode != 3)
        centerPageVertically();
    if (mode != 2)
        ensureSelectionVisible();
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomPage()
{
    fitPage(2);
}

void PvViewEdit::zoomPageWidth()
{
    fitPage(3);
}

void PvViewEdit::zoomPageHeight()
{
    fitPage(4);
}

void PvViewEdit::zoomSelection()
{
    if (!m_page || !m_editable || m_selectedItems.isEmpty())
        return;
    updateSceneRect(true);
    zoomRect(m_selectionBoundingRect);
}

void PvViewEdit::zoomAll()
{
    if (!m_page)
        return;
    updateSceneRect(true);
    zoomRect(m_page->itemsOutlineRect());
}

void PvViewEdit::reapplyZoomMode()
{
    if (!m_page)
        return;
    updateSceneRect(false);
    switch (m_page->settings().zoomState) {
    case 2: zoomPage(); break;
    case 3: zoomPageWidth(); break;
    case 4: zoomPageHeight(); break;
    default: break;
    }
}

void PvViewEdit::fitPageToBackgroundImage()
{
    m_backgroundImageDpi = 0.0;
    if (m_page && Pv::hostBackgroundImage && !Pv::hostBackgroundImage->isNull()) {
        // One host pixel is 1 / 0.8 scene unit, a scene unit 0.25 mm.
        double w = Pv::hostBackgroundImage->width() / 0.8 * 0.25;
        double h = Pv::hostBackgroundImage->height() / 0.8 * 0.25;
        // Each side is kept within 10 to 2000 mm on its own. 800 pixels are 250 mm, stored as 1000
        // scene units; 20 pixels would be 6.25 mm and become 10.
        w = qMax(10.0, qMin(w, 2000.0));
        h = qMax(10.0, qMin(h, 2000.0));
        PvPageSettings &settings = m_page->settings();
        settings.paperSize = 30; // QPrinter::Custom
        settings.paperWidth = w * 4.0;
        settings.paperHeight = h * 4.0;
        updateSceneRect(false);
    }
    invalidate();
}
