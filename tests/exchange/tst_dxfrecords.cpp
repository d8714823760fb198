/*
 * Pins the numeric type codes, default values and callback behaviour that DXF receivers depend on.
 * Most checks build records or attributes directly and read their fields, while the last two tests
 * also run small DXF texts through DxfEngine. One of these texts goes to a recorder that captures
 * the state at the first group, the other to a receiver that merely counts two callbacks. The
 * tests share no objects, so they can run in any order.
 */
#include "PvTest.h"

#include "DxfCreationAdapter.h"
#include "DxfEngine.h"
#include "PvDxfRecorder.h"

#include <memory>

namespace {

// A receiver that wants nothing: what the adapter leaves open, and nothing more.
class IgnoringReceiver : public DxfCreationAdapter
{
public:
    // The record itself is dropped. The count lets a test tell a delivered callback from a parse
    // that delivered nothing.
    void addAppId(const char *) override { ++appIds; }
    void addAttDef(const DxfAttDefData &) override { ++attDefs; }
    int appIds = 0;
    int attDefs = 0;
};

} // namespace

class TestDxfRecords : public QObject
{
    Q_OBJECT
private slots:
    void typeCodes_data();
    void typeCodes();
    void attributeDefaults();
    void defaultHatchEdgeIsAnUndefinedLine();
    void recordsCopyThroughTheirBase();
    void receiverStartsWithDefaults();
    void adapterReadsAnyFileWithoutEffect();
};

// Qt Test finds this function by its _data suffix and runs typeCodes once per row. The expected
// codes are written as literals instead of enum names, so renumbering the enum makes a row fail.
void TestDxfRecords::typeCodes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expected");
    const double c[4] = {0, 0, 0, 0};
    const std::string e;
    // The type is read while the temporary record still exists, and the row keeps only the number.
    // Both values must be int to match the declared columns.
    QTest::newRow("layer") << DxfLayerData(e, 0).type << 10;
    QTest::newRow("block") << DxfBlockData(e, 0, 0, 0, 0).type << 11;
    QTest::newRow("line type") << DxfLineTypeData(e).type << 13;
    QTest::newRow("point") << DxfPointData(0, 0, 0).type << 100;
    QTest::newRow("line") << DxfLineData(0, 0, 0, 0, 0, 0).type << 101;
    QTest::newRow("polyline") << DxfPolylineData(0, 0, 0, 0).type << 102;
    QTest::newRow("vertex") << DxfVertexData(0, 0, 0, 0, 0, 0, 0, 0, 0).type << 104;
    QTest::newRow("spline") << DxfSplineData(3, 0, 0, 4).type << 105;
    QTest::newRow("knot") << DxfKnotData(0).type << 106;
    QTest::newRow("control point") << DxfControlPointData(0, 0, 0).type << 107;
    QTest::newRow("arc") << DxfArcData(0, 0, 0, 0, 0, 0).type << 108;
    QTest::newRow("circle") << DxfCircleData(0, 0, 0, 0).type << 109;
    QTest::newRow("ellipse") << DxfEllipseData(0, 0, 0, 0, 0, 0, 1, 0, 0).type << 110;
    QTest::newRow("insert") << DxfInsertData(e, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0).type << 111;
    QTest::newRow("text") << DxfTextData(0, 0, 0, 0, 0, 0, 2.5, 1, 0, 0, 0, e, e, 0, 0).type << 112;
    QTest::newRow("mtext") << DxfMTextData(0, 0, 0, 2.5, 100, 1, 1, 1, 1, e, e, 0).type << 113;
    QTest::newRow("leader") << DxfLeaderData(1, 0, 3, 1, 0, 1, 1, 0).type << 115;
    QTest::newRow("hatch") << DxfHatchData(1, false, 1, 0, e).type << 116;
    QTest::newRow("image") << DxfImageData(e, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 50, 50, 0).type << 118;
    QTest::newRow("image def") << DxfImageDefData(e, e).type << 119;
    QTest::newRow("trace") << DxfTraceData(c, c, c).type << 120;
    QTest::newRow("seqend") << DxfSeqEndData().type << 123;
    QTest::newRow("attdef") << DxfAttDefData(0, 0, 0, 0, 0, 0, 2.5, 1, 0, 0, 0, 0, e, e, e, e, 0, 0).type << 124;
    QTest::newRow("viewport") << DxfViewPortData(0, 0, 0, 0, 0).type << 125;
    QTest::newRow("dim aligned") << DxfDimAlignedData(0, 0, 0, 0, 0, 0).type << 126;
    QTest::newRow("dim linear") << DxfDimLinearData(0, 0, 0, 0, 0, 0, 0, 0).type << 127;
    QTest::newRow("dim radial") << DxfDimRadialData(0, 0, 0, 0).type << 128;
    QTest::newRow("dim diametric") << DxfDimDiametricData(0, 0, 0, 0).type << 129;
    QTest::newRow("dim angular") << DxfDimAngularData(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).type << 130;
    QTest::newRow("dim angular 3p") << DxfDimAngular3PData(0, 0, 0, 0, 0, 0, 0, 0, 0).type << 131;
    QTest::newRow("dim ordinate") << DxfDimOrdinateData(0, 0, 0, 0, 0, 0, false).type << 132;
    QTest::newRow("hatch loop") << DxfHatchLoopData().type << 134;
    QTest::newRow("leader vertex") << DxfLeaderVertexData(0, 0, 0).type << 135;
    QTest::newRow("ole2 frame") << DxfOle2Frame(2, 0, 0, 0, 0, 0, 0, 2, 0, 0, e).type << 136;
    // Parts that travel with their owner share a code that no record uses.
    QTest::newRow("dimension") << DxfDimensionData(0, 0, 0, 0, 0, 0, 0, 5, 1, 1, e, e, 0).type << 0;
    QTest::newRow("hatch edge") << DxfHatchEdgeData().type << 0;
}

