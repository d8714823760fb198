/*
 * Paints what surrounds a page's items: a frame, optionally with a band of labelled sectors,
 * header and footer lines, and a logo. Page settings are the source of all geometry. They pass
 * through grid snapping and then pixel alignment into the border and inner rectangles, and the
 * header, footer and logo are placed from those two. Nothing is cached between passes except the
 * logo picture. The paint methods set pens, brushes and fonts on the painter they are given and,
 * apart from the logo's opacity, leave them set.
 */
#include "PvGraphicsScene.h"

#include "PvColor.h"
#include "PvDocument.h"
#include "PvFont.h"
#include "PvHeaderFooter.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPixmaps.h"
#include "PvIcons.h"
#include "PvViewEdit.h"

#include <QFontMetricsF>
#include <QGraphicsSceneWheelEvent>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <QtGlobal>

namespace Pv {
bool renderWithoutDecorations = false;
} // namespace Pv


namespace {

constexpr double logoHeight = 120.0;    // 30 mm
// An inch is 72 points or 25.4 mm. At 4 scene units per mm, the scale logoHeight uses, that is
// 101.6 units, so 10 points come to about 14.1 units.
constexpr double pointsToScene = 101.6 / 72.0;

} // namespace

PvGraphicsScene::PvGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

PvGraphicsScene::~PvGraphicsScene() = default;

PvPage *PvGraphicsScene::page() const
{
    // The cast gives null for a missing parent as well as for one of another class, so each caller
    // tests the result before it reads settings.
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
    // Counts whole intervals from the origin, so a shifted grid snaps to its own points. With
    // origin 5 and interval 20, x = 47 gives 2.1 intervals, rounded to 2, and lands on 45.
    return QPointF(qRound((x - origin.x()) / interval.width()) * interval.width() + origin.x(),
                   qRound((y - origin.y()) / interval.height()) * interval.height() + origin.y());
}

QPointF PvGraphicsScene::aligned(const QPointF &point) const
{
    // Asks the current view, whichever that is, and not one known to show this scene. Without a
    // current view the point passes unchanged, so renders with no view work on plain grid points.
    const PvView *view = PvView::currentView();
    return view ? view->alignToPixel(point, true) : point;
}

QPointF PvGraphicsScene::alignedGridPoint(double x, double y) const
{
    // The grid comes first: snapping to it after the pixel alignment would move the point off its
    // pixel again.
    return aligned(gridPoint(x, y));
}

