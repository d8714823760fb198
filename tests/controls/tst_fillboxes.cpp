/*
 * Tests the four combo boxes that choose a brush's style, pattern, gradient and texture, created
 * here without a parent or a window. The helpers turn a box into plain values: its data, its
 * texts, and the picture of one row. Sample pictures are checked against a PvBrush built from the
 * row's own data and painted with QPainter, so a preview has to match the real fill pixel for
 * pixel. The remaining tests cover what setters do to the list and the current row, and that a key
 * press reports a choice once while setters report nothing.
 */
#include "PvTest.h"

#include "PvBrush.h"
#include "PvBrushGradientComboBox.h"
#include "PvBrushPatternComboBox.h"
#include "PvBrushStyleComboBox.h"
#include "PvBrushTextureComboBox.h"
#include "PvStyle.h"

#include <QPainter>

namespace {

// Reads the values in row order, so a single comparison with a literal list checks count, values
// and order together.
QList<int> itemData(const PvComboBox &box)
{
    QList<int> all;
    for (int i = 0; i < box.count(); ++i)
        all << box.dataAt(i);
    return all;
}

QStringList itemTexts(const PvComboBox &box)
{
    QStringList all;
    for (int i = 0; i < box.count(); ++i)
        all << box.itemText(i);
    return all;
}

// The conversion to ARGB32 matters because QImage treats pictures of different formats as unequal,
// and patternSamples() also compares raw bytes.
QImage sample(const PvComboBox &box, int index)
{
    return box.itemIcon(index).pixmap(box.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// What the drawing paints with the same brush in the same rectangle.
QImage drawnLikeTheDrawing(const PvBrush &brush, const QSize &size, const QRect &rect)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill the margins around the rectangle
    // would be random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // With a pen, drawRect() would also stroke an outline, which reaches one pixel past the
    // rectangle on the right and at the bottom.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush.toQBrush());
    painter.drawRect(rect);
    return image;
}

// True when each pixel of the area is fully transparent. QRect's bottom() and right() are
// inclusive, hence <=: for QRect(0, 19, 40, 1) both top and bottom are 19 and exactly one row is
// read. The area must lie inside the image.
bool isEmpty(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

enum BoxKind { StyleBox, PatternBox, GradientBox, TextureBox };

} // namespace

// Lets the enum travel through a QVariant, which addColumn() and QFETCH need. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(BoxKind)

class TestFillBoxes : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first, to get the rows for the slot of the same name;
    // it is not counted as a test itself.
    void construction_data();
    void construction();
    void styleEntries();
    void insertEntry();
    void setBrushStyle_data();
    void setBrushStyle();
    void noneAllowedOnlyOnce();
    void patternSamples();
    void gradientDirections_data();
    void gradientDirections();
    void gradientKeepsVariantPosition();
    void gradientSamples();
    void textureEntries();
    void userChoiceEmitsOnce_data();
    void userChoiceEmitsOnce();
};

void TestFillBoxes::construction_data()
{
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<bool>("iconOnly");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("count");
    // The style box shows text without pictures, hence the empty icon size. "visible" is the limit
    // for the open list and may exceed the entry count, as with 10 against 5 here.
    QTest::newRow("style") << StyleBox << QSize(0, 0) << false << 10 << 5;
    QTest::newRow("pattern") << PatternBox << QSize(40, 20) << true << 15 << 14;
    QTest::newRow("gradient") << GradientBox << QSize(39, 39) << true << 10 << 8;
    QTest::newRow("texture") << TextureBox << QSize(104, 52) << false << 20 << 32;
}

void TestFillBoxes::construction()
{
    QFETCH(BoxKind, kind);
    // The boxes have no parent, so the scoped pointer deletes them, even when a failing check
    // returns early.
    QScopedPointer<PvComboBox> box;
    switch (kind) {
    case StyleBox: box.reset(new PvBrushStyleComboBox(nullptr)); break;
    case PatternBox: box.reset(new PvBrushPatternComboBox(nullptr)); break;
    case GradientBox: box.reset(new PvBrushGradientComboBox(nullptr)); break;
    case TextureBox: box.reset(new PvBrushTextureComboBox(nullptr)); break;
    }
    // QTEST compares with the named column of the current row, which is why these columns need no
    // QFETCH.
    QTEST(box->iconSize(), "iconSize");
    QTEST(box->isIconOnly(), "iconOnly");
    QTEST(box->maxVisibleItems(), "visible");
    QTEST(box->count(), "count");
    QCOMPARE(box->height(), 26);
    QVERIFY(box->paintsOwnArrow());
}

void TestFillBoxes::styleEntries()
{
    PvBrushStyleComboBox box(nullptr);
    QCOMPARE(itemData(box), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(itemTexts(box), (QStringList{QStringLiteral("Keine"), QStringLiteral("Farbe"), QStringLiteral("Schraffur"),
                                          QStringLiteral("Farbverlauf"), QStringLiteral("Textur")}));
    // The sample text is the longest of the five entry texts.
    QCOMPARE(box.sampleText(), QStringLiteral("Farbverlauf"));
    for (int i = 0; i < box.count(); ++i)
        QVERIFY(box.itemIcon(i).isNull());
}

// The arguments are row, data and text. Inserting at row 2 moves the entry with data 3 from row 2
// to row 3 and leaves the rows before it in place.
void TestFillBoxes::insertEntry()
{
    PvBrushStyleComboBox box(nullptr);
    box.insertEntry(2, 7, QStringLiteral("Sieben"));
    QCOMPARE(itemData(box), (QList<int>{1, 2, 7, 3, 4, 5}));
    QCOMPARE(box.itemText(2), QStringLiteral("Sieben"));
    QVERIFY(box.itemIcon(2).isNull());
}

// With noneFirst false the list starts with four entries, 2 to 5. Asking for style 1 then has to
// put the missing entry back, so the count returns to 5, while style 5 leaves it at 4.
void TestFillBoxes::setBrushStyle_data()
{
    QTest::addColumn<bool>("noneFirst");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("current"); // empty: none current
    QTest::addColumn<int>("count");
    QTest::newRow("colour") << true << 2 << QStringLiteral("Farbe") << 5;
    QTest::newRow("none while listed") << true << 1 << QStringLiteral("Keine") << 5;
    QTest::newRow("none brings Keine back") << false << 1 << QStringLiteral("Keine") << 5;
    QTest::newRow("none not allowed, texture") << false << 5 << QStringLiteral("Textur") << 4;
    QTest::newRow("mixed selects nothing") << true << 0 << QString() << 5;
    QTest::newRow("unknown selects nothing") << true << 9 << QString() << 5;
}

void TestFillBoxes::setBrushStyle()
{
    QFETCH(bool, noneFirst);
    QFETCH(int, style);
    QFETCH(QString, current);
    QFETCH(int, count);
    PvBrushStyleComboBox box(nullptr);
    box.setNoneAllowed(noneFirst);
    // Starts from a real selection, so that the rows expecting no current entry prove that
    // setBrushStyle() clears it.
    box.setCurrentIndex(1);
    box.setBrushStyle(style);
    QCOMPARE(box.currentIndex() >= 0 ? box.currentText() : QString(), current);
    QCOMPARE(box.count(), count);
    // The entry for style 1 belongs at the front, whether it was listed all along or has just been
    // put back.
    if (style == 1)
        QCOMPARE(box.currentIndex(), 0);
}

void TestFillBoxes::noneAllowedOnlyOnce()
{
    PvBrushStyleComboBox box(nullptr);
    box.setNoneAllowed(true);
    // A new box already begins with data 1, so allowing it again must not add a second one.
    QCOMPARE(itemData(box), (QList<int>{1, 2, 3, 4, 5}));
    box.setNoneAllowed(false);
    box.setNoneAllowed(false);
    QCOMPARE(itemData(box), (QList<int>{2, 3, 4, 5}));
    // Only a first entry with data 1 is taken away.
    box.insertEntry(3, 1, QStringLiteral("Keine"));
    // The first entry now has data 2, so nothing is removed although a 1 stands in row 3.
    box.setNoneAllowed(false);
    QCOMPARE(itemData(box), (QList<int>{2, 3, 4, 1, 5}));
    box.setNoneAllowed(true);
    box.setNoneAllowed(true);
    // The 1 further down does not count as the leading entry, so the first call inserts one at the
    // front; the second call finds it there and adds nothing.
    QCOMPARE(itemData(box), (QList<int>{1, 2, 3, 4, 1, 5}));
}

void TestFillBoxes::patternSamples()
{
    PvBrushPatternComboBox box(nullptr);
    QCOMPARE(itemData(box), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    QSet<QByteArray> distinct;
    for (int i = 0; i < box.count(); ++i) {
        QVERIFY(box.itemText(i).isEmpty());
        PvBrush brush;
        brush.color = QColor(Qt::black);
        brush.style = PvBrush::PatternFill;
        brush.pattern = PvBrush::PatternStyle(box.dataAt(i));
        brush.bkColor = Pv::noColor;
        const QImage image = sample(box, i);
        // The fill covers rows 1 to 18 of the 20, which leaves rows 0 and 19 clear as a gap
        // between neighbouring entries.
        QCOMPARE(image, drawnLikeTheDrawing(brush, QSize(40, 20), QRect(0, 1, 40, 18)));
        QVERIFY(isEmpty(image, QRect(0, 0, 40, 1)));
        QVERIFY(isEmpty(image, QRect(0, 19, 40, 1)));
        QVERIFY(!isEmpty(image, QRect(0, 1, 40, 18)));
        // This QByteArray constructor copies the pixels, so the key stays valid after the image is
        // gone at the end of the pass.
        distinct.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())));
    }
    // A set drops equal keys, so 14 remain only if no two patterns look alike.
    QCOMPARE(distinct.size(), 14);
}

