/*
 * Moves items through the clipboard, the duplicate tool and drags from a library, all by way of
 * one XML fragment. selectionFragment writes the selection together with its top left corner, and
 * readFragment recreates the items shifted to a target point. Copy puts the fragment on the
 * clipboard beside an SVG and a raster picture; paste prefers the fragment, then a picture, then
 * text. Items read back have no undo entry yet, so the callers push a create command for those
 * they keep. A library drag holds its item in m_dropItem from enter until leave or drop.
 */
#include "PvViewEdit.h"

#include "KvMessageBox.h"
#include "PvApplication.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvPage.h"
#include "PvPixmaps.h"
#include "PvBrush.h"
#include "PvItemText.h"
#include "PvItemPixmap.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamWriter.h"
#include "PvXmlStreamReader.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QMessageBox>
#include <QSvgGenerator>
#include <QMimeData>
#include <QClipboard>
#include <QImageReader>
#include <QPainter>

// ---- Clipboard, duplicate and drops ------------------------------------------------------------

namespace {

// Clipboard pictures are drawn at 96 dpi and only for selections up to this size (scene units).
constexpr double clipboardLimit = 4096.0;
constexpr double clipboardDpi = 96.0;

// The wait cursor of long operations; nested brackets set and restore it once.
struct WaitCursor
{
    // The count is shared by the whole application. With two nested instances it goes 0, 1, 2, 1,
    // 0, and only the steps from 0 to 1 and from 1 to 0 touch the cursor.
    WaitCursor()
    {
        if (PvApplication::waitCursorCount++ == 0)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        // The test for a positive count comes first, so a count already at zero is neither made
        // negative nor followed by a restore without a matching set.
        if (PvApplication::waitCursorCount > 0 && --PvApplication::waitCursorCount == 0)
            QGuiApplication::restoreOverrideCursor();
    }
};

// Both sides are tested alone and the limit itself is included: 4096 by 10 fits, 4097 by 10 does
// not. A rectangle without width or height, such as that of an exactly horizontal line, fails too,
// and the copy then goes without that picture.
bool fitsClipboard(const QRectF &r)
{
    return r.width() > 0.0 && r.width() <= clipboardLimit && r.height() > 0.0 && r.height() <= clipboardLimit;
}

// A picture from another program obeys the limit of picture items. Its encoded forms are asked
// for their declared size first, since decoding a few kilobytes of PNG may take gigabytes.
bool clipboardPictureAllowed(const QMimeData *data)
{
    // One oversized form refuses the whole picture, since it is not known here which form a later
    // imageData call would decode. Data without any encoded form passes, so pasteAt checks the
    // decoded size once more.
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")) || format == QLatin1String("image/svg+xml"))
            continue;
        QByteArray bytes = data->data(format);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // QImageReader::size takes the size from the header where the format allows it, without
        // decoding the pixels.
        if (!Pv::isPictureSizeAllowed(QImageReader(&buffer).size()))
            return false;
    }
    return true;
}

} // namespace

// Layout, which readFragment expects in the same order: header, selection position, then the list
// of items. The position is the top left corner of m_selectionRect and serves as the reference
// point when the items are placed elsewhere.
QByteArray PvViewEdit::selectionFragment() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite | QIODevice::Text);
    {
        // The inner block ends the writer's life before the buffer is closed, so the writer never
        // outlives its open device.
        PvXmlStreamWriter writer(&buffer);
        // Children of an open group travel with their scene positions.
        writer.setRelativeItem(m_openGroup);
        writer.writeHeader();
        writer.writePointElement(PvXmlKeywords::SelectionPos, m_selectionRect.topLeft());
        writer.writeStartElement(PvXmlKeywords::Items);
        for (PvItem *item : selectedPvItems())
            item->writeElement(writer);
        // The first end closes the item list, the second the element still open around it.
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    buffer.close();
    return bytes;
}

