/*
 * Checks the layers and guide lines of a page: ids and names, the exact XML, tolerant reading, and
 * limits on values and counts. Both containers are written through a written() overload and read
 * with readXml() on a PvXmlFixture::Reader, whose error flag tells whether the input was accepted.
 * A new PvLayers already holds one layer, while a new PvGuideLines is empty. Reading layers reuses
 * the objects already present, so the state before a read affects the result.
 */
#include "PvTest.h"

#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvXmlFixture.h"

#include <memory>

namespace {

// The result is empty when the container finds nothing worth saving; several tests rely on that.
QByteArray written(const PvLayers &layers)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { layers.writeXml(writer); });
}

QByteArray written(const PvGuideLines &lines)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { lines.writeXml(writer); });
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT
private slots:
    void pageIdsFollowTheContainer();
    void defaultLayerIsNotWritten_data();
    void defaultLayerIsNotWritten();
    void namedLayerRoundTrip();
    void readingReusesAndTrims_data();
    void readingReusesAndTrims();
    void missingAttributesKeepValues();
    void layerRelatesToItsPage();
    void guideLineAngle_data();
    void guideLineAngle();
    void guideLinePositionIsLimited();
    void guideLineSegment_data();
    void guideLineSegment();
    void guideLinesRoundTrip();
    void guideLinesVisibility_data();
    void guideLinesVisibility();
    void tooManyObjectsAreRefused_data();
    void tooManyObjectsAreRefused();
};

void TestLayers::pageIdsFollowTheContainer()
{
    PvLayers layers(nullptr, 42);
    QCOMPARE(layers.id(), 42);
    // The first layer's id follows directly on that of its container: 42, then 43.
    QCOMPARE(layers.layerAt(0)->id(), 43);
    QCOMPARE(layers.currentLayer(), layers.layerAt(0));
    QCOMPARE(layers.layerAt(0)->name(), QStringLiteral("Ebene 1"));
}

void TestLayers::defaultLayerIsNotWritten_data()
{
    // The number selects one setter in the switch of the test; 0 matches no case and leaves the
    // layer untouched.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("writes");
    QTest::newRow("untouched") << 0 << false;
    // autoGray and autoLocked alone do not cause any output. They are saved only once something
    // else makes the layers worth writing, as namedLayerRoundTrip shows for autoGray.
    QTest::newRow("only autoGray") << 1 << false;
    QTest::newRow("only autoLocked") << 2 << false;
    QTest::newRow("hidden") << 3 << true;
    QTest::newRow("described") << 4 << true;
}

void TestLayers::defaultLayerIsNotWritten()
{
    QFETCH(int, change);
    QFETCH(bool, writes);
    PvLayers layers(nullptr);
    PvLayer *layer = layers.layerAt(0);
    switch (change) {
    case 1: layer->setAutoGray(true); break;
    case 2: layer->setAutoLocked(true); break;
    case 3: layer->setVisible(false); break;
    case 4: layer->setInfo(QStringLiteral("Rohre")); break;
    }
    QCOMPARE(!written(layers).isEmpty(), writes);
}