QRectF PvGraphicsScene::frameRect(bool inner) const
{
    const PvPage *page = this->page();
    if (!page)
        return QRectF();
    const PvPageSettings &settings = page->settings();
    const PvPageFrame &frame = settings.frame;
    // Only frame type 2 has a band. For other types this rectangle, without inner, equals
    // printRect(false). With a left border of 40 and a band of 20 the left edge is 60 before
    // snapping.
    const double band = frame.type == 2 ? frame.frameWidth : 0.0;
    QPointF topLeft = alignedGridPoint(frame.borderLeft + band, frame.borderTop + band);
    QPointF bottomRight = alignedGridPoint(settings.paperWidth - (frame.borderRight + band),
                                           settings.paperHeight - (frame.borderBottom + band));
    if (inner && frame.type != 0) {
        // The pen straddles the edge, so half its width lies inside; one more unit keeps clear of
        // it. A line width of 2 moves each side in by 2. Type 0 draws no line and needs no inset.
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
    // The same allowance as in frameRect, turned outwards, so that header and footer bands placed
    // against this rectangle do not touch the frame line.
    if (outer && frame.type != 0) {
        const double e = frame.lineWidth * 0.5 + 1.0;
        topLeft -= QPointF(e, e);
        bottomRight += QPointF(e, e);
    }
    return QRectF(topLeft, bottomRight);
}

// Hands out the shared picture itself, which is null until logoRect has filled it. Code that draws
// the logo therefore calls logoRect first.
QPixmap &PvGraphicsScene::logoPixmap()
{
    // Made on first use: a pixmap needs the application object.
    static QPixmap pixmap;
    return pixmap;
}

QFont PvGraphicsScene::headerFooterFont(const QString &family, double points)
{
    QFont font(family.isEmpty() ? PvFont::defaultFamily() : family, -1, -1, false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Adding 0.5 before rounding makes the size round up: 10 points are 14.1 units and become 15.
    // It also keeps a size of 0 points at 1 pixel, as Qt accepts only pixel sizes above 0.
    font.setPixelSize(qRound(points * pointsToScene + 0.5));
    return font;
}

QRectF PvGraphicsScene::headerFooterRect(QPainter *painter, const PvHeaderFooter &record) const
{
    if (!record.isUsed())
        return QRectF(0, 0, 0, 0);
    double h;
    if (painter) {
        painter->setFont(headerFooterFont(record.fontFamily, record.fontSize));
        h = painter->fontMetrics().height();
    } else {
        h = record.fontSize * pointsToScene;
    }
    // The header grows upwards from the outer border and the footer downwards. With the border top
    // at 38 and a line height of 16, the header spans 22 to 38.
    const QRectF p = printRect(true);
    if (record.kind == PvHeaderFooter::Header)
        return QRectF(p.x(), p.y() - h, p.width(), h);
    return QRectF(p.x(), p.y() + p.height(), p.width(), h);
}

QRectF PvGraphicsScene::headerRect(QPainter *painter) const
{
    const PvPage *page = this->page();
    // The records belong to the document, so a page in another kind of container has no header
    // band.
    const auto *document = page ? qobject_cast<const PvDocument *>(page->container()) : nullptr;
    return document ? headerFooterRect(painter, document->header()) : QRectF(0, 0, 0, 0);
}

QRectF PvGraphicsScene::footerRect(QPainter *painter) const
{
    const PvPage *page = this->page();
    const auto *document = page ? qobject_cast<const PvDocument *>(page->container()) : nullptr;
    return document ? headerFooterRect(painter, document->footer()) : QRectF(0, 0, 0, 0);
}

QRectF PvGraphicsScene::logoRect() const
{
    const PvPage *page = this->page();
    if (!page || page->settings().frame.logoPos == 0)
        return QRectF(0, 0, 0, 0);
    // A reference, so that the loaded picture stays in the shared pixmap. While that is null, each
    // call tries to load it again.
    QPixmap &logo = logoPixmap();
    if (logo.isNull())
        logo = Pv::imagePixmap(QStringLiteral("DolvoLogo"));
    // A missing picture has no proportions to keep.
    if (logo.height() <= 0)
        return QRectF(0, 0, 0, 0);
    const QRectF f = frameRect(true);
    // The height is fixed and the width follows the picture's proportions: 400 by 200 pixels
    // become 240 by 120 units.
    const double w = logo.width() * logoHeight / logo.height();
    const QSizeF size(w, logoHeight);
    // Positions 1 to 4 are top left, top right, bottom left and bottom right. Other values give an
    // empty rectangle, which drawForeground skips.
    switch (page->settings().frame.logoPos) {
    case 1: return QRectF(QPointF(f.left(), f.top()), size);
    case 2: return QRectF(QPointF(f.right() - w, f.top()), size);
    case 3: return QRectF(QPointF(f.left(), f.bottom() - logoHeight), size);
    case 4: return QRectF(QPointF(f.right() - w, f.bottom() - logoHeight), size);
    default: return QRectF(0, 0, 0, 0);
    }
}

QString PvGraphicsScene::columnLabel(int n)
{
    QString label;
    // The letters have no zero digit, hence the decrement before each division. For 28: 27 % 26 =
    // 1 gives B, then 27 / 26 = 1 becomes 0 and gives A in front, so "AB". Zero or a negative
    // number gives an empty label.
    while (n > 0) {
        --n;
        label.prepend(QChar('A' + n % 26));
        n /= 26;
    }
    return label;
}

bool PvGraphicsScene::decorationsWanted()
{
    return !(PvView::currentView() && !PvViewEdit::currentEditView());
}

void PvGraphicsScene::drawBackground(QPainter *painter, const QRectF &exposed)
{
    // An item's icon (only the selection paints) shows the item alone, without the page's frame.
    if (Pv::renderWithoutDecorations || Pv::selectionOnly || !decorationsWanted())
        return;
    const PvPage *page = this->page();
    const auto *document = page ? qobject_cast<const PvDocument *>(page->container()) : nullptr;
    if (!page)
        return;
    paintFrame(painter, exposed);
    // The frame needs only the page's settings, so a page outside a document still gets it,
    // without header and footer.
    if (document) {
        paintHeaderFooter(painter, exposed, document->header());
        paintHeaderFooter(painter, exposed, document->footer());
    }
}

void PvGraphicsScene::drawForeground(QPainter *painter, const QRectF &exposed)
{
    if (!decorationsWanted())
        return;
    const PvPage *page = this->page();
    if (!page || page->settings().frame.logoPos == 0)
        return;
    // Must precede the use of logoPixmap below, because this call loads the picture.
    const QRectF r = logoRect();
    if (r.isEmpty() || !r.intersects(exposed))
        return;
    const double opacity = painter->opacity();
    // Replaces the painter's opacity rather than scaling it. The old value is put back, as
    // otherwise later drawing with this painter would be half transparent too.
    painter->setOpacity(0.5);
    Pv::drawPixmap(painter, r, logoPixmap(), nullptr, nullptr, nullptr);
    painter->setOpacity(opacity);
}

void PvGraphicsScene::paintHeaderFooter(QPainter *painter, const QRectF &exposed, const PvHeaderFooter &record)
{
    PvPage *page = this->page();
    if (!page || !record.isUsed())
        return;
    // Both bands lie outside the outer border, so an exposed area wholly within it cannot touch
    // them. This spares the text work for repaints in the middle of the page.
    if (printRect(true).contains(exposed))
        return;
    // Sets the record's font on the painter as well.
    const QRectF band = headerFooterRect(painter, record);
    painter->setPen(record.color);
    // The blanks separate two fields on one side. The entire fields sit at the outer ends:
    // entireLeft "A" with left "B" gives "A  B", while on the right entireRight comes last. An
    // empty first field adds no blanks.
    const QString twoBlanks = QStringLiteral("  ");
    QString leftText = PvPageFieldText(record.entireLeft, page);
    if (!leftText.isEmpty())
        leftText += twoBlanks;
    leftText += PvPageFieldText(record.left, page);
    painter->drawText(band, Qt::AlignLeft | Qt::AlignVCenter, leftText);
    painter->drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, PvPageFieldText(record.center, page));
    QString rightText = PvPageFieldText(record.right, page);
    if (!rightText.isEmpty())
        rightText += twoBlanks;
    rightText += PvPageFieldText(record.entireRight, page);
    painter->drawText(band, Qt::AlignRight | Qt::AlignVCenter, rightText);
}

// Draws the outline or band first, then the labels while it collects the ticks and sector lines,
// and finally those lines. The order keeps the band's fill from covering them.
void PvGraphicsScene::paintFrame(QPainter *painter, const QRectF &exposed)
{
    const PvPage *page = this->page();
    if (!page)
        return;
    const PvPageSettings &settings = page->settings();
    const PvPageFrame &frame = settings.frame;
    if (frame.type == 0)
        return;
    const bool sectors = frame.type == 2;
    const QRectF r2 = frameRect(false);
    // Inside the inner rectangle only sector lines are drawn, so without them a repaint that stays
    // there has nothing to do.
    if (!(sectors && frame.sectorLines) && r2.contains(exposed))
        return;
    const QRectF r1 = printRect(false);

    painter->setPen(QPen(QBrush(frame.lineColor), frame.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(sectors ? PvColor::brushFromColor(frame.backgroundColor) : QBrush(Qt::NoBrush));
    painter->setRenderHint(QPainter::Antialiasing, true);
    // With the odd-even fill only the band between the two rectangles is filled.
    QPainterPath path;
    path.addRect(r1);
    if (sectors)
        path.addRect(r2);
    painter->drawPath(path);
    if (!sectors)
        return;

    QVector<QLineF> ticks;
    QVector<QLineF> sectorLines;
    // Four lines join the corners of the inner and outer rectangles and part the column band from
    // the row band.
    ticks << QLineF(r2.topLeft(), r1.topLeft()) << QLineF(r2.topRight(), r1.topRight())
          << QLineF(r2.bottomRight(), r1.bottomRight()) << QLineF(r2.bottomLeft(), r1.bottomLeft());
    const double size = frame.sectorSize;
    // A sector size of 0 or less (from a damaged file) would never leave the loops: the band
    // stays without ticks and labels.
    if (size > 0.0) {
        QFont font;
        font.setStyleHint(QFont::SansSerif, QFont::PreferDefault);
        font.setHintingPreference(QFont::PreferNoHinting);
        // The label size is 80 % of the top band's height and serves the side bands as well: a
        // band of 20 units gives 16 pixels.
        font.setPixelSize(qRound((r2.top() - r1.top()) * 0.8));
        painter->setFont(font);
        painter->setPen(QPen(QBrush(frame.lineColor), frame.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        const QFontMetricsF metrics = painter->fontMetrics();
        const double ascent = metrics.ascent();
        const double descent = metrics.descent();

        // Columns along the top and bottom bands.
        double prev = r1.left();
        // In each pass x is the end of sector n and prev its start.
        double x = r1.left() + size;
        int n = 1;
        QString label = QStringLiteral("A");
        // With the border from 0 to 1000 and size 300, x runs 300, 600, then 900. The remainder of
        // 100 is below 0.6 * 300, so x becomes 1000 and C spans 600 to 1000. At a width of 1100
        // the remainder of 200 is long enough: 900 gets a tick and D takes the rest.
        while (x < r1.right() + size * 0.5) {
            // The last sector ends at the border line itself and needs no tick there.
            const bool tick = x < r1.right() - 0.6 * size;
            const double width = metrics.horizontalAdvance(label);
            // Half of start plus end less the text width centres the label. A sector from 300 to
            // 600 with a label 20 wide starts its text at 440.
            const double textX = (qMax(r1.left(), prev) + qMin(x, r1.right()) - width) / 2;
            QPointF a = alignedGridPoint(x, frame.borderTop);
            QPointF b = gridPoint(x, frame.borderTop + frame.frameWidth);
            if (tick) {
                b = aligned(b);
                ticks << QLineF(a, b);
                // The line is queued with its first end only. The bottom band's half of this pass
                // sets the other through last(), so both places must keep the same conditions.
                if (frame.sectorLines)
                    sectorLines << QLineF(b, QPointF());
            }
            // Centres the text in the band by its baseline. For a = 40, b = 60, ascent 14 and
            // descent 4 the baseline is 55 and the text fills 41 to 59. The difference is signed,
            // so the same formula serves the bottom band, where b lies above a.
            painter->drawText(aligned(QPointF(textX, b.y() - ((b.y() - a.y()) - ascent + descent) / 2)), label);
            a = alignedGridPoint(x, settings.paperHeight - frame.borderBottom);
            b = gridPoint(x, settings.paperHeight - frame.borderBottom - frame.frameWidth);
            if (tick) {
                b = aligned(b);
                ticks << QLineF(a, b);
                if (frame.sectorLines)
                    sectorLines.last().setP2(a);
            }
            painter->drawText(aligned(QPointF(textX, b.y() - ((b.y() - a.y()) - ascent + descent) / 2)), label);
            prev = x;
            x += size;
            // The short remainder joins the last sector.
            if (x < r1.right() && x > r1.right() - 0.6 * size)
                x = r1.right();
            label = columnLabel(++n);
        }

        // Rows along the left and right bands.
        prev = r1.top();
        // Rows follow the same scheme as the columns, with numbers for letters and the same rule
        // for a short remainder.
        double y = r1.top() + size;
        n = 1;
        label = QStringLiteral("1");
        while (y < r1.bottom() + size * 0.5) {
            const bool tick = y < r1.bottom() - 0.6 * size;
            const double width = metrics.horizontalAdvance(label);
            // The baseline that centres the height above it; digits have no descenders, so descent
            // is left out. Rows from 300 to 600 with ascent 14 give 457.
            const double textY = (qMax(r1.top(), prev) + qMin(y, r1.bottom()) + ascent) / 2;
            const QPointF c = alignedGridPoint(frame.borderLeft, y);
            QPointF d = gridPoint(frame.borderLeft + frame.frameWidth, y);
            if (tick) {
                d = aligned(d);
                ticks << QLineF(c, d);
                if (frame.sectorLines)
                    sectorLines << QLineF(d, QPointF());
            }
            // The signed distance works for both sides. With c at 40, d at 60 and a label 8 wide
            // the text starts at 46; mirrored at 760 and 740 it starts at 746.
            painter->drawText(aligned(QPointF(c.x() + ((d.x() - c.x()) - width) / 2, textY)), label);
            const QPointF e = alignedGridPoint(settings.paperWidth - frame.borderRight, y);
            QPointF f = gridPoint(settings.paperWidth - frame.borderRight - frame.frameWidth, y);
            if (tick) {
                f = aligned(f);
                ticks << QLineF(e, f);
                if (frame.sectorLines)
                    sectorLines.last().setP2(e);
            }
            painter->drawText(aligned(QPointF(e.x() + ((f.x() - e.x()) - width) / 2, textY)), label);
            prev = y;
            y += size;
            if (y < r1.bottom() && y > r1.bottom() - 0.6 * size)
                y = r1.bottom();
            label = QString::number(++n);
        }
    } else {
        // Without sectors the corner lines are still drawn below, so they need the pen that the
        // other branch sets.
        painter->setPen(QPen(QBrush(frame.lineColor), frame.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    }
    painter->drawLines(ticks);
    if (!sectorLines.isEmpty()) {
        // Sector lines have their own fixed width, whatever the frame's line width, and so come
        // after the ticks that use the frame's pen.
        painter->setPen(QPen(QBrush(frame.lineColor), 0.52, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->drawLines(sectorLines);
    }
}
