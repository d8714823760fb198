/*
 * Checks how page settings turn paper codes, orientation and grid divisors into lengths, and how
 * those settings survive being written to XML and read back. Paper lengths come out in scene
 * units, four to a millimetre, so A4 with its 210 by 297 mm is 840 by 1188. Most tests set fields
 * on a settings object and compare what its methods derive from them. The XML tests instead go
 * through pageXml(), which writes a page element, and readPage(), which has the first page of a
 * new document read it.
 */
#include "PvTest.h"

#include "PvDocument.h"
#include "PvPage.h"
#include "PvPageSettings.h"
#include "PvPaperSizes.h"
#include "PvUnits.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"

#include <limits>

// Qt Test finds the private slots by name and runs a slot once for each row filled in by the slot
// of the same name plus _data. Rename such a pair together, or the test loses its table.
class TestPageSettings : public QObject
{
    Q_OBJECT
private slots:
    void paperSize_data();
    void paperSize();
    void orientationLeavesCustomSizeAlone();
    void gridInterval_data();
    void gridInterval();
    void paperFormat_data();
    void paperFormat();
    void comparisonsIgnoreColourNames();
    void units_data();
    void units();
    void elementsRoundTrip();
    void elementsRead_data();
    void elementsRead();
};

namespace {

QByteArray pageXml(const PvPageSettings &settings, bool viewState)
{
    // The settings write into an element that is already open, so the page element is put around
    // them here; readPage() takes the result as it is.
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        writer.writeStartElement(PvXmlKeywords::Page);
        settings.writeXml(writer, viewState);
        writer.writeEndElement();
    });
}

// The settings the page reader makes of a "page" element, paper and grid settled.
PvPageSettings readPage(const QByteArray &xml, bool *error = nullptr)
{
    // The document lives only for this call, which is why the settings are returned by value and
    // not as a reference into its page.
    PvDocument document;
    PvXmlFixture::Reader reader(xml);
    document.pageAt(0)->readXml(reader.reader());
    if (error)
        *error = reader->hasError();
    return document.pageAt(0)->settings();
}

} // namespace

void TestPageSettings::paperSize_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("custom");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("A4 landscape") << 0 << 1 << QSizeF() << QSizeF(1188, 840);
    QTest::newRow("A4 portrait") << 0 << 0 << QSizeF() << QSizeF(840, 1188);
    // Orientation 0 takes the table entry as it stands and 1 swaps it. Ledger is stored wide,
    // 431.8 by 279.4 mm, so here portrait gives the larger width, 1727.2, and landscape the
    // smaller.
    QTest::newRow("Ledger portrait keeps its wide entry") << 28 << 0 << QSizeF() << QSizeF(1727.2, 1117.6);
    QTest::newRow("Ledger landscape") << 28 << 1 << QSizeF() << QSizeF(1117.6, 1727.2);
    // Each side is limited by itself in millimetres before scaling: 5000 becomes 2000 mm, or 8000
    // units, and 5 becomes 10 mm, or 40 units.
    QTest::newRow("custom limited to 10 .. 2000 mm") << 30 << 1 << QSizeF(5000, 5) << QSizeF(8000, 40);
    // Regression: a code from a damaged file indexed past the table.
    QTest::newRow("code beyond the table reads as A4") << 31 << 1 << QSizeF() << QSizeF(1188, 840);
    QTest::newRow("negative code reads as A4") << -3 << 0 << QSizeF() << QSizeF(840, 1188);
    // One side that is not a number rejects the whole custom size. The -4 is not raised to the 10
    // mm minimum either, so both sides stay those of the A4 sheet set before.
    QTest::newRow("custom not a number keeps the current size")
        << 30 << 1 << QSizeF(std::numeric_limits<double>::quiet_NaN(), -4) << QSizeF(1188, 840);
}

void TestPageSettings::paperSize()
{
    QFETCH(int, code);
    QFETCH(int, orientation);
    QFETCH(QSizeF, custom);
    QFETCH(QSizeF, expected);
    PvPageSettings settings;
    // This gives the object a known A4 size first, which the row with the unusable custom size
    // must still show after the second call.
    settings.setPaperSize(0);
    // Assigning the field changes no lengths by itself; the setPaperSize() call that follows
    // applies the orientation to the table entry.
    settings.paperOrientation = orientation;
    settings.setPaperSize(code, custom);
    // The stored code must be a valid one even where the row passed 31 or -3, since later lookups
    // start from the field and not from the argument.
    QVERIFY(PvPaperSizes::isValidCode(settings.paperSize));
    QCOMPARE(settings.paperWidth, expected.width());
    QCOMPARE(settings.paperHeight, expected.height());
}

