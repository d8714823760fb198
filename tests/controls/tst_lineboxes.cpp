/*
 * Checks the combo boxes for transparency, smoothing, line cap, join, style and width against
 * tables of texts, data values, icons and sizes. Tests that several boxes have in common are
 * data-driven: a row names a kind, makeBox() turns it into a new box, and the test reads it
 * through PvComboBox. The other tests build one concrete box and check what is special to it, such
 * as nearest-value selection, a change of unit or the drawn samples. Boxes are local to their
 * test, so the tests share no state and can run in any order.
 */
#include "PvTest.h"

#include "PvAntialiasingComboBox.h"
#include "PvPenCapComboBox.h"
#include "PvPenJoinComboBox.h"
#include "PvPenStyleComboBox.h"
#include "PvPenWidthComboBox.h"
#include "PvTransparencyComboBox.h"

#include <QAbstractItemView>
#include <memory>

namespace {

// Reads the entry texts in row order. Tests that fetch a column called texts must call it as
// ::texts, because the local variable hides the function.
QStringList texts(const QComboBox &box)
{
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

// Collects the item data as integers. An entry whose data is missing or not a number reads as 0,
// so a 0 in a failed comparison can mean absent data.
QList<int> intData(const QComboBox &box)
{
    QList<int> list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemData(i).toInt();
    return list;
}

// Same walk as intData(), but without cutting off the fraction: the thinnest pen width is 0.52 and
// would read as an integer otherwise.
QList<double> realData(const QComboBox &box)
{
    QList<double> list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemData(i).toDouble();
    return list;
}

// Data of the complete width list, in row order. A shorter list is a prefix of it, so expectations
// use mid(0, n), and a row number serves directly as an index into it.
const QList<double> allWidths = {0.52, 1.0, 1.4, 2.0, 2.8, 4.0, 5.6, 8.0, 12.0, 16.0, 20.0};

} // namespace

// QtTest pairs a slot ending in _data with the slot of the same name without the ending and runs
// that once per row. Renaming one of a pair without the other separates the table from its test.
class TestLineBoxes : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void geometry_data();
    void geometry();
    void userChoiceEmitsOnceSettersNever_data();
    void userChoiceEmitsOnceSettersNever();
    void transparencyNearest_data();
    void transparencyNearest();
    void antialiasingStatusTips();

    void penWidthList_data();
    void penWidthList();
    void penWidthSameUnitKeepsList();
    void penWidthUnitChangeKeepsIndex();
    void penWidthRealData_data();
    void penWidthRealData();
    void penWidthSamples();

    void penStyleNoneEntry();
    void penStyleSamples();
};

// The width box has no row here, since its content depends on unit and maximum; penWidthList()
// covers it.
void TestLineBoxes::entries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("data");
    QTest::addColumn<bool>("icons");
    // The text is a transparency but the data is an opacity, so the two run in opposite
    // directions: 0 % carries 255 and 90 % carries 26. The halves do not round one way: 10 % is
    // 229.5 and listed as 229, 50 % is 127.5 and listed as 128. The values therefore have to be
    // compared as a table, not recomputed.
    QTest::newRow("transparency")
        << "transparency"
        << QStringList({"0 %", "10 %", "20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %", "90 %"})
        << QList<int>({255, 229, 204, 178, 153, 128, 102, 76, 51, 26}) << false;
    QTest::newRow("antialiasing")
        << "antialiasing"
        << QStringList({"Kantenglättung einschalten", "Kantenglättung automatisch", "Kantenglättung ausschalten"})
        << QList<int>({1, 2, 3}) << true;
    // Data values are not row numbers: the first entry carries 2 and the second 1, so code that
    // mixes up index and data fails here.
    QTest::newRow("cap") << "cap" << QStringList({"Rechteckig", "Flach", "Rund"}) << QList<int>({2, 1, 3}) << true;
    QTest::newRow("join") << "join" << QStringList({"Schräg", "Spitz", "Rund"}) << QList<int>({2, 1, 3}) << true;
    // The vector yields seven empty strings: these entries consist of a picture alone. Value 1 is
    // absent from a new box and comes in through setNoneAllowed(), see penStyleNoneEntry().
    QTest::newRow("style") << "style" << QStringList(QVector<QString>(7).toList()) << QList<int>({2, 3, 4, 5, 6, 7, 8}) << true;
}

