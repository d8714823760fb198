#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvHeaderFooter.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvView.h"

#include <QPaintEngine>
#include <QTextItem>

namespace {

// A paint device that keeps what is drawn on it: the texts with their baseline points and the
// lines, so that the frame's labels and ticks can be compared as values.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { pixmaps.append(r); }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        texts.append(textItem.text());
        textPoints.append(p);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines.append(lines[i]);
    }
    void drawPath(const QPainterPath &) override { ++paths; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++paths; }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    QList<QPointF> textPoints;
    QList<QLineF> lines;
    QList<QRectF> pixmaps;
    int paths = 0;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 4000;
        case PdmWidthMM: case PdmHeightMM: return 1000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 101;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return 1 * devicePixelRatioFScale();
        }
        return 0;
    }
};

} // namespace

// The page scene's decorations: where frame, header, footer and logo lie, and what the frame
// draws. Without a current view nothing is aligned to device pixels, so positions are exact.
class TestPageScene : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void emptyPageHasNoDecorations();
    void frameFollowsTheGrid();
    void columnLabels_data();
    void columnLabels();
    void labelNames_data();
    void labelNames();
    void rowLabelsAreNumbers();
    void sectorSizeWithoutLengthDrawsBandOnly_data();
    void sectorSizeWithoutLengthDrawsBandOnly();
    void borderFrameIsOneRectangle();
    void sectorLinesPaintEvenInsideTheFrame();
    void headerAndFooterBands_data();
    void headerAndFooterBands();
    void headerCellsJoinWithTwoBlanks();
    void logoInItsCorner_data();
    void logoInItsCorner();
    void otherViewsAndPlainRendersLeaveDecorationsOut();

private:
    RecordingEngine &paintBackground(const QRectF &exposed);
    PvPageFrame &frame() { return m_page->settings().frame; }
    // A frame whose border is width units wide, 30 units from the paper's left edge.
    void setBorderWidth(double width, double height = 800.0);

    std::unique_ptr<PvDocument> m_document;
    PvPage *m_page = nullptr;
    std::unique_ptr<RecordingDevice> m_device;
};

void TestPageScene::init()
{
    m_document.reset(new PvDocument);
    m_page = m_document->pageAt(0);
    m_page->settings().grid.gridOrigin = QPointF(0, 0);
    m_page->settings().grid.gridInterval = QSizeF(10, 10);
    m_document->header() = PvHeaderFooter(PvHeaderFooter::Header);
    m_document->footer() = PvHeaderFooter(PvHeaderFooter::Footer);
    frame() = PvPageFrame();
    Pv::renderWithoutDecorations = false;
}

void TestPageScene::setBorderWidth(double width, double height)
{
    m_page->settings().paperWidth = width + 60.0;
    m_page->settings().paperHeight = height + 60.0;
}

RecordingEngine &TestPageScene::paintBackground(const QRectF &exposed)
{
    m_device.reset(new RecordingDevice);
    QPainter painter(m_device.get());
    PvGraphicsScene *scene = m_page->scene();
    scene->drawBackground(&painter, exposed);
    scene->drawForeground(&painter, exposed);
    painter.end();
    return m_device->engine;
}

void TestPageScene::emptyPageHasNoDecorations()
{
    PvGraphicsScene *scene = m_page->scene();
    const RecordingEngine &engine = paintBackground(QRectF(-10, -10, 5000, 5000));
    QCOMPARE(engine.paths, 0);
    QVERIFY(engine.texts.isEmpty());
    QVERIFY(engine.lines.isEmpty());
    QVERIFY(engine.pixmaps.isEmpty());
    QVERIFY(scene->headerRect(nullptr).isNull());
    QVERIFY(scene->footerRect(nullptr).isNull());
    QVERIFY(scene->logoRect().isNull());
}

void TestPageScene::frameFollowsTheGrid()
{
    // Grid interval 40: a border distance of 30 puts the corner on the nearest grid line.
    m_page->settings().grid.gridInterval = QSizeF(40, 40);
    setBorderWidth(1000);
    frame().type = 1;
    const QRectF border = m_page->scene()->printRect(false);
    QCOMPARE(border.topLeft(), QPointF(40, 40));
    frame().type = 2;
    frame().frameWidth = 10;
    QCOMPARE(m_page->scene()->frameRect(false).topLeft(), QPointF(40, 40));
    // The inside of the frame line: half the line width plus 1.
    const double e = frame().lineWidth * 0.5 + 1.0;
    QCOMPARE(m_page->scene()->frameRect(true).topLeft(), QPointF(40 + e, 40 + e));
    QCOMPARE(m_page->scene()->printRect(true).topLeft(), QPointF(40 - e, 40 - e));
}