void TestPageSettings::orientationLeavesCustomSizeAlone()
{
    PvPageSettings settings;
    settings.setPaperSize(30, QSizeF(100, 50));
    // With custom paper the request is ignored altogether: the orientation stays 1 and the width
    // stays 100 mm, or 400 units. After the change to A4 the same call takes effect and the width
    // becomes 840.
    settings.setOrientation(0);
    QCOMPARE(settings.paperOrientation, 1);
    QCOMPARE(settings.paperWidth, 400.0);
    settings.setPaperSize(0);
    settings.setOrientation(0);
    QCOMPARE(settings.paperWidth, 840.0);
    QVERIFY(!settings.samePaper(PvPageSettings()));
}

void TestPageSettings::gridInterval_data()
{
    QTest::addColumn<int>("docGrid");
    QTest::addColumn<double>("interval");
    QTest::newRow("base") << 1 << 10.0;
    QTest::newRow("half") << 2 << 5.0;
    QTest::newRow("quarter") << 4 << 2.5;
    // Only 1, 2 and 4 are divisors, so 3 leaves the base of 10 undivided and does not give 3.33.
    QTest::newRow("other divisors act as 1") << 3 << 10.0;
}

void TestPageSettings::gridInterval()
{
    QFETCH(int, docGrid);
    QFETCH(double, interval);
    PvPageSettings settings;
    settings.grid.docGrid = docGrid;
    // The interval is a derived field. Setting docGrid does not change it until this call divides
    // the base, for example 10 / 4 = 2.5.
    settings.updateGridInterval();
    QCOMPARE(settings.grid.gridInterval, QSizeF(interval, interval));
}

void TestPageSettings::paperFormat_data()
{
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("orientation");
    QTest::newRow("A4 landscape") << QSizeF(900, 600) << 0 << 1;
    // Content exactly as large as the sheet still fits, so the limits are inclusive.
    QTest::newRow("A4 portrait") << QSizeF(840, 1188) << 0 << 0;
    // 800 by 700 would fit A4 either way up, as 800 is below 840 too; landscape is the expected
    // choice.
    QTest::newRow("small and wide") << QSizeF(800, 700) << 0 << 1;
    QTest::newRow("A3 portrait") << QSizeF(1000, 1500) << 8 << 0;
    QTest::newRow("A2 landscape") << QSizeF(2000, 1500) << 7 << 1;
    QTest::newRow("A1 portrait") << QSizeF(2000, 3000) << 6 << 0;
    // 5000 is more than either side of A0 (3364 by 4756 units). Content too large for the sheets
    // falls back to A0 landscape and reports no failure.
    QTest::newRow("A0 landscape") << QSizeF(5000, 5000) << 5 << 1;
    QTest::newRow("A0 portrait") << QSizeF(3000, 4000) << 5 << 0;
}

void TestPageSettings::paperFormat()
{
    QFETCH(QSizeF, content);
    QFETCH(int, code);
    QFETCH(int, orientation);
    // -1 is no orientation, so the test fails if paperFormat() leaves its output argument unset.
    int found = -1;
    QCOMPARE(PvPage::paperFormat(content.width(), content.height(), found), code);
    QCOMPARE(found, orientation);
}

void TestPageSettings::comparisonsIgnoreColourNames()
{
    PvPageFrame a;
    PvPageFrame b;
    // The name of a colour takes no part in the comparison, while a changed line width does.
    b.lineColorName = QStringLiteral("Anders");
    QVERIFY(a == b);
    b.lineWidth = 1.0;
    QVERIFY(a != b);
    PvPageGrid g;
    PvPageGrid h;
    h.gridColorName = QStringLiteral("Anders");
    // The interval follows from the base and the divisor, so a differing one does not make two
    // grids unequal. The origin does count, down to a shift of 1e-9.
    h.gridInterval = QSizeF(3, 3);
    QVERIFY(g == h);
    h.gridOrigin.setX(1e-9);
    QVERIFY(g != h);
}

void TestPageSettings::units_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unit");
    QTest::newRow("mm upper case") << "MM" << 1;
    QTest::newRow("px") << "px" << 0;
    QTest::newRow("in") << "in" << 3;
    // Names that are not known, the empty one included, fall back to unit 2, while upper and lower
    // case are treated alike.
    QTest::newRow("unknown gives cm") << "pt" << 2;
    QTest::newRow("empty gives cm") << "" << 2;
}

void TestPageSettings::units()
{
    QFETCH(QString, name);
    QFETCH(int, unit);
    QCOMPARE(Pv::unitFromName(name), unit);
    // 4 and -1 lie just outside the unit codes 0 to 3 and must give an empty name, not a read past
    // the names.
    QVERIFY(Pv::unitName(4).isEmpty());
    QVERIFY(Pv::unitName(-1).isEmpty());
    QCOMPARE(Pv::unitName(1), QStringLiteral("mm"));
    QCOMPARE(Pv::unitDecimals(0, 4), 1);
    QCOMPARE(Pv::unitDecimals(1, 3), 3);
    QCOMPARE(Pv::unitDecimals(7, 1), 3);
}

