#pragma once

#include "DxfAttributes.h"
#include "DxfEntity.h"
#include "PvDxfEntity.h"

#include <QColor>
#include <QHash>
#include <QMatrix4x4>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>

class DxfExtrusion;
class PvDxfFilter;
class PvItem;
class PvItemGroup;
class PvPage;

// A block of an imported DXF file: the model space, or a BLOCK definition, with its entities in
// file order and the blocks that were opened while it was current. Only the model block keeps
// a layer table. A block is built once for the model space and once more for every INSERT that
// reaches it; the build fields below belong to the build under way.
//
// Drawing points map to the page (or to the group of an INSERT) as
//   x' = (px - base x) * x scale,  y' = (base y - py) * y scale,
// with (px, py) the point through the entity's object matrix: the y axis turns downwards.
class PvDxfBlock
{
public:
    // An axis-parallel box in drawing units; empty until a point is added. Points beyond any
    // drawing (not finite, or further out than MaxCoordinate) are left out, so that one damaged
    // number cannot shrink the rest of the drawing to a speck.
    struct Extent
    {
        static constexpr double MaxCoordinate = 1e12;
        double minX = std::numeric_limits<double>::infinity();
        double minY = std::numeric_limits<double>::infinity();
        double maxX = -std::numeric_limits<double>::infinity();
        double maxY = -std::numeric_limits<double>::infinity();

        bool isEmpty() const { return !(minX <= maxX && minY <= maxY); }
        double width() const { return maxX - minX; }
        double height() const { return maxY - minY; }
        void add(double x, double y);
        void add(const Extent &other);
        // Holds the other box, give or take a millionth of its own size (the file's rounding).
        bool holds(const Extent &other) const;
    };

    // A block with a parent enters itself into the parent's child blocks under its name; an
    // earlier block of that name goes, so the last definition of a name wins.
    PvDxfBlock(PvDxfFilter *filter, PvDxfBlock *parent, const DxfBlockData *data);
    // Takes the whole subtree down without recursion: a file can nest blocks as deep as it has
    // BLOCK records.
    ~PvDxfBlock();
    PvDxfBlock(const PvDxfBlock &) = delete;
    PvDxfBlock &operator=(const PvDxfBlock &) = delete;

    PvDxfFilter *filter() const { return m_filter; }
    PvDxfBlock *parent() const { return m_parent; }
    PvDxfBlock *context() const { return m_context; }
    PvPage *page() const { return m_page; }
    PvItemGroup *group() const { return m_group; }
    const DxfBlockData &blockData() const { return m_blockData; }
    QString name() const { return m_name; }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    // The INSERT's plane as the scene sees it (PvDxfEntity::sceneMatrix), turned by its angle.
    const QMatrix4x4 &matrix() const { return m_matrix; }
    QPointF position() const { return m_position; }
    // True while a build of this block runs; an INSERT of it is then skipped.
    bool isBuilding() const { return m_building; }

    // The block that holds no parent: the model space.
    PvDxfBlock *modelBlock();
    const QHash<QString, DxfAttributes> &layers() const { return m_layers; }
    void setLayer(const QString &name, const DxfAttributes &attributes)
    {
        m_layers.insert(name, attributes);
        m_lastLayerFound = false;
        m_layersByName.clear();
        std::fill(std::begin(m_lineAttributes), std::end(m_lineAttributes), nullptr);
    }
    const std::deque<PvDxfEntity> &entities() const { return m_entities; }
    // The record's memory, the attributes and the matrix are the filter's (see PvDxfEntity).
    void appendEntity(DxfEntity *record, const DxfAttributes &attributes, const QMatrix4x4 &objectMatrix)
    {
        m_entities.emplace_back(this, record, attributes, objectMatrix);
    }
    PvDxfBlock *childBlock(const QString &name) const { return m_children.value(name); }
    int childCount() const { return m_children.size(); }

    // Sets the fields a build reads. The model block is prepared without context; a block built
    // for an INSERT gets the block that holds the INSERT.
    void prepare(PvPage *page, PvDxfBlock *context, const QMatrix4x4 &matrix, const QPointF &position,
                 double xScale, double yScale, const QPointF &base, const QString &name);
    // Converts the entity list: onto the page for the model block, into one new group placed
    // into the context block otherwise.
    void build();
    // The record after the conversion index; null at the last one.
    PvDxfEntity *nextEntity();
    // Moves the conversion index onto the next record.
    void advance() { ++m_conversionIndex; }
    int conversionIndex() const { return m_conversionIndex; }

