#include "PvDxfBlock.h"

#include "DxfExtrusion.h"
#include "PvDxfFilter.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvPage.h"

#include <QPainterPath>
#include <QVector3D>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The 255 colours of the index table as fractions with four decimals, built by the format's
// rule: nine basic colours, 24 hues in five levels each at full and half saturation, six greys.
struct IndexColors
{
    std::array<QColor, 256> colors;

    IndexColors()
    {
        auto stored = [](double fraction) { return std::round(fraction * 10000.0) / 10000.0; };
        auto set = [&](int index, double r, double g, double b) {
            colors[std::size_t(index)] = QColor(int(std::lround(stored(r) * 255.0)), int(std::lround(stored(g) * 255.0)),
                                                int(std::lround(stored(b) * 255.0)));
        };
        set(1, 1, 0, 0);
        set(2, 1, 1, 0);
        set(3, 0, 1, 0);
        set(4, 0, 1, 1);
        set(5, 0, 0, 1);
        set(6, 1, 0, 1);
        set(7, 1, 1, 1);
        set(8, 0.5, 0.5, 0.5);
        set(9, 0.75, 0.75, 0.75);
        static const double levels[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
        for (int index = 10; index <= 249; ++index) {
            const int hue = (index - 10) / 10;
            const double level = levels[(index % 10) / 2];
            // Round the hue circle in 24 steps, one channel moving by a quarter per step.
            const double t = (hue % 4) * 0.25;
            double rgb[3] = {0, 0, 0};
            switch (hue / 4) {
            case 0: rgb[0] = 1; rgb[1] = t; break;
            case 1: rgb[0] = 1 - t; rgb[1] = 1; break;
            case 2: rgb[1] = 1; rgb[2] = t; break;
            case 3: rgb[1] = 1 - t; rgb[2] = 1; break;
            case 4: rgb[0] = t; rgb[2] = 1; break;
            default: rgb[0] = 1; rgb[2] = 1 - t; break;
            }
            const bool halfSaturated = index % 2 == 1;
            for (double &channel : rgb)
                channel = level * (halfSaturated ? 0.5 + 0.5 * channel : channel);
            set(index, rgb[0], rgb[1], rgb[2]);
        }
        static const double greys[6] = {0.33, 0.464, 0.598, 0.732, 0.866, 1.0};
        for (int i = 0; i < 6; ++i)
            set(250 + i, greys[i], greys[i], greys[i]);
    }
};

struct LineTypeStyle
{
    const char *name;
    int style;
};

const LineTypeStyle lineTypeStyles[] = {
    {"CONTINUOUS", 2},
    {"DASHED", 3}, {"DASHED2", 3}, {"DASHEDX2", 3}, {"HIDDEN", 3}, {"DASH2", 3},
    {"ACAD_ISO02W100", 3}, {"ACAD_ISO03W100", 3},
    {"BORDER", 7}, {"BORDER2", 7}, {"BORDERX2", 7}, {"CENTER", 7}, {"CENTER2", 7}, {"CENTERX2", 7},
    {"DASHDOT", 7}, {"DASHDOT2", 7}, {"DASHDOTX2", 7}, {"ACAD_ISO04W100", 7},
    {"DIVIDE", 8}, {"DIVIDE2", 8}, {"DIVIDEX2", 8}, {"DASH2DOT", 8}, {"PHANTOM", 8}, {"ACAD_ISO05W100", 8},
    {"DOT", 5}, {"DOT2", 4}, {"DOTX2", 6}, {"DOTTED", 5},
};

} // namespace

PvDxfBlock::PvDxfBlock(PvDxfFilter *filter, PvDxfBlock *parent, const DxfBlockData *data)
    : m_filter(filter)
    , m_parent(parent)
{
    if (data)
        m_blockData = *data;
    if (parent) {
        const QString key = PvDxfFilter::fromDxfString(m_blockData.name);
        // The earlier definition is never the current block: that is its parent or further up.
        delete parent->m_children.take(key);
        parent->m_children.insert(key, this);
    }
}

PvDxfBlock::~PvDxfBlock()
{
    std::vector<PvDxfBlock *> pending;
    pending.reserve(std::size_t(m_children.size()));
    for (PvDxfBlock *child : qAsConst(m_children))
        pending.push_back(child);
    m_children.clear();
    // Each block hands its children on before it goes, so no destructor below recurses.
    while (!pending.empty()) {
        PvDxfBlock *block = pending.back();
        pending.pop_back();
        for (PvDxfBlock *child : qAsConst(block->m_children))
            pending.push_back(child);
        block->m_children.clear();
        delete block;
    }
}

PvDxfBlock *PvDxfBlock::modelBlock()
{
    PvDxfBlock *block = this;
    while (block->m_parent)
        block = block->m_parent;
    return block;
}

