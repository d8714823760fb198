/*
 * Draws a ruler strip for an edit view, with ticks and numbers in the view's unit, a band for the
 * selection and a red line for the cursor. No scale is stored: each paint asks the view for its
 * resolution, picks a tick distance and maps values through the view to widget pixels. The two
 * marks are stored, and changing them repaints only the strips they touch. The corner variant
 * shows just the unit's name. Mouse moves that leave the ruler with the left button held become
 * drag signals.
 */
#include "PvRuler.h"

#include "PvProcessValues.h"
#include "PvUnits.h"
#include "PvViewEdit.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

QFont rulerFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Guards the tick loops against a scale so small or a range so wide that they would not end.
constexpr int maxTickSteps = 100000;

} // namespace

PvRuler::PvRuler(QWidget *parent, PvViewEdit *view, int orientation)
    : QWidget(parent)
    , m_view(view)
    , m_orientation(orientation)
{
}

QSize PvRuler::sizeHint() const
{
    const int ascent = QFontMetrics(rulerFont(11)).ascent();
    switch (m_orientation) {
    case Horizontal:
        return QSize(10000, ascent + 5);
    case Vertical:
        return QSize(ascent + 7, 10000);
    default:
        // The corner takes its width from the vertical ruler and its height from the horizontal
        // one, so it fits where they meet.
        return QSize(ascent + 7, ascent + 5);
    }
}

double PvRuler::tickStep(double dpi, int unit, int *mediumInterval)
{
    double f;
    switch (unit) {
    case 0:
        f = 1016.0 / dpi;
        break;
    case 2:
        f = 10.16 / dpi;
        break;
    case 3:
        f = 4.0 / dpi;
        break;
    // Here f is the length of four pixels in the unit, so ticks come out about four pixels apart
    // or wider. At 101.6 dpi f is 1 and the step is 1.
    default:
        f = 101.6 / dpi;
        break;
    }
    double step = 1.0;
    // Every k-th tick between two labels is drawn longer: 5 marks the middle, 2 every second tick,
    // and 10 none.
    int k = 10;
    // Twice at most: a step below a tenth of a unit is widened once so that labels stay whole.
    for (int pass = 0; pass < 2; ++pass) {
        // Brings f into the range 1 to 10 and keeps the power of ten in n: 0.5 becomes 5 with n =
        // 1, and 25.4 becomes 2.54 with n = -1. These then give steps of 0.5 and 50.
        int n = 0;
        while (f < 1.0) {
            f *= 10.0;
            ++n;
        }
        while (f > 10.0) {
            f /= 10.0;
            --n;
        }
        double g;
        if (f <= 1.1) {
            g = 1.0;
            k = 10;
        } else if (f <= 2.1) {
            g = 2.0;
            k = 5;
        } else if (f < 5.1) {
            g = 5.0;
            k = 2;
        } else {
            g = 10.0;
            k = 10;
        }
        if (n > 1)
            k = 10;
        step = g * std::pow(10.0, -n);
        if (step * 10.0 >= 0.9999)
            break;
        // A step of 0.05 puts labels 0.5 apart. The second pass starts from 0.075, scales it to
        // 7.5, takes 10 and ends with a step of 0.1 and whole labels.
        f = 1.5 * step;
    }
    if (mediumInterval)
        *mediumInterval = k;
    return step;
}

int PvRuler::positionOf(double value) const
{
    double s;
    switch (m_view->unit()) {
    case 0:
        s = value / ((m_view->page() && Pv::hostProcessId != 0) ? 0.8 : 1.0);
        break;
    case 2:
        s = value * 40.0;
        break;
    case 3:
        s = value * 101.6;
        break;
    default:
        s = value * 4.0;
        break;
    }
    // The value is used for both coordinates because only the one along the ruler is read. The 1
    // added to it is also added to the selection and cursor marks, which keeps them in line with
    // the ticks.
    const QPoint p = m_view->mapFromScene(m_view->alignToPixel(QPointF(s, s), false));
    return (m_orientation == Horizontal ? p.x() : p.y()) + 1;
}