void TestLayers::namedLayerRoundTrip()
{
    PvLayers layers(nullptr);
    layers.layerAt(0)->setName(QStringLiteral("Rohre"));
    layers.createObject(0);
    layers.layerAt(1)->setLocked(true);
    layers.layerAt(1)->setAutoGray(true);
    layers.setCurrentIndex(1);
    const QByteArray xml = written(layers);
    // The second layer has no name attribute because it still carries its default name. The reader
    // makes that name again from the position, giving "Ebene 2".
    QCOMPARE(xml,
             QByteArray("<layers current=\"1\">"
                        "<layer name=\"Rohre\" visible=\"1\" locked=\"0\" printable=\"1\" autoInvisible=\"0\" "
                        "autoLocked=\"0\" autoGray=\"0\" info=\"\"/>"
                        "<layer visible=\"1\" locked=\"1\" printable=\"1\" autoInvisible=\"0\" autoLocked=\"0\" "
                        "autoGray=\"1\" info=\"\"/></layers>"));

    PvLayers read(nullptr);
    PvXmlFixture::Reader reader(xml);
    read.readXml(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(read.count(), 2);
    QCOMPARE(read.layerAt(0)->name(), QStringLiteral("Rohre"));
    QCOMPARE(read.layerAt(1)->name(), QStringLiteral("Ebene 2"));
    QVERIFY(read.layerAt(1)->properties() == layers.layerAt(1)->properties());
    QCOMPARE(read.currentIndex(), 1);
}

void TestLayers::readingReusesAndTrims_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("current");
    const QByteArray three = "<layers current=\"2\"><layer/><layer/><layer/></layers>";
    QTest::newRow("one layer grows to three") << 1 << three << 3 << 2;
    // Without a current attribute the first layer becomes the current one.
    QTest::newRow("seven layers shrink to five")
        << 7 << QByteArray("<layers><layer/><layer/><layer/><layer/><layer/></layers>") << 5 << 0;
    // A layer inside an unknown element does not count, only direct children do. At least one
    // layer must remain, so the count is 1 and the index 1 falls back to 0.
    QTest::newRow("no layer child leaves one default") << 3 << QByteArray("<layers current=\"1\"><x><layer/></x></layers>") << 1 << 0;
    // An index past the end is limited to the last layer: 9 becomes 2.
    QTest::newRow("current beyond the layers") << 1 << QByteArray("<layers current=\"9\"><layer/><layer/><layer/></layers>") << 3 << 2;
}

void TestLayers::readingReusesAndTrims()
{
    QFETCH(int, before);
    QFETCH(QByteArray, xml);
    QFETCH(int, after);
    QFETCH(int, current);
    PvLayers layers(nullptr);
    layers.setCount(before);
    // Taken before reading, to prove later that the same layer object was filled and not a new
    // one.
    const int firstId = layers.layerAt(0)->id();
    PvXmlFixture::Reader reader(xml);
    layers.readXml(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(layers.count(), after);
    QCOMPARE(layers.currentIndex(), current);
    // True for the rows where a layer directly follows the opening tag. The row with the nested
    // layer is left out, so nothing is claimed about the id there.
    if (xml.contains("<layers><layer") || xml.contains("\"><layer"))
        QCOMPARE(layers.layerAt(0)->id(), firstId); // reused layers keep their ids
}

void TestLayers::missingAttributesKeepValues()
{
    PvLayers layers(nullptr);
    // Set beforehand because the XML has no locked attribute; reading has to leave it on.
    layers.layerAt(0)->setLocked(true);
    // Any number but 0 means visible, so 2 does too. The empty name is ignored and the default
    // name stays.
    PvXmlFixture::Reader reader("<layers><layer visible=\"2\" name=\"\"/></layers>");
    layers.readXml(reader.reader());
    QVERIFY(layers.layerAt(0)->isVisible());
    QVERIFY(layers.layerAt(0)->isLocked());
    QCOMPARE(layers.layerAt(0)->name(), QStringLiteral("Ebene 1"));
}

void TestLayers::layerRelatesToItsPage()
{
    PvRegisteredObject page;
    auto *layers = new PvLayers(&page);
    // The related object is the page above the container, not the container itself.
    QCOMPARE(layers->layerAt(0)->relatedObject(17), &page);
    QCOMPARE(layers->layerAt(0)->displayName(), QStringLiteral("'Ebene 1'"));
}

void TestLayers::guideLineAngle_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("kept");
    // Angles are brought into one turn: -90 + 360 = 270, and 725 - 2 × 360 = 5.
    QTest::newRow("negative") << -90.0 << 270.0;
    QTest::newRow("two turns") << 725.0 << 5.0;
    // The kept angle has one decimal place.
    QTest::newRow("rounded down") << 12.34 << 12.3;
    QTest::newRow("rounded up") << 12.35 << 12.4;
    // Rounding comes after the reduction to one turn, so 359.97 becomes 360.0 and is not folded
    // back to 0.
    QTest::newRow("just below a turn") << 359.97 << 360.0;
    // Regression: a huge angle from a file looped for ever in steps of 360.
    QTest::newRow("huge") << 1e300 << PvGuideLine::normalizedAngle(std::fmod(1e300, 360.0));
    // Neither a NaN nor an infinity has a usable remainder, so both become 0.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << 0.0;
}