void TestDxfRecords::typeCodes()
{
    // The variable names must equal the column names, because QFETCH looks the data up by name.
    QFETCH(int, type);
    QFETCH(int, expected);
    QCOMPARE(type, expected);
}

void TestDxfRecords::attributeDefaults()
{
    const DxfAttributes plain;
    QCOMPARE(plain.layer(), std::string());
    QCOMPARE(plain.color(), 0);
    // Zero would be a valid 24-bit colour (black), so the unset state needs a value outside that
    // range.
    QCOMPARE(plain.color24(), -1);
    QCOMPARE(plain.width(), 0);
    QCOMPARE(plain.lineType(), std::string("BYLAYER"));

    // Without a 24-bit argument color24 stays at -1, and an empty line type reads back as BYLAYER.
    const DxfAttributes four("Rohr", 3, 25, std::string());
    QCOMPARE(four.color24(), -1);
    QCOMPARE(four.lineType(), std::string("BYLAYER"));
    QCOMPARE(four.layer(), std::string("Rohr"));

    // Here the 24-bit colour comes third and pushes 25 to fourth place. The neighbouring arguments
    // are all integers, so the compiler would not notice a swap.
    const DxfAttributes five("Rohr", 3, 0x102030, 25, "DASHED");
    QCOMPARE(five.color24(), 0x102030);
    QCOMPARE(five.lineType(), std::string("DASHED"));
}

void TestDxfRecords::defaultHatchEdgeIsAnUndefinedLine()
{
    const DxfHatchEdgeData edge;
    QCOMPARE(edge.edgeType, 1);
    QVERIFY(!edge.defined);
    QCOMPARE(edge.x1, 0.0);
    QCOMPARE(edge.y1, 0.0);
    QCOMPARE(edge.x2, 0.0);
    QCOMPARE(edge.y2, 0.0);
    QCOMPARE(edge.radius, 0.0);
    QVERIFY(!edge.ccw);
    // The loop's argument is its edge count, and leaving it out means zero edges.
    QCOMPARE(DxfHatchLoopData(4).edgeCount, 4);
    QCOMPARE(DxfHatchLoopData().edgeCount, 0);
    QCOMPARE(DxfLineTypeData("DASHED").flags, 0);
}

void TestDxfRecords::recordsCopyThroughTheirBase()
{
    // A receiver keeps records of every kind in one list of the base.
    std::vector<std::unique_ptr<DxfEntity>> kept;
    // The order matters: the checks below expect the line at index 0 and the text at index 1.
    kept.emplace_back(new DxfLineData(1, 2, 0, 3, 4, 0));
    kept.emplace_back(new DxfTextData(0, 0, 0, 0, 0, 0, 2.5, 1, 0, 0, 0, "Pumpe", "", 0, 0));
    QCOMPARE(kept[0]->type, int(DxfEntity::Line));
    // The cast yields null if the record is not a text, and QVERIFY then leaves the test before
    // the pointer is used.
    auto *text = dynamic_cast<DxfTextData *>(kept[1].get());
    QVERIFY(text);
    // Copying through the derived type keeps the text. A copy made as a plain DxfEntity would
    // slice it off.
    const DxfTextData copy(*text);
    QCOMPARE(copy.text, std::string("Pumpe"));
    QCOMPARE(copy.type, 112);
}