// A kind that matches no comparison ends up as the pen width box. The "width" rows rely on that,
// and a misspelt kind would get the same box instead of an error.
static std::unique_ptr<PvComboBox> makeBox(const QString &kind)
{
    if (kind == QLatin1String("transparency"))
        return std::make_unique<PvTransparencyComboBox>(nullptr);
    if (kind == QLatin1String("antialiasing"))
        return std::make_unique<PvAntialiasingComboBox>(nullptr);
    if (kind == QLatin1String("cap"))
        return std::make_unique<PvPenCapComboBox>(nullptr);
    if (kind == QLatin1String("join"))
        return std::make_unique<PvPenJoinComboBox>(nullptr);
    if (kind == QLatin1String("style"))
        return std::make_unique<PvPenStyleComboBox>(nullptr);
    return std::make_unique<PvPenWidthComboBox>(nullptr, 5.0f);
}

// Runs on a box that was just built, so the table describes what the constructor alone produces.
void TestLineBoxes::entries()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, data);
    QFETCH(bool, icons);
    auto box = makeBox(kind);
    QCOMPARE(::texts(*box), texts);
    QCOMPARE(intData(*box), data);
    QCOMPARE(box->currentIndex(), 0);  // the first entry is current after construction
    for (int i = 0; i < box->count(); ++i) {
        // Asking for the box's own icon size checks the picture at the size the entry uses. An
        // entry without an icon gives a null pixmap, which is what the transparency row expects.
        const QPixmap pixmap = box->itemIcon(i).pixmap(box->iconSize());
        QCOMPARE(!pixmap.isNull(), icons);
        if (icons) {
            // Every picture is drawn: none is an empty canvas.
            const QImage image = pixmap.toImage();
            // The flag is part of both loop conditions, so the scan ends at the first pixel that
            // is not fully transparent.
            bool painted = false;
            for (int y = 0; y < image.height() && !painted; ++y)
                for (int x = 0; x < image.width() && !painted; ++x)
                    painted = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(painted, qPrintable(QStringLiteral("entry %1").arg(i)));
        }
    }
}

// Column "sample" is the expected sampleText() and "visible" the expected maxVisibleItems(). The
// icon-only boxes still have a sample text, except for style, where it is empty.
void TestLineBoxes::geometry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("iconOnly");
    QTest::addColumn<int>("visible");
    QTest::newRow("transparency") << "transparency" << QSize(0, 0) << "90 %" << false << 20;
    QTest::newRow("antialiasing") << "antialiasing" << QSize(21, 21) << "Kantenglättung automatisch" << true << 10;
    // The sample is a pattern rather than a real entry; no width text equals "0.000 XX".
    QTest::newRow("width") << "width" << QSize(30, 20) << "0.000 XX" << false << 20;
    QTest::newRow("style") << "style" << QSize(40, 20) << "" << true << 10;
    QTest::newRow("cap") << "cap" << QSize(20, 20) << "Rechteckig" << true << 10;
    QTest::newRow("join") << "join" << QSize(20, 20) << "Schräg" << true << 10;
}

// The box is neither shown nor resized before the checks, so its height of 26 must already be in
// force after construction.
void TestLineBoxes::geometry()
{
    QFETCH(QString, kind);
    QFETCH(QSize, iconSize);
    QFETCH(QString, sample);
    QFETCH(bool, iconOnly);
    QFETCH(int, visible);
    auto box = makeBox(kind);
    QCOMPARE(box->iconSize(), iconSize);
    QCOMPARE(box->sampleText(), sample);
    QCOMPARE(box->isIconOnly(), iconOnly);
    QVERIFY(box->paintsOwnArrow());
    QCOMPARE(box->maxVisibleItems(), visible);
    QCOMPARE(box->height(), 26);
}

// The signature goes through SIGNAL(), which also works for enumerations that have no meta-type.
// The chosen value must agree with the second data value of the same kind in entries_data(), for
// example 229 for transparency.
void TestLineBoxes::userChoiceEmitsOnceSettersNever_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariant>("chosen");  // value carried for the second entry
    QTest::newRow("transparency") << "transparency" << QByteArray(SIGNAL(activatedTransparency(int))) << QVariant(229);
    QTest::newRow("antialiasing") << "antialiasing"
                                  << QByteArray(SIGNAL(activatedAntialiasing(PvPen::PenAntialiasing)))
                                  << QVariant(int(PvPen::AutoSmooth));
    QTest::newRow("cap") << "cap" << QByteArray(SIGNAL(activatedPenCap(PvPen::PenCapStyle))) << QVariant(1);
    QTest::newRow("join") << "join" << QByteArray(SIGNAL(activatedPenJoin(PvPen::PenJoinStyle))) << QVariant(1);
    QTest::newRow("style") << "style" << QByteArray(SIGNAL(activatedPenStyle(PvPen::PenStyle))) << QVariant(3);
    QTest::newRow("width") << "width" << QByteArray(SIGNAL(activatedPenWidth(double))) << QVariant(1.0);
}

