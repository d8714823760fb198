/*
 * Checks how a product content block is turned into XML and read back, and how it is reached
 * through its interface object. The helpers write a block into bytes, or wrap a product element in
 * a small document and read it, reporting whether anything was kept, the reader's error and the
 * element that follows. The tests compare these results with literal XML, with a table of odd or
 * damaged fragments and with the values that went in.
 */
#include "PvTest.h"

#include "IProduct.h"
#include "PvProductContent.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>

namespace {

QByteArray written(const PvProductContent &content)
{
    QBuffer buffer;
    // The scope below destroys the writer before the bytes are fetched, so output it might still
    // hold back cannot be missing from the result.
    buffer.open(QIODevice::WriteOnly);
    {
        PvXmlStreamWriter writer(&buffer);
        content.write(writer);
    }
    return buffer.data();
}

struct ReadResult
{
    bool kept = false;
    QString error;
    // Stays -1 when reading stops before another element is found.
    int tokenAfter = -1; // the element read after the block
};

// Reads the "product" element that starts the root of a fragment, then the next sibling.
ReadResult readInto(PvProductContent &content, const QByteArray &element)
{
    QBuffer buffer;
    // The pos element is a probe: content.read() must consume the product element to its end and
    // no further, otherwise the token read after it is not pos.
    buffer.setData("<plen-vo version=\"2.0\">" + element + "<pos x=\"0\" y=\"0\"/></plen-vo>");
    buffer.open(QIODevice::ReadOnly);
    PvXmlStreamReader reader(&buffer, QString());
    ReadResult result;
    // The header call takes the root, the next call moves onto the product element, and there
    // content.read() takes over. If either fails, kept and tokenAfter hold their defaults and only
    // the error tells what happened.
    if (reader.readHeader(false) && reader.readNextToken()) {
        result.kept = content.read(reader);
        if (reader.readNextToken())
            result.tokenAfter = reader.token();
    }
    result.error = reader.errorString();
    return result;
}

PvProductContent::PropertyRange propertyRange(const QString &property, double minValue, double maxValue)
{
    PvProductContent::PropertyRange s;
    s.property = property;
    s.minValue = minValue;
    s.maxValue = maxValue;
    return s;
}

} // namespace

class TestProductContent : public QObject
{
    Q_OBJECT
private slots:
    void writtenInOrderAndReadBack();
    void emptyBlockWritesAnEmptyElement();
    void reading_data();
    void reading();
    void interfaces();
};

void TestProductContent::writtenInOrderAndReadBack()
{
    PvProductContent content;
    content.appendPropertyRange(propertyRange(QStringLiteral("DN"), 15, 100));
    // Numbers are written with six significant digits: 0.1234567 comes out as 0.123457 and 1e7 as
    // 1e+07. The read-back below therefore expects 0.123457 and not the value put in.
    content.appendPropertyRange(propertyRange(QStringLiteral("PN"), 0.1234567, 1e7));
    content.appendReference(QStringLiteral("A1"));
    content.appendReference(QStringLiteral("B2"));
    content.setCategory(QStringLiteral("Ventil"));
    QCOMPARE(written(content),
             QByteArray("<product>"
                        "<specification property=\"DN\" minValue=\"15\" maxValue=\"100\"/>"
                        "<specification property=\"PN\" minValue=\"0.123457\" maxValue=\"1e+07\"/>"
                        "<reference code=\"A1\"/><reference code=\"B2\"/>"
                        "<category name=\"Ventil\"/>"
                        "</product>"));

    PvProductContent read;
    const ReadResult result = readInto(read, written(content));
    QVERIFY(result.kept);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.tokenAfter, int(PvXmlKeywords::Pos));
    QCOMPARE(read.propertyRanges().size(), 2);
    QCOMPARE(read.propertyRanges().at(0).property, QStringLiteral("DN"));
    QCOMPARE(read.propertyRanges().at(0).minValue, 15.0);
    QCOMPARE(read.propertyRanges().at(0).maxValue, 100.0);
    QCOMPARE(read.propertyRanges().at(1).minValue, 0.123457);
    QCOMPARE(read.references(), QStringList({QStringLiteral("A1"), QStringLiteral("B2")}));
    QVERIFY(read.hasCategory());
    QCOMPARE(read.category(), QStringLiteral("Ventil"));
}

