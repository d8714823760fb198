/*
 * Exercises a page inside a document: its ids, inherited settings, items, statistics and XML form.
 * Items reach a page either one at a time through addItem and insertItem or from XML through
 * readItems and readXml, which pick a creator by element name. Those creators are registered for
 * the whole process, so initTestCase installs the test items and cleanupTestCase removes them.
 * Lengths in the XML are millimetres, while the scene has four units to the millimetre. Each test
 * builds its own document, which starts with one page.
 */
#include "PvTest.h"

#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvTestItem.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"

#include <QGraphicsRectItem>

namespace {

// Serves as an item creator: it makes an item of the given type, lets it read its own element and
// hands it to the caller, which takes it over.
template <class Item>
PvItem *readItem(PvXmlStreamReader &reader)
{
    auto *item = new Item;
    item->readElements(reader);
    return item;
}

// "<items>" holding groups nested depth deep around one rectangle.
QByteArray nestedGroups(int depth)
{
    // Depth 1 gives one group around the rectangle, so a page that reads the result holds depth +
    // 1 items.
    QByteArray xml("<items>");
    for (int i = 0; i < depth; ++i)
        xml += "<group><childs>";
    xml += "<rectangle/>";
    for (int i = 0; i < depth; ++i)
        xml += "</childs></group>";
    xml += "</items>";
    return xml;
}

QByteArray writePage(const PvPage &page)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { page.writeXml(writer); });
}

} // namespace

class TestPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ids();
    void firstPageIsA4Landscape();
    void laterPageInheritsSettings();
    void relatedObject_data();
    void relatedObject();
    void readItemsSkipsUnknownKinds();
    void collectItemsTakesTopLevelItemsInStackingOrder();
    void pastedItemsLandOnCurrentLayer();
    void insertItemRefusesItemInScene();
    void statistics();
    void defaultPageElement();
    void readComputesGridInterval();
    void readPageMeasuresItemsWhenAsked_data();
    void readPageMeasuresItemsWhenAsked();
    void groupDepthLimit_data();
    void groupDepthLimit();
    void groupDepthSurvivesThrowingReader();
};

void TestPage::initTestCase()
{
    PvPage::setItemCreator(PvXmlKeywords::Rectangle, readItem<PvTestItem>);
    PvPage::setItemCreator(PvXmlKeywords::Polyline, readItem<PvTestItem>);
    PvPage::setItemCreator(PvXmlKeywords::Polygon, readItem<PvTestItem>);
}

void TestPage::cleanupTestCase()
{
    // An empty creator takes the registration back, so nothing in the process still refers to the
    // test items.
    for (int token : {PvXmlKeywords::Rectangle, PvXmlKeywords::Polyline, PvXmlKeywords::Polygon})
        PvPage::setItemCreator(token, PvPage::ItemCreator());
}

void TestPage::ids()
{
    PvDocument document;
    // The page takes the given id, and its parts follow in a fixed order: guide lines + 1, layers
    // + 2, first layer + 3. Creating these parts in another order, or adding one in between, would
    // break the relation.
    auto *page = static_cast<PvPage *>(document.createObject(900040));
    QCOMPARE(page->id(), 900040);
    QCOMPARE(page->guideLines()->id(), 900041);
    QCOMPARE(page->layers()->id(), 900042);
    QCOMPARE(page->layers()->layerAt(0)->id(), 900043);

    // A page with a new id keeps the same relation.
    auto *fresh = static_cast<PvPage *>(document.createObject(0));
    QCOMPARE(fresh->guideLines()->id(), fresh->id() + 1);
    QCOMPARE(fresh->layers()->id(), fresh->id() + 2);
    QCOMPARE(fresh->layers()->layerAt(0)->id(), fresh->id() + 3);
}

void TestPage::firstPageIsA4Landscape()
{
    PvDocument document;
    const PvPageSettings &s = document.pageAt(0)->settings();
    QCOMPARE(s.paperSize, 0);
    QCOMPARE(s.paperOrientation, 1);
    // A4 landscape is 297 by 210 mm, which at four units per millimetre gives 1188 by 840.
    QCOMPARE(s.paperWidth, 1188.0);
    QCOMPARE(s.paperHeight, 840.0);
    QCOMPARE(document.pageAt(0)->name(), QStringLiteral("Seite 1"));
    QCOMPARE(document.pageAt(0)->layers()->count(), 1);
    QCOMPARE(document.pageAt(0)->guideLines()->count(), 0);
}

