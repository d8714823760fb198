/*
 * Exercises a container of named, numbered objects through a minimal pair of subclasses, covering
 * ids, order, the current index, names and counts. Deleting a child directly takes it out of its
 * container and out of the id registry, and the tests rely on both. The registry and its counter
 * last for the whole process, so only idsCountUpFromOne depends on the counter's starting value.
 * Tests with a twin ending in _data run once for each row that the twin adds.
 */
#include "PvTest.h"

#include "PvObject.h"
#include "PvObjects.h"

#include <memory>

namespace {

// The smallest concrete child. Its typeName is the stem of the default names, so the second child
// of a container is called "Ebene 2".
class Layer : public PvObject
{
public:
    explicit Layer(PvObjects *parent, int id = 0) : PvObject(parent, id) {}
    QString typeName() const override { return QStringLiteral("Ebene"); }
    PvRegisteredObject *relatedObject(int) override { return nullptr; }
};

class Layers : public PvObjects
{
public:
    explicit Layers(int id = 0) : PvObjects(nullptr, id) {}
    PvObject *createObject(int id) override
    {
        // The new layer joins the container through its parent argument, so the returned pointer
        // is for use and not for the caller to own. Naming comes after joining because a unique
        // name depends on the siblings.
        auto *layer = new Layer(this, id);
        layer->makeUniqueName();
        return layer;
    }
};

QStringList names(const PvObjects &objects)
{
    QStringList list;
    for (int i = 0; i < objects.count(); ++i)
        list << objects.objectAt(i)->name();
    return list;
}

} // namespace

class TestObjects : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order of declaration. This one must stay first, since it
    // expects absolute ids and any object registered earlier would shift them.
    void idsCountUpFromOne();
    void explicitIdLeavesCounterAlone();
    void recreatedObjectIsFoundAgain();
    void currentIndexIsClamped_data();
    void currentIndexIsClamped();
    void emptyContainerHasNoCurrent();
    void insertKeepsCurrentChild();
    void reorderRefusesBadLists_data();
    void reorderRefusesBadLists();
    void reorderByIds();
    void uniqueNames_data();
    void uniqueNames();
    void uniquenessFollowsRenamesAndDeletions();
    void emptyNameBecomesDefault();
    void displayName();
    void setCountDeletesAndCreates();
};

void TestObjects::idsCountUpFromOne()
{
    // Runs first: nothing registered before it in this process.
    Layers layers;
    // The container takes an id from the same counter as its children: it gets 1, the nine
    // children get 2 to 10, so the child at index 8 has id 10.
    QCOMPARE(layers.id(), 1);
    for (int i = 0; i < 9; ++i)
        layers.createObject(0);
    QCOMPARE(layers.objectAt(8)->id(), 10);
    QCOMPARE(PvRegisteredObject::object(10), layers.objectAt(8));
}

void TestObjects::explicitIdLeavesCounterAlone()
{
    const int last = PvRegisteredObject::lastId();
    Layers layers(100000);
    QCOMPARE(layers.id(), 100000);
    // An id given by the caller must not move the counter. Otherwise the next automatic id would
    // be 100001 instead of last + 1.
    QCOMPARE(PvRegisteredObject::lastId(), last);
    Layer next(&layers);
    QCOMPARE(next.id(), last + 1);
}

void TestObjects::recreatedObjectIsFoundAgain()
{
    Layers layers;
    PvObject *layer = layers.createObject(0);
    // Taken before the delete, because the object can't be asked afterwards. The id is then free
    // to be used again explicitly.
    const int id = layer->id();
    delete layer;
    QCOMPARE(PvRegisteredObject::object(id), nullptr);
    QVERIFY(layers.childrenChanged());
    PvObject *again = layers.createObject(id);
    QCOMPARE(PvRegisteredObject::object(id), again);
}

void TestObjects::currentIndexIsClamped_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("kept");
    // The container holds three children, so valid indexes run from 0 to 2: 99 is cut to 2 and -5
    // is raised to 0.
    QTest::newRow("beyond the end") << 99 << 2;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("inside") << 1 << 1;
}

