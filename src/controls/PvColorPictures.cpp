/*
 * Draws small tool pictures with QPainter and hands them out by name. Pv::colorPixmap asks the
 * icon folder first; on a miss it looks in its cache, and only a name not yet there reaches
 * drawPicture, which picks the drawing function. Those functions all start from canvas() and work
 * in its 16 x 16 coordinates, with y growing downwards.
 */
#include "PvColorPictures.h"

#include "PvIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A pencil lying from the lower left to the upper right; its tip ends above the colour bar.
QPixmap drawPen()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(3, 11);
    body.lineTo(11, 3);
    body.lineTo(13, 5);
    body.lineTo(5, 13);
    body.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(240, 200, 90));
    painter.drawPath(body);
    // The tip shares the points (3, 11) and (5, 13) with the lower end of the body, so the two
    // join without a gap; move them together.
    QPainterPath tip;
    tip.moveTo(3, 11);
    tip.lineTo(5, 13);
    tip.lineTo(1.5, 14.5);
    tip.closeSubpath();
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPath(tip);
    return pixmap;
}

// A flat brush: handle at the top right, bristles at the lower left.
QPixmap drawBrush()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 70, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The handle comes first: its end at (8, 8) lies under the grey rectangle, which spans 5.5 to
    // 8.5 across and 7 to 10 down. The bristles then cover the rectangle's lower left corner.
    painter.drawLine(QPointF(8, 8), QPointF(14, 2));
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(QRectF(6, 7, 3, 3).translated(-0.5, 0));
    QPainterPath bristles;
    bristles.moveTo(5.5, 8.5);
    bristles.lineTo(8.5, 11.5);
    bristles.quadTo(4, 15, 1, 15);
    bristles.quadTo(2, 11, 5.5, 8.5);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPath(bristles);
    return pixmap;
}

// A tilted paint can pouring a drop.
QPixmap drawCan()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The can is drawn around the origin, now at (7, 7); the negative angle tips it anticlockwise.
    painter.translate(7, 7);
    painter.rotate(-35);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(QRectF(-4, -4, 8, 8));
    painter.drawLine(QPointF(-4, -4), QPointF(0, -7));
    painter.drawLine(QPointF(4, -4), QPointF(0, -7));
    // The drop is placed in plain pixmap coordinates, so the rotation has to go first.
    painter.resetTransform();
    painter.setBrush(QColor(60, 60, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(12, 9, 3, 4));
    return pixmap;
}

// A bold capital A.
QPixmap drawText()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath letter;
    letter.moveTo(1.5, 14);
    letter.lineTo(6.5, 1);
    letter.lineTo(9.5, 1);
    letter.lineTo(14.5, 14);
    letter.lineTo(11.5, 14);
    letter.lineTo(10.3, 10.5);
    letter.lineTo(5.7, 10.5);
    letter.lineTo(4.5, 14);
    letter.closeSubpath();
    // This second outline lies inside the first, and the path's default odd-even fill leaves it
    // open as the hole of the letter. The crossbar remains between y 8.2 and 10.5.
    letter.moveTo(6.5, 8.2);
    letter.lineTo(9.5, 8.2);
    letter.lineTo(8, 4);
    letter.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPath(letter);
    return pixmap;
}

// A painter's palette with five dabs of colour.
QPixmap drawPalette()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath board;
    board.addEllipse(QRectF(0.5, 2.5, 15, 11));
    QPainterPath hole;
    hole.addEllipse(QRectF(9, 8.5, 3, 3));
    painter.setPen(QPen(QColor(100, 70, 40), 1));
    painter.setBrush(QColor(225, 190, 140));
    painter.drawPath(board.subtracted(hole));
    painter.setPen(Qt::NoPen);
    const QColor dabs[] = {Qt::red, Qt::yellow, Qt::green, Qt::blue, Qt::magenta};
    const QPointF places[] = {{4, 6}, {7.5, 4.5}, {11.5, 5}, {3.5, 9.5}, {6.5, 11}};
    // Both arrays are read in step and need five entries each. 1.5 is a radius: the first dab
    // spans 2.5 to 5.5 across.
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(dabs[i]);
        painter.drawEllipse(places[i], 1.5, 1.5);
    }
    return pixmap;
}

QPixmap drawPicture(const QString &name)
{
    if (name == QLatin1String("colorPen"))
        return drawPen();
    if (name == QLatin1String("colorBrush"))
        return drawBrush();
    if (name == QLatin1String("colorCan"))
        return drawCan();
    if (name == QLatin1String("colorText"))
        return drawText();
    if (name == QLatin1String("palette"))
        return drawPalette();
    return QPixmap();
}

} // namespace

QPixmap Pv::colorPixmap(const QString &name)
{
    static QHash<QString, QPixmap> drawn;
    const QPixmap file = Pv::iconPixmap(name);
    if (!file.isNull())
        return file;
    // A name drawPicture does not know is stored too, as a null pixmap.
    auto it = drawn.find(name);
    if (it == drawn.end())
        it = drawn.insert(name, drawPicture(name));
    return it.value();
}
