/*
 * Checks how QMR files become items on a page. The tests assemble the bytes of a file with the
 * builder, load them into a document and inspect its first page: the items, their scene geometry,
 * pens, brushes, fonts and pixmaps, or the error left by a damaged file. Only path building is
 * called directly, without a file. Two tests also paint the page and measure the time, so that
 * extreme values or masses of records cannot stall it unnoticed. File coordinates appear in the
 * scene multiplied by four, and many expected numbers rest on that.
 */
#include "PvTest.h"

#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPolygonPath.h"
#include "PvQmrBuilder.h"
#include "PvQmrReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtMath>

#include <functional>

namespace {

using B = PvQmrBuilder;
using Values = QHash<QByteArray, QByteArray>;

// One page whose item list the caller fills; the end of the list is added here.
QByteArray pageWith(const std::function<void(PvQmrBuilder &)> &items)
{
    PvQmrBuilder builder;
    builder.header(1);
    builder.page("Blatt");
    // The closing end of the page is written after the callback returns, so a callback has to
    // close each group it opens. With one end too few, the page's own end would close the group
    // instead.
    items(builder);
    builder.end();
    return builder.bytes();
}

// Loads the bytes; the document keeps the items.
bool load(PvDocument &document, const QByteArray &bytes)
{
    // QBuffer works on a non-const array, hence the copy. Copy and buffer are gone when the
    // function returns, so the document has to take all it needs during the call.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    return document.loadFromBuffer(&buffer);
}

QList<PvItem *> itemsOf(const PvDocument &document)
{
    return document.pageAt(0)->topLevelItems();
}

// Takes two corners, not a position and a size: 10, 20, 30, 60 is 20 wide and 40 high in the file,
// 80 by 160 in the scene. Entries in more replace the defaults of the same key, because
// QHash::insert overwrites; fills() exchanges "FS" this way.
Values rectangle(float x1, float y1, float x2, float y2, const Values &more = {})
{
    Values values{{"LS", B::line(1, 1)}, {"FS", B::fill(0)}, {"RC", B::floats({x1, y1, x2, y2})}};
    for (auto it = more.begin(); it != more.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// Null stands for three outcomes: the load failed, the page does not hold exactly one item, or
// that item is no round rectangle. Callers test the pointer with QVERIFY, which cannot be used in
// here because on failure it returns without a value.
PvItemRoundRect *onlyRectangle(PvDocument &document, const QByteArray &bytes)
{
    if (!load(document, bytes) || itemsOf(document).size() != 1)
        return nullptr;
    return dynamic_cast<PvItemRoundRect *>(itemsOf(document).first());
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner ending in _data
// once for each row that partner adds.
class TestQmrItems : public QObject
{
    Q_OBJECT

private slots:
    void paths_data();
    void paths();
    void polygons();
    void pens_data();
    void pens();
    void fills_data();
    void fills();
    void rectangles();
    void arcs_data();
    void arcs();
    void texts_data();
    void texts();
    void unsafeValuesAreRepaired_data();
    void unsafeValuesAreRepaired();
    void pictures();
    void damagedPictures_data();
    void damagedPictures();
    void groups();
    void keepOneChild_data();
    void keepOneChild();
    void nesting();
    void skippedRecords();
    void damagedItems_data();
    void damagedItems();
    void readingIsBounded_data();
    void readingIsBounded();
};

// The points are in file units. The expected elements are in scene units relative to the position,
// which is the first point: with a first point of 10, 10 the position is 40, 40, and the point 20,
// 30 becomes 40, 80.
void TestQmrItems::paths_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QVector<QPointF>>("elements");
    QTest::addColumn<QVector<int>>("elementTypes");

    // In a QPainterPath a cubic is one C element followed by two D elements, the last being its
    // end point. The tangents of curve nodes become control points by a third of their scaled
    // length: 3 * 4 / 3 puts the first one 4 behind the start, 6 * 4 / 3 puts the second one 8
    // before the end, hence 4, 0 and 120, -8 in the row "two curve nodes".
    const int M = QPainterPath::MoveToElement;
    const int L = QPainterPath::LineToElement;
    const int C = QPainterPath::CurveToElement;
    const int D = QPainterPath::CurveToDataElement;
    QTest::newRow("polyline of simple nodes")
        << QVector<QPointF>{{10, 10}, {20, 10}, {20, 30}} << QByteArray(3, '\0') << false << QPointF(40, 40)
        << QVector<QPointF>{{0, 0}, {40, 0}, {40, 80}} << QVector<int>{M, L, L};
    // 2000 becomes 8000 in the scene and is cut to 4000, the largest distance allowed from the
    // first point.
    QTest::newRow("far point clamped")
        << QVector<QPointF>{{0, 0}, {2000, -2000}} << QByteArray(2, '\0') << false << QPointF(0, 0)
        << QVector<QPointF>{{0, 0}, {4000, -4000}} << QVector<int>{M, L};
    // -3000 becomes -12000 and is cut to -4000. The second point is still measured from the first
    // as stored in the file, 10 units or 40 in the scene, so clamping moves the shape without
    // squeezing it.
    QTest::newRow("position clamped")
        << QVector<QPointF>{{-3000, 10}, {-2990, 10}} << QByteArray(2, '\0') << false << QPointF(-4000, 40)
        << QVector<QPointF>{{0, 0}, {40, 0}} << QVector<int>{M, L};
    // P0, its outgoing and incoming tangent, then P1 and its two.
    QTest::newRow("two curve nodes")
        << QVector<QPointF>{{10, 10}, {3, 0}, {0, 0}, {40, 10}, {0, 0}, {0, 6}} << QByteArray("\x04\x05", 2) << false
        << QPointF(40, 40) << QVector<QPointF>{{0, 0}, {4, 0}, {120, -8}, {120, 0}} << QVector<int>{M, C, D, D};
    // Type 4 makes a node use three entries, its point and two tangents. Four entries leave the
    // second node incomplete, so no cubic is built and only the starting move remains.
    QTest::newRow("curve node without its tangents")
        << QVector<QPointF>{{10, 10}, {3, 0}, {0, 0}, {40, 10}} << QByteArray("\x04\x04", 2) << false
        << QPointF(40, 40) << QVector<QPointF>{{0, 0}} << QVector<int>{M};
    // The two tangents of the first node have to be stepped over even though a line follows.
    // Otherwise 3, 0 would be taken for the next point instead of 20, 10.
    QTest::newRow("line after a curve node")
        << QVector<QPointF>{{10, 10}, {3, 0}, {0, 0}, {20, 10}} << QByteArray("\x04\x00", 2) << false
        << QPointF(40, 40) << QVector<QPointF>{{0, 0}, {40, 0}} << QVector<int>{M, L};
    QTest::newRow("more types than points")
        << QVector<QPointF>{{0, 0}, {1, 0}} << QByteArray(5, '\0') << false << QPointF(0, 0)
        << QVector<QPointF>{{0, 0}, {4, 0}} << QVector<int>{M, L};
    QTest::newRow("no points") << QVector<QPointF>{} << QByteArray(2, '\0') << false << QPointF(0, 0)
                               << QVector<QPointF>{{0, 0}} << QVector<int>{M};
}

void TestQmrItems::paths()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QByteArray, types);
    QFETCH(bool, closed);
    QFETCH(QPointF, position);
    QFETCH(QVector<QPointF>, elements);
    QFETCH(QVector<int>, elementTypes);
    QVector<float> xy;
    for (const QPointF &p : points)
        xy << float(p.x()) << float(p.y());
    QPointF pos;
    // The point count is in pairs, while xy holds two floats for each. The type count is passed
    // separately, because a file can declare more types than points, and the path must end with
    // whichever runs out first.
    const PvPolygonPath path = PvQmrReader::buildPath(xy.constData(), points.size(),
                                                      reinterpret_cast<const quint8 *>(types.constData()),
                                                      types.size(), closed, &pos);
    QCOMPARE(pos, position);
    QCOMPARE(path.elementCount(), elements.size());
    for (int i = 0; i < elements.size(); ++i) {
        QCOMPARE(path.elementType(i), elementTypes.at(i));
        QCOMPARE(path.elementPosition(i), elements.at(i));
    }
    // The node flags of a curve node reach its cubic's end.
    if (elementTypes.contains(QPainterPath::CurveToElement))
        QCOMPARE(int(path.nodeFlags(3)), types.at(1) & 3);
}

void TestQmrItems::polygons()
{
    PvDocument document;
    QVERIFY(load(document, pageWith([](PvQmrBuilder &b) {
        b.add(101, {{"LS", B::line(3, 2, 255, 0, 0)}, {"LF", QByteArray(3, '\0')},
                    {"LP", B::points({{10, 10}, {20, 10}, {20, 30}})}});
        b.add(102, {{"LS", B::line(1, 1)}, {"FS", B::fill(1, 0, 255, 0)}, {"LF", QByteArray(3, '\0')},
                    {"LP", B::points({{0, 0}, {10, 0}, {10, 10}})}});
        // A single point is no line: dropped.
        b.add(101, {{"LS", B::line(1, 1)}, {"LF", QByteArray(1, '\0')}, {"LP", B::points({{5, 5}})}});
        // Points beyond the 3000 kept are not read; the path ends at the last kept one.
        QVector<QPointF> many;
        // x alternates between 0 and 1 and y grows by 0.01, so neighbouring points differ and stay
        // far below the coordinate limit: the last y is 30.99, about 124 in the scene.
        for (int i = 0; i < 3100; ++i)
            many.append(QPointF(i % 2, i * 0.01));
        b.add(101, {{"LS", B::line(1, 1)}, {"LF", QByteArray(3100, '\0')}, {"LP", B::points(many)}});
    })));
    const QList<PvItem *> items = itemsOf(document);
    // Four records were added; the one with a single point leaves no item and no gap in the list.
    QCOMPARE(items.size(), 3);
    auto *polyline = dynamic_cast<PvItemPolygon *>(items.at(0));
    QVERIFY(polyline);
    QVERIFY(!polyline->isClosed());
    QCOMPARE(polyline->pos(), QPointF(40, 40));
    const QPainterPath path = polyline->geometryPath();
    QCOMPARE(path.elementCount(), 3);
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(40, 0));
    QCOMPARE(QPointF(path.elementAt(2)), QPointF(40, 80));
    QCOMPARE(int(polyline->pen().style), int(PvPen::DashLine));
    QCOMPARE(polyline->pen().color, QColor(255, 0, 0));
    QVERIFY(!polyline->hasBrush());

