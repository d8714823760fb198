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
    return QPixmap();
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
