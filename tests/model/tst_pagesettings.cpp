#include "PvTest.h"

#include "PvPage.h"
#include "PvPageSettings.h"
#include "PvPaperSizes.h"
#include "PvUnits.h"

#include <limits>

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
};

void TestPageSettings::paperSize_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("custom");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("A4 landscape") << 0 << 1 << QSizeF() << QSizeF(1188, 840);
    QTest::newRow("A4 portrait") << 0 << 0 << QSizeF() << QSizeF(840, 1188);
    QTest::newRow("Ledger portrait keeps its wide entry") << 28 << 0 << QSizeF() << QSizeF(1727.2, 1117.6);
    QTest::newRow("Ledger landscape") << 28 << 1 << QSizeF() << QSizeF(1117.6, 1727.2);
    QTest::newRow("custom limited to 10 .. 2000 mm") << 30 << 1 << QSizeF(5000, 5) << QSizeF(8000, 40);
    // Regression: a code from a damaged file indexed past the table.
    QTest::newRow("code beyond the table reads as A4") << 31 << 1 << QSizeF() << QSizeF(1188, 840);
    QTest::newRow("negative code reads as A4") << -3 << 0 << QSizeF() << QSizeF(840, 1188);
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
    settings.setPaperSize(0);
    settings.paperOrientation = orientation;
    settings.setPaperSize(code, custom);
    QVERIFY(PvPaperSizes::isValidCode(settings.paperSize));
    QCOMPARE(settings.paperWidth, expected.width());
    QCOMPARE(settings.paperHeight, expected.height());
}

void TestPageSettings::orientationLeavesCustomSizeAlone()
{
    PvPageSettings settings;
    settings.setPaperSize(30, QSizeF(100, 50));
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
    QTest::newRow("other divisors act as 1") << 3 << 10.0;
}

void TestPageSettings::gridInterval()
{
    QFETCH(int, docGrid);
    QFETCH(double, interval);
    PvPageSettings settings;
    settings.grid.docGrid = docGrid;
    settings.updateGridInterval();
    QCOMPARE(settings.grid.gridInterval, QSizeF(interval, interval));
}

void TestPageSettings::paperFormat_data()
{
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("orientation");
    QTest::newRow("A4 landscape") << QSizeF(900, 600) << 0 << 1;
    QTest::newRow("A4 portrait") << QSizeF(840, 1188) << 0 << 0;
    QTest::newRow("small and wide") << QSizeF(800, 700) << 0 << 1;
    QTest::newRow("A3 portrait") << QSizeF(1000, 1500) << 8 << 0;
    QTest::newRow("A2 landscape") << QSizeF(2000, 1500) << 7 << 1;
    QTest::newRow("A1 portrait") << QSizeF(2000, 3000) << 6 << 0;
    QTest::newRow("A0 landscape") << QSizeF(5000, 5000) << 5 << 1;
    QTest::newRow("A0 portrait") << QSizeF(3000, 4000) << 5 << 0;
}

void TestPageSettings::paperFormat()
{
    QFETCH(QSizeF, content);
    QFETCH(int, code);
    QFETCH(int, orientation);
    int found = -1;
    QCOMPARE(PvPage::paperFormat(content.width(), content.height(), found), code);
    QCOMPARE(found, orientation);
}

void TestPageSettings::comparisonsIgnoreColourNames()
{
    PvPageFrame a;
    PvPageFrame b;
    b.lineColorName = QStringLiteral("Anders");
    QVERIFY(a == b);
    b.lineWidth = 1.0;
    QVERIFY(a != b);
    PvPageGrid g;
    PvPageGrid h;
    h.gridColorName = QStringLiteral("Anders");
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
    QTest::newRow("unknown gives cm") << "pt" << 2;
    QTest::newRow("empty gives cm") << "" << 2;
}

void TestPageSettings::units()
{
    QFETCH(QString, name);
    QFETCH(int, unit);
    QCOMPARE(Pv::unitFromName(name), unit);
    QVERIFY(Pv::unitName(4).isEmpty());
    QVERIFY(Pv::unitName(-1).isEmpty());
    QCOMPARE(Pv::unitName(1), QStringLiteral("mm"));
    QCOMPARE(Pv::unitDecimals(0, 4), 1);
    QCOMPARE(Pv::unitDecimals(1, 3), 3);
    QCOMPARE(Pv::unitDecimals(7, 1), 3);
}

PV_TEST_MAIN(TestPageSettings)
#include "tst_pagesettings.moc"
