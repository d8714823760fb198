// The document-properties command: file information, statistics and the descriptive properties.

#include "PvMainWindow.h"

#include "DocumentPropertiesDialog.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvItem.h"
#include "PvLayers.h"
#include "PvPage.h"

#include <QFileInfo>
#include <QPointer>

namespace {

// Gives only the inner part of a table row: the caller must have opened the first cell and must
// close the last one. Rows can thus be chained with one separator between them.
QString tableRow(const QString &label, int number)
{
    return label + QStringLiteral("</TD><TD>: </TD><TD>") + QString::number(number);
}

} // namespace

// Fills a copy of the document's properties, so nothing set here reaches the drawing. The file
// facts come first, then the statistics, built from the pages as they are now.
DocumentProperties PvMainWindow::documentPropertiesWithFileInfo() const
{
    DocumentProperties record = m_document->properties();
    record.setFileIcon(Pv::iconsPrefix() + QStringLiteral("/Plenvo32.png"));
    const QString path = m_document->fileName();
    // A drawing without a file name has nothing to look up; its file fields stay as the copied
    // properties hold them.
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        record.setFileName(info.fileName());
        record.setDirectory(info.absolutePath());
        // Many Linux file systems report no birth time; the last change of the file's metadata
        // stands in for it then.
        record.setCreationDate(info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime());
        record.setChangedDate(info.lastModified());
        // The record takes the size as an int. A file of 3221225472 bytes is shown as 2147483647
        // instead of wrapping round to a negative number.
        record.setFileSize(int(qMin<qint64>(info.size(), std::numeric_limits<int>::max())));
        // Lower case lets a file ending in PLV match as well. With a suffix not listed below, the
        // type, template and version fields keep the values they were copied with.
        const QString suffix = info.suffix().toLower();
        if (suffix == QLatin1String("plv")) {
            record.setFileType(QStringLiteral("Plenvo 2"));
            record.setTemplateName(m_document->templateName());
            record.setVersion(m_document->saveCount());
            record.setProgramVersion(m_document->creatorVersion());
        } else if (suffix == QLatin1String("qmr") || suffix == QLatin1String("dxf")) {
            record.setFileType(suffix == QLatin1String("qmr") ? QStringLiteral("Plenvo 1") : QStringLiteral("AutoCAD"));
            // The template and version fields are overwritten rather than skipped, because the
            // copied record may already carry values for them.
            record.setTemplateName(QString());
            record.setVersion(-1);
            record.setProgramVersion(QString());
        }
    }

    const int pages = m_document->count();
    // For a single page the totals would only repeat the page's own figures. A document without
    // pages takes the long way and gets a table of zeros.
    if (pages == 1) {
        record.setStatistic(m_document->pageAt(0)->statisticsText());
        return record;
    }
    int layers = 0;
    int groups = 0;
    int polygons = 0;
    int rects = 0;
    int ellipses = 0;
    int texts = 0;
    int pixmaps = 0;
    QString html = tr("Anzahl Seiten: %1<br/><br/>").arg(pages);
    for (int i = 0; i < pages; ++i) {
        const PvPage *page = m_document->pageAt(i);
        // A page name is the user's text, not markup.
        html += QStringLiteral("<b><i>") + tr("Seite %1: ").arg(i + 1) + page->name().toHtmlEscaped()
                + QStringLiteral("</b></i>") + page->statisticsText() + QStringLiteral("<br/><br/>");
        // A page may have no layer list; it then adds nothing to the total.
        layers += page->layers() ? page->layers()->count() : 0;
        groups += page->kindCount(PvItem::GroupKind);
        polygons += page->kindCount(PvItem::PolygonKind);
        rects += page->kindCount(PvItem::RoundRectKind);
        ellipses += page->kindCount(PvItem::EllipseKind);
        texts += page->kindCount(PvItem::TextKind);
        pixmaps += page->kindCount(PvItem::PixmapKind);
    }
    // Ends one row and opens the next, matching the open ends that tableRow leaves.
    const QString next = QStringLiteral("</TD></TR><TR><TD>");
    // The grand total adds up the six item kinds, groups among them, but not the layers: 4 layers,
    // 2 groups and 3 texts make 5 elements.
    html += QStringLiteral("<b><i>") + tr("Dokument") + QStringLiteral("</b></i>") + QStringLiteral("<TABLE><TR><TD>")
            + tableRow(tr("Gesamtanzahl Ebenen"), layers) + next + tableRow(tr("Gesamtanzahl Gruppen"), groups) + next
            + tableRow(tr("Gesamtanzahl Polylinien"), polygons) + next + tableRow(tr("Gesamtanzahl Rechtecke"), rects)
            + next + tableRow(tr("Gesamtanzahl Ellipsen"), ellipses) + next + tableRow(tr("Gesamtanzahl Texte"), texts)
            + next + tableRow(tr("Gesamtanzahl Bilder"), pixmaps) + QStringLiteral("</TD></TR><TR><TD><b>")
            + tr("Gesamtanzahl Elemente") + QStringLiteral("</b></TD><TD>: </TD><TD><b>")
            + QString::number(groups + polygons + rects + ellipses + texts + pixmaps)
            + QStringLiteral("</b></TD></TR></TABLE>");
    record.setStatistic(html);
    return record;
}

void PvMainWindow::fileProperties()
{
    const DocumentProperties record = documentPropertiesWithFileInfo();
    DocumentPropertiesDialog dialog(record, this);
    // The answer belongs to the drawing the dialog was opened for.
    const QPointer<PvDocument> document = m_document;
    // The QPointer turns null when its drawing is deleted, so a new drawing that happens to get
    // the same address is not mistaken for the old one.
    if (dialog.exec() != QDialog::Accepted || document != m_document)
        return;
    // The descriptive part only: the file information is shown, never kept.
    const DocumentProperties edited = dialog.documentProperties();
    // A reference, so the setters below write straight into the document. The fields go over one
    // by one because assigning the whole record would also store the file name, size and
    // statistics in the drawing. A new descriptive field must be added here, or its edits are
    // lost.
    PvDocumentProperties &properties = m_document->properties();
    properties.setTitle(edited.title());
    properties.setKeywords(edited.keywords());
    properties.setAuthor(edited.author());
    properties.setInitials(edited.initials());
    properties.setAddress(edited.address());
    properties.setEMail(edited.eMail());
    properties.setCompany(edited.company());
    properties.setComment(edited.comment());
    properties.setCustomProperties(edited.customProperties());
    properties.setCustomNames(edited.customNames());
    // Called after every OK; the old and new values are not compared, so accepting the dialog
    // unedited takes this path too.
    if (currentPage())
        m_view->documentModified();
}
