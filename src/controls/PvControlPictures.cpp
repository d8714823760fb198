#include "PvControlPictures.h"

#include "PvIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap canvas(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap drawChecker()
{
    QPixmap pixmap = canvas(9, 8);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(1, 4.2), QPointF(3.4, 6.6), QPointF(8, 1)}));
    return pixmap;
}

// A thick line that runs level and then bends down; smooth says which part gets smoothed edges.
QPixmap drawAntialiasing(bool smoothLevel, bool smoothDiagonal)
{
    QPixmap pixmap = canvas(17, 17);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, smoothLevel);
    painter.drawRect(QRectF(1, 3, 8, 3));
    painter.setRenderHint(QPainter::Antialiasing, smoothDiagonal);
    QPainterPath diagonal;
    diagonal.moveTo(8, 3);
    diagonal.lineTo(16, 13);
    diagonal.lineTo(16, 16);
    diagonal.lineTo(14.5, 16);
    diagonal.lineTo(8, 6);
    diagonal.closeSubpath();
    painter.drawPath(diagonal);
    return pixmap;
}

QPixmap drawCap(Qt::PenCapStyle cap)
{
    QPixmap pixmap = canvas(17, 17);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 7, Qt::SolidLine, cap));
    painter.drawLine(QPointF(5, 8.5), QPointF(12, 8.5));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(QPointF(5, 8.5), QPointF(12, 8.5));
    return pixmap;
}

QPixmap drawJoin(Qt::PenJoinStyle join)
{
    QPixmap pixmap = canvas(17, 17);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::FlatCap, join));
    const QPolygonF corner({QPointF(4.5, 17), QPointF(4.5, 4.5), QPointF(17, 4.5)});
    painter.drawPolyline(corner);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(corner);
    return pixmap;
}

// A white square with a grey border and a red cross-hair at (fx, fy) of the square (0 .. 1);
// outside the square for a freely placed origin.
QPixmap drawOrigin(double fx, double fy, bool outside)
{
    QPixmap pixmap = canvas(18, 18);
    QPainter painter(&pixmap);
    const QRect square = outside ? QRect(1, 5, 11, 11) : QRect(3, 3, 11, 11);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(square);
    const QPoint marker = outside ? QPoint(15, 2)
                                  : QPoint(square.left() + int(fx * (square.width()) + 0.5),
                                           square.top() + int(fy * (square.height()) + 0.5));
    painter.setPen(QColor(220, 0, 0));
    painter.drawLine(marker.x() - 2, marker.y(), marker.x() + 2, marker.y());
    painter.drawLine(marker.x(), marker.y() - 2, marker.x(), marker.y() + 2);
    return pixmap;
}

// The colour boxes' tool pictures and the colour dialog's icon, 16 x 16.

// A pencil lying from the lower left to the upper right; its tip ends above the colour bar.
QPixmap drawPen()
{
    QPixmap pixmap = canvas(16, 16);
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
    QPixmap pixmap = canvas(16, 16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 70, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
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
    QPixmap pixmap = canvas(16, 16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(7, 7);
    painter.rotate(-35);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(QRectF(-4, -4, 8, 8));
    painter.drawLine(QPointF(-4, -4), QPointF(0, -7));
    painter.drawLine(QPointF(4, -4), QPointF(0, -7));
    painter.resetTransform();
    painter.setBrush(QColor(60, 60, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(12, 9, 3, 4));
    return pixmap;
}

// A bold capital A.
QPixmap drawText()
{
    QPixmap pixmap = canvas(16, 16);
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
    QPixmap pixmap = canvas(16, 16);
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
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(dabs[i]);
        painter.drawEllipse(places[i], 1.5, 1.5);
    }
    return pixmap;
}

QPixmap drawColorPicture(const QString &name)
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

QPixmap drawPicture(const QString &name)
{
    if (name == QLatin1String("checker"))
        return drawChecker();
    if (name == QLatin1String("arrowHeadDown5")) {
        QPixmap pixmap = canvas(5, 3);
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, 5, 1, Qt::black);
        painter.fillRect(1, 1, 3, 1, Qt::black);
        painter.fillRect(2, 2, 1, 1, Qt::black);
        return pixmap;
    }
    if (name == QLatin1String("antialiasingAlways"))
        return drawAntialiasing(true, true);
    if (name == QLatin1String("antialiasingAuto"))
        return drawAntialiasing(false, true);
    if (name == QLatin1String("antialiasingNever"))
        return drawAntialiasing(false, false);
    if (name == QLatin1String("capSquare"))
        return drawCap(Qt::SquareCap);
    if (name == QLatin1String("capFlat"))
        return drawCap(Qt::FlatCap);
    if (name == QLatin1String("capRound"))
        return drawCap(Qt::RoundCap);
    if (name == QLatin1String("joinBevel"))
        return drawJoin(Qt::BevelJoin);
    if (name == QLatin1String("joinMiter"))
        return drawJoin(Qt::MiterJoin);
    if (name == QLatin1String("joinRound"))
        return drawJoin(Qt::RoundJoin);
    static const struct { const char *name; double fx, fy; } origins[] = {
        {"originTopLeft", 0, 0},     {"originTopRight", 1, 0},  {"originBottomRight", 1, 1},
        {"originBottomLeft", 0, 1},  {"originTop", 0.5, 0},     {"originRight", 1, 0.5},
        {"originBottom", 0.5, 1},    {"originLeft", 0, 0.5},    {"originCenter", 0.5, 0.5}};
    for (const auto &origin : origins) {
        if (name == QLatin1String(origin.name))
            return drawOrigin(origin.fx, origin.fy, false);
    }
    if (name == QLatin1String("originCustom"))
        return drawOrigin(0, 0, true);
    return drawColorPicture(name);
}

} // namespace

QPixmap Pv::controlPixmap(const QString &name)
{
    static QHash<QString, QPixmap> drawn;
    const QPixmap file = Pv::iconPixmap(name);
    if (!file.isNull())
        return file;
    auto it = drawn.find(name);
    if (it == drawn.end())
        it = drawn.insert(name, drawPicture(name));
    return it.value();
}

QPixmap Pv::controlIconPixmap(const QString &name, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    const QPixmap picture = controlPixmap(name);
    QPainter painter(&pixmap);
    painter.drawPixmap((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    return pixmap;
}
