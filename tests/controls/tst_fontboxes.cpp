/*
 * Tests the font family box and the font size box. The family box works on two static lists,
 * program fonts and system fonts, which are filled once and shared by all boxes; its rows point
 * into them, and rendered previews are kept in their items. The size box turns a listed or typed
 * point size into a pair of signals, points first and then pixels. Some tests send key events or
 * emit activated() to act as the user, others call setters and check what is shown.
 */
#include "PvTest.h"

#include "PvFont.h"
#include "PvFontComboBox.h"
#include "PvFontComboBoxDelegate.h"
#include "PvFontSizeComboBox.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

// The slots share no members, but they do share the static font lists: a preview rendered in one
// test is still there in the next.
class TestFontBoxes : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the other slots, and so before setCurrentFamily_data() reads the system list.
    void initTestCase();
    void familyListsAreSortedAndSplit();
    void familyRows();
    void setCurrentFamily_data();
    void setCurrentFamily();
    void previewsRenderTenRowsAtATime();
    void headingRowsDrawTheirNames();
    void familyToolBarSize();
    void familyKeyboardInput();

    void sizeEntries();
    void fillSizes();
    void setSize_data();
    void setSize();
    void typedSize_data();
    void typedSize();
    void typedSizeOutsideTheRange_data();
    void typedSizeOutsideTheRange();
    void chosenSizeEmitsPointsThenPixels();
};

void TestFontBoxes::initTestCase()
{
    PvFontComboBox::fillFontLists();
    QVERIFY(!PvFontComboBox::systemFonts.isEmpty());
}

void TestFontBoxes::familyListsAreSortedAndSplit()
{
    // Collects the program families first and the system families after them, the order in which
    // the box lists them.
    QStringList all;
    for (const PvFontComboBoxItem &item : qAsConst(PvFontComboBox::programFonts)) {
        QVERIFY(item.family.startsWith(QLatin1String("PT Sans")) || item.family.startsWith(QLatin1String("PT Serif")));
        all << item.family;
    }
    for (const PvFontComboBoxItem &item : qAsConst(PvFontComboBox::systemFonts)) {
        QVERIFY(!item.family.startsWith(QLatin1String("PT Sans")) && !item.family.startsWith(QLatin1String("PT Serif")));
        all << item.family;
    }
    // The default family is listed even where the font database lacks it.
    QVERIFY(all.contains(PvFont::defaultFamily()));
    QStringList sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // The expected order is built by sorting everything and then taking the program families
    // before the rest: Arial, PT Sans, Verdana would become PT Sans, Arial, Verdana. This checks
    // the split and the order inside each group at once.
    QStringList expectedOrder;
    for (const QString &family : qAsConst(sorted))
        if (family.startsWith(QLatin1String("PT Sans")) || family.startsWith(QLatin1String("PT Serif")))
            expectedOrder << family;
    for (const QString &family : qAsConst(sorted))
        if (!(family.startsWith(QLatin1String("PT Sans")) || family.startsWith(QLatin1String("PT Serif"))))
            expectedOrder << family;
    QCOMPARE(all, expectedOrder);
    // A second fill changes nothing: the boxes hold pointers into the lists.
    const PvFontComboBoxItem *first = &PvFontComboBox::systemFonts.first();
    PvFontComboBox::fillFontLists();
    QCOMPARE(&PvFontComboBox::systemFonts.first(), first);
}