void TestDxfRecords::receiverStartsWithDefaults()
{
    IgnoringReceiver receiver;
    QCOMPARE(receiver.getExtrusion()->directionX(), 0.0);
    QCOMPARE(receiver.getExtrusion()->directionY(), 0.0);
    QCOMPARE(receiver.getExtrusion()->directionZ(), 1.0);
    QCOMPARE(receiver.getExtrusion()->elevation(), 0.0);
    QCOMPARE(receiver.getAttributes().color(), 0);
    QCOMPARE(receiver.getAttributes().color24(), -1);
    QCOMPARE(receiver.getAttributes().lineType(), std::string("BYLAYER"));

    // The first three arguments are the direction and the fourth is the elevation.
    receiver.setExtrusion(0, 0, -1, 5);
    QCOMPARE(receiver.getExtrusion()->directionZ(), -1.0);
    QCOMPARE(receiver.getExtrusion()->elevation(), 5.0);

    // The very first group is handed over before any entity set the attributes.
    struct FirstGroup : PvDxfRecorder
    {
        // The snapshot comes before the base handler, so it shows the state as the engine hands
        // over the group. Forwarding is still needed, since the checks on calls rely on the
        // recorder's normal work.
        void handleGroup(int code, const char *value) override
        {
            if (groups.isEmpty()) {
                firstAttributes = getAttributes();
                // Dereferencing stores a copy, so later changes to the receiver's extrusion do not
                // reach the snapshot.
                firstExtrusion = *getExtrusion();
            }
            PvDxfRecorder::handleGroup(code, value);
        }
        // These values differ from the expected defaults, so the checks fail if the snapshot is
        // never taken.
        DxfAttributes firstAttributes{"x", 9, 9, 9, "x"};
        DxfExtrusion firstExtrusion;
    };
    DxfEngine engine;
    FirstGroup recorder;
    recorder.firstExtrusion.setDirection(9, 9, 9);
    // The first group is 0/LINE, so the snapshot must still show an empty layer and direction (0,
    // 0, 1). Groups 8 and 210 follow, and the recorded line must carry layer Rohr and an X
    // direction of 1.
    QVERIFY(PvDxfRecorder::readBytes(engine, "0\nLINE\n8\nRohr\n210\n1\n0\nEOF\n", recorder));
    QCOMPARE(recorder.firstAttributes.layer(), std::string());
    QCOMPARE(recorder.firstAttributes.color(), 0);
    QCOMPARE(recorder.firstAttributes.color24(), -1);
    QCOMPARE(recorder.firstAttributes.width(), 0);
    QCOMPARE(recorder.firstExtrusion.directionZ(), 1.0);
    QCOMPARE(recorder.firstExtrusion.directionX(), 0.0);
    QCOMPARE(recorder.firstExtrusion.elevation(), 0.0);
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(recorder.calls[0].attributes.layer(), std::string("Rohr"));
    QCOMPARE(recorder.calls[0].extrusion.directionX(), 1.0);
}

void TestDxfRecords::adapterReadsAnyFileWithoutEffect()
{
    IgnoringReceiver receiver;
    DxfEngine engine;
    QTemporaryFile file;
    QVERIFY(file.open());
    // The text holds one APPID and one ATTDEF, hence the two counts of 1. The LINE and the HATCH,
    // whose single loop has one line edge from (0, 0) to (1, 1), exercise callbacks this receiver
    // does not override.
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n0\nAPPID\n2\nACAD\n0\nATTDEF\n2\nTAG\n0\nHATCH\n91\n1\n"
               "92\n1\n93\n1\n72\n1\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n");
    // The engine reads through the raw file handle, so bytes still in Qt's write buffer would be
    // invisible to it.
    QVERIFY(file.flush());
    // Writing left the position at the end of the file, where the engine would find nothing to
    // read.
    QVERIFY(file.seek(0));
    QVERIFY(engine.readFile(file.handle(), &receiver));
    QCOMPARE(receiver.appIds, 1);
    QCOMPARE(receiver.attDefs, 1);
}

// Q_OBJECT is used in a source file here, so the moc include below has to stay, and after the
// class definition.
PV_TEST_MAIN(TestDxfRecords)
#include "tst_dxfrecords.moc"