    // What the block's entities draw, in its own drawing units: an INSERT counts with the box of
    // its block, placed as the INSERT places it. Worked out once; a block met again while its own
    // box is being worked out (one that inserts itself) adds nothing.
    const Extent &extent(int depth = 0);

    // Style, width and colour of an entity's line, as the three below give them.
    struct Line
    {
        int style = 2;
        double width = 1.0;
        QColor color;
    };
    // The same, worked out once for each run of records that share their attributes (the
    // filter keeps one copy for a run, so its address tells the run).
    const Line &entityLine(const DxfAttributes &attributes) const;
    QColor entityColor(const DxfAttributes &attributes) const;
    int entityPenStyle(const DxfAttributes &attributes) const;
    double entityPenWidth(const DxfAttributes &attributes) const;
    QPointF toScene(const QMatrix4x4 &objectMatrix, double x, double y, double z) const;

    // The last step of every conversion: an item that is not valid is deleted, any other goes
    // into the block's group, or onto the page, at the block's z counter. False when deleted.
    bool place(PvItem *item) { return placeInto(item, m_group, m_z); }
    // The same with the item's origin on the centre of its handles.
    bool placeCentred(PvItem *item);
    // The same into another group (a mesh's) with its own z counter; a null group is the page.
    // An item past the import's caps is deleted as well.
    bool placeInto(PvItem *item, PvItemGroup *group, double &z);
    // Takes the place of a group before its members are built; false past the caps.
    bool reserve();
    // Places a group whose place was taken before its members were built.
    bool placeReserved(PvItem *item);
    // What a placed item costs the import's budget.
    double itemCost(const PvItem *item) const;

    // The colour of a colour index: black for 7 (white on a white sheet) and outside 1..255.
    static QColor indexColor(int index);
    // The pen style of a line-type name, after by-layer and by-block are resolved.
    static int penStyleOfLineType(const std::string &name);

private:
    // The layer's entry in this block's table or in the model block's; null when missing.
    const DxfAttributes *ownLayer(const DxfAttributes &attributes) const;
    const DxfAttributes *modelLayer(const DxfAttributes &attributes) const;
    QColor layerColor(const DxfAttributes *layer) const;

    PvDxfFilter *m_filter = nullptr;
    PvDxfBlock *m_parent = nullptr;
    PvDxfBlock *m_context = nullptr;
    PvPage *m_page = nullptr;
    PvItemGroup *m_group = nullptr;
    double m_z = 0.0;
    QMatrix4x4 m_matrix;
    QPointF m_position;
    double m_xScale = 0.0;
    double m_yScale = 0.0;
    double m_baseX = 0.0;
    double m_baseY = 0.0;
    DxfBlockData m_blockData{std::string(), 0, 0.0, 0.0, 0.0};
    QHash<QString, DxfAttributes> m_layers;
    // The layer asked for last: entities in a row mostly share theirs, and each asks up to three
    // times (colour, line type, weight).
    mutable std::string m_lastLayerName;
    mutable const DxfAttributes *m_lastLayer = nullptr;
    mutable bool m_lastLayerFound = false;
    // The layers found by the names as the file spells them, null for a missing one.
    static constexpr std::size_t MaxLayerNamesKept = 256;
    mutable std::unordered_map<std::string, const DxfAttributes *> m_layersByName;
    // The line type resolved last and its pen style; -1 before the first.
    mutable std::string m_lastLineType;
    mutable int m_lastLineTypeStyle = -1;
    // The attributes whose lines were asked for last, and those lines; entities of a few
    // layers often come in turn.
    static constexpr int LinesKept = 4;
    mutable const DxfAttributes *m_lineAttributes[LinesKept] = {};
    mutable Line m_lines[LinesKept];
    mutable int m_nextLine = 0;
    std::deque<PvDxfEntity> m_entities;
    QHash<QString, PvDxfBlock *> m_children; // owned
    int m_conversionIndex = 0;
    QString m_name;
    bool m_building = false;
    enum class ExtentState { Unknown, Measuring, Known };
    ExtentState m_extentState = ExtentState::Unknown;
    Extent m_extent;
};