// Covers both halves of the contract: changes made by code must not come back as a user's choice,
// while a key press must be reported exactly once. A setter that emitted could send its owner into
// a loop of updates.
void TestLineBoxes::userChoiceEmitsOnceSettersNever()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, signal);
    QFETCH(QVariant, chosen);
    auto box = makeBox(kind);
    // Receives the value from whichever connection below fits the box. Enumeration values are
    // stored as int so that one list can serve all signals.
    QList<QVariant> values;
    // The enumerations carry no meta-type; read the values through a functor per signal.
    if (auto *b = qobject_cast<PvTransparencyComboBox *>(box.get()))
        connect(b, &PvTransparencyComboBox::activatedTransparency, [&](int v) { values << v; });
    else if (auto *b = qobject_cast<PvAntialiasingComboBox *>(box.get()))
        connect(b, &PvAntialiasingComboBox::activatedAntialiasing, [&](PvPen::PenAntialiasing v) { values << int(v); });
    else if (auto *b = qobject_cast<PvPenCapComboBox *>(box.get()))
        connect(b, &PvPenCapComboBox::activatedPenCap, [&](PvPen::PenCapStyle v) { values << int(v); });
    else if (auto *b = qobject_cast<PvPenJoinComboBox *>(box.get()))
        connect(b, &PvPenJoinComboBox::activatedPenJoin, [&](PvPen::PenJoinStyle v) { values << int(v); });
    else if (auto *b = qobject_cast<PvPenStyleComboBox *>(box.get()))
        connect(b, &PvPenStyleComboBox::activatedPenStyle, [&](PvPen::PenStyle v) { values << int(v); });
    else if (auto *b = qobject_cast<PvPenWidthComboBox *>(box.get()))
        connect(b, &PvPenWidthComboBox::activatedPenWidth, [&](double v) { values << v; });
    // SIGNAL() puts a code digit in front of the signature, and the + 1 skips it. indexOfSignal()
    // gives -1 for an unknown signature, so this pins the exact parameter types, which the typed
    // connections above would not do where a conversion exists.
    QVERIFY(box->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal.constData() + 1)) >= 0);

    // The calls go from row 2 to other rows, so that the current entry really changes; a setter
    // called for the row already current would prove nothing about its silence.
    box->setCurrentIndex(2);
    box->setCurrentData(box->dataAt(1));
    box->setCurrentNearestData(box->dataAt(0));
    box->setCurrentRealData(1.0);
    QCOMPARE(values.size(), 0);

    // A user's choice: the key steps to the second entry.
    box->setCurrentIndex(0);
    // Down on a closed combo box moves one row on and counts as a choice by the user, unlike
    // setCurrentIndex(). Starting from row 0 makes the result row 1.
    QTest::keyClick(box.get(), Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(values.size(), 1);
    // Comparing as double suits both the integer values and the pen width 1.0; integers this small
    // convert without loss.
    QCOMPARE(values.first().toDouble(), chosen.toDouble());
}

// Opacities that lie between two entries have to show the closest one instead of clearing the box.
void TestLineBoxes::transparencyNearest_data()
{
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exact") << 128 << "50 %";
    // 220 is 9 away from 229 but 16 away from 204, so the 10 % entry wins.
    QTest::newRow("nearer to 229") << 220 << "10 %";
    QTest::newRow("opaque") << 255 << "0 %";
    // The smallest opacity listed is 26, so even a fully transparent 0 is shown as 90 % and not as
    // an empty box.
    QTest::newRow("below the last") << 0 << "90 %";
}

void TestLineBoxes::transparencyNearest()
{
    QFETCH(int, opacity);
    QFETCH(QString, shown);
    PvTransparencyComboBox box(nullptr);
    box.setCurrentNearestData(opacity);
    QCOMPARE(box.currentText(), shown);
}

// The tips follow the highlighted row of the open list, not the current entry of the box.
void TestLineBoxes::antialiasingStatusTips()
{
    PvAntialiasingComboBox box(nullptr);
    // The spy is in place before the list opens, and row 0 is the current entry then. Highlighting
    // row 0 once more is no change, so the count stays at one tip for row 0 and one for row 2,
    // whichever step reached row 0 first.
    QSignalSpy tips(&box, &PvAntialiasingComboBox::highlightedStatusTip);
    box.showPopup();
    box.view()->setCurrentIndex(box.model()->index(0, 0));
    box.view()->setCurrentIndex(box.model()->index(2, 0));
    QCOMPARE(tips.count(), 2);
    QCOMPARE(tips.at(0).at(0).toString(), QStringLiteral("Linie immer mit Kantenglättung zeichnen"));
    QCOMPARE(tips.at(1).at(0).toString(), QStringLiteral("Linie immer ohne Kantenglättung zeichnen"));
    box.hidePopup();
    // Closing the list sends one more, empty tip, which lets a status bar drop the last text.
    QCOMPARE(tips.count(), 3);
    QCOMPARE(tips.last().at(0).toString(), QString());
    // 0 is none of the data values 1 to 3 and has no tip.
    QCOMPARE(PvAntialiasingComboBox::statusTip(0), QString());
}

