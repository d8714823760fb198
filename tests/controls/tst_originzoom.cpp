/*
 * Checks three combo boxes: lightness steps, origin positions and an editable zoom field. The
 * lightness and origin tests cover the data tables, the mapping from a value to an entry and the
 * rule that setters are silent. The zoom tests turn on Pv::hostProcessId, a global that changes
 * both the list and the scale between percent and dpi; HostScope sets it for one test and puts it
 * back to 0. Tests without a HostScope count on finding 0 there.
 */
#include "PvTest.h"

#include "PvLightnessComboBox.h"
#include "PvOriginComboBox.h"
#include "PvProcessValues.h"
#include "PvZoomComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

// Reads the entry texts in row order; a separator appears as an empty string. Called as ::texts
// where a fetched column has the same name.
QStringList texts(const QComboBox &box)
{
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

// Restores the standalone mode however a test ends.
struct HostScope {
    // A failed QCOMPARE or QVERIFY returns from the test at once, so the reset sits in the
    // destructor, which runs on that path too. It writes 0 and not the former value, so nested
    // scopes would not bring back the outer id.
    explicit HostScope(int id) { Pv::hostProcessId = id; }
    ~HostScope() { Pv::hostProcessId = 0; }
};

} // namespace

// The boxes are built inside the tests; the host process id is the one piece of state that could
// leak from one test to the next.
class TestOriginZoom : public QObject
{
    Q_OBJECT
private slots:
    void lightnessEntries();
    void lightnessSetColor_data();
    void lightnessSetColor();
    void lightnessColor();
    void lightnessChoice();

    void originEntries();
    void originFreeShowsCustom();
    void originChoice();

    void zoomEntries_data();
    void zoomEntries();
    void zoomEnteredDpi_data();
    void zoomEnteredDpi();
    void zoomSetZoom_data();
    void zoomSetZoom();
    void zoomChanged();
    void zoomStatusTips();
    void zoomClicks();
};

// The 21 entries run down from 100 % to 0 % in steps of 5, so row 10 is 50 %. Their data is not
// proportional to the percentage: 50 % carries 122, and 0 % carries 1 instead of 0.
void TestOriginZoom::lightnessEntries()
{
    PvLightnessComboBox box;
    QVERIFY(!box.parent());
    QCOMPARE(box.count(), 21);
    QCOMPARE(box.itemText(0), QStringLiteral("100 %"));
    QCOMPARE(box.itemText(20), QStringLiteral("0 %"));
    QList<int> data;
    for (int i = 0; i < box.count(); ++i)
        data << box.dataAt(i);
    QCOMPARE(data, QList<int>({255, 252, 247, 240, 230, 218, 205, 189, 170, 140, 122, 106, 90, 70, 53, 38, 25, 15, 8, 3, 1}));
    // Equal to the number of entries, so the list opens without scrolling.
    QCOMPARE(box.maxVisibleItems(), 21);
}

// A colour is reduced to the mean of red, green and blue, and the entry with the nearest data
// value is shown.
void TestOriginZoom::lightnessSetColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("shown");
    // 130 is 8 away from 122 but 10 away from 140, which would be 55 %.
    QTest::newRow("mean 130 is nearer 122") << QColor(130, 130, 130) << "50 %";
    QTest::newRow("mean by integer division") << QColor(255, 0, 136) << "50 %";  // 391 / 3 = 130
    // The mean is 0, and the nearest value in the list is 1, the last entry.
    QTest::newRow("black is 0 %") << QColor(0, 0, 0) << "0 %";
    QTest::newRow("white") << QColor(255, 255, 255) << "100 %";
    QTest::newRow("tie goes to the earlier") << QColor(131, 131, 131) << "55 %";  // 140 and 122 both 9 away
}

void TestOriginZoom::lightnessSetColor()
{
    QFETCH(QColor, color);
    QFETCH(QString, shown);
    PvLightnessComboBox box;
    box.setColor(color);
    QCOMPARE(box.currentText(), shown);
}