void TestLayers::guideLineAngle()
{
    QFETCH(double, typed);
    QFETCH(double, kept);
    PvGuideLines lines(nullptr);
    // Declared after its container, the line is destroyed first, while the container it was
    // created with still exists.
    PvGuideLine line(&lines);
    line.setAngle(typed);
    QCOMPARE(line.angle(), kept);
    // The upper bound is inclusive because of the rounding case just below a full turn.
    QVERIFY(line.angle() >= 0.0 && line.angle() <= 360.0);
}

void TestLayers::guideLinePositionIsLimited()
{
    PvGuideLines lines(nullptr);
    PvGuideLine line(&lines);
    line.setPosition(QPointF(9000, -12000));
    // Each coordinate is limited on its own to the range from -8000 to 8000.
    QCOMPARE(line.position(), QPointF(8000, -8000));
    QCOMPARE(line.name(), QStringLiteral("Hilfslinie 1"));
}

void TestLayers::guideLineSegment_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<bool>("horizontal");
    // The line passes through the position (100, 200), but its ends sit at fixed coordinates of
    // ±80000 and are not centred on that point: y runs from -80000 to 80000, not from -79800 to
    // 80200.
    QTest::newRow("vertical") << 0.0 << QLineF(100, -80000, 100, 80000) << false;
    QTest::newRow("horizontal") << 90.0 << QLineF(80000, 200, -80000, 200) << true;
    // The same line as for 0 degrees with its ends swapped. QLineF compares start and end
    // separately, so the direction is tested too.
    QTest::newRow("downwards") << 180.0 << QLineF(100, 80000, 100, -80000) << false;
    QTest::newRow("leftwards") << 270.0 << QLineF(-80000, 200, 80000, 200) << true;
}

void TestLayers::guideLineSegment()
{
    QFETCH(double, angle);
    QFETCH(QLineF, segment);
    QFETCH(bool, horizontal);
    PvGuideLines lines(nullptr);
    PvGuideLine line(&lines);
    line.setPosition(QPointF(100, 200));
    line.setAngle(angle);
    QCOMPARE(line.line(), segment);
    QCOMPARE(line.isHorizontal(), horizontal);
}

void TestLayers::guideLinesRoundTrip()
{
    PvGuideLines lines(nullptr);
    // Creating the line with the container as its argument is enough to add it; no further call is
    // needed before writing.
    auto *line = new PvGuideLine(&lines);
    line->setPosition(QPointF(-20, 400));
    line->setAngle(-45);
    line->setColor(QColor(255, 0, 0, 128));
    line->setOnTop(true);
    lines.setVisible(false);
    const QByteArray xml = written(lines);
    // Positions are saved at a quarter of their size in memory: -20 becomes -5 and 400 becomes
    // 100, and reading multiplies by 4. The angle -45 is saved as 315, and the colour starts with
    // its alpha, 128 being hex 80.
    QCOMPARE(xml, QByteArray("<guideLines visible=\"0\"><guideLine x=\"-5\" y=\"100\" alpha=\"315\" "
                             "color=\"#80ff0000\" onTop=\"1\" fixed=\"0\"/></guideLines>"));
    PvGuideLines read(nullptr);
    PvXmlFixture::Reader reader(xml);
    read.readXml(reader.reader());
    QCOMPARE(read.count(), 1);
    QVERIFY(!read.isVisible());
    QCOMPARE(read.lineAt(0)->position(), QPointF(-20, 400));
    QCOMPARE(read.lineAt(0)->angle(), 315.0);
    QCOMPARE(read.lineAt(0)->color(), QColor(255, 0, 0, 128));
    QVERIFY(read.lineAt(0)->onTop());
}