// A direction d from the table owns four codes starting at 4 * (d - 1) + 1, each followed by its
// partner 100 higher. Direction 3 starts at 9 and gives 9, 109, 10, 110 and so on; direction 6
// starts at 21. Values 0 and 7 give an empty list.
void TestFillBoxes::gradientDirections_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("horizontal") << 1 << QList<int>{1, 101, 2, 102, 3, 103, 4, 104};
    QTest::newRow("vertical") << 2 << QList<int>{5, 105, 6, 106, 7, 107, 8, 108};
    QTest::newRow("diagonal") << 3 << QList<int>{9, 109, 10, 110, 11, 111, 12, 112};
    QTest::newRow("conical") << 6 << QList<int>{21, 121, 22, 122, 23, 123, 24, 124};
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("beyond conical") << 7 << QList<int>{};
}

void TestFillBoxes::gradientDirections()
{
    QFETCH(int, direction);
    QFETCH(QList<int>, codes);
    PvBrushGradientComboBox box(nullptr);
    QCOMPARE(box.direction(), 1);
    box.setDirection(direction);
    // The direction is reported back as it was set, even when it has no entries.
    QCOMPARE(box.direction(), direction);
    QCOMPARE(itemData(box), codes);
}

// A change of direction keeps the row, not the code. Code 102 is row 3 of 1, 101, 2, 102; in
// direction 3 the same row holds 110.
void TestFillBoxes::gradientKeepsVariantPosition()
{
    PvBrushGradientComboBox box(nullptr);
    box.setCurrentData(102);
    QCOMPARE(box.currentIndex(), 3);
    box.setDirection(3);
    QCOMPARE(box.currentIndex(), 3);
    QCOMPARE(box.dataAt(box.currentIndex()), 110);

    // The same direction leaves the list and its samples alone.
    const qint64 firstSample = box.itemIcon(0).cacheKey();
    box.setDirection(3);
    // A rebuilt icon would have a new cache key, so an equal key shows that the samples were not
    // painted again.
    QCOMPARE(box.itemIcon(0).cacheKey(), firstSample);
    QCOMPARE(box.currentIndex(), 3);

    // An empty list has no row to keep, and the old position is not remembered: filling the list
    // again leaves nothing selected.
    box.setDirection(0);
    QCOMPARE(box.currentIndex(), -1);
    box.setDirection(2);
    QCOMPARE(box.currentIndex(), -1);
}