void PvRuler::computeSelectionMarks()
{
    if (m_view->page() && !m_view->selectedItems().isEmpty()) {
        const QRectF r = m_view->selectionRect();
        const QPoint a = m_view->mapFromScene(m_view->alignToPixel(r.topLeft(), false));
        const QPoint b = m_view->mapFromScene(
            m_view->alignToPixel(QPointF(r.left() + r.width(), r.top() + r.height()), false));
        m_selectionStart = (m_orientation == Horizontal ? a.x() : a.y()) + 1;
        m_selectionEnd = (m_orientation == Horizontal ? b.x() : b.y()) + 1;
    } else {
        // An end before the start means no selection, and painting and updating both test for
        // that. Equal marks are still a selection, one pixel wide.
        m_selectionStart = 0;
        m_selectionEnd = -1;
    }
}

QRect PvRuler::band(int from, int to) const
{
    if (m_orientation == Horizontal)
        return QRect(QPoint(from, 0), QPoint(to, height() - 1));
    return QRect(QPoint(0, from), QPoint(width() - 1, to));
}

void PvRuler::updateSelection()
{
    const int oldStart = m_selectionStart;
    const int oldEnd = m_selectionEnd;
    computeSelectionMarks();
    if (oldStart == m_selectionStart && oldEnd == m_selectionEnd)
        return;
    // Both strips are needed: the old one to erase the band, the new one to draw it.
    if (oldEnd >= oldStart)
        update(band(oldStart - 1, oldEnd));
    if (m_selectionEnd >= m_selectionStart)
        update(band(m_selectionStart - 1, m_selectionEnd));
}

void PvRuler::setCursorPos(int pos)
{
    // A position of 0 or less hides the mark; 25 is stored as 26.
    const int mark = pos > 0 ? pos + 1 : pos;
    if (mark == m_cursorMark)
        return;
    if (m_cursorMark > 0)
        update(band(m_cursorMark, m_cursorMark));
    m_cursorMark = mark;
    if (m_cursorMark > 0)
        update(band(m_cursorMark, m_cursorMark));
}

void PvRuler::paintCorner(QPainter &painter)
{
    painter.setFont(rulerFont(9));
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    QRect r = rect();
    r.setLeft(r.left() + 1);
    painter.drawText(r, Qt::AlignCenter, Pv::unitName(m_view->unit()));
}