    auto *polygon = dynamic_cast<PvItemPolygon *>(items.at(1));
    QVERIFY(polygon);
    QVERIFY(polygon->isClosed());
    QCOMPARE(int(polygon->brush().style), int(PvBrush::SolidFill));
    QCOMPARE(polygon->brush().color, QColor(0, 255, 0));

    auto *many = dynamic_cast<PvItemPolygon *>(items.at(2));
    QVERIFY(many);
    // 1000 node types kept: the move and 999 lines.
    QCOMPARE(many->geometryPath().elementCount(), 1000);
}

// Width codes 0 to 6 give 0.4, 1, 2, 3, 4, 6 and 8, so from 5 on the code is no longer the width.
// An unknown width code falls back to 1, an unknown style code to a solid line. Solid lines have
// round caps, the dotted and dashed ones flat caps.
void TestQmrItems::pens_data()
{
    QTest::addColumn<int>("styleCode");
    QTest::addColumn<int>("widthCode");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("cap");
    QTest::addColumn<double>("width");
    QTest::newRow("no line") << 0 << 0 << int(PvPen::NoLine) << int(PvPen::RoundCap) << 0.4;
    QTest::newRow("solid, width code 0") << 1 << 0 << int(PvPen::SolidLine) << int(PvPen::RoundCap) << 0.4;
    QTest::newRow("solid") << 1 << 1 << int(PvPen::SolidLine) << int(PvPen::RoundCap) << 1.0;
    QTest::newRow("dots") << 2 << 2 << int(PvPen::DotLine) << int(PvPen::FlatCap) << 2.0;
    QTest::newRow("dashes") << 3 << 5 << int(PvPen::DashLine) << int(PvPen::FlatCap) << 6.0;
    QTest::newRow("dash dot") << 4 << 4 << int(PvPen::DashDotLine) << int(PvPen::FlatCap) << 4.0;
    QTest::newRow("dash dot dot") << 5 << 3 << int(PvPen::DashDotDotLine) << int(PvPen::FlatCap) << 3.0;
    QTest::newRow("dash 1 3") << 6 << 6 << int(PvPen::WideDashLine) << int(PvPen::FlatCap) << 8.0;
    QTest::newRow("dash 1 5, width code 6") << 7 << 6 << int(PvPen::WiderDashLine) << int(PvPen::FlatCap) << 8.0;
    QTest::newRow("code 8 as 7") << 8 << 1 << int(PvPen::WiderDashLine) << int(PvPen::FlatCap) << 1.0;
    QTest::newRow("unknown codes") << 99 << 99 << int(PvPen::SolidLine) << int(PvPen::RoundCap) << 1.0;
}