// Recreates the items of a fragment in the page's scene, inside the open group if there is one,
// and returns them without recording anything for undo. The caller has to push their create
// commands or delete them. The page must exist. A read error does not empty the result: items made
// before it are still returned, so callers have to look at both the list and the error text.
QList<PvItem *> PvViewEdit::readFragment(const QByteArray &bytes, const QPointF &scenePos, QString *error)
{
    QList<PvItem *> created;
    // QBuffer needs a byte array it may modify, hence the copy of the const argument; the bytes
    // are shared until one side writes.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    PvXmlStreamReader reader(&buffer, QString());
    if (reader.readHeader(false) && reader.readStartElement(PvXmlKeywords::SelectionPos)) {
        // The offset carries the saved corner to the target. Saved at (100, 50) and placed at
        // (130, 90), each item is shifted by (30, 40), so the items keep their distances from each
        // other.
        const QPointF offset = scenePos - reader.readPoint();
        if (reader.readStartElement(PvXmlKeywords::Items))
            PvPage::readItems(reader, m_page->scene(), m_openGroup, &offset, &created, nextZValue());
    }
    if (error)
        *error = reader.hasError() ? reader.errorMessage() : QString();
    return created;
}

// While a text is being edited the copy goes to the text item, and the result is true whether or
// not characters were selected. Otherwise the fragment is written in any case, and each picture is
// added only if its own rectangle fits, so a large selection can still be pasted in this program.
bool PvViewEdit::copySelection()
{
    if (!m_page)
        return false;
    if (m_textEditItem) {
        const PvCurrentViewScope current(this);
        m_textEditItem->copy();
        return true;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!m_editable || m_selectedItems.isEmpty() || !clipboard)
        return false;
    const WaitCursor wait;
    clipboard->clear(QClipboard::Clipboard);
    // No parent and no delete are needed: setMimeData at the end hands the object to the
    // clipboard. The early returns all lie before this line.
    auto *data = new QMimeData;
    data->setData(PvXmlKeywords::fragmentMimeType(), selectionFragment());

    const QRectF r = m_selectionRect;
    if (fitsClipboard(r)) {
        // The SVG's user units are pixels at 96 dpi.
        const double f = (clipboardDpi / baseDpi) * (clipboardDpi / baseDpi);
        const QRectF target(r.x() * f, r.y() * f, r.width() * f, r.height() * f);
        QByteArray svg;
        QBuffer svgBuffer(&svg);
        svgBuffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&svgBuffer);
        generator.setResolution(int(clipboardDpi));
        generator.setSize(target.size().toSize());
        generator.setViewBox(target);
        const PvDocument *document = this->document();
        generator.setTitle(document ? document->fileName() : QString());
        generator.setDescription(QStringLiteral("Drawn with %1").arg(QCoreApplication::applicationName()));
        // The brush cache is emptied before and after each rendering, so that brushes cached for
        // the screen are not used for the picture, nor the picture's for the screen.
        PvBrush::clearCache();
        QPainter painter(&generator);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // This flag is global. It has to be reset right after the rendering, or the views would go
        // on painting without decorations.
        Pv::renderWithoutDecorations = true;
        m_page->scene()->render(&painter, target, r, Qt::KeepAspectRatio);
        Pv::renderWithoutDecorations = false;
        // The generator writes its output when the painter ends, so the bytes may be taken from
        // the buffer only after this.
        painter.end();
        PvBrush::clearCache();
        data->setData(QStringLiteral("image/svg+xml"), svg);
    }

    // Switches the export scale on for the raster picture. The matching call below stands outside
    // the size test, so the scale is switched off again even when no picture is drawn.
    setExportScale(clipboardDpi, true, 0);
    const QRectF b = m_selectionBoundingRect;
    if (fitsClipboard(b)) {
        const QRectF target(0.0, 0.0, b.width() * clipboardDpi / baseDpi, b.height() * clipboardDpi / baseDpi);
        QImage image(int(target.width()), int(target.height()), QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(384000.0 / baseDpi);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        PvBrush::clearCache();
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // A new QImage holds undefined pixels, so the background has to be filled before anything
        // is drawn.
        painter.fillRect(image.rect(), Qt::white);
        Pv::renderWithoutDecorations = true;
        m_page->scene()->render(&painter, target, b, Qt::KeepAspectRatio);
        Pv::renderWithoutDecorations = false;
        // A white one-pixel border all round.
        const int w = image.width();
        const int h = image.height();
        // The border covers the outermost pixels and does not enlarge the picture: of 200 by 100
        // pixels, the inner 198 by 98 still show the drawing.
        painter.fillRect(0, 0, w, 1, Qt::white);
        painter.fillRect(0, h - 1, w, 1, Qt::white);
        painter.fillRect(0, 0, 1, h, Qt::white);
        painter.fillRect(w - 1, 0, 1, h, Qt::white);
        painter.end();
        PvBrush::clearCache();
        data->setImageData(image);
    }
    setExportScale(clipboardDpi, false, 0);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

void PvViewEdit::pasteAt(QPointF scenePos)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!m_page || !data)
        return;
    // The old selection goes first, before the pasted items are made.
    clearSelection(false);
    beginOperation();
    if (data->hasFormat(PvXmlKeywords::fragmentMimeType())) {
        QString error;
        const QList<PvItem *> items = readFragment(data->data(PvXmlKeywords::fragmentMimeType()), scenePos, &error);
        if (items.size() == 1) {
            beginMacro(tr("%1 aus Zwischenablage einfügen").arg(items.first()->displayName()), false);
            items.first()->pushCreateCommand();
            endMacro();
        } else if (!items.isEmpty()) {
            // One macro holds all the create commands, so a single undo removes the whole paste.
            beginMacro(tr("%1 Elemente aus Zwischenablage einfügen").arg(items.size()), false);
            for (PvItem *item : items)
                item->pushCreateCommand();
            endMacro();
        }
        // Reported after the items are pushed: what could be read before the error stays on the
        // page and can be undone.
        if (!error.isEmpty()) {
            KvMessageBox::warning(this, QCoreApplication::applicationName(),
                                  tr("Fehler beim Zugriff auf die Zwischenablage:\n\n%1").arg(error),
                                  QMessageBox::Ok, QMessageBox::Ok);
        }
        documentModified();
    } else if (data->hasImage() && !clipboardPictureAllowed(data)) {
        KvMessageBox::warning(this, QCoreApplication::applicationName(),
                              tr("Das Bild aus der Zwischenablage ist zu groß und wird nicht eingefügt."),
                              QMessageBox::Ok, QMessageBox::Ok);
    } else if (data->hasImage() || (data->hasText() && !data->text().isEmpty())) {
        const bool image = data->hasImage();
        QImage picture;
        if (image) {
            picture = qvariant_cast<QImage>(data->imageData());
            // Reached also by pictures offered without an encoded form, which the check before
            // decoding could not measure.
            if (!Pv::isPictureSizeAllowed(picture.size()))
                picture = QImage();
        }
        // Characters that XML cannot carry become blanks, so that the text shows as it is saved.
        PvItem *item = image ? static_cast<PvItem *>(new PvItemPixmap(picture))
                             : static_cast<PvItem *>(new PvItemText(Pv::xmlSafeText(data->text())));
        double z = nextZValue();
        // An item not valid for the page is deleted by the page.
        const bool added = m_page->addItem(item, m_openGroup, z, &scenePos);
        beginMacro(image ? tr("Bild aus Zwischenablage einfügen") : tr("Text aus Zwischenablage einfügen"), false);
        // After a refusal the pointer is dangling and must not be used; the macro then gets no
        // create command.
        if (added)
            item->pushCreateCommand();
        endMacro();
        documentModified();
    }
    m_page->updateSceneRect();
    // From now on letting go of Ctrl leaves the paste tool, see keyReleaseEvent.
    m_placedOnce = true;
    endOperation(true, true);
    invalidate();
}

