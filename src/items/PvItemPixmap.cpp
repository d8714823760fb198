#include "PvItemPixmap.h"

#include "KvMessageBox.h"
#include "PixmapCreateCommand.h"
#include "PvFileDialog.h"
#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPixmaps.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

// The places word of the image dialog: computer, home, documents, desktop and pictures.
constexpr int imagePlaces = 31;

PvItemPixmap::FileChooser &fileChooser()
{
    static PvItemPixmap::FileChooser chooser;
    return chooser;
}

// Sets the image-dialog flag for one scope, so that no early return leaves it set.
class ImageDialogScope
{
public:
    explicit ImageDialogScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~ImageDialogScope() { m_flag = false; }
    ImageDialogScope(const ImageDialogScope &) = delete;
    ImageDialogScope &operator=(const ImageDialogScope &) = delete;

private:
    bool &m_flag;
};

} // namespace

QString PvItemPixmap::s_lastImageDir;
bool PvItemPixmap::s_imageDialogOpen = false;

PvItemPixmap::PvItemPixmap(int id)
    : PvItemRoundRect(id)
{
    init();
}

PvItemPixmap::PvItemPixmap(const QPixmap &pixmap)
    : PvItemRoundRect(0)
    , m_pixmap(pixmap)
{
    init();
    m_rectWidth = pixmap.width();
    m_rectHeight = pixmap.height();
}

PvItemPixmap::PvItemPixmap(const QImage &image)
    : PvItemRoundRect(0)
    , m_pixmap(QPixmap::fromImage(image))
{
    init();
    m_rectWidth = m_pixmap.width();
    m_rectHeight = m_pixmap.height();
}

PvItemPixmap::PvItemPixmap(PvXmlStreamReader &reader)
    : PvItemRoundRect(0)
{
    init();
    readElements(reader);
}

PvItemPixmap::~PvItemPixmap() = default;

void PvItemPixmap::init()
{
    m_kind = PixmapKind;
}

void PvItemPixmap::setPixmap(const QPixmap &pixmap)
{
    prepareGeometryChange();
    m_pixmap = pixmap;
    releaseCaches();
}

void PvItemPixmap::releaseCaches()
{
    m_cacheTransform = QTransform();
    m_cachePixmap = QPixmap();
    m_cacheGreyPixmap = QPixmap();
}

double PvItemPixmap::minWidth() const
{
    return m_pixmap.isNull() ? 0.0 : m_pixmap.width();
}

double PvItemPixmap::minHeight() const
{
    return m_pixmap.isNull() ? 0.0 : m_pixmap.height();
}

void PvItemPixmap::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isPaintable() || paintsNothingVisible(painter, penWidth()))
        return;
    beginOutputPaint(painter);

    // Replaces the dimming that beginPaint may have set: a dimmed picture stays recognisable.
    const double keptOpacity = painter->opacity();
    const bool active = Pv::itemActive && !Pv::layerGrey;
    if (active)
        painter->setOpacity(Pv::outlineMode ? 0.4 : 1.0);
    else
        painter->setOpacity(Pv::outlineMode ? 0.2 : 0.5);

    const bool framed = hasPen() || hasBrush();
    const QPainterPath frame = framed || Pv::outlineMode ? keptGeometryPath() : QPainterPath();
    if (hasBrush() && !Pv::outlineMode)
        paintPath(painter, frame, false, true);

    if (!m_pixmap.isNull()) {
        const bool clipped = framed && qAbs(storedRadius()) > 1e-12;
        if (clipped) {
            painter->save();
            painter->setClipPath(drawnCopy(frame), Qt::IntersectClip);
        }
        const QRectF g = geometryRect();
        const double dw = m_rectWidth - m_pixmap.width();
        const double dh = m_rectHeight - m_pixmap.height();
        const QRectF target(g.x() + dw / 2.0, g.y() + dh / 2.0, g.width() - dw, g.height() - dh);
        if (!PvView::currentView()) {
            // Printing, exporting and previews draw into their device at its own resolution.
            painter->drawPixmap(target.topLeft(), m_pixmap);
        } else if (Pv::outlineMode || !active) {
            Pv::drawPixmap(painter, target, m_pixmap, &m_cacheTransform, &m_cachePixmap, &m_cacheGreyPixmap);
        } else {
            Pv::drawPixmap(painter, target, m_pixmap, &m_cacheTransform, &m_cachePixmap, nullptr);
            if (!m_cacheGreyPixmap.isNull())
                m_cacheGreyPixmap = QPixmap();
        }
        if (clipped)
            painter->restore();
    }

    if (Pv::outlineMode)
        painter->setOpacity(keptOpacity);
    if (hasPen() || Pv::outlineMode)
        paintPath(painter, frame, true, false);
    endPaint(painter);
}

PvItem *PvItemPixmap::clone(PvItem *parentItem) const
{
    auto *copy = new PvItemPixmap(m_pixmap);
    copy->copyFrom(this, parentItem);
    return copy;
}

void PvItemPixmap::writeContent(PvXmlStreamWriter &writer) const
{
    PvItemRoundRect::writeContent(writer);
    if (m_pixmap.isNull()) {
        m_savedText.clear();
        m_savedKey = 0;
        return;
    }
    if (m_savedKey != m_pixmap.cacheKey()) {
        m_savedText = PvXmlStreamWriter::pixmapText(m_pixmap);
        m_savedKey = m_pixmap.cacheKey();
    }
    writer.writePixmapText(m_savedText);
}

