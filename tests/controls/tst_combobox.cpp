/*
 * Tests a combo box base class together with its row delegate and its shared style, through a
 * small derived box. Selection tests fill a box with known data and compare the index each setter
 * ends on. Drawing tests paint a row into an image or grab the closed box, then count or compare
 * pixels, so they need no reference pictures. The popup test is the one that shows the box in a
 * window, because it compares screen positions.
 */
#include "PvTest.h"

#include "PvComboBox.h"
#include "PvComboBoxDelegate.h"
#include "PvComboBoxStyle.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionViewItem>

// A derived box with a meta-object of its own, as every property box has.
class TestBox : public PvComboBox
{
    Q_OBJECT
public:
    // The defaults give a 20 by 20 icon and a sample text, so a test passes only what it varies.
    // The base's last argument is false for each TestBox.
    explicit TestBox(QWidget *parent = nullptr, QSize icon = QSize(20, 20), const QString &sample = QStringLiteral("Muster"),
                     bool iconOnly = false)
        : PvComboBox(parent, icon, sample, iconOnly, false)
    {
    }
    // Reads the member on each call, so a test can change the text of a live box between two
    // grabs.
    QString noSelectionText() const override { return m_noneText; }
    QString m_noneText;
};

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// with the same name before the suffix.
class TestComboBox : public QObject
{
    Q_OBJECT
private slots:
    void derivedBoxKeepsItsClassName();
    void oneSharedStyle();
    void iconSizeAndHeight_data();
    void iconSizeAndHeight();
    void setCurrentData_data();
    void setCurrentData();
    void setCurrentNearestData_data();
    void setCurrentNearestData();
    void setCurrentRealData_data();
    void setCurrentRealData();
    void dataFallbacks();
    void currentItemTextAndRealData();
    void separatorRowSize();
    void delegateRowSizes();
    void popupOpensBelow();
    void currentRowHasCheckMark();
    void buttonCacheKey();
    void closedBoxPaints();
    void disabledBoxDrawsGrey();
};

// Adds one item per value, with the value's string form as its text. An invalid QVariant becomes
// an item without data, which lets the tests tell "no data" from a stored 0.
static void fill(PvComboBox &box, const QList<QVariant> &data)
{
    for (const QVariant &value : data)
        box.addItem(value.isValid() ? value.toString() : QStringLiteral("ohne"), value);
}

void TestComboBox::derivedBoxKeepsItsClassName()
{
    TestBox box;
    QCOMPARE(box.metaObject()->className(), "TestBox");
    // The superclass found is QComboBox and not PvComboBox, so the base adds no meta-object of its
    // own. Giving it one would break this comparison.
    QCOMPARE(box.metaObject()->superClass(), &QComboBox::staticMetaObject);
    QVERIFY(dynamic_cast<PvComboBoxDelegate *>(box.itemDelegate()));
    // The box as parent means the delegate is deleted along with it.
    QCOMPARE(box.itemDelegate()->parent(), &box);
}

void TestComboBox::oneSharedStyle()
{
    TestBox first;
    TestBox second;
    QVERIFY(dynamic_cast<PvComboBoxStyle *>(first.style()));
    // Pointers are compared, so equal but separate style objects would fail. QWidget takes no
    // ownership of a style set on it, which is what allows several boxes to use one instance.
    QCOMPARE(first.style(), second.style());
    QCOMPARE(first.style(), PvComboBoxStyle::instance());
}

void TestComboBox::iconSizeAndHeight_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("iconOnly");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<bool>("ownHint");
    QTest::addColumn<bool>("fixedPopup");
    // A width of -1 is replaced by the height, so (-1, 20) becomes a 20 by 20 icon.
    QTest::newRow("square from height")
        << QSize(-1, 20) << QStringLiteral("Text") << false << QSize(20, 20) << false << false;
    QTest::newRow("given size") << QSize(30, 20) << QStringLiteral("0.000 XX") << false << QSize(30, 20) << false << true;
    QTest::newRow("blank sample keeps Qt's hint")
        << QSize(16, 16) << QStringLiteral(" ") << false << QSize(16, 16) << true << true;
    QTest::newRow("empty sample keeps Qt's hint") << QSize(16, 16) << QString() << false << QSize(16, 16) << true << true;
    // The sample is empty here too, but iconOnly takes the box off Qt's hint and gives it the
    // height of 26.
    QTest::newRow("icon only is fixed") << QSize(40, 20) << QString() << true << QSize(40, 20) << false << true;
}