void TestPageScene::columnLabels_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("ticks"); // x of the top-band ticks from the border's left
    QTest::newRow("five whole sectors") << 1000.0 << QStringList({"A", "B", "C", "D", "E"})
                                        << QList<double>({200, 400, 600, 800});
    QTest::newRow("short rest joins the last") << 1100.0 << QStringList({"A", "B", "C", "D", "E"})
                                               << QList<double>({200, 400, 600, 800});
    QTest::newRow("long rest is a sector") << 1130.0 << QStringList({"A", "B", "C", "D", "E", "F"})
                                           << QList<double>({200, 400, 600, 800, 1000});
    QTest::newRow("half a sector has no label") << 100.0 << QStringList() << QList<double>();
    QTest::newRow("one sector has a label, no tick") << 200.0 << QStringList({"A"}) << QList<double>();
}

void TestPageScene::columnLabels()
{
    QFETCH(double, width);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, ticks);
    setBorderWidth(width, 200.0); // rows: one label "1" each side, no tick
    frame().type = 2;
    const RecordingEngine &engine = paintBackground(QRectF(-10, -10, 5000, 5000));

    // Top and bottom label of each column, then left and right label of the one row.
    QStringList expected;
    for (const QString &label : labels)
        expected << label << label;
    expected << "1" << "1";
    QCOMPARE(engine.texts, expected);

    QList<double> top;
    for (const QLineF &line : engine.lines) {
        if (qFuzzyCompare(line.y1(), 30.0) && qFuzzyCompare(line.y2(), 40.0))
            top << line.x1() - 30.0;
    }
    QCOMPARE(top, ticks);
    // Four corner diagonals and each tick twice (top and bottom).
    QCOMPARE(engine.lines.size(), 4 + 2 * ticks.size());
    // The label of a column is centred between its boundaries.
    if (labels.size() > 1) {
        const double middle = engine.textPoints.at(2).x();
        QVERIFY(middle > 30 + 200 && middle < 30 + 300);
    }
}

void TestPageScene::labelNames_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");
    QTest::newRow("first") << 1 << "A";
    QTest::newRow("26th") << 26 << "Z";
    QTest::newRow("27th") << 27 << "AA";
    QTest::newRow("28th") << 28 << "AB";
    QTest::newRow("52nd") << 52 << "AZ";
    QTest::newRow("703rd") << 703 << "AAA";
}

void TestPageScene::labelNames()
{
    QFETCH(int, column);
    QFETCH(QString, label);
    QCOMPARE(PvGraphicsScene::columnLabel(column), label);
}

void TestPageScene::rowLabelsAreNumbers()
{
    setBorderWidth(100.0, 650.0);
    frame().type = 2;
    const RecordingEngine &engine = paintBackground(QRectF(-10, -10, 5000, 5000));
    QCOMPARE(engine.texts, QStringList({"1", "1", "2", "2", "3", "3"}));
    // Ticks in the left band at 200 and 400 below the border's top.
    QList<double> left;
    for (const QLineF &line : engine.lines) {
        if (qFuzzyCompare(line.x1(), 30.0) && qFuzzyCompare(line.x2(), 40.0))
            left << line.y1() - 30.0;
    }
    QCOMPARE(left, QList<double>({200, 400}));
}

void TestPageScene::sectorSizeWithoutLengthDrawsBandOnly_data()
{
    QTest::addColumn<double>("sectorSize");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -50.0;
}

void TestPageScene::sectorSizeWithoutLengthDrawsBandOnly()
{
    // A sector size of 0 or less read from a file once made the label loops run for ever.
    QFETCH(double, sectorSize);
    setBorderWidth(1000);
    frame().type = 2;
    frame().sectorSize = sectorSize;
    frame().sectorLines = true;
    const RecordingEngine &engine = paintBackground(QRectF(-10, -10, 5000, 5000));
    QCOMPARE(engine.paths, 1);
    QVERIFY(engine.texts.isEmpty());
    QCOMPARE(engine.lines.size(), 4); // the corner diagonals of the band
}

void TestPageScene::borderFrameIsOneRectangle()
{
    setBorderWidth(1000);
    frame().type = 1;
    const RecordingEngine &engine = paintBackground(QRectF(-10, -10, 5000, 5000));
    QCOMPARE(engine.paths, 1);
    QVERIFY(engine.texts.isEmpty());
    QVERIFY(engine.lines.isEmpty());
    // Inside the frame nothing is painted.
    QCOMPARE(paintBackground(QRectF(100, 100, 50, 50)).paths, 0);
}

void TestPageScene::sectorLinesPaintEvenInsideTheFrame()
{
    setBorderWidth(1000);
    frame().type = 2;
    const QRectF inside(100, 100, 50, 50);
    QCOMPARE(paintBackground(inside).paths, 0);
    frame().sectorLines = true;
    const RecordingEngine &engine = paintBackground(inside);
    QCOMPARE(engine.paths, 1);
    // Four column and three row boundaries cross the drawing, from the inner edge of one band
    // to the outer edge of the opposite one.
    QList<QLineF> across;
    for (const QLineF &line : engine.lines) {
        if (qFuzzyCompare(line.y1(), 40.0) && qFuzzyCompare(line.y2(), 830.0))
            across << line;
    }
    QCOMPARE(across.size(), 4);
    QCOMPARE(across.first().x1(), 230.0);
}