void TestFillBoxes::gradientSamples()
{
    PvBrushGradientComboBox box(nullptr);
    for (int i = 0; i < box.count(); ++i) {
        PvBrush brush;
        brush.color = QColor(Qt::black);
        brush.bkColor = QColor(Qt::white);
        brush.style = PvBrush::GradientFill;
        brush.setFillCode(box.dataAt(i));
        const QImage image = sample(box, i);
        // The 37 x 37 fill starts at (0, 1) in a 39 x 39 icon, so columns 37 and 38 and rows 0 and
        // 38 stay clear.
        QCOMPARE(image, drawnLikeTheDrawing(brush, QSize(39, 39), QRect(0, 1, 37, 37)));
        QVERIFY(isEmpty(image, QRect(37, 0, 2, 39)));
        QVERIFY(isEmpty(image, QRect(0, 38, 39, 1)));
    }
    // Code 1 runs from black on the left to white on the right; 101 swaps them.
    const QImage plain = sample(box, 0);
    const QImage swapped = sample(box, 1);
    // Row 19 is the middle of the painted rows 1 to 37, and column 36 is the last painted one. The
    // limits 40 and 215 leave room because the end pixels need not be pure black or white.
    QVERIFY(qGray(plain.pixel(0, 19)) < 40 && qGray(plain.pixel(36, 19)) > 215);
    QVERIFY(qGray(swapped.pixel(0, 19)) > 215 && qGray(swapped.pixel(36, 19)) < 40);
}

