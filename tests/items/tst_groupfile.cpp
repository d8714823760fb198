/*
 * Builds one group out of rectangles, ellipses, pictures and a nested group, then checks that it
 * survives a trip through XML into a second document and a series of delete, undo, redo and
 * ungroup steps. Both tests start from the same builder and use the group's own XML as a snapshot
 * that later states must match byte for byte. Since XML alone cannot show what the writer left
 * out, the file test also compares the live items pairwise, with outlines taken in scene
 * coordinates.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"

#include <QImage>
#include <QUndoStack>

// A group that holds one item of every kind, nested groups included, read by the page's own item
// factory: what goes into the file must come back as it was.
namespace {

// The Items element around the item lets the same bytes serve as input for PvPage::readItems and
// as a snapshot to compare.
QByteArray written(const PvItem &item)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        writer.writeStartElement(PvXmlKeywords::Items);
        item.writeElement(writer);
        writer.writeEndElement();
    });
}

// The half-transparent fill shows up lost alpha, and the single red pixel at (1, 2) shows up a
// flipped or swapped image. The picture must be at least 2 by 3 pixels for that pixel to exist.
QPixmap picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(20, 120, 200, 180));
    image.setPixel(1, 2, qRgb(255, 0, 0));
    return QPixmap::fromImage(image);
}

// The scene polygon of an item's outline, for comparing geometry across documents.
QPolygonF sceneOutline(const PvItem *item)
{
    return item->mapToScene(item->outlinePath()).toFillPolygon();
}

// Points are compared by index, so the same shape starting at another corner counts as different.
bool fuzzyEqual(const QPolygonF &a, const QPolygonF &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // The file keeps lengths to 0.001 mm and factors to six digits.
        if (QLineF(a.at(i), b.at(i)).length() > 0.01)
            return false;
    }
    return true;
}

// Every item below the group, depth first, in child order.
QList<PvItem *> allMembers(const PvItemGroup *group)
{
    QList<PvItem *> result;
    for (PvItem *child : group->items()) {
        // A nested group goes in before its own members; the group passed in is not part of the
        // result.
        result.append(child);
        if (auto *inner = dynamic_cast<PvItemGroup *>(child))
            result += allMembers(inner);
    }
    return result;
}

} // namespace

// Qt Test runs each private slot as a test. Because Q_OBJECT stands in a .cpp, the .moc include at
// the end is required.
class TestGroupFile : public QObject
{
    Q_OBJECT
private slots:
    void groupOfEveryKindRoundTrip();
    void groupingAndUndoKeepPictures();

private:
    // Names and infos only with named: the item commands keep them elsewhere.
    static PvItemGroup *buildGroupOfEveryKind(PvPage *page, bool named);
};

PvItemGroup *TestGroupFile::buildGroupOfEveryKind(PvPage *page, bool named)
{
    auto add = [page](PvItem *item, const QPointF &pos) {
        item->setPos(pos);
        page->scene()->addItem(item);
        item->updateLayerState();
        return item;
    };
    auto *rect = new PvItemRoundRect(QPointF(80, 40), 6);
    rect->setPen(PvPen(PvPen::DashLine, 2.0, Qt::darkBlue, Pv::noColor));
    rect->setBrush(PvBrush(Qt::yellow));
    rect->setTransform(QTransform().rotate(15));
    auto *circle = new PvItemEllipse(0, QPointF(30, 30), true, 360);
    circle->setBrush(PvBrush(Qt::green));
    auto *arc = new PvItemEllipse(30, QPointF(60, 40), false, 200.5);
    arc->setPen(PvPen(PvPen::SolidLine, 1.5, Qt::red, Pv::noColor));
    auto *pie = new PvItemEllipse(300, QPointF(30, 30), true, 45);
    pie->setBrush(PvBrush(Qt::cyan));
    auto *framed = new PvItemPixmap(picture(24, 16));
    framed->setSize(QSizeF(30, 20));
    framed->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    framed->setStoredRadius(3);
    // Unequal factors expose swapped axes: the 30 by 20 size becomes 60 by 30, while the image
    // itself stays 24 by 16 pixels.
    framed->setTransform(QTransform::fromScale(2, 1.5));

    // A group inside the group, holding a frameless picture and a rectangle.
    auto *plain = new PvItemPixmap(picture(10, 12));
    auto *inner = new PvItemRoundRect(QPointF(20, 10), 0);
    inner->setPen(PvPen(PvPen::SolidLine, 0.5, Qt::black, Pv::noColor));
    add(plain, QPointF(400, 300));
    add(inner, QPointF(420, 320));
    auto *nested = new PvItemGroup;
    add(nested, QPointF(0, 0));
    // The nested group is filled first and then handed to the outer group as a finished member.
    nested->addItems({plain, inner});

    QList<PvItem *> members{add(rect, QPointF(100, 80)), add(circle, QPointF(250, 60)),
                            add(arc, QPointF(50, 200)),  add(pie, QPointF(300, 220)),
                            add(framed, QPointF(150, 300)), nested};
    auto *group = new PvItemGroup;
    add(group, QPointF(0, 0));
    group->addItems(members);
    if (named) {
        group->setName(QStringLiteral("Pumpenstation"));
        nested->setName(QStringLiteral("Armatur"));
        // The umlaut checks that text outside ASCII survives the file.
        rect->setName(QStringLiteral("Behälter"));
        rect->setInfo(QStringLiteral("B 101"));
    }
    return group;
}

void TestGroupFile::groupOfEveryKindRoundTrip()
{
    PvDocument document;
    PvItemGroup *group = buildGroupOfEveryKind(document.pageAt(0), true);
    const QByteArray xml = written(*group);
    // Without this check, a kind missing from the XML could still pass the comparison of the two
    // written texts.
    for (const char *tag : {"<rectangle>", "<ellipse>", "<pixmap>", "<group>", "<data>"})
        QVERIFY2(xml.contains(tag), tag);

    PvDocument copy;
    PvPage *page = copy.pageAt(0);
    PvXmlFixture::Reader reader(xml);
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY2(!reader->hasError(), qPrintable(reader->errorString()));
    // Members must arrive inside the group, not beside it on the page.
    QCOMPARE(page->topLevelItems().size(), 1);
    auto *read = dynamic_cast<PvItemGroup *>(page->topLevelItems().first());
    QVERIFY(read);
    QCOMPARE(written(*read), xml);

    const QList<PvItem *> before = allMembers(group);
    const QList<PvItem *> after = allMembers(read);
    QCOMPARE(after.size(), before.size());
    // Six direct members plus two in the nested group make 8; the outer group itself brings the
    // page to 9.
    QCOMPARE(page->itemCount(), before.size() + 1);
    for (int i = 0; i < before.size(); ++i) {
        const QByteArray row = QByteArray::number(i) + ' ' + before.at(i)->tagName().toLatin1();
        QCOMPARE(after.at(i)->type(), before.at(i)->type());
        QCOMPARE(after.at(i)->name(), before.at(i)->name());
        QVERIFY2(fuzzyEqual(sceneOutline(after.at(i)), sceneOutline(before.at(i))), row);
        QVERIFY2(!after.at(i)->flags().testFlag(QGraphicsItem::ItemIsSelectable), row);
        if (auto *picture = dynamic_cast<PvItemPixmap *>(before.at(i))) {
            auto *back = dynamic_cast<PvItemPixmap *>(after.at(i));
            QVERIFY(back);
            // Both sides are converted to one format, because QImage equality also depends on the
            // format.
            QCOMPARE(back->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                     picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
    // The outlines are recomputed from the children read, the nested group's too.
    QVERIFY(fuzzyEqual(sceneOutline(read), sceneOutline(group)));
    QCOMPARE(read->boundingRect(), group->boundingRect());
}

void TestGroupFile::groupingAndUndoKeepPictures()
{
    // Grouping, deleting the group and undoing both, through the real commands and the edit view.
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.resize(600, 400);
    view.setPage(page);
    // Declared after the view, so it is destroyed before the view it points to.
    const PvCurrentViewScope current(&view);
    PvItemGroup *group = buildGroupOfEveryKind(page, false);
    // The id outlives the delete, so the group is looked up again after each undo instead of
    // reusing the old pointer.
    const int groupId = group->id();
    const QByteArray xml = written(*group);
    group->pushDeleteCommand();
    QUndoStack *stack = document.undoManager()->stack();
    // Deleting the group with all its members must be a single undo step.
    QCOMPARE(stack->count(), 1);
    QVERIFY(page->topLevelItems().isEmpty());
    stack->undo();
    auto *back = dynamic_cast<PvItemGroup *>(PvItem::itemById(groupId));
    QVERIFY(back);
    QCOMPARE(written(*back), xml);
    stack->redo();
    QVERIFY(!PvItem::itemById(groupId));
    stack->undo();
    back = dynamic_cast<PvItemGroup *>(PvItem::itemById(groupId));
    QVERIFY(back);

    // Ungroup and regroup leave every member where it was seen.
    const QList<PvItem *> members = back->items();
    QList<QPolygonF> outlines;
    for (const PvItem *member : members)
        outlines.append(sceneOutline(member));
    // The new command displaces the undone delete on the stack, so the next undo reverts the
    // ungrouping.
    back->createUngroupCommand();
    QVERIFY(!PvItem::itemById(groupId));
    // The member pointers must stay valid through the ungrouping. Scene coordinates keep the
    // comparison independent of the changed parent.
    for (int i = 0; i < members.size(); ++i)
        QVERIFY(fuzzyEqual(sceneOutline(members.at(i)), outlines.at(i)));
    stack->undo();
    back = dynamic_cast<PvItemGroup *>(PvItem::itemById(groupId));
    QVERIFY(back);
    QCOMPARE(back->items().size(), members.size());
    // The snapshot dates from before the first delete, so this covers the whole sequence.
    QCOMPARE(written(*back), xml);
}

PV_TEST_MAIN(TestGroupFile)
#include "tst_groupfile.moc"
