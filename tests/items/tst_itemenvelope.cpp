/*
 * Tests how an item is written to XML and read back: layer, position, transform, flags, name,
 * info, contents and size. Output goes through written() and is flattened by childElements() into
 * one line per child element, so that presence, order and values can be compared at once; input
 * goes through readInto(), either as literal XML or as what written() produced. Lengths in the XML
 * are a quarter of the item's units, so the position (8, 4) is stored as x=2 y=1. The tests build
 * their own items and do not depend on one another.
 */
#include "PvTest.h"

#include "PvGraphicsScene.h"
#include "PvLayers.h"
#include "PvProductContent.h"
#include "PvTestItem.h"
#include "PvTestPages.h"
#include "PvXmlFixture.h"

#include <QXmlStreamReader>

namespace {

// A relative item that is the item's parent makes the writer store scene coordinates; the default
// null keeps the item's own position and transform.
QByteArray written(const PvItem &item, QGraphicsItem *relativeItem = nullptr)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        writer.setRelativeItem(relativeItem);
        item.writeElement(writer);
    });
}

// The direct children of the item element, each as "name attr=value ...".
QStringList childElements(const QByteArray &xml)
{
    QStringList result;
    QXmlStreamReader reader(xml);
    // Enters the root element, whose own name and attributes are not listed.
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        QString line = reader.name().toString();
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            line += QStringLiteral(" %1=%2").arg(attribute.name().toString(), attribute.value().toString());
        result.append(line);
        // Moves past the end of this child. Without it a child with nested elements would lead the
        // loop into them, and the end tag of an empty one would stop the loop.
        reader.skipCurrentElement();
    }
    return result;
}

void readInto(PvItem &item, const QByteArray &xml)
{
    PvXmlFixture::Reader reader(xml);
    item.readElements(reader.reader());
    // A failed QVERIFY2 leaves only this helper: the calling test is marked as failed but runs on
    // with what was read.
    QVERIFY2(!reader->hasError(), qPrintable(reader->errorString()));
}

// Within what the file keeps: six significant digits, translations to 0.001 mm.
bool fuzzyEqual(const QTransform &a, const QTransform &b)
{
    // Steps of 0.001 mm are 0.004 item units, which the 0.01 covers; the perspective elements are
    // not compared.
    auto same = [](double x, double y, double tolerance) { return qAbs(x - y) < tolerance; };
    return same(a.m11(), b.m11(), 1e-5) && same(a.m12(), b.m12(), 1e-5) && same(a.m21(), b.m21(), 1e-5)
           && same(a.m22(), b.m22(), 1e-5) && same(a.dx(), b.dx(), 0.01) && same(a.dy(), b.dy(), 0.01);
}

} // namespace

class TestItemEnvelope : public QObject
{
    Q_OBJECT
private slots:
    void freshItemWritesLayerAndPosition();
    void groupChildWritesNoLayer();
    void layerReadPastTheEndBindsToCurrent();
    void envelopeRoundTrip();
    void perspectiveReadsAffine();
    void singularTransformIsLeftOut();
    void unknownElementsAreSkipped();
    void productWithoutDataIsDropped();
    void childOfOpenGroupTravelsInSceneCoordinates();
};

void TestItemEnvelope::freshItemWritesLayerAndPosition()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    auto *item = new PvTestItem(QRectF(0, 0, 40, 20));
    page->scene()->addItem(item);
    item->setPos(8, 4);
    // The index -1 names no layer, yet the item on the page writes layer 0.
    item->setLayerIndex(-1);
    QCOMPARE(childElements(written(*item)),
             QStringList({"layer i=0", "pos x=2 y=1", "size w=10 h=5"}));

    // An item that was never bound to a layer writes none.
    PvTestItem loose(QRectF(0, 0, 40, 20));
    QCOMPARE(childElements(written(loose)), QStringList({"pos x=0 y=0", "size w=10 h=5"}));
}

