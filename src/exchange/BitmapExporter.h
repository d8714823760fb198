#pragma once

#include "AbstractDocumentExporter.h"

#include <QColor>
#include <QCoreApplication>
#include <QSize>

class PvPage;

// One raster image per page, written by Qt's image writers.
class BitmapExporter : public AbstractDocumentExporter
{
    Q_DECLARE_TR_FUNCTIONS(BitmapExporter)
public:
    // format: the lower-case suffix ("png", "jpg", "tiff", "bmp" or "xpm"), also the writer's
    // format name; background fills the image before the page is painted.
    BitmapExporter(const QString &format, const QColor &background, double dpi);

    // Writes every page, also after one failed; the last error wins.
    bool exportTo(const QString &basePath, PvDocument *document) override;

    // The largest image painted: 2 GiB of 32-bit pixels (A3 at 1200 dpi fits, A2 does not).
    // Larger pages would take memory the machine may not have, or fail in the image writers.
    static constexpr double MaxImageBytes = 2147483648.0;
    // The pixel size of a page of width x height scene units at dpi.
    static QSizeF pixelSize(double width, double height, double dpi);

    QString format() const { return m_format; }
    QColor background() const { return m_background; }
    double dpi() const { return m_dpi; }

private:
    void exportPage(PvPage *page, const QString &fileName);

    QString m_format;
    QColor m_background;
    double m_dpi;
};