void TestPage::laterPageInheritsSettings()
{
    PvDocument document;
    PvPageSettings &first = document.pageAt(0)->settings();
    first.setPaperSize(8); // A3
    first.setOrientation(0);
    first.grid.gridBase = QSizeF(20, 20); // 5 mm
    // gridBase is a plain field, so writing it leaves gridInterval as it was. The interval has to
    // be worked out again by hand.
    first.updateGridInterval();
    // The description and the zoom state belong to a single page. The values set here must not
    // turn up in later pages, which start with an empty text and zoom state 2.
    first.info = QStringLiteral("Beschreibung");
    first.zoomState = 3;
    auto *second = static_cast<PvPage *>(document.createObject(0));
    // An inserted page takes the settings of the last page, not of its new neighbour.
    second->settings().gridUnit = 3;
    auto *inserted = static_cast<PvPage *>(document.insertObject(0, 0));

    for (PvPage *page : {second, inserted}) {
        const PvPageSettings &s = page->settings();
        QVERIFY(s.samePaper(first));
        QCOMPARE(s.paperOrientation, 0);
        QCOMPARE(s.grid.gridBase, QSizeF(20, 20));
        QCOMPARE(s.grid.gridInterval, QSizeF(20, 20));
        QVERIFY(s.info.isEmpty());
        QCOMPARE(s.zoomState, 2);
    }
    QCOMPARE(inserted->index(), 0);
    QCOMPARE(inserted->settings().gridUnit, 3);
    // The number comes from the names already taken and not from the position: "Seite 1" and
    // "Seite 2" exist, so the page at index 0 becomes "Seite 3".
    QCOMPARE(inserted->name(), QStringLiteral("Seite 3"));
}

void TestPage::relatedObject_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected"); // index of the page answered, -1 none
    // For kind 0 the answer is the page before, or the one after for the first page. A lone page
    // has no neighbour and answers null. Kinds 21, 22, 24 and 25 answer the page itself.
    QTest::newRow("first of three") << 3 << 0 << 0 << 1;
    QTest::newRow("middle") << 3 << 1 << 0 << 0;
    QTest::newRow("last of three") << 3 << 2 << 0 << 1;
    QTest::newRow("lone page") << 1 << 0 << 0 << -1;
    QTest::newRow("grid is the page") << 3 << 0 << 24 << 0;
    QTest::newRow("unit is the page") << 1 << 0 << 21 << 0;
    QTest::newRow("properties is the page") << 2 << 1 << 22 << 1;
    QTest::newRow("snap is the page") << 2 << 1 << 25 << 1;
    QTest::newRow("pages order names a neighbour") << 2 << 1 << 23 << 0;
}

void TestPage::relatedObject()
{
    QFETCH(int, pages);
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(int, expected);
    PvDocument document;
    document.setCount(pages);
    PvRegisteredObject *answer = document.pageAt(index)->relatedObject(kind);
    // The cast gives both branches the registry's pointer type, which QCOMPARE needs to match the
    // type of answer. An expected -1 stands for null, and pageAt isn't called then.
    QCOMPARE(answer, expected < 0 ? nullptr : static_cast<PvRegisteredObject *>(document.pageAt(expected)));
}

void TestPage::readItemsSkipsUnknownKinds()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    // An element without a creator is skipped with all it contains, so the rectangle inside
    // "unknown" must not appear. Skipped elements use up no stacking value either: the polyline
    // gets 0 and the polygon 1.
    PvXmlFixture::Reader reader("<items><polyline/><unknown><rectangle/><x/></unknown><text/><polygon/></items>");
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY(!reader->hasError());
    const QList<PvItem *> items = page->topLevelItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->zValue(), 0.0);
    QCOMPARE(items.at(1)->zValue(), 1.0);
    QCOMPARE(page->itemCount(), 2);
    QVERIFY(!page->isDefault());
}