void TestObjects::currentIndexIsClamped()
{
    QFETCH(int, set);
    QFETCH(int, kept);
    Layers layers;
    layers.setCount(3);
    layers.setCurrentIndex(set);
    QCOMPARE(layers.currentIndex(), kept);
    QCOMPARE(layers.currentObject(), layers.objectAt(kept));
    // Unlike setCurrentIndex, objectAt doesn't clamp: an index just outside either end gives null.
    QCOMPARE(layers.objectAt(-1), nullptr);
    QCOMPARE(layers.objectAt(3), nullptr);
}

void TestObjects::emptyContainerHasNoCurrent()
{
    Layers layers;
    // -1 is the index of an empty container, so code that reads currentIndex must expect it before
    // using it as a position.
    QCOMPARE(layers.currentIndex(), -1);
    QCOMPARE(layers.currentObject(), nullptr);
    layers.setCount(2);
    layers.setCurrentIndex(1);
    delete layers.objectAt(1);
    // The current child itself was deleted: the clamped index stands.
    QCOMPARE(layers.currentIndex(), 0);
}

void TestObjects::insertKeepsCurrentChild()
{
    Layers layers;
    layers.setCount(3);
    layers.setCurrentIndex(1);
    PvObject *formerCurrent = layers.objectAt(1);
    // Index -1 means the place of the current child, here 1. The former current child moves up to
    // 2 and stays current, so the current index has to follow it.
    PvObject *inserted = layers.insertObject(-1, 0);
    QCOMPARE(inserted->index(), 1);
    QCOMPARE(formerCurrent->index(), 2);
    QCOMPARE(layers.currentObject(), formerCurrent);
    QCOMPARE(layers.currentIndex(), 2);
}

void TestObjects::reorderRefusesBadLists_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("one entry short") << 0;
    QTest::newRow("object of another container") << 1;
    QTest::newRow("null entry") << 2;
    QTest::newRow("same object twice") << 3;
}

void TestObjects::reorderRefusesBadLists()
{
    QFETCH(int, fault);
    Layers layers;
    Layers other;
    layers.setCount(3);
    other.setCount(1);
    // setCount has changed the children, so the flag is cleared here. Only then does the last
    // check show that a refused reorder leaves it alone.
    layers.setChildrenChanged(false);
    // Starts as a valid reversal of all three children, and each case then spoils it in one way.
    // If reorder took the list even in part, the names would come out in another order.
    QList<PvObject *> list{layers.objectAt(2), layers.objectAt(1), layers.objectAt(0)};
    switch (fault) {
    case 0: list.removeLast(); break;
    case 1: list[1] = other.objectAt(0); break;
    case 2: list[1] = nullptr; break;
    case 3: list[1] = list[0]; break;
    }
    const QStringList before = names(layers);
    layers.reorder(list);
    QCOMPARE(names(layers), before);
    QVERIFY(!layers.childrenChanged());
}

void TestObjects::reorderByIds()
{
    Layers layers;
    layers.setCount(3);
    QList<int> ids = layers.objectIds();
    std::reverse(ids.begin(), ids.end());
    layers.setChildrenChanged(false);
    layers.reorderByIds(ids);
    QCOMPARE(layers.objectIds(), ids);
    QVERIFY(layers.childrenChanged());
    // The second argument is the final index of the moved child. With ids 4, 3, 2 the first one
    // goes to the end, giving 3, 2, 4.
    layers.move(0, 2);
    QCOMPARE(layers.objectIds(), (QList<int>{ids[1], ids[2], ids[0]}));
}

void TestObjects::uniqueNames_data()
{
    QTest::addColumn<QStringList>("siblings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unique");
    // A trailing number is raised until the name is free, and a name without one gets 1 appended.
    // "Teil09" becomes "Teil10", keeping its width. Eleven nines don't fit an int, so those digits
    // are dropped and counting starts again at "A1".
    QTest::newRow("next number") << QStringList{"Ebene 2"} << "Ebene 2" << "Ebene 3";
    QTest::newRow("skips a taken number") << QStringList{"Ebene 2", "Ebene 3"} << "Ebene 2" << "Ebene 4";
    QTest::newRow("no digits") << QStringList{"Rohre"} << "Rohre" << "Rohre1";
    QTest::newRow("leading zero") << QStringList{"Teil09"} << "Teil09" << "Teil10";
    QTest::newRow("case-sensitive") << QStringList{"rohre"} << "Rohre" << "Rohre";
    QTest::newRow("digits too long for an int") << QStringList{"A99999999999"} << "A99999999999" << "A1";
}