void TestItemEnvelope::groupChildWritesNoLayer()
{
    PvTestItem group;
    auto *child = new PvTestItem(QRectF(0, 0, 4, 4));
    // The child has no scene here, so the index is held as read and written back until the child
    // gets a parent.
    readInto(*child, "<rectangle><layer i=\"1\"/></rectangle>");
    QCOMPARE(childElements(written(*child)).first(), QStringLiteral("layer i=1"));
    child->setParentItem(&group);
    QCOMPARE(childElements(written(*child)), QStringList({"pos x=0 y=0", "size w=1 h=1"}));
}

void TestItemEnvelope::layerReadPastTheEndBindsToCurrent()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    page->layers()->setCount(3);
    page->layers()->setCurrentIndex(1);
    auto *item = new PvTestItem;
    readInto(*item, "<rectangle><layer i=\"5\"/></rectangle>");
    // Valid indices are 0 to 2. The 5 is kept as read while the item has no page; adding it to the
    // scene resolves it to the current layer 1, not to the last one.
    QCOMPARE(item->layerIndex(), 5);
    page->scene()->addItem(item);
    QCOMPARE(item->layer(), page->layers()->layerAt(1));
    QCOMPARE(childElements(written(*item)).first(), QStringLiteral("layer i=1"));
}

void TestItemEnvelope::envelopeRoundTrip()
{
    PvTestItem item(QRectF(0, 0, 40, 20));
    item.setPos(12, -6);
    // The translation is turned as well: dx = 4 cos 30 - 8 sin 30 = -0.54 and dy = 4 sin 30 + 8
    // cos 30 = 8.93.
    item.setTransform(QTransform().rotate(30).translate(4, 8));
    item.setLibraryFlags(PvItem::LibraryElement | PvItem::ShowDescription);
    item.setName(QStringLiteral("Kugelhahn <DN 50>"));
    item.setInfo(QStringLiteral("Absperrarmatur"));
    auto *product = new PvProductContent;
    product->appendReference(QStringLiteral("A1"));
    product->setCategory(QStringLiteral("Ventil"));
    item.appendContent(product);

    const QByteArray xml = written(item);
    const QStringList names = childElements(xml);
    // No layer is among them because the item was never bound to one. The name compares unescaped
    // since the stream reader has decoded it.
    QCOMPARE(names.size(), 7);
    QVERIFY(names.at(0).startsWith("pos "));
    QVERIFY(names.at(1).startsWith("transform "));
    QCOMPARE(names.at(2), QStringLiteral("flags i=3"));
    QCOMPARE(names.at(3), QStringLiteral("name s=Kugelhahn <DN 50>"));
    QCOMPARE(names.at(4), QStringLiteral("info s=Absperrarmatur"));
    QCOMPARE(names.at(5), QStringLiteral("contents"));
    QVERIFY(names.at(6).startsWith("size "));

    // Starts with a different rectangle, so that the equal geometry below can only come from the
    // XML.
    PvTestItem copy(QRectF(0, 0, 1, 1));
    readInto(copy, xml);
    QCOMPARE(copy.pos(), item.pos());
    QVERIFY(fuzzyEqual(copy.transform(), item.transform()));
    QCOMPARE(copy.libraryFlags(), item.libraryFlags());
    QCOMPARE(copy.name(), item.name());
    QCOMPARE(copy.info(), item.info());
    QCOMPARE(copy.geometryRect(), item.geometryRect());
    QCOMPARE(copy.contents().size(), 1);
    QCOMPARE(copy.contents().first()->references(), QStringList{"A1"});
    QCOMPARE(copy.contents().first()->category(), QStringLiteral("Ventil"));
}