void TestFontBoxes::familyRows()
{
    PvFontComboBox box(nullptr);
    const int program = PvFontComboBox::programFonts.size();
    // The two headings appear together or not at all. With 3 program fonts, row 0 is a heading,
    // rows 1 to 3 are program fonts, row 4 is the second heading and row 5 the first system font.
    // A heading is recognised by its null item.
    const int headings = program > 0 ? 2 : 0;
    QCOMPARE(box.count(), program + PvFontComboBox::systemFonts.size() + headings);
    if (program > 0) {
        QVERIFY(!box.itemAt(0));
        QVERIFY(box.itemText(0).isEmpty());
        QCOMPARE(box.itemAt(1), &PvFontComboBox::programFonts[0]);
        QVERIFY(!box.itemAt(program + 1));
        QCOMPARE(box.itemAt(program + 2), &PvFontComboBox::systemFonts[0]);
    } else {
        QCOMPARE(box.itemAt(0), &PvFontComboBox::systemFonts[0]);
    }
    QCOMPARE(box.itemText(box.defaultIndex()), PvFont::defaultFamily());
    QCOMPARE(box.currentIndex(), box.defaultIndex());
    QVERIFY(box.isEditable());
    // Typed text must not become a new row, since a row stands for an item of the font lists or a
    // heading.
    QCOMPARE(box.insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(box.maxVisibleItems(), 20);
    QCOMPARE(box.iconSize(), QSize(250, 22));
    QVERIFY(dynamic_cast<PvFontComboBoxDelegate *>(box.itemDelegate()));
    // With the empty sample every row, headings too, is 250 x 22.
    QStyleOptionViewItem option;
    QCOMPARE(box.itemDelegate()->sizeHint(option, box.model()->index(0, 0)), QSize(250, 22));
}

void TestFontBoxes::setCurrentFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("shown");
    // value(0) gives a default item for an empty list, where indexing would be out of bounds.
    QTest::newRow("installed") << PvFontComboBox::systemFonts.value(0).family << PvFontComboBox::systemFonts.value(0).family;
    QTest::newRow("not installed gives the default") << "Keine Solche Schrift" << PvFont::defaultFamily();
    QTest::newRow("case matters") << PvFont::defaultFamily().toUpper() << PvFont::defaultFamily();
    QTest::newRow("empty selects nothing") << QString() << QString();
}

void TestFontBoxes::setCurrentFamily()
{
    QFETCH(QString, family);
    QFETCH(QString, shown);
    PvFontComboBox box(nullptr);
    box.setCurrentFamily(family);
    QCOMPARE(box.currentItemText(), shown);
    // No current row is allowed in exactly one case, that of an empty name; an unknown name falls
    // back to a real row.
    QCOMPARE(box.currentIndex() < 0, shown.isEmpty());
    // A line edit scrolls to keep its cursor in sight, so position 0 keeps the beginning of a long
    // name visible.
    QCOMPARE(box.lineEdit()->cursorPosition(), 0);
}

void TestFontBoxes::previewsRenderTenRowsAtATime()
{
    PvFontComboBox box(nullptr);
    auto *delegate = static_cast<PvFontComboBoxDelegate *>(box.itemDelegate());
    // The last rows are not rendered at start; painting one renders it and the rows after it,
    // up to ten, and leaves the rows before it alone.
    const int row = box.count() - 3;
    // Both rows must be fonts, because a heading's item is null and is dereferenced below.
    QVERIFY(box.itemAt(row) && box.itemAt(row - 1));
    // A row that already has its picture cannot show that painting renders it.
    if (!box.itemAt(row)->png.isNull())
        QSKIP("the list is too short to find rows without a preview");
    // Asking for the picture is what triggers the rendering. Only three rows are left from here
    // on, so the block of ten is cut off at the end of the list.
    const QPixmap preview = delegate->itemPixmap(row);
    QVERIFY(!preview.isNull());
    QCOMPARE(preview.height(), 22);
    QVERIFY(preview.width() <= 250);
    for (int i = row; i < box.count(); ++i)
        QVERIFY(!box.itemAt(i)->png.isNull());
    QVERIFY(box.itemAt(row - 1)->png.isNull());
    // The arguments are first row and number of rows: with 60 entries row is 57, and this renders
    // 47 to 56, ending right before the rows done above.
    box.renderPreviews(row - 10, 10);
    QVERIFY(!box.itemAt(row - 1)->png.isNull());
    QVERIFY(!box.itemAt(row - 10)->png.isNull() || !box.itemAt(row - 10));
    // A rendered preview serves every box.
    PvFontComboBox other(nullptr);
    // The picture is stored in the shared list item, so a box created later finds it without
    // rendering.
    QVERIFY(!other.itemAt(row)->png.isNull());
    // Heading rows have no picture.
    if (!PvFontComboBox::programFonts.isEmpty())
        QVERIFY(delegate->itemPixmap(0).isNull());
}