void PvDxfBlock::prepare(PvPage *page, PvDxfBlock *context, const QMatrix4x4 &matrix, const QPointF &position,
                         double xScale, double yScale, const QPointF &base, const QString &name)
{
    m_page = page;
    m_context = context;
    m_matrix = matrix;
    m_position = position;
    m_xScale = xScale;
    m_yScale = yScale;
    m_baseX = base.x();
    m_baseY = base.y();
    m_name = name;
}

void PvDxfBlock::build()
{
    struct BuildingScope
    {
        explicit BuildingScope(bool &flag) : m_flag(flag) { m_flag = true; }
        ~BuildingScope() { m_flag = false; }
        bool &m_flag;
    } building(m_building);

    m_conversionIndex = 0;
    m_z = 0.0;
    // The group takes its place among the items before its members do, so that members that
    // use up the caps cannot leave it without one and lose everything they built.
    m_group = m_context && reserve() ? new PvItemGroup : nullptr;
    if (m_context && !m_group) {
        m_context = nullptr;
        return;
    }
    const int count = int(m_entities.size());
    // Room for an item of each entity at once; the members of inserted blocks come on top.
    if (!m_context)
        PvItem::reserveIds(std::size_t(std::min<long long>(count, PvDxfFilter::MaxItems)));
    while (m_conversionIndex < count && m_filter->roomFor()) {
        if (m_context && !m_filter->countInsertedEntity())
            break;
        m_entities[std::size_t(m_conversionIndex)].convert();
    }

    if (m_group) {
        PvItemGroup *group = m_group;
        PvDxfBlock *context = m_context;
        m_group = nullptr;
        m_context = nullptr;
        group->setName(m_name);
        group->setTransform(m_matrix.toTransform());
        group->setPos(m_position);
        group->updateBounds();
        group->moveOriginToTopLeft();
        if (context->placeReserved(group))
            group->moveOriginToHandle(5);
    }
    m_context = nullptr;
}

PvDxfEntity *PvDxfBlock::nextEntity()
{
    const std::size_t next = std::size_t(m_conversionIndex) + 1;
    return next < m_entities.size() ? &m_entities[next] : nullptr;
}

const DxfAttributes *PvDxfBlock::ownLayer(const DxfAttributes &attributes) const
{
    if (m_layers.isEmpty())
        return nullptr;
    if (m_lastLayerFound && m_lastLayerName == attributes.layer())
        return m_lastLayer;
    // The name's conversion costs more than the lookup: each name met is converted once.
    const auto known = m_layersByName.find(attributes.layer());
    if (known != m_layersByName.end()) {
        m_lastLayer = known->second;
    } else {
        const auto it = m_layers.constFind(PvDxfFilter::fromDxfString(attributes.layer()));
        m_lastLayer = it == m_layers.constEnd() ? nullptr : &it.value();
        // A file may give every entity a layer name of its own.
        if (m_layersByName.size() >= MaxLayerNamesKept)
            m_layersByName.clear();
        m_layersByName.emplace(attributes.layer(), m_lastLayer);
    }
    m_lastLayerName = attributes.layer();
    m_lastLayerFound = true;
    return m_lastLayer;
}

const DxfAttributes *PvDxfBlock::modelLayer(const DxfAttributes &attributes) const
{
    const PvDxfBlock *block = this;
    while (block->m_parent)
        block = block->m_parent;
    return block->ownLayer(attributes);
}

QColor PvDxfBlock::indexColor(int index)
{
    static const IndexColors table;
    if (index < 1 || index > 255 || index == 7)
        return QColor(Qt::black);
    return table.colors[std::size_t(index)];
}

QColor PvDxfBlock::layerColor(const DxfAttributes *layer) const
{
    if (!layer)
        return QColor(Qt::black);
    if (layer->color24() != -1)
        return QColor(QRgb(layer->color24()) | 0xff000000u);
    return indexColor(layer->color());
}

const PvDxfBlock::Line &PvDxfBlock::entityLine(const DxfAttributes &attributes) const
{
    for (int i = 0; i < LinesKept; ++i) {
        if (m_lineAttributes[i] == &attributes)
            return m_lines[i];
    }
    const int slot = m_nextLine;
    m_nextLine = (m_nextLine + 1) % LinesKept;
    Line &line = m_lines[slot];
    line.style = entityPenStyle(attributes);
    line.width = entityPenWidth(attributes);
    line.color = entityColor(attributes);
    m_lineAttributes[slot] = &attributes;
    return line;
}