// Freezes the selection as a fragment, so that duplicateAt can place the same items again and
// again although each placement changes the selection.
void PvViewEdit::startDuplicate()
{
    if (m_tool != Pv::ToolDuplicate) {
        emit toolChanged(Pv::ToolDuplicate);
        const PvCurrentViewScope current(this);
        refreshCursorState();
    }
    // QBuffer::setData works only on a closed buffer.
    m_duplicateBuffer.close();
    m_duplicateBuffer.setData(selectionFragment());
    // Until the first copy is placed, releasing Ctrl keeps the duplicate tool active.
    m_placedOnce = false;
}

void PvViewEdit::duplicateAt(QPointF scenePos)
{
    if (!m_page)
        return;
    clearSelection(false);
    beginOperation();
    // Reader errors are not reported: the fragment is the view's own.
    const QList<PvItem *> items = readFragment(m_duplicateBuffer.data(), scenePos, nullptr);
    if (!items.isEmpty()) {
        beginMacro(items.size() == 1 ? tr("%1 duplizieren").arg(items.first()->displayName())
                                     : tr("%1 Elemente duplizieren").arg(items.size()),
                   false);
        for (PvItem *item : items) {
            item->prepare();
            item->pushCreateCommand();
        }
        endMacro();
    }
    m_page->updateSceneRect();
    endOperation(true, true);
    invalidate();
    documentModified();
    m_placedOnce = true;
}