void TestQmrItems::pens()
{
    QFETCH(int, styleCode);
    QFETCH(int, widthCode);
    QFETCH(int, style);
    QFETCH(int, cap);
    QFETCH(double, width);
    PvDocument document;
    PvItemRoundRect *item = onlyRectangle(document, pageWith([&](PvQmrBuilder &b) {
        b.add(103, rectangle(0, 0, 10, 10, {{"LS", B::line(styleCode, widthCode, 0, 128, 255)}}));
    }));
    QVERIFY(item);
    const PvPen pen = item->pen();
    QCOMPARE(int(pen.style), style);
    // For the row "no line" the test ends here, so its cap and width columns are not compared.
    if (style == PvPen::NoLine)
        return; // the item keeps no line
    QCOMPARE(int(pen.cap), cap);
    QCOMPARE(pen.width, width);
    QCOMPARE(pen.color, QColor(0, 128, 255));
    QCOMPARE(pen.bkColor, Pv::noColor);

    // The colour of "none" leaves the line black.
    PvDocument none;
    // The triple 2, 0, 0 taken literally would be a red barely different from black, so only the
    // exact comparison below shows that it was treated as "none".
    item = onlyRectangle(none, pageWith([&](PvQmrBuilder &b) {
        b.add(103, rectangle(0, 0, 10, 10, {{"LS", B::line(styleCode, widthCode, 2, 0, 0)}}));
    }));
    QVERIFY(item);
    QCOMPARE(item->pen().color, QColor(Qt::black));
}

void TestQmrItems::fills_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QColor>("color");
    const QColor file(10, 20, 30);
    // For fills without a pattern the reader has to leave the default alone. Taking it from a
    // default-constructed brush keeps the rows right if that default changes.
    const int any = int(PvBrush().pattern);
    QTest::newRow("none") << 0 << int(PvBrush::NoFill) << any << QColor(Qt::black);
    QTest::newRow("solid") << 1 << int(PvBrush::SolidFill) << any << file;
    // Codes 2 and 3 ignore the colour stored in the file, which is 10, 20, 30 in each row; the
    // codes from 4 on use it.
    QTest::newRow("code 2: black Dense7") << 2 << int(PvBrush::PatternFill) << int(PvBrush::Dense7Pattern) << QColor(Qt::black);
    QTest::newRow("code 3: black Dense7") << 3 << int(PvBrush::PatternFill) << int(PvBrush::Dense7Pattern) << QColor(Qt::black);
    QTest::newRow("horizontal") << 4 << int(PvBrush::PatternFill) << int(PvBrush::HorPattern) << file;
    QTest::newRow("vertical") << 5 << int(PvBrush::PatternFill) << int(PvBrush::VerPattern) << file;
    QTest::newRow("forward diagonal") << 6 << int(PvBrush::PatternFill) << int(PvBrush::FDiagPattern) << file;
    QTest::newRow("backward diagonal") << 7 << int(PvBrush::PatternFill) << int(PvBrush::BDiagPattern) << file;
    QTest::newRow("cross") << 8 << int(PvBrush::PatternFill) << int(PvBrush::CrossPattern) << file;
    QTest::newRow("diagonal cross") << 9 << int(PvBrush::PatternFill) << int(PvBrush::DiagCrossPattern) << file;
    QTest::newRow("10 and above") << 200 << int(PvBrush::SolidFill) << any << file;
}

void TestQmrItems::fills()
{
    QFETCH(int, code);
    QFETCH(int, style);
    QFETCH(int, pattern);
    QFETCH(QColor, color);
    PvDocument document;
    PvItemRoundRect *item = onlyRectangle(document, pageWith([&](PvQmrBuilder &b) {
        b.add(103, rectangle(0, 0, 10, 10, {{"FS", B::fill(code, 10, 20, 30)}}));
    }));
    QVERIFY(item);
    const PvBrush brush = item->brush();
    QCOMPARE(int(brush.style), style);
    QCOMPARE(int(brush.pattern), pattern);
    // Compares the packed values, so two colours count as equal when red, green, blue and alpha
    // agree, however QColor stores them.
    QCOMPARE(brush.color.rgb(), color.rgb());
    if (style == PvBrush::PatternFill)
        QCOMPARE(brush.bkColor, Pv::noColor);
}