void TestFontBoxes::headingRowsDrawTheirNames()
{
    if (PvFontComboBox::programFonts.isEmpty())
        QSKIP("no program fonts installed, so no headings");
    PvFontComboBox box(nullptr);
    // The static_cast relies on the delegate type that familyRows() checks with a dynamic_cast.
    auto *delegate = static_cast<PvFontComboBoxDelegate *>(box.itemDelegate());
    QImage image(250, 22, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // Paints straight into an image, without opening the list; row 0 is the first heading.
    delegate->drawSeparator(&painter, image.rect(), 0);
    // Ends painting before the pixels are read.
    painter.end();
    // A line at half height right of the heading, and the heading's text at the left.
    QCOMPARE(image.pixelColor(240, 10), QColor(Qt::black));
    // Looks for one pixel that is not white near the left edge. Any shade counts, so the test
    // depends neither on the font nor on smoothed edges.
    bool text = false;
    for (int y = 0; y < 18 && !text; ++y)
        for (int x = 4; x < 40 && !text; ++x)
            text = image.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(text);
}

void TestFontBoxes::familyToolBarSize()
{
    PvFontComboBox box(nullptr);
    QCOMPARE(box.sizeHint(), QSize(PvFontComboBox::toolBarWidth, 26));
    QCOMPARE(box.size(), QSize(PvFontComboBox::toolBarWidth, 26));
    // A fixed policy keeps a layout from stretching the box beyond its size hint.
    QCOMPARE(box.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The offscreen screen is narrower than 1280 pixels.
    if (box.screen()->geometry().width() <= 1280)
        QCOMPARE(PvFontComboBox::toolBarWidth, 100);
    QWidget other;
    // The static function gives any widget the size of the family box, so that others can line up
    // with it.
    PvFontComboBox::setToolBarSize(&other);
    QCOMPARE(other.size(), QSize(PvFontComboBox::toolBarWidth, 26));
    // Null has to be accepted. There is nothing to compare; the call passes by returning.
    PvFontComboBox::setToolBarSize(nullptr);
}

// The flag tells whether the last input came from the keyboard. It is the release of a key that
// sets it, here even without a press, and a mouse press clears it again.
void TestFontBoxes::familyKeyboardInput()
{
    PvFontComboBox box(nullptr);
    QVERIFY(!box.keyboardInput());
    QTest::keyRelease(&box, Qt::Key_A);
    QVERIFY(box.keyboardInput());
    QTest::mousePress(&box, Qt::LeftButton);
    QVERIFY(!box.keyboardInput());
    // The press may have opened the list; closing it keeps a popup from staying open beyond this
    // test.
    box.hidePopup();
}

void TestFontBoxes::sizeEntries()
{
    PvFontSizeComboBox box(nullptr);
    // The expected sizes come from Qt itself, so the test holds no copy of the list.
    const QList<int> sizes = QFontDatabase::standardSizes();
    QCOMPARE(box.count(), sizes.size());
    for (int i = 0; i < box.count(); ++i) {
        QCOMPARE(box.dataAt(i), sizes.at(i));
        QCOMPARE(box.itemText(i), QString::number(sizes.at(i)));
    }
    QCOMPARE(box.currentItemText(), QStringLiteral("10"));
    QVERIFY(box.isEditable());
    QCOMPARE(box.insertPolicy(), QComboBox::NoInsert);
    QVERIFY(box.validator());
    // Points become pixels at 96 pixels and 72 points to the inch: 10 points are 13.33 pixels.
    // Without a row the answer is 0.
    QCOMPARE(box.pixelSizeAt(box.currentIndex()), float(10 * 96.0 / 72.0));
    QCOMPARE(box.pixelSizeAt(-1), 0.0f);
}

// The argument is an inclusive upper limit. The box already has entries from its construction, so
// the comparison also shows that filling replaces them and does not append.
void TestFontBoxes::fillSizes()
{
    PvFontSizeComboBox box(nullptr);
    box.fillSizes(20);
    QList<int> expected;
    for (int size : QFontDatabase::standardSizes())
        if (size <= 20)
            expected << size;
    QList<int> data;
    for (int i = 0; i < box.count(); ++i)
        data << box.dataAt(i);
    QCOMPARE(data, expected);
}

// A size can be shown without being listed: 13 has no row but appears as text. 998 is still shown,
// while 0 and 999 leave the field empty.
void TestFontBoxes::setSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("text");
    QTest::newRow("listed") << 12 << true << "12";
    QTest::newRow("unlisted shows") << 13 << false << "13";
    QTest::newRow("998 shows") << 998 << false << "998";
    QTest::newRow("999 leaves it empty") << 999 << false << "";
    QTest::newRow("0 leaves it empty") << 0 << false << "";
}

void TestFontBoxes::setSize()
{
    QFETCH(int, size);
    QFETCH(bool, listed);
    QFETCH(QString, text);
    PvFontSizeComboBox box(nullptr);
    QSignalSpy points(&box, &PvFontSizeComboBox::activatedPointSize);
    box.setSize(size);
    QCOMPARE(box.currentIndex() >= 0, listed);
    QCOMPARE(box.lineEdit()->text(), text);
    // Setting a size from the program must not look like a choice by the user.
    QCOMPARE(points.count(), 0);
}

void TestFontBoxes::typedSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("points");
    QTest::addColumn<float>("pixels");
    QTest::addColumn<bool>("listed");
    // 12 points are 12 * 96 / 72 = 16 pixels exactly and have a row; 13 points are 17.33 pixels
    // and have none. Both the Enter and the Return key are covered.
    QTest::newRow("12 with Enter") << "12" << int(Qt::Key_Enter) << 12 << 16.0f << true;
    QTest::newRow("13 with Return") << "13" << int(Qt::Key_Return) << 13 << float(13 * 96.0 / 72.0) << false;
}

