#include "PvDxfFilter.h"

#include "PvDocument.h"
#include "PvDxfBlock.h"
#include "PvPage.h"
#include "PvPaperSizes.h"

#include <QFontMetricsF>
#include <QTextCodec>
#include <QtDebug>

#include <cmath>
#include <cstring>

PvDxfFilter::PvDxfFilter()
    : m_modelBlock(new PvDxfBlock(this, nullptr, nullptr))
    , m_currentBlock(m_modelBlock)
{
}

PvDxfFilter::~PvDxfFilter()
{
    delete m_modelBlock;
}

QString PvDxfFilter::fromDxfString(const char *bytes)
{
    if (!bytes)
        return QString();
    const int length = int(std::strlen(bytes));
    const QString latin1 = QString::fromLatin1(bytes, length);
    // Invalid sequences would otherwise come out as replacement characters, shortening the text
    // as valid ones do; only a text that is valid UTF-8 throughout is taken as UTF-8.
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString decoded = utf8->toUnicode(bytes, length, &state);
    if (state.invalidChars == 0 && state.remainingChars == 0 && decoded.size() != latin1.size())
        return decoded;
    return latin1;
}

QString PvDxfFilter::fromDxfString(const std::string &bytes)
{
    return fromDxfString(bytes.c_str());
}

bool PvDxfFilter::admitRecord()
{
    if (m_records >= MaxRecords) {
        if (m_droppedRecords++ == 0)
            qWarning() << "DXF import: more than" << MaxRecords << "records; the rest of the file is not kept";
        return false;
    }
    ++m_records;
    return true;
}

bool PvDxfFilter::countInsertedEntity()
{
    if (m_insertedEntities >= MaxInsertedEntities) {
        if (m_insertedEntities++ == MaxInsertedEntities)
            qWarning() << "DXF import: INSERTs would convert more than" << MaxInsertedEntities << "entities; the rest is left out";
        return false;
    }
    ++m_insertedEntities;
    return true;
}

bool PvDxfFilter::countItem()
{
    if (m_items >= MaxItems) {
        if (m_items++ == MaxItems)
            qWarning() << "DXF import: more than" << MaxItems << "items; the rest of the drawing is left out";
        return false;
    }
    ++m_items;
    return true;
}

void PvDxfFilter::collect(std::unique_ptr<DxfEntity> record)
{
    if (!admitRecord())
        return;
    m_currentBlock->appendEntity(std::move(record), getAttributes(), *getExtrusion());
}

void PvDxfFilter::addLayer(const DxfLayerData &data)
{
    if (!admitRecord())
        return;
    const DxfAttributes current = getAttributes();
    m_modelBlock->setLayer(fromDxfString(data.name),
                           DxfAttributes(data.name, current.color(), -1, current.width(), current.lineType()));
}

void PvDxfFilter::addBlock(const DxfBlockData &data)
{
    if (!admitRecord())
        return;
    // The block enters itself into the current block's table, which owns it from then on.
    m_currentBlock = new PvDxfBlock(this, m_currentBlock, &data);
}

void PvDxfFilter::endBlock()
{
    if (m_currentBlock->parent())
        m_currentBlock = m_currentBlock->parent();
}

void PvDxfFilter::addPoint(const DxfPointData &data)
{
    collect(std::make_unique<DxfPointData>(data));
}

void PvDxfFilter::addLine(const DxfLineData &data)
{
    collect(std::make_unique<DxfLineData>(data));
}

void PvDxfFilter::addArc(const DxfArcData &data)
{
    collect(std::make_unique<DxfArcData>(data));
}

void PvDxfFilter::addCircle(const DxfCircleData &data)
{
    collect(std::make_unique<DxfCircleData>(data));
}

void PvDxfFilter::addEllipse(const DxfEllipseData &data)
{
    collect(std::make_unique<DxfEllipseData>(data));
}

void PvDxfFilter::addPolyline(const DxfPolylineData &data)
{
    collect(std::make_unique<DxfPolylineData>(data));
}

void PvDxfFilter::addVertex(const DxfVertexData &data)
{
    collect(std::make_unique<DxfVertexData>(data));
}

void PvDxfFilter::addSpline(const DxfSplineData &data)
{
    collect(std::make_unique<DxfSplineData>(data));
}

void PvDxfFilter::addControlPoint(const DxfControlPointData &data)
{
    collect(std::make_unique<DxfControlPointData>(data));
}

void PvDxfFilter::addInsert(const DxfInsertData &data)
{
    collect(std::make_unique<DxfInsertData>(data));
}

void PvDxfFilter::addTrace(const DxfTraceData &data)
{
    collect(std::make_unique<DxfTraceData>(data));
}

void PvDxfFilter::add3dFace(const DxfTraceData &data)
{
    // A 3D face lists its corners round the outline, not in the TRACE and SOLID order 1, 2, 4, 3.
    auto copy = std::make_unique<DxfTraceData>(data);
    copy->type = PvDxfEntity::Face3dType;
    collect(std::move(copy));
}

void PvDxfFilter::addSolid(const DxfTraceData &data)
{
    collect(std::make_unique<DxfTraceData>(data));
}