void TestPageSettings::elementsRoundTrip()
{
    PvPageSettings settings;
    settings.setPaperSize(30, QSizeF(500, 250));
    settings.info = QStringLiteral("Übersicht");
    settings.gridUnit = 3;
    settings.grid.gridType = 2;
    // The base differs in width and height so that a mix-up of the two shows. With docGrid 2 the
    // reader has to arrive at an interval of 20 / 2 = 10 by 8 / 2 = 4.
    settings.grid.gridBase = QSizeF(20, 8);
    settings.grid.gridOrigin = QPointF(4, -4);
    settings.grid.docGrid = 2;
    settings.grid.gridLayer = 2;
    settings.grid.gridColor = QColor(10, 20, 30, 40);
    settings.snapEnabled = false;
    settings.snapPoints = 65;
    settings.frame.type = 2;
    settings.frame.borderLeft = 12;
    settings.frame.logoPos = 3;
    settings.frame.sectorLines = true;
    settings.frame.backgroundColor = QColor(1, 2, 3);
    settings.dpi = 150.5;
    settings.horizScrollPos = 17;

    const PvPageSettings read = readPage(pageXml(settings, true));
    QCOMPARE(read.paperSize, 30);
    QCOMPARE(read.paperWidth, 2000.0);
    QCOMPARE(read.paperHeight, 1000.0);
    QCOMPARE(read.info, settings.info);
    QCOMPARE(read.gridUnit, 3);
    // This holds although updateGridInterval() was never called on the written settings, because
    // grid equality leaves the interval out. The interval is therefore compared separately on the
    // next line.
    QVERIFY(read.grid == settings.grid);
    QCOMPARE(read.grid.gridInterval, QSizeF(10, 4));
    QCOMPARE(read.snapEnabled, false);
    QCOMPARE(read.snapPoints, 65);
    QVERIFY(read.frame == settings.frame);
    QCOMPARE(read.dpi, 150.5);
    QCOMPARE(read.horizScrollPos, 17);

    // Without the document's view-state bit the page keeps "never shown".
    const QByteArray plain = pageXml(settings, false);
    QVERIFY(!plain.contains("<dpi"));
    QCOMPARE(readPage(plain).dpi, 0.0);
    // An empty info text is left out of the XML, so default settings write no such element.
    QVERIFY(!pageXml(PvPageSettings(), false).contains("<info"));
}

void TestPageSettings::elementsRead_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<int>("snapPoints");
    QTest::addColumn<int>("gridVisibleLayer");
    QTest::addColumn<double>("interval");
    // The older on/off element maps to the value 128. Rows without either snap element expect 192,
    // the default.
    QTest::newRow("old snap switch") << QByteArray("<snapPos i=\"1\"/>") << 128 << 1 << 10.0;
    QTest::newRow("snapPoints after snapPos wins") << QByteArray("<snapPos i=\"1\"/><snapPoints i=\"5\"/>") << 5 << 1 << 10.0;
    QTest::newRow("hidden grid") << QByteArray("<gridLayer i=\"0\"/>") << 192 << 0 << 10.0;
    QTest::newRow("stored interval is recomputed")
        << QByteArray("<gridBase w=\"5\" h=\"5\"/><gridInterval w=\"1\" h=\"1\"/><docGrid i=\"4\"/>") << 192 << 1 << 5.0;
    // An unknown element must be skipped with its whole content: were the nested snapPoints read,
    // the value would be 1 and not 192.
    QTest::newRow("unknown children are skipped")
        << QByteArray("<future a=\"1\"><snapPoints i=\"1\"/></future><gridUnit s=\"MM\"/>") << 192 << 1 << 10.0;
}

void TestPageSettings::elementsRead()
{
    QFETCH(QByteArray, children);
    QFETCH(int, snapPoints);
    QFETCH(int, gridVisibleLayer);
    QFETCH(double, interval);
    // Starting with true makes the test fail if readPage() does not report the reader's state.
    bool error = true;
    const PvPageSettings read = readPage("<page>" + children + "</page>", &error);
    QVERIFY(!error);
    QCOMPARE(read.snapPoints, snapPoints);
    QCOMPARE(read.grid.gridVisibleLayer, gridVisibleLayer);
    QCOMPARE(read.grid.gridInterval, QSizeF(interval, interval));
    // This is 1 in each row: it is the default where gridUnit is missing, and also what "MM" reads
    // as.
    QCOMPARE(read.gridUnit, 1);
}

// Q_OBJECT stands in a source file here, so the generated meta-object code is included right after
// this line; without it the class does not link.
PV_TEST_MAIN(TestPageSettings)
#include "tst_pagesettings.moc"