bool PvItemPixmap::readElement(PvXmlStreamReader &reader)
{
    if (reader.token() != PvXmlKeywords::Data)
        return PvItemRoundRect::readElement(reader);
    // The size comes from "size", not from the picture; a picture that does not decode leaves
    // the item invalid, and the page reader drops it.
    setPixmap(reader.readPixmap());
    return true;
}

QString PvItemPixmap::tagName() const
{
    return QStringLiteral("pixmap");
}

QString PvItemPixmap::displayName() const
{
    return tr("Bitmap");
}

bool PvItemPixmap::isValid() const
{
    return !m_pixmap.isNull() && m_rectWidth >= m_pixmap.width() && m_rectHeight >= m_pixmap.height();
}

void PvItemPixmap::refresh()
{
    m_cachePixmap = QPixmap();
}

void PvItemPixmap::pushDeleteCommand()
{
    pushCommand(new PixmapCreateCommand(true, this));
}

void PvItemPixmap::pushCreateCommand()
{
    pushCommand(new PixmapCreateCommand(false, this));
}

bool PvItemPixmap::isSolid(bool) const
{
    return true;
}

QPainterPath PvItemPixmap::shapePath(bool filled) const
{
    if (hasPen() || (hasBrush() && !filled))
        return geometryPath();
    const QRectF g = geometryRect();
    // A picture of 4 units or less collapses onto its middle instead of turning inside out.
    const QRectF inner(g.x() + 2.0, g.y() + 2.0, qMax(g.width() - 4.0, 0.0), qMax(g.height() - 4.0, 0.0));
    const double stored = storedRadius();
    const double r = qMin(stored > 1.0 ? stored - 1.0 : stored, qMin(inner.width() / 2.0, inner.height() / 2.0));
    QPainterPath path;
    path.addRoundedRect(inner, r, r, Qt::AbsoluteSize);
    return path;
}

QString PvItemPixmap::imageFilter()
{
    return tr("Bild Dateien") + QStringLiteral("  (*.png *.jpg *.jpeg *.bmp *.gif *.xpm *.xbm *.pbm *.pgm)");
}

QString PvItemPixmap::lastImageDir()
{
    if (s_lastImageDir.isEmpty())
        s_lastImageDir = QDir::homePath();
    return s_lastImageDir;
}

void PvItemPixmap::setFileChooser(const FileChooser &chooser)
{
    fileChooser() = chooser;
}

QPixmap PvItemPixmap::loadPicture(const QString &fileName)
{
    // The file is outside input: its header may claim a picture far beyond what memory holds,
    // so the declared size is checked before anything is decoded.
    QImageReader reader(fileName);
    if (!Pv::isPictureSizeAllowed(reader.size()))
        return QPixmap();
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image, Qt::AutoColor);
}

void PvItemPixmap::place(const QPointF &scenePoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const QString dir = lastImageDir();
    const ImageDialogScope dialogScope(s_imageDialogOpen);

    // A new item stands empty on the page while the dialog runs.
    PvItemRoundRect::place(scenePoint);

    const FileChooser &chooser = fileChooser();
    const QString fileName = chooser ? chooser(view, tr("Bild öffnen"), dir, imageFilter(), QFileDialog::Options(), imagePlaces)
                                     : PvFileDialog::getOpenFileName(view, tr("Bild öffnen"), dir, imageFilter(),
                                                                     QFileDialog::Options(), imagePlaces);
    if (fileName.isEmpty())
        return;
    s_lastImageDir = QFileInfo(fileName).absolutePath();
    const QPixmap picture = loadPicture(fileName);
    setPixmap(picture);
    if (picture.isNull()) {
        KvMessageBox::critical(view, tr("Fehler"), tr("Ungültiges Bild Format!\n'%1'").arg(fileName));
        return;
    }
    prepareGeometryChange();
    m_rectWidth = picture.width();
    m_rectHeight = picture.height();
}

bool PvItemPixmap::finishPlacement()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    // A mouse release that arrives while the image dialog is open finishes nothing.
    if (!view || s_imageDialogOpen)
        return true;
    // An invalid item is deleted here; this item must not be touched afterwards.
    const bool kept = PvItemRoundRect::finishPlacement();
    view->updateSceneRect(true);
    return kept;
}

bool PvItemPixmap::convertToPath()
{
    PvPage *page = this->page();
    if (!PvViewEdit::currentEditView() || !page || !(hasPen() || hasBrush()))
        return false;
    const QPixmap picture = m_pixmap;
    const double z = zValue();
    const QPointF position = pos();
    const QTransform matrix = transform();
    const double width = m_rectWidth;
    const double height = m_rectHeight;
    auto *parent = dynamic_cast<PvItemGroup *>(parentItem());

    // The frame becomes a polygon, and this item's deletion is recorded; this item may be gone
    // afterwards.
    if (!PvItemRoundRect::convertToPath())
        pushDeleteCommand();

    auto *copy = new PvItemPixmap(0);
    copy->m_pixmap = picture;
    copy->m_rectWidth = width;
    copy->m_rectHeight = height;
    // The item being converted is selected, so its level is the one open for editing.
    page->insertItem(copy, parent, -1, position, true, true, z);
    copy->setTransform(matrix);
    copy->moveOrigin(QPointF(0.0, 0.0), false);
    // Just below the new frame polygon.
    if (const PvLayer *layer = copy->layer())
        copy->setZValue(PvItem::layerZValue(layer->index(), z - 0.001));
    copy->pushCreateCommand();
    markChanged();
    return true;
}