void TestLayers::guideLinesVisibility_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPointF>("position");
    // The value is judged as a number and not as a word, so "false" does not hide the lines. The x
    // of -5000 becomes -20000, well past the 8000 that setPosition allows, and the missing y stays
    // 0.
    QTest::newRow("the word false is visible") << QByteArray("<guideLines visible=\"false\"><guideLine x=\"-5000\"/></guideLines>")
                                               << true << QPointF(-20000, 0);
    QTest::newRow("zero hides") << QByteArray("<guideLines visible=\"0\"><guideLine y=\"1\"/></guideLines>") << false
                                << QPointF(0, 4);
}

void TestLayers::guideLinesVisibility()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, visible);
    QFETCH(QPointF, position);
    PvGuideLines lines(nullptr);
    PvXmlFixture::Reader reader(xml);
    lines.readXml(reader.reader());
    QCOMPARE(lines.isVisible(), visible);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.lineAt(0)->position(), position); // positions from files are not limited
    // Without lines nothing is written, not even the hidden state.
    PvGuideLines empty(nullptr);
    // The hidden state is lost on saving here, so an empty container comes back visible.
    empty.setVisible(false);
    QVERIFY(written(empty).isEmpty());
}

// Every layer or guide line read checks its name against all before it: a small file of
// empty elements held the program for minutes.
void TestLayers::tooManyObjectsAreRefused_data()
{
    QTest::addColumn<bool>("layers");
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("refused");
    // Test columns are matched by exact type, so the limit is cast to int before it goes into the
    // row. Exactly the limit is still accepted; one more is refused.
    QTest::newRow("layers at the limit") << true << int(PvLayers::MaxLayers) << false;
    QTest::newRow("layers beyond") << true << PvLayers::MaxLayers + 1 << true;
    QTest::newRow("guide lines at the limit") << false << int(PvGuideLines::MaxLines) << false;
    QTest::newRow("guide lines beyond") << false << PvGuideLines::MaxLines + 1 << true;
}

void TestLayers::tooManyObjectsAreRefused()
{
    QFETCH(bool, layers);
    QFETCH(int, elements);
    QFETCH(bool, refused);
    const QByteArray element = layers ? "<layer/>" : "<guideLine/>";
    QByteArray xml = layers ? "<layers>" : "<guideLines>";
    for (int i = 0; i < elements; ++i)
        xml += element;
    xml += layers ? "</layers>" : "</guideLines>";

    QObject page;
    // Both containers are built for every row, but only the one chosen by the flag is read into
    // and counted.
    PvLayers layerList(&page);
    PvGuideLines lineList(&page);
    PvXmlFixture::Reader reader(xml);
    if (layers)
        layerList.readXml(reader.reader());
    else
        lineList.readXml(reader.reader());
    // The refusal is raised as an error on the XML reader; readXml() itself is called without
    // looking at a result.
    QCOMPARE(reader->hasError(), refused);
    const int count = layers ? layerList.count() : lineList.count();
    // Holds for refused input as well: reading must stop adding objects at the limit, not just
    // report the excess afterwards.
    QVERIFY(count <= (layers ? int(PvLayers::MaxLayers) : int(PvGuideLines::MaxLines)));
    // An exact count is required only for accepted input. How many objects remain after a refusal
    // is left open, within the limit above.
    if (!refused)
        QCOMPARE(count, elements);
}

PV_TEST_MAIN(TestLayers)
#include "tst_layers.moc"
