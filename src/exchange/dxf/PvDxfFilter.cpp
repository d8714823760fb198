#include "PvDxfFilter.h"

#include "PvDocument.h"
#include "PvDxfBlock.h"
#include "PvPage.h"
#include "PvPaperSizes.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextCodec>
#include <QtDebug>

#include <algorithm>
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

bool PvDxfFilter::admitRecord(int records)
{
    m_recognised = true;
    if (m_records + records > MaxRecords) {
        // Nothing after the first record refused is kept, so that no entity lands in the block
        // around a block that was left out.
        m_records = MaxRecords;
        m_leftOut = true;
        if (m_droppedRecords++ == 0)
            qWarning() << "DXF import: more than" << MaxRecords << "records; the rest of the file is not kept";
        return false;
    }
    m_records += records;
    return true;
}

bool PvDxfFilter::countInsertedEntity()
{
    if (m_insertedEntities >= MaxInsertedEntities) {
        m_leftOut = true;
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
        m_leftOut = true;
        if (m_items++ == MaxItems)
            qWarning() << "DXF import: more than" << MaxItems << "items; the rest of the drawing is left out";
        return false;
    }
    ++m_items;
    return true;
}

bool PvDxfFilter::spend(double units)
{
    if (m_insertDepth > 0)
        units *= std::min(MaxInsertedWeight, InsertedWeight * m_insertDepth);
    if (m_work + units > WorkBudget) {
        if (m_work < WorkBudget)
            qWarning() << "DXF import: the drawing needs more than the import's budget; the rest is left out";
        m_leftOut = true;
        // Nothing that follows fits either, however small: the conversion stops here.
        m_work = WorkBudget;
        return false;
    }
    m_work += units;
    return true;
}

bool PvDxfFilter::spendOnText(int characters, double pixelSize)
{
    double units = textCost(characters, pixelSize);
    if (m_insertDepth > 0)
        units *= std::min(MaxInsertedWeight, InsertedTextWeight * m_insertDepth);
    if (m_textWork + units > TextBudget) {
        if (m_textWork < TextBudget)
            qWarning() << "DXF import: the drawing's texts need more than the import's budget; the rest of them is left out";
        m_leftOut = true;
        // Texts stop here, as the conversion does once its own budget is spent; what is not a
        // text goes on.
        m_textWork = TextBudget;
        return false;
    }
    m_textWork += units;
    return true;
}

double PvDxfFilter::textCost(int characters, double pixelSize) const
{
    const double relative = pixelSize / (0.02 * m_pageRect.height());
    return TextCost + characters * (CharCost + GlyphCost * relative * relative);
}

double PvDxfFilter::outlineCost(const QPainterPath &outline) const
{
    const double page = m_pageRect.width() + m_pageRect.height();
    double length = 0.0;
    for (int i = 1; i < outline.elementCount(); ++i) {
        const QPainterPath::Element &to = outline.elementAt(i);
        if (to.isMoveTo())
            continue;
        const QPainterPath::Element &from = outline.elementAt(i - 1);
        const double step = std::fabs(to.x - from.x) + std::fabs(to.y - from.y);
        length += std::isfinite(step) ? std::min(step, page) : page;
    }
    return OutlineCost * length / page;
}

double PvDxfFilter::boxOutlineCost(const QRectF &box) const
{
    // addRect leaves the path empty for a box with a number that is not finite or beyond 1e128,
    // or without width and height; otherwise it goes round from the top left corner as below.
    auto valid = [](double v) { return std::isfinite(v) && std::fabs(v) < 1e128; };
    const double x = box.x();
    const double y = box.y();
    if (!valid(x) || !valid(y) || !valid(box.width()) || !valid(box.height()) || box.isNull())
        return 0.0;
    const double right = x + box.width();
    const double bottom = y + box.height();
    const double corners[5][2] = {{x, y}, {right, y}, {right, bottom}, {x, bottom}, {x, y}};
    const double page = m_pageRect.width() + m_pageRect.height();
    double length = 0.0;
    for (int i = 1; i < 5; ++i) {
        const double step = std::fabs(corners[i][0] - corners[i - 1][0]) + std::fabs(corners[i][1] - corners[i - 1][1]);
        length += std::isfinite(step) ? std::min(step, page) : page;
    }
    return OutlineCost * length / page;
}