void TestQmrItems::rectangles()
{
    PvDocument document;
    QVERIFY(load(document, pageWith([](PvQmrBuilder &b) {
        b.add(103, rectangle(10, 20, 30, 60, {{"RR", B::floats({2.5f})}}));
        // Turned by 90 degrees about its centre.
        b.add(103, rectangle(0, 0, 20, 10, {{"AG", B::i16(900)}}));
        // Beyond the limits: position and size clamped.
        b.add(103, rectangle(-1500, 0, 2000, 1500));
        // Drawn backwards: no extent, dropped.
        b.add(103, rectangle(30, 0, 10, 10));
    })));
    const QList<PvItem *> items = itemsOf(document);
    QCOMPARE(items.size(), 3);
    auto *plain = dynamic_cast<PvItemRoundRect *>(items.at(0));
    QVERIFY(plain);
    QCOMPARE(plain->pos(), QPointF(40, 80));
    QCOMPARE(plain->storedWidth(), 80.0);
    QCOMPARE(plain->storedHeight(), 160.0);
    QCOMPARE(plain->storedRadius(), 10.0);
    QVERIFY(plain->transform().isIdentity());
    QCOMPARE(plain->zValue(), 0.0);
    QVERIFY(plain->flags() & QGraphicsItem::ItemIsSelectable);

    auto *turned = dynamic_cast<PvItemRoundRect *>(items.at(1));
    QVERIFY(turned);
    QCOMPARE(turned->zValue(), 1.0);
    // Angles are stored in tenths of a degree, so 900 is a quarter turn. The box of 80 by 40 has
    // its centre at 40, 20; turned about that point it covers 40 by 80 around the same centre. The
    // size is compared with a tolerance, because the rotation leaves rounding errors.
    const QRectF shown = turned->mapToScene(turned->geometryRect()).boundingRect();
    QCOMPARE(shown.center(), QPointF(40, 20));
    QVERIFY(qAbs(shown.width() - 40) < 1e-6 && qAbs(shown.height() - 80) < 1e-6);

    auto *clamped = dynamic_cast<PvItemRoundRect *>(items.at(2));
    QVERIFY(clamped);
    // The left edge of -1500 becomes -6000 and is cut to -4000. The width of 3500 becomes 14000
    // and the height of 1500 becomes 6000; both are cut to 4000.
    QCOMPARE(clamped->pos(), QPointF(-4000, 0));
    QCOMPARE(clamped->storedWidth(), 4000.0);
    QCOMPARE(clamped->storedHeight(), 4000.0);
    // The page's scene rectangle grows over the items.
    QVERIFY(document.pageAt(0)->sceneRect().contains(QPointF(-3999, 3999)));
}

// "ST" and "SP" are tenths of a degree, and the expected angles run the other way round from a
// zero a quarter turn off: start is 90 - SP / 10 and stop is 90 - ST / 10, brought into one turn.
// For 900 and 2700 this gives -180, that is 180, and 0, given as 360 so that stop stays above
// start. A full ellipse is stored as 0 and 0 instead, which a span beyond two turns also becomes.
// "AC" 1 leaves the outline open.
void TestQmrItems::arcs_data()
{
    QTest::addColumn<int>("st");
    QTest::addColumn<int>("sp");
    QTest::addColumn<int>("ac");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("closed");
    QTest::newRow("full ellipse") << 0 << 3600 << 0 << 0.0 << 0.0 << true;
    QTest::newRow("quarter") << 0 << 900 << 0 << 0.0 << 90.0 << true;
    QTest::newRow("lower half, open") << 900 << 2700 << 1 << 180.0 << 360.0 << false;
    QTest::newRow("backwards") << 2700 << 900 << 0 << 0.0 << 180.0 << true;
    QTest::newRow("more than a turn") << 0 << 4500 << 0 << 0.0 << 90.0 << true;
    QTest::newRow("beyond two turns") << 0 << 7300 << 0 << 0.0 << 0.0 << true;
    QTest::newRow("equal angles") << 450 << 450 << 0 << 45.0 << 45.0 << true;
}

void TestQmrItems::arcs()
{
    QFETCH(int, st);
    QFETCH(int, sp);
    QFETCH(int, ac);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(bool, closed);
    PvDocument document;
    QVERIFY(load(document, pageWith([&](PvQmrBuilder &b) {
        Values values = rectangle(5, 5, 25, 15);
        values.insert("ST", B::i16(qint16(st)));
        values.insert("SP", B::i16(qint16(sp)));
        values.insert("AC", B::u8(quint8(ac)));
        b.add(104, values);
    })));
    QCOMPARE(itemsOf(document).size(), 1);
    auto *ellipse = dynamic_cast<PvItemEllipse *>(itemsOf(document).first());
    QVERIFY(ellipse);
    QCOMPARE(ellipse->storedStartAngle(), start);
    QCOMPARE(ellipse->storedStopAngle(), stop);
    QCOMPARE(ellipse->isClosed(), closed);
    QCOMPARE(ellipse->pos(), QPointF(20, 20));
    QCOMPARE(ellipse->storedWidth(), 80.0);
    QCOMPARE(ellipse->storedHeight(), 40.0);
}

// "TF": colour, height in points, weight, italic, underline, strike-out, face name.
QByteArray textFont(int height, int weight, const QByteArray &face)
{
    // The block has a fixed size of 54 bytes, zero where nothing is set. Colour takes bytes 0 to
    // 2, height 4 and 5, weight 12 and 13. Bytes 14 and 16 are set and 15 between them stays 0, so
    // texts() can expect italic on and underline off and would notice a reader that is one byte
    // out.
    QByteArray tf(54, '\0');
    tf[0] = char(200);
    tf[1] = char(100);
    tf[2] = char(50);
    tf.replace(4, 2, B::i16(qint16(height)));
    tf.replace(12, 2, B::i16(qint16(weight)));
    tf[14] = 1;
    tf[16] = 1;
    // The name has 32 bytes, from 22 to the end of the block. Replacing as many bytes as are put
    // in keeps the size at 54; a longer name is cut.
    tf.replace(22, qMin(face.size(), 32), face.left(32));
    return tf;
}

// For "JH" the codes 0 and 1 are left, 2 is right and 3 centred; for "JV" 0 and 1 are top, 2 is
// bottom and 3 centred. Right alignment puts the left corner one whole width before the anchor,
// which is the offset of -1.
void TestQmrItems::texts_data()
{
    QTest::addColumn<int>("jh");
    QTest::addColumn<int>("jv");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPointF>("offset"); // from the anchor, in units of the text's width and height
    QTest::addColumn<QPointF>("shift");  // the margin offset, in scene units
    QTest::newRow("left top") << 0 << 0 << 0 << QPointF(0, 0) << QPointF(-2, 0);
    QTest::newRow("right, centred vertically") << 2 << 3 << 0 << QPointF(-1, -0.5) << QPointF(0, 0);
    QTest::newRow("centred, bottom") << 3 << 2 << 0 << QPointF(-0.5, -1) << QPointF(0, 0);
    QTest::newRow("left top, turned 90") << 1 << 1 << 900 << QPointF(0, 0) << QPointF(0, -2);
}