void TestObjects::uniqueNames()
{
    QFETCH(QStringList, siblings);
    QFETCH(QString, name);
    QFETCH(QString, unique);
    Layers layers;
    for (const QString &sibling : siblings)
        (new Layer(&layers))->setName(sibling);
    auto *layer = new Layer(&layers);
    layer->setName(name);
    // Only the case-sensitive row starts out unique, and there makeUniqueName must leave the name
    // as it is.
    QCOMPARE(layer->isNameUnique(), !siblings.contains(name));
    layer->makeUniqueName();
    QCOMPARE(layer->name(), unique);
    QVERIFY(layer->isNameUnique());
}

// The container counts its children's names; every way a name changes must reach the count.
void TestObjects::uniquenessFollowsRenamesAndDeletions()
{
    Layers layers;
    auto *first = new Layer(&layers);
    first->setName(QStringLiteral("Rohre"));
    auto *second = new Layer(&layers);
    // Renaming through setObjectName has to reach the container's count just as setName does, so
    // the test uses both ways.
    second->setObjectName(QStringLiteral("Rohre"));
    QVERIFY(!first->isNameUnique());
    second->setObjectName(QStringLiteral("Armaturen"));
    QVERIFY(first->isNameUnique());
    second->setName(QStringLiteral("Rohre"));
    // The deleted child's name must leave the count, or the remaining "Rohre" would still seem to
    // have a twin.
    delete first;
    QVERIFY(second->isNameUnique());
    auto *third = new Layer(&layers);
    third->setName(QStringLiteral("Rohre"));
    third->makeUniqueName();
    QCOMPARE(third->name(), QStringLiteral("Rohre1"));
    // A move changes only the order. If it took a name out of the count or added it twice, one of
    // these two checks would fail.
    layers.move(0, 1);
    QVERIFY(second->isNameUnique());
    QVERIFY(third->isNameUnique());
}

void TestObjects::emptyNameBecomesDefault()
{
    Layers layers;
    layers.setCount(2);
    layers.objectAt(0)->setName(QStringLiteral("Ebene 2"));
    // An empty name asks for the default one. For the second child that would be "Ebene 2", which
    // its sibling has just taken, so it becomes "Ebene 3".
    layers.objectAt(1)->setName(QString());
    QCOMPARE(layers.objectAt(1)->name(), QStringLiteral("Ebene 3"));
    QVERIFY(!layers.allNamesDefault());
}

void TestObjects::displayName()
{
    Layers layers;
    layers.setCount(2);
    QVERIFY(layers.allNamesDefault());
    // A default name already contains the type, so it is only quoted. Any other name gets the type
    // in front.
    QCOMPARE(layers.objectAt(1)->displayName(), QStringLiteral("'Ebene 2'"));
    layers.objectAt(1)->setName(QStringLiteral("Rohre"));
    QCOMPARE(layers.objectAt(1)->displayName(), QStringLiteral("Ebene 'Rohre'"));
}

void TestObjects::setCountDeletesAndCreates()
{
    Layers layers;
    layers.setCount(3);
    const QList<int> ids = layers.objectIds();
    // Shrinking deletes from the end: the first child keeps its id, while the third can no longer
    // be found in the registry.
    layers.setCount(1);
    QCOMPARE(layers.count(), 1);
    QCOMPARE(PvRegisteredObject::object(ids[2]), nullptr);
    QCOMPARE(layers.objectIds().first(), ids.first());
    layers.setCount(0);
    layers.setCount(1);
    QCOMPARE(layers.count(), 1);
    // Ids of deleted children aren't handed out again, even after the container was empty.
    QVERIFY(layers.objectAt(0)->id() > ids.last());
}

PV_TEST_MAIN(TestObjects)
#include "tst_objects.moc"
