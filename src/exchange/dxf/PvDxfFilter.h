#pragma once

#include "DxfCreationAdapter.h"
#include "PvDxfRecordStore.h"
#include "PvFont.h"

#include <QMatrix4x4>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QVector>

#include <deque>
#include <memory>
#include <optional>
#include <string>

class PvDocument;
class PvDxfBlock;
class QPainterPath;

// The receiver of the DXF reader during an import. While the file is read it only collects:
// every entity becomes a record of the import model in the block that is current, layers go to
// the model block's layer table, and the header's extents and limits choose the page and the
// scale. importInto then makes one new page of the document and converts the model block.
//
// Lengths of the page are scene units (0.25 mm); extents and limits are drawing units, as the
// file has them.
class PvDxfFilter : public DxfCreationAdapter
{
public:
    // A file is outside input, and these caps bound what one import may cost, whatever the file.
    // Every record, layer and block the file adds to the model counts against the first; past it
    // the rest of the file is read but no longer kept (a record with attributes and a matrix of
    // its own costs up to about 450 bytes, a block as much as BlockRecords records).
    static constexpr long long MaxRecords = 1 << 20;
    static constexpr int BlockRecords = 8;
    // Items placed on the page, group members included (an item costs about 1.7 KB and, built and
    // painted once, 6 to 10 us); past it the conversion stops. Holds drawings of a few hundred
    // thousand items, and keeps the file of a million lines within the import's bounds.
    static constexpr long long MaxItems = 1 << 18;
    // INSERTs inside blocks nest at most this deep; a deeper one is skipped.
    static constexpr int MaxInsertDepth = 32;
    // Entities that INSERTs may convert in one import, nested ones included; past it further
    // INSERTs produce nothing, so that blocks inserting each other cannot multiply without end.
    static constexpr long long MaxInsertedEntities = 1 << 19;
    // What the conversion may build, weighed by what building and painting it costs: an item
    // ItemCost, each node of a path NodeCost more (an ellipse as the curves of its outline). A
    // unit stands for about 0.2 us: an item takes about 6 us, a node of a long outline up to
    // 0.6 us. The budget holds a drawing of 160 000 lines, polylines, circles and arcs with half
    // to spare.
    // Texts draw on a budget of their own (TextBudget), so that texts piled on one another are
    // cut while the rest of the drawing keeps all it has: a text costs TextCost and its
    // characters CharCost each, and more by the page area their glyphs cover (textCost). The
    // first paint of a text lays it out in a text control (about 0.2 ms and 2 KB a text,
    // whatever its size); weighed in full, no drawing of tens of thousands of texts would open.
    // A page shows only so many glyphs that can be read, so texts are weighed by the area of
    // their glyphs as well: texts that cover the page many times over are cut, while a drawing
    // whose 40 000 texts can be read keeps them all, with a third to spare.
    static constexpr double WorkBudget = 2e7;
    static constexpr double ItemCost = 32.0;
    static constexpr double NodeCost = 3.0;
    static constexpr double EllipseNodes = 13.0;
    static constexpr double TextBudget = 8e6;
    static constexpr double TextCost = 96.0;
    static constexpr double CharCost = 2.0;
    static constexpr double GlyphCost = 192.0;
    // An outline is stroked along its length every time the page is painted: one as long as the
    // page's width and height together costs OutlineCost more (about 12 us), so that outlines
    // across the page weigh what they cost to paint.
    static constexpr double OutlineCost = 64.0;
    // What an INSERT builds weighs twice as much for each level of INSERTs it lies in, up to
    // MaxInsertedWeight times: its items sit in groups, nested ones inside each other, which
    // costs more the deeper they lie (a symbol's item about twice what the same item at the
    // top of the page does, one many levels deep some tens of times that), and blocks that
    // insert one another multiply a small file into a large drawing.
    // A text costs its text control wherever it lies, and one in a group is mostly one too small
    // to be kept without it: a text inside INSERTs weighs InsertedTextWeight times as much for
    // each level, up to MaxInsertedWeight times, so that blocks inserting one another cannot
    // pile up tens of thousands of them, while the labels of thousands of symbols still fit.
    static constexpr double InsertedWeight = 2.0;
    static constexpr double InsertedTextWeight = 8.0;
    static constexpr double MaxInsertedWeight = 64.0;
    // One text keeps at most this many characters and paragraphs; real texts stay far below.
    // The bytes an MTEXT collects from its parts are bounded alike, format codes included.
    static constexpr int MaxTextCharacters = 1 << 15;
    static constexpr int MaxTextParagraphs = 4096;
    static constexpr std::size_t MaxTextBytes = std::size_t(1) << 18;