void TestComboBox::iconSizeAndHeight()
{
    QFETCH(QSize, given);
    QFETCH(QString, sample);
    QFETCH(bool, iconOnly);
    QFETCH(QSize, iconSize);
    QFETCH(bool, ownHint);
    QFETCH(bool, fixedPopup);
    TestBox box(nullptr, given, sample, iconOnly);
    QCOMPARE(box.iconSize(), iconSize);
    // A negative icon width leaves the popup to size itself.
    const QWidget *popup = box.view()->window();
    // A fixed width shows as equal minimum and maximum. The comparison gives a bool that is
    // matched with the row's flag.
    QCOMPARE(popup->minimumWidth() == popup->maximumWidth(), fixedPopup);
    if (ownHint) {
        // The qualified call bypasses the override and asks Qt for its own hint on the same box.
        QCOMPARE(box.sizeHint(), box.QComboBox::sizeHint());
        QCOMPARE(box.height(), box.QComboBox::sizeHint().height());
    } else {
        QCOMPARE(box.sizeHint().height(), 26);
        QCOMPARE(box.height(), 26);
    }
    QCOMPARE(box.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

void TestComboBox::setCurrentData_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("first of equal data") << 2 << 1;
    QTest::newRow("absent value selects nothing") << 7 << -1;
    QTest::newRow("item without data is not 0") << 0 << -1;
}

void TestComboBox::setCurrentData()
{
    QFETCH(int, value);
    QFETCH(int, index);
    TestBox box;
    // Indexes 0 to 4 hold 1, 2, 2, nothing and 5. Searching for 2 stops at index 1. Searching for
    // 0 must not stop at index 3, although an invalid QVariant converts to 0.
    fill(box, {1, 2, 2, QVariant(), 5});
    QCOMPARE(box.setCurrentData(value), index);
    QCOMPARE(box.currentIndex(), index);
}

void TestComboBox::setCurrentNearestData_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("equal") << 20 << 1;
    QTest::newRow("nearest") << 48 << 3;
    QTest::newRow("tie goes to the first") << 15 << 0;
    QTest::newRow("far below") << -100 << 4;  // the item without data counts as 0
    QTest::newRow("far above") << 1000 << 3;
}

void TestComboBox::setCurrentNearestData()
{
    QFETCH(int, value);
    QFETCH(int, index);
    TestBox box;
    // For 48 the distances are 38, 28, 18, 2 and, with missing data as 0, 48, so index 3 wins. For
    // 15, indexes 0 and 1 are both 5 away and the first is kept. For -100 the last item is nearest
    // at 100, against 110 for index 0.
    fill(box, {10, 20, 30, 50, QVariant()});
    QCOMPARE(box.setCurrentNearestData(value), index);
    QCOMPARE(box.currentIndex(), index);

    TestBox empty;
    // An empty box returns 0 although nothing becomes current, so the return value alone does not
    // prove that an item was selected.
    QCOMPARE(empty.setCurrentNearestData(value), 0);
    QCOMPARE(empty.currentIndex(), -1);
}

void TestComboBox::setCurrentRealData_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("index");
    // Zero means "no value" to this setter: it clears the selection even though the item 10 lies
    // well within the distance limit.
    QTest::newRow("zero clears") << 0.0 << -1;
    QTest::newRow("almost zero clears") << 1e-13 << -1;
    QTest::newRow("equal") << 20.0 << 1;
    QTest::newRow("equal within 1e-12") << 10.0 * (1 + 1e-14) << 0;
    QTest::newRow("nearest") << 14.0 << 0;
    QTest::newRow("tie goes to the first") << 15.0 << 0;
    // 150 is 130 away from the nearest item, 20, and so selects nothing; 119 in the next row is 99
    // away and still selects it.
    QTest::newRow("nothing within 100") << 150.0 << -1;
    QTest::newRow("just within 100") << 119.0 << 1;
}

void TestComboBox::setCurrentRealData()
{
    QFETCH(double, value);
    QFETCH(int, index);
    TestBox box;
    fill(box, {10.0, 20.0});
    // Starting on index 1 makes a result of -1 proof that the selection was cleared, and a result
    // of 0 proof that it moved.
    box.setCurrentIndex(1);
    box.setCurrentRealData(value);
    QCOMPARE(box.currentIndex(), index);
}

void TestComboBox::dataFallbacks()
{
    TestBox box;
    fill(box, {7, QVariant()});
    QCOMPARE(box.dataAt(0), 7);
    // Index 1 exists but has no data. The three getters differ in what they then return: 0, 1 or
    // the caller's own fallback.
    QCOMPARE(box.dataAt(1), 0);
    QCOMPARE(box.dataAtOrOne(1), 1);
    QCOMPARE(box.dataAtOr(1, -5), -5);
    QCOMPARE(box.dataAtOr(9, 42), 42);  // out of range
    QCOMPARE(box.dataAtOrOne(0), 7);
}