void TestQmrItems::texts()
{
    QFETCH(int, jh);
    QFETCH(int, jv);
    QFETCH(int, angle);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, shift);
    PvDocument document;
    QVERIFY(load(document, pageWith([&](PvQmrBuilder &b) {
        // The text literal is split after \xb0 because C is a hexadecimal digit and would
        // otherwise be read as part of the escape. The single byte b0 has to arrive as the degree
        // sign.
        b.add(105, {{"TF", textFont(12, 700, "PT Serif")}, {"JH", B::u8(quint8(jh))}, {"JV", B::u8(quint8(jv))},
                    {"PO", B::floats({50, 25})}, {"AG", B::i16(qint16(angle))}, {"TX", "80 \xb0" "C\0"}});
        // No text, no item.
        b.add(105, {{"TF", textFont(12, 400, "PT Serif")}, {"PO", B::floats({50, 25})}});
    })));
    QCOMPARE(itemsOf(document).size(), 1);
    auto *text = dynamic_cast<PvItemText *>(itemsOf(document).first());
    QVERIFY(text);
    QVERIFY(text->isValid());
    const PvFont font = text->font();
    QCOMPARE(font.foreground, QColor(200, 100, 50));
    QCOMPARE(font.bold, quint8(1));
    QCOMPARE(font.italic, quint8(1));
    QCOMPARE(font.underline, quint8(0));
    // 12 points at four thirds of a pixel each make 16 pixels.
    QCOMPARE(qRound(font.pixelSize), 16);
    QVERIFY(text->htmlText().contains(QStringLiteral("80 °C")));

    const double w = text->storedWidth();
    const double h = text->storedHeight();
    QVERIFY(w > 0 && h > 0);
    // The anchor 50, 25 is 200, 100 in the scene. The offset is added without turning it, so a
    // turned row works here only with an offset of zero; its margin of -2, 0 turned by 90 degrees
    // is the shift 0, -2. Width and height come from the item, as they depend on the font in use.
    const QPointF expected = QPointF(200, 100) + shift + QPointF(offset.x() * w, offset.y() * h);
    const QPointF corner = text->mapToScene(QPointF(0, 0));
    QVERIFY2(qAbs(corner.x() - expected.x()) < 1e-6 && qAbs(corner.y() - expected.y()) < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
}

// An 8-bit run-length bitmap of two colours: every row one run of colour 1, then the end.
QByteArray runLength(int width, int height)
{
    // Each row is a count, a colour index and the pair 0, 0 that ends the row; the pair 0, 1 ends
    // the bitmap. At most four rows of at most 255 pixels are written, so the data stays tiny
    // whatever size is announced: 2048 by 2048 needs 18 bytes of runs.
    QByteArray runs;
    for (int y = 0; y < qMin(height, 4); ++y)
        runs += B::u8(quint8(qMin(width, 255))) + B::u8(1) + B::u8(0) + B::u8(0);
    runs += B::u8(0) + B::u8(1);
    // A header of 40 bytes with depth 8 and compression 1, which is run-length coding, then a
    // palette of two entries, then the runs. The second entry ends up as bytes 0, 0, 255, 0, which
    // is red.
    return B::u32(40) + B::i32(width) + B::i32(height) + B::u16(1) + B::u16(8) + B::u32(1) + B::u32(quint32(runs.size()))
           + B::i32(0) + B::i32(0) + B::u32(2) + B::u32(0) + B::u32(0xffffff) + B::u32(0xff0000) + runs; // palette entries are blue, green, red, 0
}

// Four thirds of 999 is 1332, the size that each greater height is held to; 12 points pass through
// unchanged as 16 pixels.
void TestQmrItems::unsafeValuesAreRepaired_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixels");
    // Fault guarded: a "TF" height of 32767 pt became a font of 43 689 px, and a few lines of it
    // stalled the layout for minutes; control characters of names and texts went into files
    // that then did not open.
    QTest::newRow("largest height") << 32767 << 1332;
    QTest::newRow("height beyond the box") << 1000 << 1332;
    QTest::newRow("height of the box") << 999 << 1332;
    QTest::newRow("usual height") << 12 << 16;
}

void TestQmrItems::unsafeValuesAreRepaired()
{
    QFETCH(int, height);
    QFETCH(int, pixels);
    PvQmrBuilder builder;
    builder.header(1);
    // Each control character between other characters has to become one space, in the page name,
    // in the group's name and info and in the text. The literals are split so that the digits or
    // letters that follow are not read into the hexadecimal escape.
    builder.page("Blatt\x0b" "1");
    builder.add(100, {{"NA", "Ventil\x0b" "1\0"}, {"IN", "DN\x01" "50\0"}});
    builder.add(103, rectangle(10, 10, 20, 20));
    builder.end();
    builder.add(105, {{"TF", textFont(height, 400, "PT Sans")}, {"PO", B::floats({50, 25})},
                      {"TX", "A\x0b" "B\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\rW\0"}});
    builder.end();
    QElapsedTimer timer;
    // The clock runs from before loading until after the first painting, so a slow layout is
    // caught in whichever of the two steps it happens.
    timer.start();
    PvDocument document;
    QVERIFY(load(document, builder.bytes()));
    PvPage *page = document.pageAt(0);
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    page->scene()->render(&painter, QRectF(0, 0, 64, 64), page->sceneRect());
    painter.end();
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QString::number(timer.elapsed())));

    QCOMPARE(page->name(), QStringLiteral("Blatt 1"));
    const QList<PvItem *> items = itemsOf(document);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->name(), QStringLiteral("Ventil 1"));
    QCOMPARE(items.at(0)->info(), QStringLiteral("DN 50"));
    auto *text = dynamic_cast<PvItemText *>(items.at(1));
    QVERIFY(text);
    QCOMPARE(qRound(text->font().pixelSize), pixels);
    QVERIFY(text->htmlText().contains(QStringLiteral("A B")));
}

