/*
 * Shows library items and handles both ends of a drag. A left press only stores m_pressPoint; once
 * the pointer has moved far enough, the element under that point is written as an XML fragment and
 * handed to a QDrag. If the drag enters this view, the fragment is read back into m_previewItem,
 * which follows the pointer until leave or drop deletes it. Hit tests and preview moves run inside
 * a PvCurrentViewScope.
 */
#include "PvViewLibrary.h"

#include "KvMessageBox.h"
#include "PvCurrentViewScope.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {


} // namespace

PvViewLibrary::PvViewLibrary(QWidget *parent)
    : PvView(parent)
{
    // Qualified because virtual dispatch in a constructor stops at this class anyway.
    PvViewLibrary::resetView();
    m_zoomMode = 2;
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setDragMode(QGraphicsView::NoDrag);
    setAcceptDrops(true);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(QApplication::palette().button());
}

PvViewLibrary::~PvViewLibrary()
{
    // The view owns the preview item, which may still exist if the view goes away during a drag.
    deletePreviewItem();
}

void PvViewLibrary::resetView()
{
    PvView::resetView();
    // After the base call, so the library's own choice holds: never outlines, hinting as the
    // option says.
    setStateFlag(OutlineMode, false);
    setStateFlag(PixelHinting, Pv::pixelHintingOption);
}

void PvViewLibrary::pushCurrentView()
{
    PvView::pushCurrentView();
    Pv::outlineMode = false;
}

void PvViewLibrary::updateSceneRect(bool)
{
    // The parameter is ignored, the rectangle being taken afresh on each call. Without a page the
    // old one stays.
    if (m_page)
        setSceneRect(m_page->itemsOutlineRect());
}

QSizeF PvViewLibrary::pageSize() const
{
    // Negative extents tell a missing page from an empty one, whose size would still include the
    // 16 spare units.
    if (!m_page)
        return QSizeF(-1.0, -1.0);
    const QRectF items = m_page->itemsOutlineRect();
    return QSizeF(items.width() + 16.0, items.height() + 16.0);
}

double PvViewLibrary::pageMargin() const
{
    return 0.0;
}

void PvViewLibrary::paintPlaceholder(QPainter *painter, const QRectF &rect)
{
    painter->setPen(Qt::darkGray);
    painter->setBrush(palette().button());
    painter->drawRect(rect);
    painter->setFont(QFont(QStringLiteral("Arial"), 11));
    painter->setPen(Qt::red);
    painter->drawText(QPointF(4, 15), tr("Die Bibliothek kann nicht angezeigt werden, weil sie geschützt ist!"));
}

PvItem *PvViewLibrary::draggableItemAt(const QPoint &viewportPos)
{
    const PvCurrentViewScope current(this);
    // The cast gives null both for no hit and for a scene item of another class, so one test
    // covers the two.
    auto *item = dynamic_cast<PvItem *>(itemAt(true, viewportPos));
    if (!item || !(item->libraryFlags() & PvItem::LibraryElement))
        return nullptr;
    return item;
}

QMimeData *PvViewLibrary::createDragData(const PvItem *item) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite | QIODevice::Text);
    {
        PvXmlStreamWriter writer(&buffer);
        writer.writeHeader();
        // dragEnterEvent() reads the position and then the items, so this order must stay.
        writer.writePointElement(PvXmlKeywords::SelectionPos, mapToScene(m_pressPoint));
        writer.writeStartElement(PvXmlKeywords::Items);
        item->writeElement(writer);
        writer.writeEndElement();
        // The second end has no start in this method; it closes what writeHeader() left open.
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    buffer.close();
    auto *data = new QMimeData;
    data->setData(PvXmlKeywords::fragmentMimeType(), bytes);
    return data;
}

void PvViewLibrary::mousePressEvent(QMouseEvent *event)
{
    // No selection in the library: the base handler is left out on purpose.
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->pos();
}