    PvDxfFilter();
    ~PvDxfFilter() override;

    // The file's bytes as text: UTF-8 when they hold valid multi-byte UTF-8 sequences, else
    // Latin-1 (plain ASCII, or a one-byte code page). Ends at the first zero byte.
    static QString fromDxfString(const std::string &bytes);
    static QString fromDxfString(const char *bytes);

    // Adds one page to the document and converts the model space into its items. 0 on success,
    // 2 when the conversion failed (the page then keeps what was converted).
    int importInto(PvDocument *document);

    // Chosen by importInto, once the whole file is read: the drawing's box (the header's
    // extents where they agree with what the entities draw, else the entities' own box) with a
    // margin of 3 % on each side fills the page in one direction; the limits choose the paper
    // where they hold the drawing.
    QRectF pageRect() const { return m_pageRect; }
    double scale() const { return m_scale; }
    // The drawing point that lands at the page origin: the upper left corner of the box.
    QPointF origin() const { return m_origin; }
    // Works out page, scale and origin from what was read; importInto calls it.
    void choosePage();
    PvDxfBlock *modelBlock() const { return m_modelBlock; }

    // What the import's INSERTs may still do; the blocks count their conversions here.
    int insertDepth() const { return m_insertDepth; }
    void enterInsert() { ++m_insertDepth; }
    void leaveInsert() { --m_insertDepth; }
    // False once the cap is reached; counts the entity otherwise.
    bool countInsertedEntity();
    // Likewise for the items placed, taken before an item is placed (a group's before its
    // members are built).
    bool countItem();
    bool itemsLeft() const { return m_items < MaxItems && m_work < WorkBudget; }
    // The same, asked where something is still to be converted: once the caps are reached,
    // what is left counts as left out.
    bool roomFor()
    {
        if (itemsLeft())
            return true;
        m_leftOut = true;
        return false;
    }
    // Takes the units from the budget; false, taking nothing, once they no longer fit.
    bool spend(double units);
    // Takes what a text of that many characters in a font of that pixel size costs from the
    // texts' budget; false once it no longer fits, which leaves out texts only.
    bool spendOnText(int characters, double pixelSize);
    // What a text of that many characters in a font of that pixel size costs: a character a
    // fiftieth of the page high GlyphCost more than a small one, growing with its glyph's area.
    double textCost(int characters, double pixelSize) const;
    // What painting the outline costs, by the length of its lines and control polygons against
    // the page's width and height; a line is painted only where it crosses the window, so one
    // longer than that counts as long as that.
    double outlineCost(const QPainterPath &outline) const;
    // The same for the outline of a box (QPainterPath::addRect's), without building it.
    double boxOutlineCost(const QRectF &box) const;
    // A text cut to the caps above; counted as left out.
    void textCut();

    // What the import left out, for the message after it: nothing at all recognised in the file,
    // or a cap that cut the drawing. Items are those placed, group members included.
    bool nothingRecognised() const { return !m_recognised; }
    bool leftOut() const { return m_leftOut; }
    long long items() const { return m_placed; }
    void notePlaced() { ++m_placed; }
    // The ascent of a text font (as toQFont makes it), measured once for each of the few fonts
    // a drawing's texts use.
    double fontAscent(const PvFont &font);
    long long droppedRecords() const { return m_droppedRecords; }
    // Counts a layer or block against the record cap; false when it must not be kept.
    bool admitRecord(int records = 1);