void TestLineBoxes::penWidthList_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<double>>("data");
    QTest::newRow("mm to 5") << 1 << 5.0f
                             << QStringList({"0.13 mm", "0.25 mm", "0.35 mm", "0.50 mm", "0.70 mm", "1.00 mm", "1.40 mm",
                                             "2.00 mm", "3.00 mm", "4.00 mm", "5.00 mm"})
                             << allWidths;
    QTest::newRow("mm to 1") << 1 << 1.0f
                             << QStringList({"0.13 mm", "0.25 mm", "0.35 mm", "0.50 mm", "0.70 mm", "1.00 mm"})
                             << allWidths.mid(0, 6);
    QTest::newRow("px keeps its own texts")
        << 0 << 5.0f
        << QStringList({"0.5 px", "1.0 px", "1.5 px", "2.0 px", "3.0 px", "4.0 px", "6.0 px", "8.0 px", "12.0 px", "16.0 px",
                        "20.0 px"})
        << allWidths;
    // The maximum counts in millimetres whatever unit is shown: 2.0 ends the list at 0.200 cm,
    // which is 2 mm, and not at 2 cm.
    QTest::newRow("cm to 2") << 2 << 2.0f
                             << QStringList({"0.013 cm", "0.025 cm", "0.035 cm", "0.050 cm", "0.070 cm", "0.100 cm",
                                             "0.140 cm", "0.200 cm"})
                             << allWidths.mid(0, 8);
    // The limit is inclusive. 1.4 lets in the seventh width, 1.40 mm, whose inch text is "0.050
    // in".
    QTest::newRow("in to 1.4")
        << 3 << 1.4f << QStringList({"0.005 in", "0.010 in", "0.015 in", "0.020 in", "0.030 in", "0.040 in", "0.050 in"})
        << allWidths.mid(0, 7);
    // The thinnest width is 0.13 mm, so a maximum of 0.12 leaves an empty list, as does a unit
    // number outside 0 to 3.
    QTest::newRow("below the thinnest") << 1 << 0.12f << QStringList() << QList<double>();
    QTest::newRow("unknown unit") << 4 << 5.0f << QStringList() << QList<double>();
}

// The box starts with the full millimetre list of 11 rows, so the comparison after setUnit() also
// shows that the old entries are replaced and not added to.
void TestLineBoxes::penWidthList()
{
    QFETCH(int, unit);
    QFETCH(float, maximum);
    QFETCH(QStringList, texts);
    QFETCH(QList<double>, data);
    PvPenWidthComboBox box(nullptr, 5.0f);
    QCOMPARE(box.unit(), 1);
    QCOMPARE(box.count(), 11);
    QCOMPARE(box.currentIndex(), -1);  // no width is current until a setter selects one
    box.setUnit(unit, maximum);
    QCOMPARE(::texts(box), texts);
    QCOMPARE(realData(box), data);
}

// Setting the unit and maximum already in force must not rebuild the list, since that would cost
// the selection and redraw the icons.
void TestLineBoxes::penWidthSameUnitKeepsList()
{
    PvPenWidthComboBox box(nullptr, 5.0f);
    box.setCurrentRealData(2.0);
    const QIcon icon = box.itemIcon(3);
    // 5.000001f is a different float from 5.0f, as neighbouring floats near 5 lie about 0.0000005
    // apart. An exact comparison would therefore take it for a new maximum.
    box.setUnit(1, 5.000001f);  // equal in the sense of a float comparison
    QCOMPARE(box.currentIndex(), 3);
    // Equal cache keys mean the very same icon: one drawn anew would look alike but have another
    // key.
    QCOMPARE(box.itemIcon(3).cacheKey(), icon.cacheKey());
}