void TestFillBoxes::textureEntries()
{
    PvBrushTextureComboBox box(nullptr);
    QCOMPARE(box.count(), 32);
    QCOMPARE(box.itemText(0), QStringLiteral("Weißer Marmor"));
    QCOMPARE(box.itemText(21), QStringLiteral("Sand"));
    QCOMPARE(box.dataAt(21), 22);
    QCOMPARE(box.itemText(11), QStringLiteral("Rosa Seidenpapier"));
    QCOMPARE(box.itemText(29), QStringLiteral("Blumenstrauß"));
    QCOMPARE(box.itemText(31), QStringLiteral("Wellblech"));
    QCOMPARE(box.sampleText(), QStringLiteral("Rosa Seidenpapier XX"));
    for (int i = 0; i < box.count(); ++i) {
        // Data counts from 1 while rows count from 0, so row 21 carries 22.
        QCOMPARE(box.dataAt(i), i + 1);
        const QImage image = sample(box, i);
        QVERIFY(!isEmpty(image, QRect(0, 1, 102, 50)));
        QVERIFY(isEmpty(image, QRect(102, 0, 2, 52)));
        QVERIFY(isEmpty(image, QRect(0, 51, 104, 1)));
    }
}

// "chosen" is the data of the row after "start". For the gradient box that is 2, since the list
// runs 1, 101, 2.
void TestFillBoxes::userChoiceEmitsOnce_data()
{
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<int>("start"); // selected by the setter
    QTest::addColumn<int>("chosen"); // the value of the next entry
    QTest::newRow("style") << StyleBox << 2 << 3;
    QTest::newRow("pattern") << PatternBox << 5 << 6;
    QTest::newRow("gradient") << GradientBox << 101 << 2;
    QTest::newRow("texture") << TextureBox << 21 << 22;
}

void TestFillBoxes::userChoiceEmitsOnce()
{
    QFETCH(BoxKind, kind);
    QFETCH(int, start);
    QFETCH(int, chosen);
    // Declared before the box, so it is destroyed after it and the lambdas' reference stays valid
    // for the box's whole life.
    QList<int> emitted;
    QScopedPointer<PvComboBox> box;
    switch (kind) {
    case StyleBox: {
        auto *b = new PvBrushStyleComboBox(nullptr);
        connect(b, &PvBrushStyleComboBox::activatedBrushStyle, [&](PvBrush::BrushStyle v) { emitted << v; });
        b->setBrushStyle(start);
        // Removing and restoring the first entry shifts the current row from 1 to 0 and back; the
        // selected style must survive that without a signal.
        b->setNoneAllowed(false);
        b->setNoneAllowed(true);
        box.reset(b);
        break;
    }
    case PatternBox: {
        auto *b = new PvBrushPatternComboBox(nullptr);
        connect(b, &PvBrushPatternComboBox::activatedBrushPattern, [&](PvBrush::PatternStyle v) { emitted << v; });
        b->setCurrentData(start);
        box.reset(b);
        break;
    }
    case GradientBox: {
        auto *b = new PvBrushGradientComboBox(nullptr);
        connect(b, &PvBrushGradientComboBox::activatedBrushGradient, [&](PvBrush::GradientStyle v) { emitted << v; });
        b->setCurrentData(start);
        // Goes to another direction and back: row 1 is kept both times, so 101 is current again.
        b->setDirection(4);
        b->setDirection(1);
        box.reset(b);
        break;
    }
    case TextureBox: {
        auto *b = new PvBrushTextureComboBox(nullptr);
        connect(b, &PvBrushTextureComboBox::activatedBrushTexture, [&](PvBrush::TextureStyle v) { emitted << v; });
        b->setCurrentData(start);
        box.reset(b);
        break;
    }
    }
    QVERIFY(emitted.isEmpty()); // setters stay silent
    QCOMPARE(box->dataAt(box->currentIndex()), start);
    QTest::keyClick(box.data(), Qt::Key_Down);
    // Comparing the whole list also catches a second emission of the same value.
    QCOMPARE(emitted, QList<int>{chosen});
}

PV_TEST_MAIN(TestFillBoxes)
#include "tst_fillboxes.moc"