void TestQmrItems::pictures()
{
    PvDocument document;
    QVERIFY(load(document, pageWith([](PvQmrBuilder &b) {
        // The box "SZ" of 2 by 1 gives 8 by 4 in the scene, while the pixmap keeps its own 4 by 2
        // pixels.
        b.add(106, {{"BM", B::dib(4, 2, 0x00ff00)}, {"PO", B::floats({10, 10})}, {"SZ", B::floats({2, 1})}});
        // A box from the file smaller than the picture: the picture keeps its own size.
        b.add(106, {{"BM", B::dib(20, 10)}, {"PO", B::floats({0, 0})}, {"SZ", B::floats({1, 1})}});
        // The old core header of 12 bytes.
        QByteArray core = B::u32(12) + B::u16(2) + B::u16(2) + B::u16(1) + B::u16(24);
        // Two pixels of 24 bits take 6 bytes, and DIB rows are padded to a multiple of four, so
        // two rows need 2 * 8 = 16 bytes. They follow the header directly, without a palette.
        core += QByteArray(16, '\x7f');
        b.add(106, {{"BM", core}, {"SZ", B::floats({1, 1})}});
        b.add(106, {{"BM", runLength(4, 2)}, {"SZ", B::floats({1, 1})}});
    })));
    const QList<PvItem *> items = itemsOf(document);
    QCOMPARE(items.size(), 4);
    auto *picture = dynamic_cast<PvItemPixmap *>(items.at(0));
    QVERIFY(picture);
    QCOMPARE(picture->pos(), QPointF(40, 40));
    QCOMPARE(picture->storedWidth(), 8.0);
    QCOMPARE(picture->storedHeight(), 4.0);
    QCOMPARE(picture->pixmap().size(), QSize(4, 2));
    QCOMPARE(picture->pixmap().toImage().pixelColor(1, 1), QColor(0, 255, 0));

    auto *large = dynamic_cast<PvItemPixmap *>(items.at(1));
    QVERIFY(large);
    // The box of 1 by 1 would be 4 by 4 in the scene, less than the picture's 20 by 10, so the
    // pixel size is taken as the scene size.
    QCOMPARE(large->storedWidth(), 20.0);
    QCOMPARE(large->storedHeight(), 10.0);
    auto *old = dynamic_cast<PvItemPixmap *>(items.at(2));
    QVERIFY(old);
    QCOMPARE(old->pixmap().size(), QSize(2, 2));
    auto *runs = dynamic_cast<PvItemPixmap *>(items.at(3));
    QVERIFY(runs);
    // The last pixel of the lower row: it is red only if the first run was closed correctly and
    // the second one reached its full length.
    QCOMPARE(runs->pixmap().toImage().pixelColor(3, 1), QColor(255, 0, 0));
}

void TestQmrItems::damagedPictures_data()
{
    QTest::addColumn<QByteArray>("dib");
    const QByteArray good = B::dib(4, 2);
    // Overwrites bytes without changing the length, so each row differs from a good picture in the
    // patched fields alone. The offsets follow the 40-byte header in the order runLength() writes
    // it: size at 0, width at 4, height at 8, depth at 14, compression at 16, data size at 20 and
    // colours used at 32.
    auto patched = [&](int offset, const QByteArray &bytes) {
        QByteArray dib = good;
        dib.replace(offset, bytes.size(), bytes);
        return dib;
    };
    QTest::newRow("shorter than its header") << good.left(30);
    QTest::newRow("shorter than its pixels") << good.left(good.size() - 1);
    // In the DIB format a negative height marks rows stored from top to bottom; this reader is
    // expected to drop such a picture like the damaged ones.
    QTest::newRow("negative height") << patched(8, B::i32(-2));
    QTest::newRow("negative width") << patched(4, B::i32(-4));
    QTest::newRow("overflowing height") << patched(8, B::i32(0x7fffffff));
    QTest::newRow("overflowing width and height") << patched(4, B::i32(0x7fffffff) + B::i32(0x7fffffff));
    QTest::newRow("header size at its largest") << patched(0, B::u32(0xffffffff));
    QTest::newRow("colours used at their largest") << patched(32, B::u32(0xffffffff));
    QTest::newRow("run-length size beyond the field") << patched(16, B::u32(1) + B::u32(0x7fffffff));
    QTest::newRow("no bitmap format") << patched(14, B::u16(3));
    // Run-length data of a few bytes that announces a picture of 16000 x 16000 pixels.
    QTest::newRow("run-length size not backed by data") << runLength(16000, 16000);
    QTest::newRow("a few bytes") << QByteArray("\x28\x00", 2);
}

void TestQmrItems::damagedPictures()
{
    // The picture is dropped; the page and the items after it are read.
    QFETCH(QByteArray, dib);
    PvDocument document;
    QVERIFY2(load(document, pageWith([&](PvQmrBuilder &b) {
        b.add(106, {{"BM", dib}, {"PO", B::floats({0, 0})}, {"SZ", B::floats({10, 10})}});
        b.add(103, rectangle(0, 0, 10, 10));
    })), qPrintable(document.errorString()));
    QCOMPARE(itemsOf(document).size(), 1);
    QCOMPARE(itemsOf(document).first()->type(), int(PvItem::RoundRectKind));
}