void PvRuler::paintEvent(QPaintEvent *event)
{
    // tickStep divides by the dpi, and at 0 its scaling loop would never end.
    if (!m_view || m_view->dpi() < 1.0)
        return;
    QPainter painter(this);
    if (m_orientation == Corner) {
        paintCorner(painter);
        return;
    }
    const bool horizontal = m_orientation == Horizontal;
    const QFont font = rulerFont(11);
    painter.setFont(font);
    painter.fillRect(rect(), palette().base());
    painter.setPen(Qt::darkGray);
    if (horizontal) {
        painter.drawLine(0, 0, 0, height());
        painter.drawLine(width() - 1, 0, width() - 1, height());
    } else {
        painter.drawLine(0, 0, width(), 0);
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }

    const QRect update = event->rect();
    int rangeStart;
    int rangeEnd;
    if (horizontal) {
        rangeStart = qMax(update.left() - 1, 0);
        rangeEnd = qMin(update.right() + 1, width());
    } else {
        // Labels run upwards from their tick, so ticks below the exposed strip draw into it.
        rangeStart = qMax(update.top() - 1, 0);
        rangeEnd = qMin(update.bottom() + 5 * QFontMetrics(font).horizontalAdvance(QLatin1Char('0')) + 3,
                        height());
    }

    int medium = 10;
    const double step = tickStep(m_view->dpi(), m_view->unit(), &medium);
    double first = 0.0;
    int m = positionOf(first);
    // Moves in tens of steps, so that first stays a labelled tick. The first loop runs up to the
    // range, the second back until the tick is not past its start. With labels 40 pixels apart
    // from position 1 and a range from 130, it goes to 161 and back to 121, whose label may reach
    // into the range.
    for (int i = 0; m < rangeStart && i < maxTickSteps; ++i) {
        first += 10.0 * step;
        m = positionOf(first);
    }
    for (int i = 0; m > rangeStart && i < maxTickSteps; ++i) {
        first -= 10.0 * step;
        m = positionOf(first);
    }

    painter.setPen(palette().text().color());
    for (int tick = 0; m < rangeEnd && tick < maxTickSteps; ++tick) {
        // Counted from the first tick, not summed, so that far ticks do not drift.
        const double v = first + tick * step;
        if (tick % 10 == 0) {
            // The small addition lifts a zero that came out slightly negative, which would
            // otherwise print as "-0".
            const QString text = QString::number(v + 0.0001, 'f', 0);
            if (horizontal) {
                painter.drawLine(m, 0, m, height());
                painter.drawText(m + 2, height() - 1, text);
            } else {
                painter.drawLine(0, m, width(), m);
                // Saved and restored because the turned coordinates would otherwise carry over to
                // the next tick.
                painter.save();
                painter.translate(width() - 1, m - 2);
                painter.rotate(-90.0);
                painter.drawText(0, 0, text);
                painter.restore();
            }
        } else {
            const int length = (tick % 10) % medium == 0 ? 4 : 2;
            if (horizontal)
                painter.drawLine(m, 0, m, length);
            else
                painter.drawLine(0, m, length, m);
        }
        m = positionOf(first + (tick + 1) * step);
    }

    if (m_selectionEnd >= m_selectionStart) {
        QColor color = palette().highlight().color();
        int h, s, l;
        color.getHsl(&h, &s, &l);
        // The band is translucent so that ticks and numbers show through; a band one pixel wide is
        // opaque to remain visible.
        color.setHsl(h, s, 200, m_selectionStart < m_selectionEnd ? 150 : 255);
        if (horizontal)
            painter.fillRect(QRect(m_selectionStart, 0, m_selectionEnd - m_selectionStart + 1, height()), color);
        else
            painter.fillRect(QRect(0, m_selectionStart, width(), m_selectionEnd - m_selectionStart + 1), color);
    }

    if (m_cursorMark > 0) {
        painter.setPen(Qt::red);
        if (horizontal)
            painter.drawLine(m_cursorMark, 0, m_cursorMark, height());
        else
            painter.drawLine(0, m_cursorMark, width(), m_cursorMark);
    }
}

void PvRuler::mousePressEvent(QMouseEvent *event)
{
    m_outside = false;
    m_dragging = false;
    event->accept();
}

void PvRuler::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Strictly inside: the border row and column count as outside.
    const QRect r = rect();
    const QPoint p = event->pos();
    const bool inside = p.x() > r.left() && p.x() < r.right() && p.y() > r.top() && p.y() < r.bottom();
    // True only for the move that crosses from inside to outside. Later moves outside count as
    // ordinary drag moves.
    const bool leftNow = !inside && !m_outside;
    m_outside = !inside;
    if (!leftNow) {
        if (m_dragging)
            emit moveDrag(event->globalPos());
        return;
    }
    // initDrag is sent once per press. A pointer that returns and leaves again continues the same
    // drag with moveDrag.
    if (!m_dragging) {
        m_dragging = true;
        emit initDrag(event->globalPos(), (event->modifiers() & Qt::ShiftModifier) != 0);
    } else {
        emit moveDrag(event->globalPos());
    }
}

void PvRuler::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release after a drag never counts as a click, even over the ruler. Without a drag, a
    // release outside sends nothing.
    if (m_dragging)
        emit doneDrag(event->globalPos());
    else if (rect().contains(event->pos()))
        emit clicked();
    m_outside = false;
    m_dragging = false;
}