void PvDxfFilter::addMTextPart(const char *text)
{
    m_text.append(text);
}

void PvDxfFilter::addMText(const DxfMTextData &data)
{
    auto copy = std::make_unique<DxfMTextData>(data);
    copy->text = m_text + data.text;
    m_text.clear();
    collect(std::move(copy));
}

void PvDxfFilter::addText(const DxfTextData &data)
{
    collect(std::make_unique<DxfTextData>(data));
}

void PvDxfFilter::addHatch(const DxfHatchData &data)
{
    collect(std::make_unique<DxfHatchData>(data));
}

void PvDxfFilter::addImage(const DxfImageData &data)
{
    collect(std::make_unique<DxfImageData>(data));
}

void PvDxfFilter::addHatchLoop(const DxfHatchLoopData &data)
{
    collect(std::make_unique<DxfHatchLoopData>(data));
}

void PvDxfFilter::addHatchEdge(const DxfHatchEdgeData &data)
{
    collect(std::make_unique<DxfHatchEdgeData>(data));
}

void PvDxfFilter::endEntity()
{
    collect(std::make_unique<DxfSeqEndData>());
}

void PvDxfFilter::addOle2FrameData(const char *line)
{
    m_text.append(line);
    m_text.push_back('\n');
}

void PvDxfFilter::addOle2Frame(const DxfOle2Frame &data)
{
    auto copy = std::make_unique<DxfOle2Frame>(data);
    copy->data = m_text;
    m_text.clear();
    collect(std::move(copy));
}

void PvDxfFilter::addAppId(const char *)
{
}

void PvDxfFilter::addAttDef(const DxfAttDefData &)
{
}

void PvDxfFilter::setVariableVector(const char *name, double x, double y, double, int)
{
    if (std::strcmp(name, "$EXTMIN") == 0) {
        // The upper right corner stays where it was.
        m_extentsWidth -= x - m_extentsX;
        m_extentsHeight -= y - m_extentsY;
        m_extentsX = x;
        m_extentsY = y;
    } else if (std::strcmp(name, "$EXTMAX") == 0) {
        m_extentsWidth = x - m_extentsX;
        m_extentsHeight = y - m_extentsY;
    } else if (std::strcmp(name, "$LIMMIN") == 0) {
        m_limitsWidth -= x - m_limitsX;
        m_limitsHeight -= y - m_limitsY;
        m_limitsX = x;
        m_limitsY = y;
    } else if (std::strcmp(name, "$LIMMAX") == 0) {
        m_limitsWidth = x - m_limitsX;
        m_limitsHeight = y - m_limitsY;
        choosePage();
    }
}

void PvDxfFilter::choosePage()
{
    // An empty drawing writes inverted extents: the limits stand in for them.
    if (!(m_extentsWidth > 0.0) || !(m_extentsHeight > 0.0)) {
        m_extentsX = m_limitsX;
        m_extentsY = m_limitsY;
        m_extentsWidth = m_limitsWidth;
        m_extentsHeight = m_limitsHeight;
    }
    const bool byExtents = m_extentsWidth > m_limitsWidth;
    const double width = byExtents ? m_extentsWidth : m_limitsWidth;
    const double height = byExtents ? m_extentsHeight : m_limitsHeight;

    // A drawing unit taken as one millimetre: the smallest A format that holds the drawing.
    int orientation = 0;
    const int paper = PvPage::paperFormat(4.0 * width, 4.0 * height, orientation);
    const QSizeF mm = PvPaperSizes::size(paper);
    const double w = 4.0 * (orientation == 0 ? mm.width() : mm.height());
    const double h = 4.0 * (orientation == 0 ? mm.height() : mm.width());
    m_pageRect = QRectF(0.0, 0.0, w, h);

    // The extents fill the page in one direction. Empty limits as well leave no finite,
    // positive quotient; the scale then stays as it was.
    const double scale = std::min(w / m_extentsWidth, h / m_extentsHeight);
    if (std::isfinite(scale) && scale > 0.0)
        m_scale = scale;
}

double PvDxfFilter::fontAscent(const QFont &font)
{
    if (!m_ascentFont || !(font == *m_ascentFont)) {
        m_ascentFont = font;
        m_ascent = QFontMetricsF(font).ascent();
    }
    return m_ascent;
}

int PvDxfFilter::importInto(PvDocument *document)
{
    auto *page = new PvPage(document);
    int orientation = 0;
    const int paper = PvPage::paperFormat(m_pageRect.width(), m_pageRect.height(), orientation);
    page->settings().paperOrientation = orientation;
    page->settings().setPaperSize(paper);
    page->settings().grid.gridLayer = 0;
    page->settings().snapPoints = 0;

    int result = 0;
    try {
        // The upper left corner of the extents lands at the page origin.
        m_modelBlock->prepare(page, nullptr, QMatrix4x4(), QPointF(), m_scale, m_scale,
                              QPointF(m_extentsX, m_extentsY + m_extentsHeight), QString());
        m_modelBlock->build();
    } catch (...) {
        result = 2;
    }
    page->updateSceneRect();
    return result;
}