void TestPageScene::headerAndFooterBands_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<double>("gap"); // between the band and the border line
    QTest::newRow("no frame: on the border") << 0 << 0.0;
    QTest::newRow("frame: outside its line") << 1 << 0.52 * 0.5 + 1.0;
}

void TestPageScene::headerAndFooterBands()
{
    QFETCH(int, frameType);
    QFETCH(double, gap);
    setBorderWidth(1000);
    frame().type = frameType;
    m_document->header().center = FieldPage;
    m_document->footer().center = FieldPage;
    PvGraphicsScene *scene = m_page->scene();
    const QRectF header = scene->headerRect(nullptr);
    QCOMPARE(header.height(), 8 * 101.6 / 72);
    QCOMPARE(header.bottom(), 30.0 - gap);
    QCOMPARE(header.left(), 30.0 - gap);
    const QRectF footer = scene->footerRect(nullptr);
    QCOMPARE(footer.top(), 830.0 + gap);

    // Only the set cells show; the empty ones draw nothing visible.
    const RecordingEngine &engine = paintBackground(QRectF(-10, -10, 5000, 5000));
    QCOMPARE(engine.texts.count(QStringLiteral("Seite 1 von 1")), 2);
    // The header's text stands above the border, the footer's below it.
    const int first = engine.texts.indexOf(QStringLiteral("Seite 1 von 1"));
    QVERIFY(engine.textPoints.at(first).y() < 30.0);
    QVERIFY(engine.textPoints.at(engine.texts.lastIndexOf(QStringLiteral("Seite 1 von 1"))).y() > 830.0);
    // Within the border the header and footer are left alone.
    QVERIFY(paintBackground(QRectF(100, 100, 50, 50)).texts.isEmpty());
}

void TestPageScene::headerCellsJoinWithTwoBlanks()
{
    setBorderWidth(1000);
    m_document->header().entireLeft = FieldPage;
    m_document->header().left = FieldPage;
    QCOMPARE(paintBackground(QRectF(-10, -10, 5000, 5000)).texts, QStringList({"Seite 1 von 1  Seite 1 von 1"}));
    // A left cell alone has no blanks before it.
    m_document->header().entireLeft = FieldEmpty;
    QCOMPARE(paintBackground(QRectF(-10, -10, 5000, 5000)).texts, QStringList({"Seite 1 von 1"}));
}

void TestPageScene::logoInItsCorner_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPointF>("topLeft"); // from the inner frame rectangle's corners
    const double e = 0.52 * 0.5 + 1.0;
    QTest::newRow("top left") << 1 << QPointF(30 + e, 30 + e);
    QTest::newRow("top right") << 2 << QPointF(1030 - e - 240, 30 + e);
    QTest::newRow("bottom left") << 3 << QPointF(30 + e, 830 - e - 120);
    QTest::newRow("bottom right") << 4 << QPointF(1030 - e - 240, 830 - e - 120);
}

void TestPageScene::logoInItsCorner()
{
    QFETCH(int, position);
    QFETCH(QPointF, topLeft);
    setBorderWidth(1000);
    frame().type = 1;
    frame().logoPos = position;
    // The logo picture is 200 x 100 pixels: 240 x 120 units in the frame.
    const QRectF logo = m_page->scene()->logoRect();
    QCOMPARE(PvGraphicsScene::logoPixmap().size(), QSize(200, 100));
    QCOMPARE(logo.size(), QSizeF(240, 120));
    QVERIFY(qAbs(logo.left() - topLeft.x()) < 1e-9 && qAbs(logo.top() - topLeft.y()) < 1e-9);
    QCOMPARE(paintBackground(logo.adjusted(10, 10, -10, -10)).pixmaps.size(), 1);
    // Away from the logo it is not drawn.
    QCOMPARE(paintBackground(QRectF(logo.right() + 5, logo.bottom() + 5, 2, 2)).pixmaps.size(), 0);
}

void TestPageScene::otherViewsAndPlainRendersLeaveDecorationsOut()
{
    setBorderWidth(1000);
    frame().type = 2;
    frame().logoPos = 1;
    const QRectF all(-10, -10, 5000, 5000);
    {
        // As in the library view: a view that is not an edit view is painting.
        PvView libraryView;
        const PvCurrentViewScope current(&libraryView);
        const RecordingEngine &engine = paintBackground(all);
        QCOMPARE(engine.paths, 0);
        QVERIFY(engine.pixmaps.isEmpty());
    }
    for (bool *flag : {&Pv::renderWithoutDecorations, &Pv::selectionOnly}) {
        *flag = true;
        const RecordingEngine &engine = paintBackground(all);
        *flag = false;
        QCOMPARE(engine.paths, 0);
        QVERIFY(engine.texts.isEmpty());
        QCOMPARE(engine.pixmaps.size(), 1); // the logo still shows
    }
}

PV_TEST_MAIN(TestPageScene)
#include "tst_pagescene.moc"