// The result is a grey with the entry's value in all three channels and a fixed alpha of 128.
void TestOriginZoom::lightnessColor()
{
    PvLightnessComboBox box;
    box.setCurrentIndex(20);
    QCOMPARE(box.color(), QColor(1, 1, 1, 128));
    // With nothing current, directly after row 20, the colour must still be the grey of value 1,
    // so a caller gets a usable colour in this state as well.
    box.setCurrentIndex(-1);
    QCOMPARE(box.color(), QColor(1, 1, 1, 128));
    box.setCurrentIndex(0);
    QCOMPARE(box.color(), QColor(255, 255, 255, 128));
}

void TestOriginZoom::lightnessChoice()
{
    PvLightnessComboBox box;
    QSignalSpy chosen(&box, &PvLightnessComboBox::activatedLightness);
    box.setColor(Qt::black);
    QCOMPARE(chosen.count(), 0);
    // Black left the box on its last row, from which Down cannot move. Going back to row 0 lets
    // the key reach row 1, which carries 252.
    box.setCurrentIndex(0);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 252);
}

// Rows go round the corners, then round the middles of the sides, and end in the centre. The data
// does not rise with them: the last five rows carry 7, 8, 9, 6 and 5, so a row number can't stand
// in for an origin.
void TestOriginZoom::originEntries()
{
    PvOriginComboBox box(nullptr);
    QCOMPARE(texts(box), QStringList({"Oben links", "Oben rechts", "Unten rechts", "Unten links", "Oben Mitte",
                                      "Rechts Mitte", "Unten Mitte", "Links Mitte", "Zentrum"}));
    QList<int> data;
    for (int i = 0; i < box.count(); ++i) {
        data << box.dataAt(i);
        // value(0) gives an invalid size when an icon offers none, so a missing picture fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(box.itemIcon(i).availableSizes().value(0), QSize(20, 20));
    }
    QCOMPARE(data, QList<int>({1, 2, 3, 4, 7, 8, 9, 6, 5}));
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.sampleText(), QStringLiteral("Ursprung frei wählbar"));
}

// A free origin has no entry of its own. Setting it leaves no row current, and the box then shows
// the separate text and picture for that state.
void TestOriginZoom::originFreeShowsCustom()
{
    PvOriginComboBox box(nullptr);
    QCOMPARE(box.setCurrentData(Pv::OriginFree), -1);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.noSelectionText(), QStringLiteral("Ursprung frei wählbar"));
    QVERIFY(!box.noSelectionPixmap().isNull());
    // The closed box shows the free-origin text and picture, unlike the empty base.
    box.resize(box.sizeHint());
    // grab() renders the widget without showing it. The picture taken here is compared with the
    // one after a normal selection, which proves that the two states look different.
    const QImage free = box.grab().toImage();
    box.setCurrentData(Pv::OriginCenter);
    QCOMPARE(box.currentText(), QStringLiteral("Zentrum"));
    QVERIFY(box.grab().toImage() != free);
}

// The key moves by row and not by value, so the origin reported is that of the row below
// OriginBottom. The list being empty before the key shows that setCurrentData() emitted nothing.
void TestOriginZoom::originChoice()
{
    PvOriginComboBox box(nullptr);
    QList<int> origins;
    connect(&box, &PvOriginComboBox::activatedOrigin, [&](Pv::OriginState origin) { origins << int(origin); });
    box.setCurrentData(Pv::OriginBottom);
    QVERIFY(origins.isEmpty());
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(origins, QList<int>({int(Pv::OriginLeft)}));
}

// A linked host removes two entries, "Seitenbreite" and "10%". Percent entries carry 0, the named
// ones carry their own state code.
void TestOriginZoom::zoomEntries_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("data");
    const QStringList percents = {"25%", "50%", "75%", "100%", "125%", "150%", "200%",
                                  "250%", "500%", "750%", "1000%", "2500%", "5000%"};
    // One 0 for each of the 13 shared percentages. The standalone row puts another 0 in front for
    // its additional "10%".
    QList<int> zeros;
    for (int i = 0; i < percents.size(); ++i)
        zeros << 0;
    QTest::newRow("standalone") << 0
                                << (QStringList({"Seitenbreite", "Ausgewählte Elemente", "Alle Elemente", "", "10%"}) + percents)
                                << (QList<int>({3, 5, 6, -1, 0}) + zeros);
    // Any id other than 0 means linked here; the dpi tests use 1 for the same purpose.
    QTest::newRow("host linked") << 4711 << (QStringList({"Ausgewählte Elemente", "Alle Elemente", ""}) + percents)
                                 << (QList<int>({5, 6, -1}) + zeros);
}