// Creates the dragged item at once, so that the real item follows the pointer. It gets its create
// command only in dropEvent; until then dragLeaveEvent can delete it without touching the undo
// history.
void PvViewEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_editable || !m_page || !event->mimeData()->hasFormat(PvXmlKeywords::fragmentMimeType()) || !isCurrentLayerEditable(true))
        return;
    event->acceptProposedAction();
    m_pressPos = event->pos();
    m_dropItem = nullptr;
    clearSelection(true);
    beginOperation();
    QString error;
    QList<PvItem *> items = readFragment(event->mimeData()->data(PvXmlKeywords::fragmentMimeType()), snapPoint(mapToScene(m_pressPos)),
                                         &error);
    // A library fragment holds one symbol; anything beyond it is not dropped.
    if (!items.isEmpty())
        m_dropItem = items.takeFirst();
    for (PvItem *extra : items)
        deleteItem(extra);
    // Start position of the item; dragMoveEvent measures every move from here.
    if (m_dropItem)
        m_dragRefPos = m_dropItem->pos();
    if (error.isEmpty() && m_dropItem) {
        // An index that names no layer makes the item follow the page's current layer.
        m_dropItem->setLayerIndex(-1);
        m_dropItem->setSelected(true);
        // Opens the change that the moves belong to; dropEvent closes it with endChange.
        m_dropItem->beginChange();
    } else {
        if (m_dropItem)
            deleteItem(m_dropItem);
        m_dropItem = nullptr;
        KvMessageBox::warning(this, QCoreApplication::applicationName(),
                              tr("Fehler beim Zugriff auf die Bibliothek:\n\n%1").arg(error), QMessageBox::Ok,
                              QMessageBox::Ok);
    }
    endOperation();
    invalidate();
    setStateFlag(Interacting);
}

void PvViewEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_dropItem || !m_editable)
        return;
    const PvCurrentViewScope current(this);
    const QPoint c = mapFromGlobal(QCursor::pos());
    // The target is the start position plus the whole way of the pointer, snapped. dragMove thus
    // gets the total since the drag entered, not the step since the last event, and snapping
    // errors do not add up. If (112, 107) snaps to (110, 110) and the item started at (100, 100),
    // it is moved by (10, 10).
    const QPointF target = snapPoint(mapToScene(c) - mapToScene(m_pressPos) + m_dragRefPos);
    m_dropItem->dragMove(target - m_dragRefPos, false);
    updateSelection(2, true);
    event->acceptProposedAction();
    emit selectionSizeChanged(true, nullptr);
}

void PvViewEdit::dragLeaveEvent(QDragLeaveEvent *)
{
    if (!m_editable)
        return;
    setStateFlag(Interacting, false);
    if (m_dropItem) {
        PvItem *item = m_dropItem;
        // Cleared before the deletion, so that nothing called from there finds the dying item.
        m_dropItem = nullptr;
        deleteItem(item);
        updateSelection(3, true);
    }
    setFocus();
}

void PvViewEdit::dropEvent(QDropEvent *event)
{
    if (!m_editable || !isCurrentLayerEditable(true))
        return;
    // A drop after an unreadable fragment still ends the drag as a drop would.
    if (m_dropItem) {
        event->acceptProposedAction();
        const PvCurrentViewScope current(this);
        PvItem *item = m_dropItem;
        item->endChange(false);
        item->prepare();
        beginMacro(QStringLiteral("Element aus Bibliothek einfügen"), false);
        item->pushCreateCommand();
        endMacro();
        // The item now stays in the document. Left set, the pointer would let a later drag leave
        // delete it.
        m_dropItem = nullptr;
        documentModified();
    }
    setStateFlag(Interacting, false);
    updateSelection(2, true);
    requestTool(Pv::ToolTransform);
    setFocus();
}