// Every kind of graphics item counts, children of items do not.
void TestPage::collectItemsTakesTopLevelItemsInStackingOrder()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    double z = 0.0;
    auto *bottom = new PvTestItem;
    auto *middle = new PvTestItem;
    QVERIFY(page->addItem(bottom, nullptr, z, nullptr));
    QVERIFY(page->addItem(middle, nullptr, z, nullptr));
    auto *child = new QGraphicsRectItem(0, 0, 10, 10, middle);
    // With 5 the child would lie on top of everything if it were collected, so its absence from
    // both lists shows that children are left out.
    child->setZValue(5.0);
    auto *plain = page->scene()->addRect(0, 0, 10, 10);
    plain->setZValue(3.0);
    const QList<QGraphicsItem *> expected{bottom, middle, plain};
    QCOMPARE(page->collectItems(Qt::AscendingOrder), expected);
    QCOMPARE(page->collectItems(Qt::DescendingOrder), (QList<QGraphicsItem *>{plain, middle, bottom}));
}

void TestPage::pastedItemsLandOnCurrentLayer()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    // A second layer is added and made current, while the items are written with layer 0. Only
    // this difference shows that pasting ignores the layer in the XML.
    page->layers()->createObject(0);
    page->layers()->setCurrentIndex(1);
    const QByteArray xml = PvXmlFixture::write([](PvXmlStreamWriter &writer) {
        writer.writeStartElement(PvXmlKeywords::Items);
        for (int i = 0; i < 3; ++i) {
            // A short-lived item is enough here, as it only writes its element and never enters a
            // scene.
            PvTestItem item;
            item.setLayerIndex(0);
            item.setPos(10.0 * i, 0);
            item.writeElement(writer);
        }
        writer.writeEndElement();
    });
    PvXmlFixture::Reader reader(xml);
    const QPointF offset(5, 7);
    QList<PvItem *> created;
    // With an offset and a result list given, the items are pasted: shifted, selected, put on the
    // current layer and stacked from 10 upwards. The third item was written at (20, 0) and ends at
    // (25, 7) with value 12 within layer 1.
    PvPage::readItems(reader.reader(), page->scene(), nullptr, &offset, &created, 10.0);
    QCOMPARE(created.size(), 3);
    for (int i = 0; i < 3; ++i) {
        PvItem *item = created.at(i);
        QVERIFY(item->isSelected());
        QCOMPARE(item->layer(), page->layers()->layerAt(1));
        QCOMPARE(item->zValue(), PvItem::layerZValue(1, 10.0 + i));
        QCOMPARE(item->pos(), QPointF(10.0 * i + 5, 7));
    }
}

void TestPage::insertItemRefusesItemInScene()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    page->layers()->createObject(0);
    auto *item = new PvTestItem;
    QVERIFY(page->insertItem(item, nullptr, 1, QPointF(3, 4), true, false, 5.5));
    QCOMPARE(item->scene(), page->scene());
    QCOMPARE(item->zValue(), PvItem::layerZValue(1, 5.5));
    QCOMPARE(item->pos(), QPointF(3, 4));
    // The item is already in the scene, so the call must fail before it changes anything. Layer 0
    // is passed to make a wrongly applied change visible, and the item has to stay on layer 1.
    QVERIFY(!page->insertItem(item, nullptr, 0, QPointF(), true, false, 0.0));
    QCOMPARE(item->layerIndex(), 1);
}

void TestPage::statistics()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvXmlFixture::Reader reader("<items><group><childs><rectangle/><rectangle/></childs></group></items>");
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    // The count includes the group as well as its two members, although only the group is a
    // top-level item. The table's last row must give the same total.
    QCOMPARE(page->itemCount(), 3);
    const QString text = page->statisticsText();
    QVERIFY(text.startsWith(QStringLiteral("<TABLE><TR><TD>Anzahl Ebenen</TD><TD>: </TD><TD>1</TD></TR>")));
    QVERIFY(text.contains(QStringLiteral("<TR><TD>Anzahl Gruppen</TD><TD>: </TD><TD>1</TD></TR>")));
    QVERIFY(text.contains(QStringLiteral("<TR><TD>Anzahl Rechtecke</TD><TD>: </TD><TD>2</TD></TR>")));
    QVERIFY(text.endsWith(QStringLiteral("<TR><TD><b>Anzahl Elemente</b></TD><TD>: </TD><TD><b>3</b></TD></TR></TABLE>")));
    // With the items gone the page counts as default again, so isDefault has to follow the scene's
    // present contents.
    page->scene()->clear();
    QVERIFY(page->isDefault());
}