void PvDxfFilter::textCut()
{
    if (!m_textCut)
        qWarning() << "DXF import: a text longer than" << MaxTextCharacters << "characters or" << MaxTextParagraphs
                   << "paragraphs is cut";
    m_textCut = true;
    m_leftOut = true;
}

template<typename T>
T *PvDxfFilter::collect(const T &record)
{
    if (!admitRecord())
        return nullptr;
    T *copy = m_store.make<T>(record);
    keep(copy);
    return copy;
}

void PvDxfFilter::keep(DxfEntity *record)
{
    // The records of one entity (a polyline's vertices) come with the attributes set once.
    if (attributesSet() != m_attributesKept || !m_recentAttributes[0]) {
        const DxfAttributes &attributes = getAttributes();
        // Most recent first; the one found moves to the front.
        int found = 0;
        while (found < RecentAttributes && m_recentAttributes[found] && *m_recentAttributes[found] != attributes)
            ++found;
        if (found == RecentAttributes || !m_recentAttributes[found]) {
            m_attributeRuns.push_back(attributes);
            found = std::min(found, RecentAttributes - 1);
            m_recentAttributes[found] = &m_attributeRuns.back();
        }
        std::rotate(m_recentAttributes, m_recentAttributes + found, m_recentAttributes + found + 1);
        m_attributesKept = attributesSet();
    }
    const DxfAttributes &shared = *m_recentAttributes[0];
    const DxfExtrusion &extrusion = *getExtrusion();
    const QMatrix4x4 *matrix = &PvDxfEntity::identityMatrix();
    if (PvDxfEntity::isPlanar(*record) && !PvDxfEntity::isPlainDirection(extrusion)) {
        m_objectMatrices.push_back(PvDxfEntity::arbitraryAxisMatrix(extrusion));
        matrix = &m_objectMatrices.back();
    }
    m_currentBlock->appendEntity(record, shared, *matrix);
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
    if (!admitRecord(BlockRecords))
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
    collect(data);
}

void PvDxfFilter::addLine(const DxfLineData &data)
{
    collect(data);
}

void PvDxfFilter::addArc(const DxfArcData &data)
{
    collect(data);
}

void PvDxfFilter::addCircle(const DxfCircleData &data)
{
    collect(data);
}

void PvDxfFilter::addEllipse(const DxfEllipseData &data)
{
    collect(data);
}

void PvDxfFilter::addPolyline(const DxfPolylineData &data)
{
    collect(data);
}

void PvDxfFilter::addVertex(const DxfVertexData &data)
{
    collect(data);
}

void PvDxfFilter::addSpline(const DxfSplineData &data)
{
    collect(data);
}

void PvDxfFilter::addControlPoint(const DxfControlPointData &data)
{
    collect(data);
}

void PvDxfFilter::addInsert(const DxfInsertData &data)
{
    collect(data);
}

void PvDxfFilter::addTrace(const DxfTraceData &data)
{
    collect(data);
}

void PvDxfFilter::add3dFace(const DxfTraceData &data)
{
    // A 3D face lists its corners round the outline, not in the TRACE and SOLID order 1, 2, 4, 3.
    DxfTraceData face(data);
    face.type = PvDxfEntity::Face3dType;
    collect(face);
}

void PvDxfFilter::addSolid(const DxfTraceData &data)
{
    collect(data);
}