    void addLayer(const DxfLayerData &data) override;
    void addBlock(const DxfBlockData &data) override;
    void endBlock() override;
    void addPoint(const DxfPointData &data) override;
    void addLine(const DxfLineData &data) override;
    void addArc(const DxfArcData &data) override;
    void addCircle(const DxfCircleData &data) override;
    void addEllipse(const DxfEllipseData &data) override;
    void addPolyline(const DxfPolylineData &data) override;
    void addVertex(const DxfVertexData &data) override;
    void addSpline(const DxfSplineData &data) override;
    void addControlPoint(const DxfControlPointData &data) override;
    void addInsert(const DxfInsertData &data) override;
    void addTrace(const DxfTraceData &data) override;
    void add3dFace(const DxfTraceData &data) override;
    void addSolid(const DxfTraceData &data) override;
    void addMText(const DxfMTextData &data) override;
    void addMTextPart(const char *text) override;
    void addText(const DxfTextData &data) override;
    void addHatch(const DxfHatchData &data) override;
    void addImage(const DxfImageData &data) override;
    void addHatchLoop(const DxfHatchLoopData &data) override;
    void addHatchEdge(const DxfHatchEdgeData &data) override;
    void endEntity() override;
    void setVariableVector(const char *name, double x, double y, double z, int code) override;
    void addAppId(const char *name) override;
    void addAttDef(const DxfAttDefData &data) override;
    void addOle2Frame(const DxfOle2Frame &data) override;
    void addOle2FrameData(const char *line) override;
    void setVariableString(const char *name, const char *value, int code) override;
    void setVariableInt(const char *name, int value, int code) override;
    void setVariableDouble(const char *name, double value, int code) override;

private:
    // Keeps a copy of the record in the current block with the attributes and extrusion of the
    // dispatch; the copy, or null when the record caps leave no room for it.
    template<typename T>
    T *collect(const T &record);
    void keep(DxfEntity *record);
    void appendText(const char *text, bool lineFeed);

    QRectF m_pageRect{0.0, 0.0, 1188.0, 840.0}; // A4 landscape
    QPointF m_origin{0.0, 9.0};
    double m_scale = 100.0; // scene units per drawing unit
    // The header's corners as the file gives them; missing ones stay unset.
    std::optional<QPointF> m_extMin, m_extMax, m_limMin, m_limMax;
    // Declared before the blocks, so that it outlives their entities.
    PvDxfRecordStore m_store;
    // The attributes of the records: records share a copy with one of the few read before them
    // that have the same attributes (entities of a few layers in turn); a deque, so that the
    // entities' references stay put.
    std::deque<DxfAttributes> m_attributeRuns;
    static constexpr int RecentAttributes = 4;
    const DxfAttributes *m_recentAttributes[RecentAttributes] = {};
    // attributesSet() when the front of m_recentAttributes was last matched to the attributes.
    unsigned long long m_attributesKept = 0;
    // The object matrices that are not the identity.
    std::deque<QMatrix4x4> m_objectMatrices;
    PvDxfBlock *m_modelBlock = nullptr;   // owned
    PvDxfBlock *m_currentBlock = nullptr; // not owned
    std::string m_text;                   // MTEXT parts and OLE data lines until their entity

    long long m_records = 0;
    long long m_droppedRecords = 0;
    int m_insertDepth = 0;
    long long m_insertedEntities = 0;
    long long m_items = 0;
    long long m_placed = 0;
    double m_work = 0.0;
    double m_textWork = 0.0;
    bool m_recognised = false;
    bool m_leftOut = false;
    bool m_textCut = false;
    // The fonts measured, the last one asked for first.
    QVector<QPair<PvFont, double>> m_ascents;
};