// A page named like its default, with its default layer and no guide lines, writes neither name
// nor layers nor guide lines, and an empty "items"; it reads back to the same page.
void TestPage::defaultPageElement()
{
    PvDocument document;
    // There are no guide lines to write, so their hidden state is lost on the way and the copy
    // keeps its own visible default.
    document.pageAt(0)->guideLines()->setVisible(false);
    const QByteArray bytes = writePage(*document.pageAt(0));
    QVERIFY(bytes.startsWith("<page><paperSize"));
    QVERIFY(!bytes.contains("layers"));
    QVERIFY(!bytes.contains("guideLines"));
    // Both spellings of an empty element are valid XML, so either is accepted.
    QVERIFY(bytes.endsWith("<items/></page>") || bytes.endsWith("<items></items></page>"));

    PvDocument copy;
    // Reading into the second page shows that no name was stored: the copy is called "Seite 2"
    // after its own place, not "Seite 1" like its source.
    copy.createObject(0);
    PvXmlFixture::Reader reader(bytes);
    copy.pageAt(1)->readXml(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(copy.pageAt(1)->name(), QStringLiteral("Seite 2"));
    QCOMPARE(copy.pageAt(1)->layers()->count(), 1);
    QVERIFY(copy.pageAt(1)->guideLines()->isVisible());
}

void TestPage::readComputesGridInterval()
{
    PvDocument document;
    // The base of 5 by 10 mm becomes 20 by 40 units, and dividing by the docGrid value 2 gives the
    // interval of 10 by 20. The stored gridInterval of 1 by 1 must be ignored, and the page nested
    // in the unknown element must not disturb the outer one.
    PvXmlFixture::Reader reader("<page name=\"Plan\"><gridBase w=\"5\" h=\"10\"/><docGrid i=\"2\"/>"
                                "<gridInterval w=\"1\" h=\"1\"/><future><page/></future></page>");
    document.pageAt(0)->readXml(reader.reader());
    QVERIFY(!reader->hasError());
    const PvPageSettings &s = document.pageAt(0)->settings();
    QCOMPARE(s.grid.gridBase, QSizeF(20, 40));
    QCOMPARE(s.grid.gridInterval, QSizeF(10, 20));
    QCOMPARE(document.pageAt(0)->name(), QStringLiteral("Plan"));
}

void TestPage::readPageMeasuresItemsWhenAsked_data()
{
    QTest::addColumn<int>("firstAsk");
    QTest::newRow("scene rect first") << 0;
    QTest::newRow("items outline first") << 1;
    QTest::newRow("contents first") << 2;
}

// A loaded page measures its items late; what it answers is what measuring at once gives, and
// its items carry their layer's stacking and state from the start.
void TestPage::readPageMeasuresItemsWhenAsked()
{
    QFETCH(int, firstAsk);
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvXmlFixture::Reader reader(
        "<page><layers current=\"0\"><layer visible=\"1\"/><layer visible=\"0\"/></layers><items>"
        "<rectangle><layer i=\"1\"/><pos x=\"-500\" y=\"900\"/>"
        "<pen style=\"2\" width=\"1\" color=\"#ff000000\"/><size w=\"10\" h=\"5\"/></rectangle>"
        "<ellipse><layer i=\"0\"/><pos x=\"1\" y=\"1\"/><size w=\"2\" h=\"2\"/></ellipse>"
        "</items></page>");
    page->readXml(reader.reader());
    QVERIFY(!reader->hasError());

    QRectF sceneRect;
    QRectF outline;
    // Each row asks a different question first, because whichever comes first has to trigger the
    // measuring. The later answers must not depend on that order.
    switch (firstAsk) {
    case 0:
        sceneRect = page->sceneRect();
        outline = page->itemsOutlineRect();
        break;
    case 1:
        outline = page->itemsOutlineRect();
        sceneRect = page->sceneRect();
        break;
    default:
        page->contentRect(nullptr);
        sceneRect = page->sceneRect();
        outline = page->itemsOutlineRect();
        break;
    }
    const QRectF bounding = page->itemsBoundingRect();
    // The rectangle stands at (-500, 900) mm, which is (-2000, 3600) in units, and measures 40 by
    // 20. The point tested lies 5 units inside its corner, far off the paper, so the scene
    // rectangle has to grow to hold it.
    QVERIFY(outline.contains(QPointF(-1995, 3605)));
    QVERIFY(sceneRect.contains(outline));
    // Forces a fresh measurement of everything, whose results must equal the ones given on demand.
    page->updateSceneRect();
    QCOMPARE(page->sceneRect(), sceneRect);
    QCOMPARE(page->itemsOutlineRect(), outline);
    QCOMPARE(page->itemsBoundingRect(), bounding);

    const QList<PvItem *> items = page->topLevelItems();
    QCOMPARE(items.size(), 2);
    // The ellipse comes first although it is second in the file, because the layer outweighs the
    // order within it. Its value inside layer 0 is still 1, counted over all items read.
    QCOMPARE(items.at(0)->zValue(), PvItem::layerZValue(0, 1.0));
    QCOMPARE(items.at(1)->zValue(), PvItem::layerZValue(1, 0.0));
    QVERIFY(items.at(0)->isVisible());
    QVERIFY(!items.at(1)->isVisible());
    // Lying on a hidden layer takes away an item's visibility but not its selectable flag.
    for (PvItem *item : items)
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
}

void TestPage::groupDepthLimit_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("accepted");
    // 256 and 257 mark the exact limit. The third row is deep enough that reading it by plain
    // recursion would run out of stack before the end.
    QTest::newRow("nested 256 deep") << 256 << true;
    QTest::newRow("nested 257 deep") << 257 << false;
    QTest::newRow("nested 200000 deep") << 200000 << false;
}