void PvDxfFilter::appendText(const char *text, bool lineFeed)
{
    if (!text)
        return;
    const std::size_t length = std::strlen(text) + (lineFeed ? 1 : 0);
    if (m_text.size() + length > MaxTextBytes) {
        // The rest of an overlong text goes; the collector itself stays bounded.
        if (m_text.size() < MaxTextBytes)
            m_text.append(text, std::min(std::strlen(text), MaxTextBytes - m_text.size()));
        textCut();
        return;
    }
    m_text.append(text);
    if (lineFeed)
        m_text.push_back('\n');
}

void PvDxfFilter::addMTextPart(const char *text)
{
    appendText(text, false);
}

void PvDxfFilter::addMText(const DxfMTextData &data)
{
    appendText(data.text.c_str(), false);
    std::string text;
    text.swap(m_text);
    if (!admitRecord())
        return;
    auto *copy = m_store.make<DxfMTextData>(data);
    copy->text.swap(text);
    keep(copy);
}

void PvDxfFilter::addText(const DxfTextData &data)
{
    collect(data);
}

void PvDxfFilter::addHatch(const DxfHatchData &data)
{
    collect(data);
}

void PvDxfFilter::addImage(const DxfImageData &data)
{
    collect(data);
}

void PvDxfFilter::addHatchLoop(const DxfHatchLoopData &data)
{
    collect(data);
}

void PvDxfFilter::addHatchEdge(const DxfHatchEdgeData &data)
{
    collect(data);
}

void PvDxfFilter::endEntity()
{
    collect(DxfSeqEndData());
}

void PvDxfFilter::addOle2FrameData(const char *line)
{
    appendText(line, true);
}

void PvDxfFilter::addOle2Frame(const DxfOle2Frame &data)
{
    DxfOle2Frame *copy = collect(data);
    if (copy)
        copy->data = m_text;
    m_text.clear();
}

void PvDxfFilter::addAppId(const char *)
{
    m_recognised = true;
}

void PvDxfFilter::addAttDef(const DxfAttDefData &)
{
    m_recognised = true;
}

void PvDxfFilter::setVariableString(const char *, const char *, int)
{
    m_recognised = true;
}

void PvDxfFilter::setVariableInt(const char *, int, int)
{
    m_recognised = true;
}

void PvDxfFilter::setVariableDouble(const char *, double, int)
{
    m_recognised = true;
}

void PvDxfFilter::setVariableVector(const char *name, double x, double y, double, int)
{
    m_recognised = true;
    // Kept as they come; the page is chosen once the whole file is known, whatever the order.
    if (std::strcmp(name, "$EXTMIN") == 0)
        m_extMin = QPointF(x, y);
    else if (std::strcmp(name, "$EXTMAX") == 0)
        m_extMax = QPointF(x, y);
    else if (std::strcmp(name, "$LIMMIN") == 0)
        m_limMin = QPointF(x, y);
    else if (std::strcmp(name, "$LIMMAX") == 0)
        m_limMax = QPointF(x, y);
}

namespace {

// The box of two header corners; empty where one is missing or the box has no area (an empty
// drawing writes inverted extents, many files zero ones).
PvDxfBlock::Extent headerBox(const std::optional<QPointF> &min, const std::optional<QPointF> &max)
{
    PvDxfBlock::Extent box;
    if (!min || !max || !(max->x() > min->x()) || !(max->y() > min->y()))
        return box;
    box.add(min->x(), min->y());
    box.add(max->x(), max->y());
    if (box.isEmpty() || !(box.width() > 0.0) || !(box.height() > 0.0))
        return PvDxfBlock::Extent();
    return box;
}

} // namespace