void TestOriginZoom::zoomEntries()
{
    QFETCH(int, host);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, data);
    // Must come before the box, because the list depends on the id at the time of construction.
    // The dpi tests do it the other way round, as they need the id at the time of the call.
    HostScope scope(host);
    PvZoomComboBox box(nullptr);
    QCOMPARE(::texts(box), texts);
    QList<int> codes;
    // The fallback -1 marks entries without data. It is what the separator row yields and what the
    // table expects there.
    for (int i = 0; i < box.count(); ++i)
        codes << box.dataAtOr(i, -1);
    QCOMPARE(codes, data);
    QCOMPARE(box.currentText(), QStringLiteral("100%"));
    QCOMPARE(box.zoomState(), Pv::ZoomPercent);
    QVERIFY(box.isEditable());
    QCOMPARE(box.insertPolicy(), QComboBox::NoInsert);
    // Without a completer, typed digits stay as they are and are not extended to a list entry.
    QVERIFY(!box.completer());
    QCOMPARE(box.maxVisibleItems(), 25);
    // The separator cannot be chosen.
    const int separator = texts.indexOf(QString());
    QVERIFY(!(box.model()->flags(box.model()->index(separator, 0)) & Qt::ItemIsSelectable));
}

// Standalone, 100% stands for 101.6 dpi, so 150 gives 152.4. Linked, the factor is 0.8 of that:
// 150 * 0.8128 = 121.92.
void TestOriginZoom::zoomEnteredDpi_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("dpi");
    QTest::newRow("150") << 0 << "150" << 152.4;
    QTest::newRow("150%") << 0 << "150%" << 152.4;
    // Reading stops at the percent sign and blanks do not matter, so this counts as 200.
    QTest::newRow("blanks and text after %") << 0 << " 200 %x" << 203.2;
    QTest::newRow("decimal point") << 0 << "50.5%" << 51.308;
    QTest::newRow("150% linked") << 1 << "150%" << 121.92;
    // Results are held between 10.16 and 5080 dpi, that is 10% and 5000% standalone. 3 would give
    // 3.048 and is raised; 9000% would give 9144 and is lowered. Text without a number ends at the
    // lower bound.
    QTest::newRow("3 is bounded") << 0 << "3" << 10.16;
    QTest::newRow("9000% is bounded") << 0 << "9000%" << 5080.0;
    QTest::newRow("no number") << 0 << "abc" << 10.16;
    QTest::newRow("empty") << 0 << "" << 10.16;
}

void TestOriginZoom::zoomEnteredDpi()
{
    QFETCH(int, host);
    QFETCH(QString, text);
    QFETCH(double, dpi);
    PvZoomComboBox box(nullptr);
    HostScope scope(host);
    box.lineEdit()->setText(text);
    // The factors have no exact binary form, so the products are compared with a tiny tolerance.
    QVERIFY(qAbs(box.enteredDpi() - dpi) < 1e-9);
}

// The inverse of enteredDpi(): the same 101.6 dpi reads as 100% standalone and as 125% linked,
// since 101.6 / 0.8128 = 125.
void TestOriginZoom::zoomSetZoom_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("shown");
    QTest::newRow("100% standalone") << 0 << 101.6 << "100%";
    QTest::newRow("125% linked") << 1 << 101.6 << "125%";
    // 12.5 percent is shown as 13%, because the text carries whole percents.
    QTest::newRow("half goes up") << 0 << 101.6 * 0.125 << "13%";
    QTest::newRow("minimum") << 0 << 10.16 << "10%";
}

