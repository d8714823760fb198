#pragma once

#include "DxfCreationAdapter.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class PvDocument;
class PvDxfBlock;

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
    // the rest of the file is read but no longer kept (a record costs about 200 bytes).
    static constexpr long long MaxRecords = 1 << 21;
    // Items placed on the page, group members included (an item costs 1 to 2 KB); past it the
    // conversion stops.
    static constexpr long long MaxItems = 1 << 19;
    // INSERTs inside blocks nest at most this deep; a deeper one is skipped.
    static constexpr int MaxInsertDepth = 32;
    // Entities that INSERTs may convert in one import, nested ones included; past it further
    // INSERTs produce nothing, so that blocks inserting each other cannot multiply without end.
    static constexpr long long MaxInsertedEntities = 1 << 19;

    PvDxfFilter();
    ~PvDxfFilter() override;

    // The file's bytes as text: UTF-8 when they hold valid multi-byte UTF-8 sequences, else
    // Latin-1 (plain ASCII, or a one-byte code page). Ends at the first zero byte.
    static QString fromDxfString(const std::string &bytes);
    static QString fromDxfString(const char *bytes);

    // Adds one page to the document and converts the model space into its items. 0 on success,
    // 2 when the conversion failed (the page then keeps what was converted).
    int importInto(PvDocument *document);

    QRectF pageRect() const { return m_pageRect; }
    double scale() const { return m_scale; }
    PvDxfBlock *modelBlock() const { return m_modelBlock; }

    // What the import's INSERTs may still do; the blocks count their conversions here.
    int insertDepth() const { return m_insertDepth; }
    void enterInsert() { ++m_insertDepth; }
    void leaveInsert() { --m_insertDepth; }
    // False once the cap is reached; counts the entity otherwise.
    bool countInsertedEntity();
    // Likewise for the items placed.
    bool countItem();
    bool itemsLeft() const { return m_items < MaxItems; }
    // The ascent of a text font, measured once for the texts in a row that share it.
    double fontAscent(const QFont &font);
    long long droppedRecords() const { return m_droppedRecords; }
    // Counts a layer or block against the record cap; false when it must not be kept.
    bool admitRecord();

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

private:
    // Keeps the copy in the current block with the attributes and extrusion of the dispatch.
    void collect(std::unique_ptr<DxfEntity> record);
    void choosePage();

    QRectF m_pageRect{0.0, 0.0, 1188.0, 840.0}; // A4 landscape
    double m_extentsX = 0.0;
    double m_extentsY = 0.0;
    double m_extentsWidth = 12.0;
    double m_extentsHeight = 9.0;
    double m_limitsX = 0.0;
    double m_limitsY = 0.0;
    double m_limitsWidth = 12.0;
    double m_limitsHeight = 9.0;
    double m_scale = 100.0; // scene units per drawing unit
    PvDxfBlock *m_modelBlock = nullptr;   // owned
    PvDxfBlock *m_currentBlock = nullptr; // not owned
    std::string m_text;                   // MTEXT parts and OLE data lines until their entity

    long long m_records = 0;
    long long m_droppedRecords = 0;
    int m_insertDepth = 0;
    long long m_insertedEntities = 0;
    long long m_items = 0;
    std::optional<QFont> m_ascentFont; // none before the first text
    double m_ascent = 0.0;
};
