/*
 * Loads the hatch patterns and textures from the compiled-in resources and checks their sizes and,
 * for the patterns, single pixel rows.
 */
#include "PvTest.h"

#include <QImage>

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void hatchPatternsAreBitMasks_data();
    void hatchPatternsAreBitMasks();
    void texturesLoad();
};

void TestResources::hatchPatternsAreBitMasks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("bits");
    // The leftmost pixel is the highest bit: 0x01 is the rightmost pixel alone, 0x7F all but the
    // leftmost.
    QTest::newRow("horizontal top row") << "Hor" << 0 << 0xFF;
    QTest::newRow("horizontal second row empty") << "Hor" << 1 << 0x00;
    QTest::newRow("forward diagonal") << "FDiag" << 3 << 0x01;
    QTest::newRow("dense 4 checker") << "Dense4" << 1 << 0x55;
    QTest::newRow("dense 1 gap") << "Dense1" << 0 << 0x7F;
}

void TestResources::hatchPatternsAreBitMasks()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, bits);
    const QImage image(QStringLiteral(":/pattern/%1.png").arg(name));
    QCOMPARE(image.size(), QSize(8, 8));
    // Only opaque black pixels set a bit. In column 1, 0x80 >> 1 gives 0x40.
    int found = 0;
    for (int x = 0; x < 8; ++x)
        if (image.pixel(x, row) == 0xFF000000u)
            found |= 0x80 >> x;
    QCOMPARE(found, bits);
}

void TestResources::texturesLoad()
{
    for (const char *name : {"WhiteMarble", "Oak", "CorrugatetIron"}) {
        const QImage image(QStringLiteral(":/textures/%1.jpg").arg(QLatin1String(name)));
        // The name is the failure message, since all textures share one test function.
        QVERIFY2(!image.isNull(), name);
        QCOMPARE(image.size(), QSize(128, 128));
    }
}

PV_TEST_MAIN(TestResources)
#include "tst_resources.moc"