QColor PvDxfBlock::entityColor(const DxfAttributes &attributes) const
{
    const int color = attributes.color();
    if (color == 0) {
        // By block: only the model block has a layer table, so inside blocks this is black.
        const DxfAttributes *layer = ownLayer(attributes);
        if (!layer)
            return QColor(Qt::black);
        if (layer->color() != 256)
            return layerColor(layer);
    } else if (color != 256) {
        if (attributes.color24() != -1)
            return QColor(QRgb(attributes.color24()) | 0xff000000u);
        return indexColor(color);
    }
    return layerColor(modelLayer(attributes));
}

int PvDxfBlock::penStyleOfLineType(const std::string &name)
{
    for (const LineTypeStyle &entry : lineTypeStyles) {
        if (name == entry.name)
            return entry.style;
    }
    const bool dash = name.find("DASH") != std::string::npos;
    const bool dot = name.find("DOT") != std::string::npos;
    if (dash)
        return dot ? 7 : 3;
    return dot ? 6 : 2;
}

int PvDxfBlock::entityPenStyle(const DxfAttributes &attributes) const
{
    // As lineType() has them: an empty name is by layer.
    static const std::string byLayer("BYLAYER");
    auto lineTypeOf = [](const DxfAttributes &a) -> const std::string & {
        return a.storedLineType().empty() ? byLayer : a.storedLineType();
    };
    const std::string *name = &lineTypeOf(attributes);
    if (*name == "BYBLOCK") {
        const DxfAttributes *layer = ownLayer(attributes);
        if (!layer)
            return 2;
        name = &lineTypeOf(*layer);
    }
    if (*name == byLayer) {
        const DxfAttributes *layer = modelLayer(attributes);
        if (!layer)
            return 2;
        name = &lineTypeOf(*layer);
    }
    // Entities in a row mostly share their line type.
    if (m_lastLineTypeStyle < 0 || *name != m_lastLineType) {
        m_lastLineType = *name;
        m_lastLineTypeStyle = penStyleOfLineType(*name);
    }
    return m_lastLineTypeStyle;
}

double PvDxfBlock::entityPenWidth(const DxfAttributes &attributes) const
{
    int weight = attributes.width();
    if (weight == -1 || weight == -2) {
        const DxfAttributes *layer = weight == -1 ? modelLayer(attributes) : ownLayer(attributes);
        if (!layer)
            return 1.0;
        weight = layer->width();
    }
    if (weight <= 0)
        return 1.0;
    // Hundredths of a millimetre at four scene units per millimetre, never thinner than 0.13 mm.
    return std::max(weight / 100.0 * 4.0, 0.52);
}

QPointF PvDxfBlock::toScene(const QMatrix4x4 &objectMatrix, double x, double y, double z) const
{
    const QVector3D p = objectMatrix.map(QVector3D(float(x), float(y), float(z)));
    return QPointF((double(p.x()) - m_baseX) * m_xScale, (m_baseY - double(p.y())) * m_yScale);
}

bool PvDxfBlock::placeInto(PvItem *item, PvItemGroup *group, double &z)
{
    if (item && item->isValid() && (!m_filter->spend(itemCost(item)) || !m_filter->countItem())) {
        delete item;
        return false;
    }
    const bool placed = m_page->addItem(item, group, z, nullptr);
    if (placed)
        m_filter->notePlaced();
    return placed;
}

bool PvDxfBlock::placeCentred(PvItem *item)
{
    // Handles are scene points: a group member's go through its group, so its origin moves
    // once it is in place. An item of the page's own has the same scene points before it joins
    // the scene, which then need not follow the move.
    if (m_group || !item || !item->isValid()) {
        if (!place(item))
            return false;
        item->moveOriginToHandle(5);
        return true;
    }
    item->moveOriginToHandle(5);
    return place(item);
}

bool PvDxfBlock::reserve()
{
    return m_filter->spend(PvDxfFilter::ItemCost) && m_filter->countItem();
}

bool PvDxfBlock::placeReserved(PvItem *item)
{
    const bool placed = m_page->addItem(item, m_group, m_z, nullptr);
    if (placed)
        m_filter->notePlaced();
    return placed;
}

double PvDxfBlock::itemCost(const PvItem *item) const
{
    // Texts pay for themselves from their own budget before they are built; a path by its
    // nodes, an ellipse by the curves of its outline, both by the length of the outline painted.
    if (item->type() == PvItem::TextKind)
        return 0.0;
    if (item->type() == PvItem::PolygonKind) {
        const PvPolygonPath &path = static_cast<const PvItemPolygon *>(item)->path();
        return PvDxfFilter::ItemCost + PvDxfFilter::NodeCost * path.elementCount()
               + m_filter->outlineCost(path.painterPath());
    }
    if (item->type() == PvItem::EllipseKind) {
        return PvDxfFilter::ItemCost + PvDxfFilter::NodeCost * PvDxfFilter::EllipseNodes
               + m_filter->boxOutlineCost(item->geometryRect());
    }
    return PvDxfFilter::ItemCost;
}