void TestQmrItems::groups()
{
    PvDocument document;
    QVERIFY(load(document, pageWith([](PvQmrBuilder &b) {
        // All bits of "FL" are set, yet only the two flags compared below may reach the item. The
        // info holds its umlaut as the UTF-8 pair c3 a4, unlike the one-byte text in texts().
        b.add(100, {{"FL", B::u8(0xff)}, {"NA", "Ventil\0"}, {"IN", "DN 50 \xc3\xa4\0"}});
        b.add(103, rectangle(10, 10, 20, 20));
        b.add(100);
        b.add(104, rectangle(30, 10, 40, 30));
        b.end();
        b.end();
        // An empty group is dropped.
        b.add(100);
        b.end();
        b.add(103, rectangle(0, 0, 1, 1));
    })));
    const QList<PvItem *> items = itemsOf(document);
    QCOMPARE(items.size(), 2);
    auto *group = dynamic_cast<PvItemGroup *>(items.at(0));
    QVERIFY(group);
    QCOMPARE(group->name(), QStringLiteral("Ventil"));
    QCOMPARE(group->info(), QStringLiteral("DN 50 ä"));
    QCOMPARE(group->libraryFlags(), PvItem::LibraryElement | PvItem::ShowDescription);
    // The empty group between the two used up no stacking number, so the rectangle after it gets
    // 1.
    QCOMPARE(items.at(1)->zValue(), 1.0);
    // The origin sits on the top-left corner of the children's extent.
    QCOMPARE(group->pos(), QPointF(40, 40));
    const QList<PvItem *> children = group->items();
    QCOMPARE(children.size(), 2);
    QVERIFY(!(children.at(0)->flags() & QGraphicsItem::ItemIsSelectable));
    QCOMPARE(children.at(0)->zValue(), 0.0);
    QCOMPARE(children.at(1)->zValue(), 1.0);
    QCOMPARE(children.at(0)->scenePos(), QPointF(40, 40));
    auto *inner = dynamic_cast<PvItemGroup *>(children.at(1));
    QVERIFY(inner);
    QCOMPARE(inner->items().size(), 1);
    // Positions add up through both groups to the place given in the file, 30 * 4 = 120 and 10 * 4
    // = 40. With the ellipse reaching to 40, 30 the children cover 40, 40 to 160, 120, the
    // rectangle checked next.
    QCOMPARE(inner->items().first()->scenePos(), QPointF(120, 40));
    QCOMPARE(group->sceneBoundingRect().adjusted(-2, -2, 2, 2).contains(QRectF(40, 40, 120, 80)), true);
    // Two groups, two rectangles and the ellipse; the empty group never reached the page.
    QCOMPARE(document.pageAt(0)->itemCount(), 5);
}

// The child number i, counted from 1, is i units wide, so the width of the survivor tells which
// one it was: index 1 is the second child and 2 * 4 = 8 wide. An index outside the list is pulled
// to the nearest end.
void TestQmrItems::keepOneChild_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("width");
    QTest::newRow("index 1") << 1 << 3 << 8;
    QTest::newRow("past the end keeps the last") << 5 << 3 << 12;
    QTest::newRow("negative keeps the first") << -1 << 3 << 4;
    QTest::newRow("no children, no group") << 0 << 0 << 0;
}

void TestQmrItems::keepOneChild()
{
    QFETCH(int, kept);
    QFETCH(int, children);
    QFETCH(int, width);
    PvDocument document;
    QVERIFY(load(document, pageWith([&](PvQmrBuilder &b) {
        b.add(109, {{"CR", B::i16(qint16(kept))}, {"NA", "Armatur\0"}});
        for (int i = 1; i <= children; ++i)
            b.add(103, rectangle(0, 0, float(i), 1));
        b.end();
    })));
    const QList<PvItem *> items = itemsOf(document);
    if (children == 0) {
        QVERIFY(items.isEmpty());
        return;
    }
    QCOMPARE(items.size(), 1);
    auto *group = dynamic_cast<PvItemGroup *>(items.first());
    QVERIFY(group);
    QCOMPARE(group->name(), QStringLiteral("Armatur"));
    QCOMPARE(group->items().size(), 1);
    QCOMPARE(dynamic_cast<PvItemRect *>(group->items().first())->storedWidth(), double(width));
}

void TestQmrItems::nesting()
{
    // The rectangle goes into the innermost group, so none of the groups is empty. Empty ones
    // would be dropped, and the count below would not reach the depth.
    auto nested = [](int depth) {
        return pageWith([depth](PvQmrBuilder &b) {
            for (int i = 0; i < depth; ++i)
                b.add(100);
            b.add(103, rectangle(0, 0, 1, 1));
            for (int i = 0; i < depth; ++i)
                b.end();
        });
    };
    PvDocument deep;
    QVERIFY2(load(deep, nested(PvQmrReader::MaxGroupDepth)), qPrintable(deep.errorString()));
    QCOMPARE(deep.pageAt(0)->kindCount(PvItem::GroupKind), PvQmrReader::MaxGroupDepth);
    // One level more is a damaged file, not a deeper stack.
    PvDocument tooDeep;
    QVERIFY(!load(tooDeep, nested(PvQmrReader::MaxGroupDepth + 1)));
    QCOMPARE(tooDeep.errorString(), QStringLiteral("Invalid QMR - File"));
}

void TestQmrItems::skippedRecords()
{
    // Records of kinds the reader passes over leave the items around them alone.
    PvDocument document;
    QVERIFY(load(document, pageWith([](PvQmrBuilder &b) {
        b.add(107, {{"XX", "unknown"}});
        b.add(103, rectangle(0, 0, 10, 10));
        // The two skipped records carry 7 and 300 bytes, so the reader has to step over them by
        // their own sizes. With a wrong step the ellipse behind them would be lost or misread.
        b.add(107, {{"XX", QByteArray(300, 'x')}});
        b.add(104, rectangle(0, 0, 10, 10));
    })));
    QCOMPARE(itemsOf(document).size(), 2);
    QCOMPARE(itemsOf(document).at(1)->type(), int(PvItem::EllipseKind));
}

void TestQmrItems::damagedItems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("rectangle record shorter than its fields") << pageWith([](PvQmrBuilder &b) {
        // Ten bytes are fewer than the 16 that the four floats of the "RC" field need on their
        // own.
        b.addRaw(quint64(b.indexOf(103)), QByteArray(10, '\x01'));
    });
    QTest::newRow("group name past its record") << pageWith([](PvQmrBuilder &b) {
        // The length in front of the name announces 0x7fffffff bytes while three follow, so it has
        // to be checked against the record before anything is read or allocated by it.
        b.addRaw(quint64(b.indexOf(100)), B::u8(0) + B::varint(0x7fffffff) + "abc");
        b.end();
    });
    // The bytes are built by a lambda that is called on the spot, because pageWith() would add an
    // end and so close the group.
    QTest::newRow("group without end") << [] {
        PvQmrBuilder b;
        b.header(1);
        b.page();
        b.add(100);
        b.add(103, rectangle(0, 0, 1, 1));
        return b.bytes();
    }();
}