void PvDxfFilter::choosePage()
{
    const PvDxfBlock::Extent drawn = m_modelBlock->extent();
    const PvDxfBlock::Extent header = headerBox(m_extMin, m_extMax);
    // Without LIMMIN the limits start at the drawing's origin.
    const PvDxfBlock::Extent limits = headerBox(m_limMax ? std::optional<QPointF>(m_limMin.value_or(QPointF()))
                                                         : std::nullopt,
                                                m_limMax);

    // The header's extents stand where they hold what is drawn and are not more than twice its
    // size; many files keep stale or far too large ones.
    auto agrees = [&drawn](const PvDxfBlock::Extent &box) {
        return box.holds(drawn) && box.width() <= 2.0 * drawn.width() && box.height() <= 2.0 * drawn.height();
    };
    PvDxfBlock::Extent box;
    if (!header.isEmpty() && (drawn.isEmpty() || agrees(header)))
        box = header;
    else if (!drawn.isEmpty())
        box = drawn;
    else if (!limits.isEmpty())
        box = limits;
    else {
        box.add(0.0, 0.0);
        box.add(12.0, 9.0);
    }

    // The limits choose the paper where they hold the drawing: the sheet it was drawn on.
    const PvDxfBlock::Extent &sheet = !limits.isEmpty() && limits.holds(box) ? limits : box;
    // A drawing unit taken as one millimetre: the smallest A format that holds the drawing.
    int orientation = 0;
    const int paper = PvPage::paperFormat(4.0 * sheet.width(), 4.0 * sheet.height(), orientation);
    const QSizeF mm = PvPaperSizes::size(paper);
    const double w = 4.0 * (orientation == 0 ? mm.width() : mm.height());
    const double h = 4.0 * (orientation == 0 ? mm.height() : mm.width());
    m_pageRect = QRectF(0.0, 0.0, w, h);

    // A margin of 3 % on each side keeps what lies on the box's edge off the page border. A box
    // without height (one straight line) takes the margin of its width, and the other way round;
    // a single point one drawing unit.
    double marginX = 0.03 * box.width();
    double marginY = 0.03 * box.height();
    if (!(marginX > 0.0))
        marginX = marginY;
    if (!(marginY > 0.0))
        marginY = marginX;
    if (!(marginX > 0.0))
        marginX = marginY = 0.5;
    const double scale = std::min(w / (box.width() + 2.0 * marginX), h / (box.height() + 2.0 * marginY));
    if (std::isfinite(scale) && scale > 0.0)
        m_scale = scale;
    m_origin = QPointF(box.minX - marginX, box.maxY + marginY);
}

namespace {

// What toQFont makes the font of.
bool sameQFont(const PvFont &a, const PvFont &b)
{
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
           && a.strikeOut == b.strikeOut && a.stretch == b.stretch && a.family == b.family;
}

} // namespace

double PvDxfFilter::fontAscent(const PvFont &font)
{
    // Texts of a few heights in turn would miss a single remembered font every time.
    constexpr int maxAscents = 16;
    for (int i = 0; i < m_ascents.size(); ++i) {
        if (sameQFont(m_ascents.at(i).first, font)) {
            if (i > 0)
                std::swap(m_ascents[i], m_ascents[0]);
            return m_ascents.at(0).second;
        }
    }
    if (m_ascents.size() >= maxAscents)
        m_ascents.removeLast();
    m_ascents.prepend(qMakePair(font, QFontMetricsF(font.toQFont()).ascent()));
    return m_ascents.at(0).second;
}

int PvDxfFilter::importInto(PvDocument *document)
{
    choosePage();
    auto *page = new PvPage(document);
    int orientation = 0;
    const int paper = PvPage::paperFormat(m_pageRect.width(), m_pageRect.height(), orientation);
    page->settings().paperOrientation = orientation;
    page->settings().setPaperSize(paper);
    page->settings().grid.gridLayer = 0;
    page->settings().snapPoints = 0;

    int result = 0;
    try {
        m_modelBlock->prepare(page, nullptr, QMatrix4x4(), QPointF(), m_scale, m_scale, m_origin, QString());
        m_modelBlock->build();
    } catch (...) {
        result = 2;
    }
    page->updateSceneRect();
    return result;
}