void TestProductContent::emptyBlockWritesAnEmptyElement()
{
    PvProductContent content;
    QVERIFY(!content.hasCategory());
    QCOMPARE(written(content), QByteArray("<product/>"));
}

// An empty property, reference or category column means that none is expected, since reading()
// derives the expected presence from it. A child that lacks its naming attribute is kept under the
// name "unknown".
void TestProductContent::reading_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("property");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("error");

    // The specification sits inside an unknown element and must not be picked up: only direct
    // children of product count, so kept stays false.
    QTest::newRow("no known child")
        << QByteArray("<product><future a=\"1\"><specification property=\"X\"/></future></product>")
        << false << "" << 0.0 << "" << "" << "";
    QTest::newRow("property range without attributes")
        << QByteArray("<product><specification/></product>") << true << "unknown" << 0.0 << "" << "" << "";
    QTest::newRow("reference and category without attributes")
        << QByteArray("<product><reference/><category/></product>")
        << true << "" << 0.0 << "unknown" << "unknown" << "";
    QTest::newRow("later category wins, children of children ignored")
        << QByteArray("<product><category name=\"Pumpe\"><x/></category><category name=\"Ventil\"/></product>")
        << true << "" << 0.0 << "" << "Ventil" << "";
    // A failed conversion still leaves the range in place, with property DN, minimum 0 and kept
    // true; the failure shows only in the reader's error.
    QTest::newRow("minimum not a number")
        << QByteArray("<product><specification property=\"DN\" minValue=\"viel\"/></product>")
        << true << "DN" << 0.0 << "" << "" << "Fehler beim Konvertieren in eine Gleitkommazahl!";
    QTest::newRow("minimum infinite")
        << QByteArray("<product><specification property=\"DN\" minValue=\"-inf\"/></product>")
        << true << "DN" << 0.0 << "" << "" << "Fehler beim Konvertieren in eine Gleitkommazahl!";
}

void TestProductContent::reading()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, kept);
    QFETCH(QString, property);
    QFETCH(double, minValue);
    QFETCH(QString, reference);
    QFETCH(QString, category);
    QFETCH(QString, error);

    PvProductContent content;
    const ReadResult result = readInto(content, xml);
    QCOMPARE(result.kept, kept);
    QCOMPARE(result.error, error);
    if (error.isEmpty())
        QCOMPARE(result.tokenAfter, int(PvXmlKeywords::Pos));
    QCOMPARE(content.propertyRanges().isEmpty(), property.isEmpty());
    if (!property.isEmpty()) {
        QCOMPARE(content.propertyRanges().at(0).property, property);
        QCOMPARE(content.propertyRanges().at(0).minValue, minValue);
        QCOMPARE(content.propertyRanges().at(0).maxValue, 0.0);
    }
    QCOMPARE(content.references().value(0), reference);
    QCOMPARE(content.hasCategory(), !category.isEmpty());
    QCOMPARE(content.category(), category);
}

void TestProductContent::interfaces()
{
    PvProductContent content;
    content.setCategory(QStringLiteral("Ventil"));
    const int id = IProduct::interfaceId();
    QVERIFY(id > 0);
    QCOMPARE(IProduct::interfaceId(), id);

    // With false the block hands out one held object, the same on each call, which the caller must
    // not delete. With true it creates a new one that the caller owns, hence the unique_ptr below.
    Interface *held = content.queryInterface(id, false);
    QVERIFY(held);
    QCOMPARE(content.queryInterface(id, false), held);
    auto *product = qobject_cast<IProduct *>(held);
    QVERIFY(product);
    QCOMPARE(product->category(), QStringLiteral("Ventil"));
    // The held interface leads back to its block.
    QCOMPARE(held->queryInterface(id, false), held);

    std::unique_ptr<Interface> created(content.queryInterface(id, true));
    QVERIFY(created);
    QVERIFY(created.get() != held);
    QCOMPARE(qobject_cast<IProduct *>(created.get())->category(), QStringLiteral("Ventil"));
}

PV_TEST_MAIN(TestProductContent)
#include "tst_productcontent.moc"
