#include "SvgExporter.h"

#include "PvBrush.h"
#include "PvDocument.h"
#include "PvExportNames.h"
#include "PvFileReplacement.h"
#include "PvGraphicsScene.h"
#include "PvHeaderFooter.h"
#include "PvPage.h"
#include "PvPaintState.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextDocument>

bool SvgExporter::exportTo(const QString &basePath, PvDocument *document)
{
    const int pages = pageCount(document);
    for (int i = 0; i < pages; ++i) {
        PvPage *page = pageAt(document, i);
        if (page && !exportPage(page, pages, basePath))
            break;
    }
    return !hasError();
}

bool SvgExporter::exportPage(PvPage *page, int pages, const QString &basePath)
{
    QString title = QFileInfo(basePath).fileName();
    const QString fileName = unusedName(Pv::exportPageStem(basePath, QStringLiteral("svg"), page->name(), pages),
                                        QStringLiteral(".svg"));
    if (pages > 1)
        title += QLatin1Char(' ') + page->name();
    const QString description = QStringLiteral("SVG drawing created by %1").arg(QCoreApplication::applicationName())
                                + QLatin1Char(' ') + PvPageFieldText(FieldCopyright, nullptr);

    // Written beside the target and renamed over it when complete: a failed write keeps the
    // earlier file.
    PvFileReplacement replacement(fileName);
    if (!replacement.create()) {
        setError(replacement.errorString());
        return false;
    }
    QFile file(replacement.temporaryName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(file.errorString());
        return false;
    }

    // The generator declares its size in millimetres, size / resolution inches, and the view box
    // makes the drawing's user units its pixels: 1 mm of the page is 1 mm in any viewer. Scene
    // units are 101.6 per inch, so the page has a whole number of pixels at the resolution.
    const double width = page->settings().paperWidth;
    const double height = page->settings().paperHeight;
    const double factor = Resolution / 101.6;
    const double w = width * factor;
    const double h = height * factor;

    QSvgGenerator generator;
    generator.setResolution(Resolution);
    // The generator writes both as they are given; a page named "A & B" would end the file's
    // XML, and a name could carry markup.
    generator.setTitle(title.toHtmlEscaped());
    generator.setDescription(description.toHtmlEscaped());
    generator.setSize(QSizeF(w, h).toSize());
    generator.setViewBox(QRectF(0.0, 0.0, w, h));
    generator.setOutputDevice(&file);

    PvBrush::clearCache();
    QPainter painter;
    const bool painting = painter.begin(&generator);
    if (painting) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // The items draw their lines in device coordinates, at the widths this scale gives.
        const double keptScale = Pv::outputScale;
        const int keptMode = Pv::outputMode;
        Pv::outputScale = factor;
        Pv::outputMode = 1;
        page->scene()->render(&painter, QRectF(0.0, 0.0, w, h), QRectF(0.0, 0.0, width, height),
                              Qt::KeepAspectRatio);
        Pv::outputScale = keptScale;
        Pv::outputMode = keptMode;
        painter.end();
    }
    PvBrush::clearCache();

    const bool finished = finishFile(file);
    if (!painting && finished)
        // As markup, like the other exporters' texts, so that the name shows as it is.
        setError(Qt::convertFromPlainText(tr("Die Datei %1 konnte nicht geschrieben werden.").arg(fileName),
                                          Qt::WhiteSpaceNormal));
    if (!painting || !finished)
        return false;
    if (!replacement.commit()) {
        setError(replacement.errorString());
        return false;
    }
    return true;
}