void TestItemEnvelope::perspectiveReadsAffine()
{
    PvTestItem item;
    readInto(item, "<rectangle><transform m11=\"2\" m12=\"0\" m13=\"0.001\" m21=\"0\" m22=\"3\" m23=\"0.002\""
                   " m31=\"10\" m32=\"5\" m33=\"1.5\"/></rectangle>");
    // m13, m23 and m33 are dropped, not divided out: dx is 10 * 4 = 40, where dividing by m33
    // would give 26.67.
    QCOMPARE(item.transform(), QTransform(2, 0, 0, 3, 40, 20));
    QVERIFY(item.transform().isAffine());
    // Without "pos" the position stays at the origin.
    QCOMPARE(item.pos(), QPointF(0, 0));
}

// A document keeps opening when an item's transform cannot be inverted: the item is read
// without it.
void TestItemEnvelope::singularTransformIsLeftOut()
{
    PvTestItem item;
    // The four linear elements are zero, so the determinant is 0. The translation is dropped with
    // them, while the position (10, 5) * 4 = (40, 20) is still read.
    readInto(item, "<rectangle><pos x=\"10\" y=\"5\"/><transform m11=\"0\" m12=\"0\" m21=\"0\" m22=\"0\""
                   " m31=\"10\" m32=\"5\"/></rectangle>");
    QVERIFY(item.transform().isIdentity());
    QCOMPARE(item.pos(), QPointF(40, 20));
}

void TestItemEnvelope::unknownElementsAreSkipped()
{
    PvTestItem item;
    // The pos and name nested in the unknown element must not reach the item, and the elements
    // after it must still be read.
    readInto(item, "<rectangle><pos x=\"1\" y=\"2\"/>"
                   "<future a=\"1\"><pos x=\"50\" y=\"50\"/><deeper><name s=\"wrong\"/></deeper></future>"
                   "<name s=\"Pumpe\"/><size w=\"5\" h=\"6\"/></rectangle>");
    QCOMPARE(item.pos(), QPointF(4, 8));
    QCOMPARE(item.name(), QStringLiteral("Pumpe"));
    QCOMPARE(item.geometryRect().size(), QSizeF(20, 24));
}

void TestItemEnvelope::productWithoutDataIsDropped()
{
    PvTestItem item;
    // The first product holds nothing known, and info after contents shows that reading resumes
    // behind the closing tag.
    readInto(item, "<rectangle><contents><product><unknown/></product><other/>"
                   "<product><reference code=\"B2\"/></product></contents><info s=\"after\"/></rectangle>");
    QCOMPARE(item.contents().size(), 1);
    QCOMPARE(item.contents().first()->references(), QStringList{"B2"});
    QCOMPARE(item.info(), QStringLiteral("after"));
}

void TestItemEnvelope::childOfOpenGroupTravelsInSceneCoordinates()
{
    PvGraphicsScene scene;
    auto *group = new PvTestItem;
    scene.addItem(group);
    group->setPos(100, 50);
    group->setTransform(QTransform().rotate(90).scale(2, 2));
    auto *child = new PvTestItem(QRectF(0, 0, 10, 10));
    child->setParentItem(group);
    // In the scene the child's origin (10, 0) is scaled to (20, 0), turned to (0, 20) and moved to
    // (100, 70).
    child->setPos(10, 0);

    const QByteArray xml = written(*child, group);
    PvTestItem pasted(QRectF(0, 0, 1, 1));
    readInto(pasted, xml);
    // Pasted outside the group it stands where it was seen.
    QVERIFY(fuzzyEqual(pasted.sceneTransform(), child->sceneTransform()));
    QCOMPARE(pasted.geometryRect(), child->geometryRect());

    // Written with another reference item it keeps its own coordinates.
    PvTestItem plain(QRectF(0, 0, 1, 1));
    readInto(plain, written(*child));
    QCOMPARE(plain.pos(), QPointF(10, 0));
    QVERIFY(plain.transform().isIdentity());
}

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// meta-object code in the same translation unit.
PV_TEST_MAIN(TestItemEnvelope)
#include "tst_itemenvelope.moc"
