/*
 * Paints each page into an image in memory and writes it to a file of its own. exportTo() picks
 * the names and calls exportPage(), which checks the size, paints, writes a temporary file and
 * commits it. Failures go through setError(), and the pages that follow are still tried.
 */
#include "BitmapExporter.h"

#include "PvBrush.h"
#include "PvDocument.h"
#include "PvExportNames.h"
#include "PvFileReplacement.h"
#include "PvGraphicsScene.h"
#include "PvPage.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

BitmapExporter::BitmapExporter(const QString &format, const QColor &background, double dpi)
    : m_format(format), m_background(background), m_dpi(dpi)
{
}

QSizeF BitmapExporter::pixelSize(double width, double height, double dpi)
{
    // An inch holds 101.6 scene units of a quarter millimetre. A4, 840 x 1188 units, at 300 dpi
    // gives about 2480.3 x 3507.9, painted as 2480 x 3508 pixels.
    return QSizeF(dpi * width / 101.6, dpi * height / 101.6);
}

bool BitmapExporter::exportTo(const QString &basePath, PvDocument *document)
{
    const int pages = pageCount(document);
    for (int i = 0; i < pages; ++i) {
        PvPage *page = pageAt(document, i);
        if (!page)
            continue;
        // Filled in one pass: a name of the user's may hold "%1" itself.
        const QString fileName =
            unusedName(Pv::exportPageStem(basePath, m_format, page->name(), pages), QLatin1Char('.') + m_format);
        exportPage(page, fileName);
    }
    return !hasError();
}

void BitmapExporter::exportPage(PvPage *page, const QString &fileName)
{
    const double width = page->settings().paperWidth;
    const double height = page->settings().paperHeight;
    const QSizeF size = pixelSize(width, height, m_dpi);
    const double w = size.width();
    const double h = size.height();

    auto tooLarge = [&]() {
        setError(tr("<p>Datei<br/><br/><b>%1</b><br/><br/>wurde nicht erzeugt: ein Bild von %2 × %3 Pixeln ist "
                    "zu groß. Bitte wählen Sie eine kleinere Auflösung.</p>")
                     .arg(fileName.toHtmlEscaped(), QString::number(std::llround(w)),
                          QString::number(std::llround(h))));
    };
    // Checked before anything is allocated: a page at a high resolution asks for gigabytes.
    if (!(w >= 0.5 && h >= 0.5) || std::round(w) * std::round(h) * 4.0 > MaxImageBytes) {
        tooLarge();
        return;
    }

    PvBrush::clearCache();
    QImage image(qRound(w), qRound(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        tooLarge();
        return;
    }
    image.fill(m_background);
    // Image files store dots per metre: 300 dpi becomes 11811, the fraction cut off.
    const int dotsPerMeter = int(m_dpi / 25.4 * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        page->scene()->render(&painter, QRectF(0.0, 0.0, w, h), QRectF(0.0, 0.0, width, height),
                              Qt::KeepAspectRatio);
    }
    PvBrush::clearCache();

    // Written beside the target and renamed over it when complete: a failed write keeps the
    // earlier file.
    PvFileReplacement replacement(fileName);
    if (!replacement.create()) {
        setError(replacement.errorString());
        return;
    }
    QFile file(replacement.temporaryName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(file.errorString());
        return;
    }
    QImageWriter writer(&file, m_format.toLatin1());
    if (!writer.write(image)) {
        // The writer's text names a device error too, and also a format it cannot write.
        setError(file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString());
        file.close();
        return;
    }
    // The file must be flushed and closed before it replaces the target. finishFile() records its
    // own error, so only a failed commit is reported here.
    if (finishFile(file) && !replacement.commit())
        setError(replacement.errorString());
}