void PvViewLibrary::mouseReleaseEvent(QMouseEvent *)
{
}

void PvViewLibrary::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        // With a start distance of 10, a move by (6, 3) counts 9 and is not yet a drag.
        if ((event->pos() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        // Looked up at the press point, as the pointer may have left the element by now.
        PvItem *item = draggableItemAt(m_pressPoint);
        if (!item)
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(createDragData(item));
        // Blocks until the drag ends; this view's own drag handlers can run meanwhile. The
        // returned action is not used, so a move leaves the element in place too.
        drag->exec(Qt::CopyAction | Qt::MoveAction);
        return;
    }
    viewport()->setCursor(draggableItemAt(event->pos()) ? Qt::OpenHandCursor : Qt::ArrowCursor);
    QGraphicsView::mouseMoveEvent(event);
}

void PvViewLibrary::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that the fit works with the new size.
    QGraphicsView::resizeEvent(event);
    if (m_zoomMode == 2)
        zoomPage();
}

void PvViewLibrary::deletePreviewItem()
{
    delete m_previewItem;
    // Cleared so that the next call, or a move event after it, finds no item.
    m_previewItem = nullptr;
}

void PvViewLibrary::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasFormat(PvXmlKeywords::fragmentMimeType()))
        return;
    event->acceptProposedAction();
    deletePreviewItem();
    if (!m_page)
        return;

    QByteArray bytes = data->data(PvXmlKeywords::fragmentMimeType());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    PvXmlStreamReader reader(&buffer, QString());
    QList<PvItem *> created;
    if (reader.readHeader(false) && reader.readStartElement(PvXmlKeywords::SelectionPos)) {
        // The position is read only to get past it; dragMoveEvent() measures from m_pressPoint.
        reader.readPoint();
        if (reader.readStartElement(PvXmlKeywords::Items))
            PvPage::readItems(reader, m_page->scene(), nullptr, nullptr, &created, 1000000.0);
    }
    if (!reader.hasError() && !created.isEmpty()) {
        // One symbol per fragment; anything beyond the first would be a foreign fragment.
        m_previewItem = created.takeFirst();
        qDeleteAll(created);
        m_previewItem->beginChange();
    } else {
        // A reading error may come after some items were created, and those belong to nobody else.
        qDeleteAll(created);
        KvMessageBox::warning(this, QCoreApplication::applicationName(),
                              tr("Fehler beim Zugriff auf die Bibliothek:\n\n%1").arg(reader.errorString()),
                              QMessageBox::Ok, QMessageBox::Ok);
    }
    invalidate();
}

void PvViewLibrary::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_previewItem)
        return;
    const PvCurrentViewScope current(this);
    // The whole way from the press point is passed each time, not the step since the last event.
    m_previewItem->dragMove(mapToScene(event->pos()) - mapToScene(m_pressPoint), false);
    event->acceptProposedAction();
}

void PvViewLibrary::dragLeaveEvent(QDragLeaveEvent *)
{
    deletePreviewItem();
}

void PvViewLibrary::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    deletePreviewItem();
}

bool PvViewLibrary::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return PvView::viewportEvent(event);
    const PvCurrentViewScope current(this);
    auto *help = static_cast<QHelpEvent *>(event);
    auto *item = dynamic_cast<PvItem *>(itemAt(true, help->pos()));
    // Items with the ShowDescription flag get no tip.
    if (item && !(item->libraryFlags() & PvItem::ShowDescription)) {
        QToolTip::showText(help->globalPos(), item->description());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void PvViewLibrary::drawBackground(QPainter *painter, const QRectF &rect)
{
    // QGraphicsView draws the background ahead of the items, so these globals hold for the items
    // that follow.
    Pv::outputScale = 1.0;
    Pv::outputMode = 0;
    Pv::outlineMode = false;
    painter->fillRect(rect, QApplication::palette().button());
}