// The width 1.0 is row 1 in both units, so the box goes from "0.25 mm" to "1.0 px" without a new
// selection.
void TestLineBoxes::penWidthUnitChangeKeepsIndex()
{
    PvPenWidthComboBox box(nullptr, 5.0f);
    box.setCurrentRealData(1.0);
    QCOMPARE(box.currentText(), QStringLiteral("0.25 mm"));
    box.setUnit(0, 5.0f);
    QCOMPARE(box.currentText(), QStringLiteral("1.0 px"));
    // The index number is kept, not the width: beyond the shorter list nothing is current.
    box.setCurrentRealData(20.0);
    // 20.0 is row 10 of the full list, while a maximum of 1 mm leaves rows 0 to 5.
    box.setUnit(1, 1.0f);
    QCOMPARE(box.currentIndex(), -1);
}

// Selection by width takes the nearest entry, but 0 and 150 clear the box although each has a
// nearest entry too, namely 0.52 and 20.0.
void TestLineBoxes::penWidthRealData_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("zero clears") << 0.0 << -1;
    // 2.8 is 0.3 away and 2.0 is 0.5 away, hence row 4.
    QTest::newRow("2.5 is nearest to 2.8") << 2.5 << 4;
    QTest::newRow("exact 5.6") << 5.6 << 6;
    QTest::newRow("150 clears") << 150.0 << -1;
}

void TestLineBoxes::penWidthRealData()
{
    QFETCH(double, value);
    QFETCH(int, index);
    PvPenWidthComboBox box(nullptr, 5.0f);
    // A new width box has no current row. Selecting one first makes the rows that expect -1 prove
    // that the setter cleared it.
    box.setCurrentIndex(0);
    box.setCurrentRealData(value);
    QCOMPARE(box.currentIndex(), index);
    if (index >= 0)
        QCOMPARE(box.currentRealData(), allWidths.at(index));
}

// Compares the drawn thickness of the entries with each other instead of with fixed pixel counts,
// which may vary with the rendering.
void TestLineBoxes::penWidthSamples()
{
    // Wider entries draw wider lines across the 30 x 20 sample.
    PvPenWidthComboBox box(nullptr, 5.0f);
    int previous = 0;
    // First, middle and last entry: 0.13 mm, 1.00 mm and 5.00 mm. Since previous starts at 0, the
    // thinnest must cover at least one row.
    for (int i : {0, 5, 10}) {
        const QImage image = box.itemIcon(i).pixmap(QSize(30, 20)).toImage();
        int rows = 0;
        // Counts down the middle column of the picture. The threshold of 64 leaves out faint
        // smoothed edges, which would blur the difference between thin lines.
        for (int y = 0; y < 20; ++y)
            rows += qAlpha(image.pixel(15, y)) > 64 ? 1 : 0;
        QVERIFY2(rows > previous, qPrintable(QStringLiteral("entry %1").arg(i)));
        previous = rows;
    }
}

// The no-line entry carries the value 1 and belongs in front of the others.
void TestLineBoxes::penStyleNoneEntry()
{
    PvPenStyleComboBox box(nullptr);
    box.setNoneAllowed(true);
    // The second call must change nothing; otherwise the value 1 would stand in the list twice.
    box.setNoneAllowed(true);
    QCOMPARE(intData(box), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    box.setNoneAllowed(false);
    QCOMPARE(intData(box), QList<int>({2, 3, 4, 5, 6, 7, 8}));
    // Only a leading no-line entry is removed.
    box.insertStyle(3, 1);
    // insertStyle() takes the row first and the style second, so 1 now stands at row 3 and the
    // list begins with 2. The call finds no no-line entry in front and leaves all eight entries.
    box.setNoneAllowed(false);
    QCOMPARE(intData(box), QList<int>({2, 3, 4, 1, 5, 6, 7, 8}));
}

void TestLineBoxes::penStyleSamples()
{
    // A solid sample covers its row; a dashed one leaves gaps.
    PvPenStyleComboBox box(nullptr);
    // Counts the painted columns along y = 10, the middle of the 20 pixel high picture, where the
    // sample line runs. The result lies between 0 and 40.
    const auto covered = [&](int index) {
        const QImage image = box.itemIcon(index).pixmap(QSize(40, 20)).toImage();
        int count = 0;
        for (int x = 0; x < 40; ++x)
            count += qAlpha(image.pixel(x, 10)) > 0 ? 1 : 0;
        return count;
    };
    QCOMPARE(covered(0), 40);
    // Both bounds are needed: below 40 proves the gaps, above 0 proves that a line was drawn at
    // all.
    QVERIFY(covered(1) < 40);
    QVERIFY(covered(1) > 0);
}

// The moc output included below belongs to a Q_OBJECT class defined in a .cpp file, so it has to
// come after the class definition.
PV_TEST_MAIN(TestLineBoxes)
#include "tst_lineboxes.moc"