void TestComboBox::currentItemTextAndRealData()
{
    TestBox box;
    fill(box, {2.5, QVariant()});
    box.setCurrentIndex(0);
    QCOMPARE(box.currentItemText(), QStringLiteral("2.5"));
    QCOMPARE(box.currentRealData(), 2.5);
    box.setCurrentIndex(1);
    QCOMPARE(box.currentRealData(), 0.0);
    box.setCurrentIndex(-1);
    // With nothing selected the text must be empty but not null; isEmpty() alone would accept
    // both.
    QVERIFY(!box.currentItemText().isNull());
    QVERIFY(box.currentItemText().isEmpty());
    QCOMPARE(box.currentRealData(), 0.0);
}

void TestComboBox::separatorRowSize()
{
    TestBox box(nullptr, QSize(20, 20), QStringLiteral("Muster"));
    box.addItem(QStringLiteral("eins"), 1);
    // An item with empty text is measured as a separator, which is why its row is only 3 pixels
    // high.
    box.addItem(QString());
    auto *delegate = static_cast<PvComboBoxDelegate *>(box.itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(box.view());
    QCOMPARE(delegate->sizeHint(option, box.model()->index(1, 0)), QSize(32, 3));

    // The separator is a line at half height of the row.
    QImage image(40, 11, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    delegate->drawSeparator(&painter, QRect(0, 0, 40, 11), 1);
    painter.end();
    QCOMPARE(image.pixelColor(20, 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(20, 4), QColor(Qt::white));
}

void TestComboBox::delegateRowSizes()
{
    QStyleOptionViewItem option;
    // Without an icon the row is the text's width and the font's height, each plus 2.
    TestBox text(nullptr, QSize(0, 0), QStringLiteral("90 %"));
    text.addItem(QStringLiteral("50 %"));
    option.initFrom(text.view());
    const QFontMetrics fm = option.fontMetrics;
    auto *delegate = static_cast<PvComboBoxDelegate *>(text.itemDelegate());
    QCOMPARE(delegate->sizeHint(option, text.model()->index(0, 0)),
             QSize(fm.horizontalAdvance(QStringLiteral("50 %")) + 2, fm.height() + 2));

    // In an icon-only box the row is exactly the icon size; the text "x" adds nothing to it.
    TestBox icons(nullptr, QSize(40, 20), QString(), true);
    icons.addItem(QStringLiteral("x"));
    delegate = static_cast<PvComboBoxDelegate *>(icons.itemDelegate());
    QCOMPARE(delegate->sizeHint(option, icons.model()->index(0, 0)), QSize(40, 20));

    // The width is the 20 pixel icon plus 10 plus the text. The height is the larger of the font
    // height plus 2 and the 24 pixel icon plus 2. The option still comes from the first box's
    // view, so fm stays the right measure for the expected sizes.
    TestBox both(nullptr, QSize(20, 24), QStringLiteral("Muster"));
    both.addItem(QStringLiteral("Text"));
    delegate = static_cast<PvComboBoxDelegate *>(both.itemDelegate());
    QCOMPARE(delegate->sizeHint(option, both.model()->index(0, 0)),
             QSize(30 + fm.horizontalAdvance(QStringLiteral("Text")), qMax(fm.height() + 2, 26)));
}

void TestComboBox::popupOpensBelow()
{
    TestBox box;
    // A hint of 0 tells QComboBox to drop a list below the box instead of laying it over the
    // current item.
    QCOMPARE(box.style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &box), 0);
    // Also with a later item current, which a popup laid over the current item would show
    // level with the box.
    for (int i = 0; i < 6; ++i)
        box.addItem(QStringLiteral("Eintrag %1").arg(i), i);
    box.setCurrentIndex(4);
    box.move(40, 40);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QWidget *popup = box.view()->window();
    QTRY_VERIFY(popup->isVisible());
    // One pixel of overlap with the lower edge of the box is allowed.
    QVERIFY(popup->geometry().top() >= box.mapToGlobal(QPoint(0, box.height())).y() - 1);
    box.hidePopup();
}

namespace {

// The number of dark pixels in the check-mark column of a painted row.
int darkInCheckColumn(PvComboBoxDelegate *delegate, const QModelIndex &index, bool selected)
{
    QImage image(120, 22, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    // Building the palette from white gives dark text on a light ground, independent of the
    // desktop's colours, so the threshold of 100 below can separate drawing from background.
    option.palette = QPalette(Qt::white);
    if (selected)
        option.state |= QStyle::State_Selected;
    QPainter painter(&image);
    delegate->paint(&painter, option, index);
    painter.end();
    int dark = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 18; ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

} // namespace

void TestComboBox::currentRowHasCheckMark()
{
    TestBox box;
    box.addItem(QStringLiteral("eins"), 1);
    box.addItem(QStringLiteral("zwei"), 2);
    box.setCurrentIndex(0);
    // The option built by the helper carries only a rectangle, a palette and the selected state.
    // Which row is current must therefore reach the delegate from the box itself.
    auto *delegate = static_cast<PvComboBoxDelegate *>(box.itemDelegate());
    QVERIFY(darkInCheckColumn(delegate, box.model()->index(0, 0), false) > 0);
    QCOMPARE(darkInCheckColumn(delegate, box.model()->index(1, 0), false), 0);
    // Selected rows carry the highlight's frame too; the mark comes on top of it.
    QVERIFY(darkInCheckColumn(delegate, box.model()->index(0, 0), true)
            > darkInCheckColumn(delegate, box.model()->index(1, 0), true));
}

void TestComboBox::buttonCacheKey()
{
    // Each value least significant byte first, low nibble first.
    QStyleOptionComboBox option;
    // The bytes from the lowest up are 01, 56, 34, 12; with the nibbles of each swapped they read
    // 10, 65, 43, 21. State_On (0x20) is not among these bits, so the key has no "-sunken" until
    // it is added below.
    option.state = QStyle::State(0x12345601);
    option.direction = Qt::LeftToRight;
    option.activeSubControls = QStyle::SC_None;
    option.rect = QRect(0, 0, 0x1a2, 26);
    option.editable = true;
    const QString key = PvComboBoxStyle::cacheKey(option);
    QVERIFY(key.startsWith(QStringLiteral("combobox") + QStringLiteral("10654321") + QStringLiteral("00000000")
                           + QStringLiteral("00000000")));
    // Skips the 8 letters of "combobox", the three checked fields of 8 digits and 16 characters
    // not checked here. The width 0x1a2 then reads 2a100000, and the height 26, which is 0x1a,
    // reads a1000000.
    QVERIFY(key.mid(8 + 24 + 16).startsWith(QStringLiteral("2a100000") + QStringLiteral("a1000000")));
    QVERIFY(key.contains(QStringLiteral("-editable")));
    QVERIFY(!key.contains(QStringLiteral("-sunken")));
    option.state |= QStyle::State_On;
    QVERIFY(PvComboBoxStyle::cacheKey(option).contains(QStringLiteral("-sunken")));
}

void TestComboBox::closedBoxPaints()
{
    // With no item current the closed box shows the no-selection text; a disabled box still
    // paints (its pictures grey).
    TestBox box;
    box.m_noneText = QStringLiteral("XXXXXX");
    box.addItem(QStringLiteral("eins"), 1);
    box.setCurrentIndex(-1);
    box.resize(box.sizeHint());
    // Only the no-selection text changes between the two grabs, so any difference shows that it is
    // drawn.
    const QImage none = box.grab().toImage();
    box.m_noneText.clear();
    const QImage empty = box.grab().toImage();
    QVERIFY(none != empty);
    box.setEnabled(false);
    QVERIFY(!box.grab().isNull());
}

void TestComboBox::disabledBoxDrawsGrey()
{
    // A red icon and the black arrow: every pixel they cover is a grey of 140 to 220 once the
    // box is disabled.
    QPixmap red(20, 20);
    red.fill(Qt::red);
    TestBox box(nullptr, QSize(20, 20), QStringLiteral("Muster"));
    box.addItem(QIcon(red), QStringLiteral("rot"), 1);
    box.resize(box.sizeHint());
    // The enabled picture serves as a map of where icon and arrow lie, so it has to be taken
    // before the box is disabled.
    const QImage enabled = box.grab().toImage();
    box.setEnabled(false);
    const QImage disabled = box.grab().toImage();
    QCOMPARE(disabled.size(), enabled.size());
    int icon = 0;
    int arrow = 0;
    for (int y = 0; y < enabled.height(); ++y) {
        for (int x = 0; x < enabled.width(); ++x) {
            const QColor before = enabled.pixelColor(x, y);
            // Only pure red counts as icon, which leaves out pixels blended with the background.
            const bool isIcon = before == QColor(Qt::red);
            // The arrow is the only dark drawing in the right quarter.
            const bool isArrow = x > enabled.width() * 3 / 4 && qGray(before.rgb()) < 60;
            if (!isIcon && !isArrow)
                continue;
            icon += isIcon;
            arrow += isArrow;
            const QColor after = disabled.pixelColor(x, y);
            QVERIFY2(after.red() == after.green() && after.green() == after.blue() && after.red() >= 140
                         && after.red() <= 220,
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(after.name())));
        }
    }
    // Without these counts the loop would pass when no pixel matched at all. An unscaled 20 by 20
    // icon covers 400 pixels, so more than 100 leaves ample room.
    QVERIFY(icon > 100);
    QVERIFY(arrow > 0);
}

PV_TEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