// Regression: nested groups were read by unbounded recursion, so a generated deep file
// overflowed the stack. Beyond the limit the reader now reports a damaged file.
void TestPage::groupDepthLimit()
{
    QFETCH(int, depth);
    QFETCH(bool, accepted);
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvXmlFixture::Reader reader(nestedGroups(depth));
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QCOMPARE(!reader->hasError(), accepted);
    if (accepted)
        QCOMPARE(page->itemCount(), depth + 1);
    else
        QCOMPARE(reader->errorString(), QStringLiteral("Die Gruppen sind zu tief verschachtelt."));
    // Reading goes on normally afterwards.
    PvXmlFixture::Reader next("<items><rectangle/></items>");
    PvPage::readItems(next.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY(!next->hasError());
}

// Regression: an item reader that threw skipped the depth count's decrement, so after enough
// failed reads every file with groups was refused as nested too deep.
void TestPage::groupDepthSurvivesThrowingReader()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvPage::setItemCreator(PvXmlKeywords::Rectangle, [](PvXmlStreamReader &) -> PvItem * {
        throw std::bad_alloc();
    });
    // Each read throws inside two nested groups. If their counts stayed behind, 200 rounds would
    // add up to 400, well beyond the limit of 256.
    for (int i = 0; i < 200; ++i) {
        PvXmlFixture::Reader reader(nestedGroups(2));
        QVERIFY_EXCEPTION_THROWN(
            PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0), std::bad_alloc);
    }
    // The registration holds for the whole process, so the usual creator must be back before the
    // next read.
    PvPage::setItemCreator(PvXmlKeywords::Rectangle, readItem<PvTestItem>);
    // This depth is exactly the limit, so even one leftover count would have the file refused.
    PvXmlFixture::Reader reader(nestedGroups(256));
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY2(!reader->hasError(), qPrintable(reader->errorString()));
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
PV_TEST_MAIN(TestPage)
#include "tst_page.moc"