void TestOriginZoom::zoomSetZoom()
{
    QFETCH(int, host);
    QFETCH(double, dpi);
    QFETCH(QString, shown);
    PvZoomComboBox box(nullptr);
    HostScope scope(host);
    QSignalSpy changed(&box, &PvZoomComboBox::changed);
    box.setZoom(dpi);
    QCOMPARE(box.currentText(), shown);
    // The text is written into the edit field without selecting a row, even where an entry such as
    // "100%" has the same text.
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.zoomState(), Pv::ZoomPercent);
    QCOMPARE(changed.count(), 0);
}

// Unlike the lightness and origin boxes, this one reports a change of the current index made by
// code as well.
void TestOriginZoom::zoomChanged()
{
    PvZoomComboBox box(nullptr);
    QSignalSpy changed(&box, &PvZoomComboBox::changed);
    // Choosing an entry.
    box.setCurrentIndex(1);
    // Row 1 of the standalone list is "Ausgewählte Elemente", which carries 5.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.zoomState(), Pv::ZoomSelected);
    // Typing a percentage after setZoom: state 0 and the typed value.
    box.setZoom(101.6);
    changed.clear();
    // The field holds "100%", and position 3 lies before the percent sign. The typed 0 turns it
    // into "1000%", which is 1016 dpi.
    box.lineEdit()->setCursorPosition(3);
    QTest::keyClicks(box.lineEdit(), QStringLiteral("0"));
    QCOMPARE(changed.count(), 0);
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    // Return may report more than once, so the test asks for at least one signal. What counts is
    // that typing alone reported none.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(box.zoomState(), Pv::ZoomPercent);
    QVERIFY(qAbs(box.enteredDpi() - 1016.0) < 1e-9);
}

void TestOriginZoom::zoomStatusTips()
{
    PvZoomComboBox box(nullptr);
    QList<QPair<int, QString>> tips;
    connect(&box, &PvZoomComboBox::highlightedStatusTip,
            [&](Pv::ZoomState state, const QString &text) { tips << qMakePair(int(state), text); });
    box.showPopup();
    tips.clear();  // opening the list highlights the current entry
    // Row 1 is a named entry and reports its code 5; row 10 is "150%" and reports 0. The separator
    // between them must not add a tip, which is why the total after closing is three.
    box.view()->setCurrentIndex(box.model()->index(1, 0));
    box.view()->setCurrentIndex(box.model()->index(3, 0));  // the separator: nothing
    box.view()->setCurrentIndex(box.model()->index(10, 0));
    box.hidePopup();
    QCOMPARE(tips.size(), 3);
    QCOMPARE(tips.at(0), qMakePair(5, QStringLiteral("Ausgewählte Elemente")));
    QCOMPARE(tips.at(1), qMakePair(0, QStringLiteral("150%")));
    // Closing the list reports -1 with an empty text, a pair that no entry has.
    QCOMPARE(tips.at(2), qMakePair(-1, QString()));
}

// The first click into the field selects the whole text for overtyping, and the next one has to
// behave like a normal click, or the cursor could never be placed.
void TestOriginZoom::zoomClicks()
{
    PvZoomComboBox box(nullptr);
    box.show();
    // Mouse events need a window that is really on screen, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLineEdit *edit = box.lineEdit();
    // Starts without a selection, so the selected text found after the click can only come from
    // the click.
    edit->deselect();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, edit->height() / 2));
    QVERIFY(box.lineEditClicked());
    QCOMPARE(edit->selectedText(), QStringLiteral("100%"));
    // A second click, with the text selected, places the cursor.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, edit->height() / 2));
    QVERIFY(!edit->hasSelectedText());
    // A press on the box itself (its arrow) clears the flag.
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() - 4, box.height() / 2));
    QVERIFY(!box.lineEditClicked());
    // Closes the list in case the press on the arrow opened it, so no popup stays open after the
    // test.
    box.hidePopup();
}

PV_TEST_MAIN(TestOriginZoom)
#include "tst_originzoom.moc"
