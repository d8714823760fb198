/*
 * Loads a preview for a chosen file, fits it to the panel and paints it. updatePreview takes a
 * path, gets the picture from the document cache or from readPicture depending on the suffix,
 * shrinks it when it is too large and asks for a repaint. paintEvent then draws the stored result,
 * so a repaint reads no file.
 */
#include "PvFilePreview.h"

#include "PvDocumentPreviewCache.h"
#include "PvPixmaps.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

// A picture file is outside input: a small file can declare a picture of gigabytes, so its
// declared size is checked before anything is decoded.
QPixmap readPicture(const QString &path)
{
    QImageReader reader(path);
    if (!Pv::isPictureSizeAllowed(reader.size()))
        return QPixmap();
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

PvFilePreview::PvFilePreview(QWidget *parent)
    : QWidget(parent)
{
    // The width stays at the hint's 264 pixels; the height may shrink below 1000 but does not grow
    // past it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
}

PvFilePreview::~PvFilePreview() = default;

QSize PvFilePreview::sizeHint() const
{
    return QSize(264, 1000);
}

void PvFilePreview::updatePreview(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    // Lower case, so that PLAN.DXF goes to the document cache like plan.dxf.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("plv") || suffix == QLatin1String("qmr") || suffix == QLatin1String("dxf"))
        m_picture = PvDocumentPreviewCache::preview(path, 1);
    else
        m_picture = readPicture(path);

    const int availableWidth = width() - 4;
    const int availableHeight = height() - 20;
    // Whole quotients decide the side, so a picture may stay a little larger than the area.
    if (!m_picture.isNull() && availableWidth > 0 && availableHeight > 0
        && (m_picture.width() > availableWidth || m_picture.height() > availableHeight)) {
        // A 1000 by 1200 picture in an area of 260 by 980 has a width quotient of 3 and a height
        // quotient of 1, so it is scaled to 260 by 312. Equal quotients scale to the height.
        const int heightQuotient = m_picture.height() / availableHeight;
        const int widthQuotient = m_picture.width() / availableWidth;
        m_picture = widthQuotient > heightQuotient
                ? m_picture.scaledToWidth(availableWidth, Qt::SmoothTransformation)
                : m_picture.scaledToHeight(availableHeight, Qt::SmoothTransformation);
    }
    update();
}

void PvFilePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawPixmap((width() - m_picture.width()) / 2, (height() - m_picture.height() - 16) / 2, m_picture);
        painter.setPen(Qt::black);
        painter.drawText(2, height() - painter.fontMetrics().descent() - 2, QFileInfo(m_path).fileName());
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the rectangle at the right and bottom, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