void TestQmrItems::damagedItems()
{
    QFETCH(QByteArray, bytes);
    PvDocument document;
    QVERIFY(!load(document, bytes));
    QCOMPARE(document.errorString(), QStringLiteral("Invalid QMR - File"));
    // A failed load leaves the document with one page and no items, even where a complete
    // rectangle came before the damage, as in the group without end. Nothing half read may stay
    // behind.
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.pageAt(0)->itemCount(), 0);
}

// A file of one page whose rectangle records declare the fields the reader looks up in the
// reverse order, each behind 100 empty ones: every lookup walks most of 500 fields.
QByteArray wideRectangles(int count)
{
    PvQmrBuilder builder;
    // Pairs of field name and size in bytes. The values in data below have to follow in just this
    // order, 4 + 2 + 16 + 9 + 6 = 37 bytes; the "Z" fields have size 0 and add nothing to a
    // record. Changing a field here means changing data as well.
    const QList<B::Field> read{{"RR", 4}, {"AG", 2}, {"RC", 16}, {"FS", 9}, {"LS", 6}};
    QList<B::Field> fields;
    for (const B::Field &field : read) {
        fields.append(field);
        for (int i = 0; i < 100; ++i)
            fields.append({"Z" + QByteArray::number(i % 10), 0});
    }
    const int wide = builder.addType(103, fields);
    builder.header(1);
    builder.page("Blatt");
    const QByteArray data = B::floats({0}) + B::i16(0) + B::floats({10, 10, 30, 20}) + B::fill(0) + B::line(1, 1);
    for (int i = 0; i < count; ++i)
        builder.addRaw(quint64(wide), data);
    builder.end();
    return builder.bytes();
}

void TestQmrItems::readingIsBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rectangles");
    QTest::addColumn<int>("texts");    // -1: fewer than in the file, the rest named by the notice
    QTest::addColumn<int>("pictures"); // likewise
    // Faults guarded: every field lookup walked all declared fields with a device seek each, so
    // that 50 000 such records took 46 s; 20 000 texts built a text control each while reading
    // and again at the first paint (10 s); pictures were decoded without bound.
    QTest::newRow("fields behind 500 empty ones, 50 000 rectangles") << wideRectangles(50000) << 50000 << 0 << 0;
    // The texts are laid out in rows of 150, one unit apart, so 20 000 of them fill 134 rows and
    // lie at different places.
    QTest::newRow("20 000 texts") << pageWith([](PvQmrBuilder &b) {
        for (int i = 0; i < 20000; ++i)
            b.add(105, {{"TF", textFont(12, 400, "Arial")}, {"PO", B::floats({float(10 + i % 150), float(10 + i / 150 % 250)})},
                        {"TX", "T" + QByteArray::number(i) + '\0'}});
    }) << 0 << -1 << 0;
    // 16 MiB each once decoded, from a few bytes of runs.
    QTest::newRow("40 pictures of 2048 x 2048") << pageWith([](PvQmrBuilder &b) {
        for (int i = 0; i < 40; ++i)
            b.add(106, {{"BM", runLength(2048, 2048)}, {"SZ", B::floats({10, 10})}});
    }) << 0 << 0 << -1;
}

void TestQmrItems::readingIsBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rectangles);
    QFETCH(int, texts);
    QFETCH(int, pictures);
    // Opened as a file, as a user opens it: every seek of a file costs a read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qmr"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closing writes out what QFile still buffers; without it the document could open a file that
    // is cut short.
    file.close();
    QElapsedTimer timer;
    timer.start();
    PvDocument document;
    QVERIFY2(document.openFile(path, false), qPrintable(document.errorString()));
    PvPage *page = document.pageAt(0);
    // Opening, activating and the first painting all count towards the time limit, so work put off
    // from reading until painting is measured too.
    page->activateItems();
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->scene()->render(&painter, QRectF(0, 0, 128, 128), page->sceneRect());
    painter.end();
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));

    QCOMPARE(page->kindCount(PvItem::RoundRectKind), rectangles);
    const int keptTexts = page->kindCount(PvItem::TextKind);
    const int keptPictures = page->kindCount(PvItem::PixmapKind);
    const QString notice = document.loadNotice();
    // A row without -1 expects everything to be kept and, because nothing was left out, no notice.
    if (texts >= 0 && pictures >= 0) {
        QCOMPARE(keptTexts, texts);
        QCOMPARE(keptPictures, pictures);
        QVERIFY2(notice.isEmpty(), qPrintable(notice));
        return;
    }
    // What was kept came first in the file; what was left out is counted in the notice.
    const int leftTexts = texts < 0 ? 20000 - keptTexts : 0;
    // 20 000 and 40 repeat the loop counts of the data rows and have to change with them. The
    // notice names both kinds, so the one that was not cut appears with 0.
    const int leftPictures = pictures < 0 ? 40 - keptPictures : 0;
    QVERIFY(keptTexts > 0 || texts == 0);
    QVERIFY(keptPictures > 0 || pictures == 0);
    // Some of the limited kind must be missing and, by the checks above, some must be kept. If a
    // raised limit let all of them through, the row would fail here and need more records.
    QVERIFY(leftTexts > 0 || texts == 0);
    QVERIFY(leftPictures > 0 || pictures == 0);
    QVERIFY2(notice.contains(QLatin1String("input.qmr"))
                 && notice.contains(QStringLiteral("Weggelassen wurden %1 Texte und %2 Bilder.").arg(leftTexts).arg(leftPictures)),
             qPrintable(notice));
}

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it is included
// below, where the full class is known.
PV_TEST_MAIN(TestQmrItems)
#include "tst_qmritems.moc"