void TestFontBoxes::typedSize()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, points);
    QFETCH(float, pixels);
    QFETCH(bool, listed);
    // In a dialog, as the page properties have it: the press still reaches the default button.
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *box = new PvFontSizeComboBox(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(box);
    layout->addWidget(ok);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    box->setFocus();
    QList<QPair<int, float>> emitted;
    // Holds the last reported point size, and -1 until there is one. The pixel handler stores it
    // beside the pixels, so a pixel signal arriving first would leave -1 in the pair and fail the
    // check.
    int pointSize = -1;
    connect(box, &PvFontSizeComboBox::activatedPointSize, [&](int size) { pointSize = size; });
    connect(box, &PvFontSizeComboBox::activatedPixelSize, [&](float size) { emitted << qMakePair(pointSize, size); });
    box->lineEdit()->setText(typed);
    // Qt activates a listed size on the press already; only the release may report it.
    QTest::keyPress(box, Qt::Key(key));
    QTest::keyRelease(box, Qt::Key(key));
    // One pair for press and release together, so neither a repeated nor a missing report passes.
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().first, points);
    QCOMPARE(emitted.first().second, pixels);
    QCOMPARE(box->currentIndex() >= 0, listed);
    QCOMPARE(box->lineEdit()->text(), typed);
    QVERIFY(box->keyboardInput());
    // A dialog's result starts as Rejected, so Accepted proves that the key got through to the OK
    // button.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestFontBoxes::typedSizeOutsideTheRange_data()
{
    QTest::addColumn<QString>("typed");
    // Fault guarded: an empty or zero entry sent 0, which became the size of new texts.
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("beyond the validator") << "1000";
}

void TestFontBoxes::typedSizeOutsideTheRange()
{
    QFETCH(QString, typed);
    PvFontSizeComboBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy points(&box, &PvFontSizeComboBox::activatedPointSize);
    QSignalSpy pixels(&box, &PvFontSizeComboBox::activatedPixelSize);
    // setText() bypasses the validator, which limits typing alone, so even 1000 gets into the
    // field and has to be turned down when Return is pressed.
    box.lineEdit()->setText(typed);
    QTest::keyPress(&box, Qt::Key_Return);
    QTest::keyRelease(&box, Qt::Key_Return);
    // Neither signal may come: the input is dropped, not replaced by a nearby valid size.
    QCOMPARE(points.count(), 0);
    QCOMPARE(pixels.count(), 0);
}

void TestFontBoxes::chosenSizeEmitsPointsThenPixels()
{
    PvFontSizeComboBox box(nullptr);
    // Both signals write into one list, which makes their order part of the comparison.
    QStringList order;
    connect(&box, &PvFontSizeComboBox::activatedPointSize,
            [&](int size) { order << QStringLiteral("pt %1").arg(size); });
    connect(&box, &PvFontSizeComboBox::activatedPixelSize,
            [&](float size) { order << QStringLiteral("px %1").arg(double(size)); });
    // 18 points give 18 * 96 / 72 = 24 pixels, a whole number, so the text has no decimals.
    const int index = box.findData(18);
    QVERIFY(index >= 0);
    // Emits the signal that Qt sends when the user picks an entry. The current row does not move,
    // so the reported size has to come from the index passed along.
    emit box.activated(index);
    QCOMPARE(order, QStringList({QStringLiteral("pt 18"), QStringLiteral("px 24")}));
}

PV_TEST_MAIN(TestFontBoxes)
#include "tst_fontboxes.moc"
