/*
 * Exercises a character grid on its own and inside its dialog: which code points pass the European
 * filter, how the list follows a font, what mouse input selects or inserts, and how the dialog
 * scrolls and reopens. Most tests push a PvFont into the grid with setFont, look up a code point's
 * index in characters(), turn that index into a pixel with cellCentre and send mouse events there.
 * The list stays empty until a font is set, so setFont has to come before an index lookup. Tests
 * that depend on particular glyphs skip when the font family is not installed. The last test runs
 * against a whole main window instead of a lone dialog.
 */
#include "PvTest.h"

#include "CharScrollArea.h"
#include "PvCharDialog.h"
#include "PvCharWidget.h"
#include "PvStartedMainWindow.h"
#include "PvViewEdit.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace {

// Everything but family and pixel size stays at PvFont's defaults, so fonts built here differ in
// just those two properties.
PvFont textFont(const QString &family, float pixelSize = 16.0f)
{
    PvFont font;
    font.family = family;
    font.pixelSize = pixelSize;
    return font;
}

// Cells are numbered row by row from the top left. With 16 columns and 24-pixel cells, index 35 is
// column 3 of row 2, so the result is (3 * 24 + 12, 2 * 24 + 12) = (84, 60). The index is not
// checked against the list, which lets tests aim at empty cells past the last character.
QPoint cellCentre(const PvCharWidget &grid, int index)
{
    const int cell = grid.cellSize();
    return QPoint(index % PvCharWidget::Columns * cell + cell / 2, index / PvCharWidget::Columns * cell + cell / 2);
}

// The event goes straight to the widget and is handled before sendEvent returns, so the caller can
// look at the tool tip at once, and the position of the real pointer plays no part.
void moveMouse(PvCharWidget &grid, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, grid.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
}

// The match is exact, including case.
bool hasFamily(const QString &family)
{
    return QFontDatabase().families().contains(family);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test itself: it fills the table for the test of the same name, which then runs
// once per row.
class TestCharMap : public QObject
{
    Q_OBJECT
private slots:
    void scriptTable_data();
    void scriptTable();
    void listHoldsTheFontsEuropeanCharacters();
    void sameFontDoesNotRebuild();
    void noFontMergingDropsFallbackGlyphs();
    void combiningCyrillicMarkIsListedButNotInserted();
    void clicks();
    void toolTipShowsTheCode_data();
    void toolTipShowsTheCode();
    void cellSizeFollowsTheFont_data();
    void cellSizeFollowsTheFont();
    void dialogIsBuiltAsTheCharacterMap();
    void setCurrentCharScrollsAndShows();
    void reopenedDialogKeepsPlaceAndSize();
    void shownMapFollowsTheTextFont();
};

void TestCharMap::scriptTable_data()
{
    // -1: a further script (code 30 and above), not one of the filter's.
    QTest::addColumn<int>("codePoint");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");
    // Many rows sit on both sides of a range limit, so that a limit off by one shows up: 0x02FF
    // has code 29 and 0x0300 has 28, 0x03E1 has 1 and 0x03E2 has 55. Gaps inside a block count
    // too, as 0x0487 has code 0 between its Cyrillic neighbours. In this table codes 0, 1, 2 and
    // 29 pass the filter and the other codes do not.
    const struct { int cp; int code; bool passes; } rows[] = {
        {0x0020, 0, true},   {0x0041, 0, true},   {0x00E9, 0, true},  {0x00FF, 0, true},
        {0x0100, 29, true},  {0x02EA, 29, true},  {0x02FF, 29, true}, {0x0300, 28, false},
        {0x036F, 28, false}, {0x0370, 0, true},   {0x0391, 1, true},  {0x03E1, 1, true},
        {0x03E2, 55, false}, {0x03EF, 55, false}, {0x03F0, 1, true},  {0x03FF, 1, true},
        {0x0400, 2, true},   {0x0483, 2, true},   {0x0486, 2, true},  {0x0487, 0, true},
        {0x0513, 2, true},   {0x0514, 0, true},   {0x0530, 0, true},  {0x0531, 3, false},
        {0x0589, 0, true},   {0x05D0, 4, false},  {0x0627, 5, false}, {0x0964, 0, true},
        {0x0965, 0, true},   {0x0966, 8, false},  {0x0E01, 18, false}, {0x0E3F, 0, true},
        {0x10D0, 22, false}, {0x1200, 30, false}, {0x13FF, 0, true},  {0x1400, 0, true},
        {0x1401, 0, true},   {0x147F, 0, true},   {0x1480, -1, false}, {0x1780, 26, false},
        {0x1CFF, 0, true},   {0x1D00, 29, true},  {0x1D26, 1, true},  {0x1D2B, 2, true},
        {0x1DBF, 1, true},   {0x1DC0, 28, false}, {0x1DCA, 28, false}, {0x1DCB, 0, true},
        {0x1DFD, 0, true},   {0x1DFE, 28, false}, {0x1DFF, 28, false}, {0x1E00, 29, true},
        {0x1EF9, 29, true},  {0x1F00, 1, true},   {0x1FFE, 1, true},  {0x1FFF, 0, true},
        {0x2000, 0, true},   {0x200B, 0, true},   {0x200C, 28, false}, {0x200D, 28, false},
        {0x200E, 0, true},   {0x20AC, 0, true},   {0x20CF, 0, true},  {0x20D0, 28, false},
        {0x20EF, 28, false}, {0x20F0, 0, true},   {0x2200, 0, true},  {0x27FF, 0, true},
        {0x2800, 53, false}, {0x28FF, 53, false}, {0x2900, 0, true},  {0x2BFF, 0, true},
        {0x2C00, 57, false}, {0x2C60, 57, false}, {0x2C7F, 57, false}, {0x2C80, 55, false},
        {0x2D00, 22, false}, {0x2D26, 0, true},   {0x2D30, -1, false}, {0x2D80, 30, false},
        {0x2DFF, 0, true},   {0x2E00, 0, true},   {0x2E7F, 0, true},  {0x2E80, -1, false},
        {0x3000, 0, true},   {0x3042, -1, false}, {0x4E00, -1, false}, {0xA640, 0, true},
        {0xAC00, 23, false}, {0xDFFF, 0, true},   {0xE000, 0, true},  {0xE7FF, 0, true},
        {0xE800, 66, false}, {0xE87F, 66, false}, {0xE880, 0, true},  {0xF8FF, 0, true},
        {0xFB00, 29, true},  {0xFB06, 29, true},  {0xFB07, 0, true},  {0xFB1D, 4, false},
        {0xFF01, 0, true},   {0xFFFD, 0, true},
    };
    // The code point becomes the row name, padded to four digits, so a failure names it directly,
    // for example U+0300.
    for (const auto &row : rows)
        QTest::addRow("U+%04X", row.cp) << row.cp << row.code << row.passes;
}

void TestCharMap::scriptTable()
{
    QFETCH(int, codePoint);
    QFETCH(int, code);
    QFETCH(bool, passes);
    // A row with -1 pins down only that the code lies outside the filter's own range; which code
    // of 30 or above it is stays open.
    if (code >= 0)
        QCOMPARE(PvCharWidget::scriptCode(codePoint), code);
    else
        QVERIFY(PvCharWidget::scriptCode(codePoint) >= 30);
    // Checked for the -1 rows as well, which ties the filter to the code: a further script has to
    // be rejected.
    QCOMPARE(PvCharWidget::isEuropean(codePoint), passes);
}

void TestCharMap::listHoldsTheFontsEuropeanCharacters()
{
    if (!hasFamily(QStringLiteral("DejaVu Sans")))
        QSKIP("needs DejaVu Sans");
    PvCharDialog dialog(nullptr);
    PvCharWidget &grid = *dialog.charWidget();
    QVERIFY(grid.onlyEuropean());
    // A true result means that the font was taken as new and the list was built for it.
    QVERIFY(grid.setFont(textFont(QStringLiteral("DejaVu Sans"))));
    const QVector<int> &list = grid.characters();
    QVERIFY(list.size() > 1000);
    QCOMPARE(list.first(), 0x20);
    // One pass checks three rules: each entry passes the filter, no combining mark from 0x300 to
    // 0x36F is listed, and the order is strictly ascending.
    for (int i = 0; i < list.size(); ++i) {
        QVERIFY(PvCharWidget::isEuropean(list.at(i)));
        QVERIFY(list.at(i) < 0x300 || list.at(i) > 0x36F);
        // The strict comparison rules out duplicates as well as disorder, so an indexOf lookup
        // finds the one cell of a character.
        if (i > 0)
            QVERIFY(list.at(i - 1) < list.at(i));
    }
    for (int cp : {0x41, 0xE9, 0x3A9, 0x416, 0x20AC})
        QVERIFY2(list.contains(cp), qPrintable(QString::number(cp, 16)));
    // Hebrew is in the font, but not European.
    QVERIFY(!list.contains(0x5D0));
    // Switching the filter has to rebuild the list by itself, without another setFont. The
    // combining acute 0x301, kept out by the filter, then appears along with the Hebrew letter.
    grid.setOnlyEuropean(false);
    QVERIFY(grid.characters().contains(0x5D0));
    QVERIFY(grid.characters().contains(0x301));
    grid.setOnlyEuropean(true);
    QVERIFY(!grid.characters().contains(0x5D0));

    // 16 columns, as many rows as needed.
    const int rows = (grid.characters().size() + 15) / 16;
    // Adding 15 before dividing rounds up: 1000 characters give 1015 / 16 = 63 rows, the last one
    // half full, while 1008 characters fill 63 rows exactly.
    QCOMPARE(grid.sizeHint(), QSize(16 * grid.cellSize(), rows * grid.cellSize()));
    // The scroll area does not stretch its widget, so the grid's real size has to match the hint
    // for the scroll range to cover every row.
    QCOMPARE(grid.size(), grid.sizeHint());
}

void TestCharMap::sameFontDoesNotRebuild()
{
    PvCharDialog dialog(nullptr);
    PvCharWidget *grid = dialog.charWidget();
    const PvFont font = textFont(PvFont::defaultFamily());
    QVERIFY(grid->setFont(font));
    // Held by value, so the later comparison is against a snapshot and not against the live list.
    const QVector<int> first = grid->characters();
    QVERIFY(!first.isEmpty());
    // False reports that nothing changed, which lets a caller hand over the font repeatedly
    // without the cost of a rebuild.
    QVERIFY(!grid->setFont(font));
    QCOMPARE(grid->characters(), first);

    // The family is unchanged here; a different pixel size alone has to count as a new font.
    PvFont bigger = font;
    bigger.pixelSize = 30;
    QVERIFY(grid->setFont(bigger));
    QVERIFY(!grid->setFont(bigger));
}

void TestCharMap::noFontMergingDropsFallbackGlyphs()
{
    if (!hasFamily(QStringLiteral("PT Sans")) || !hasFamily(QStringLiteral("DejaVu Sans")))
        QSKIP("needs PT Sans and DejaVu Sans");
    PvCharDialog dialog(nullptr);
    PvCharWidget *grid = dialog.charWidget();
    QCheckBox *check = dialog.noFontMergingCheck();
    QCOMPARE(check->text(), QStringLiteral("Nur Zeichen aus aktueller Schrift darstellen"));
    QVERIFY(!check->isChecked());
    QVERIFY(grid->setFont(textFont(QStringLiteral("PT Sans"))));
    // A copy again, because the check box below changes the grid's list.
    const QVector<int> merged = grid->characters();
    // PT Sans has no mathematical operators; a fallback font draws them.
    QVERIFY(merged.contains(0x2200));
    QVERIFY(merged.contains(0x41));

    // Only the check box is touched. The next line shows that the dialog passed its state on to
    // the grid.
    check->setChecked(true);
    QVERIFY(grid->noFontMerging());
    QVERIFY(!grid->characters().contains(0x2200));
    QVERIFY(grid->characters().contains(0x41));
    QVERIFY(grid->characters().size() < merged.size());

    // Off again, the fallback glyphs come back. Whether the font system counts a control
    // character as drawable can differ between its first and later answers, so they are left out.
    check->setChecked(false);
    // Takes the list by value, so the erasing works on a copy and both lists can go through the
    // same filter before they are compared.
    const auto printable = [](QVector<int> list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](int cp) { return QChar(cp).category() == QChar::Other_Control; }),
                   list.end());
        return list;
    };
    QCOMPARE(printable(grid->characters()), printable(merged));
}

void TestCharMap::combiningCyrillicMarkIsListedButNotInserted()
{
    if (!hasFamily(QStringLiteral("DejaVu Sans")))
        QSKIP("needs DejaVu Sans");
    // The grid stands alone here, without a dialog, so insertChar is watched on the grid itself.
    PvCharWidget grid;
    grid.setFont(textFont(QStringLiteral("DejaVu Sans")));
    // 0x483 has script code 2 and therefore passes the filter, unlike the marks from 0x300 on.
    // That is why it can be in the list although it must not be inserted.
    const int index = grid.characters().indexOf(0x483);
    QVERIFY(index >= 0);
    QSignalSpy inserted(&grid, &PvCharWidget::insertChar);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, cellCentre(grid, index));
    // The selection has to move even though nothing is inserted, which also proves that the click
    // hit the right cell.
    QCOMPARE(grid.currentChar(), 0x483);
    QCOMPARE(inserted.count(), 0);
}

void TestCharMap::clicks()
{
    PvCharDialog dialog(nullptr);
    PvCharWidget *grid = dialog.charWidget();
    grid->setFont(textFont(PvFont::defaultFamily()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // insertChar is watched on the dialog, so the forwarding from the grid is covered too, while
    // accepted is watched on the grid.
    QSignalSpy inserted(&dialog, &PvCharDialog::insertChar);
    QSignalSpy accepted(grid, &PvCharWidget::accepted);
    const int e = grid->characters().indexOf(0xE9);
    QVERIFY(e >= 0);

    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cellCentre(*grid, e));
    QCOMPARE(grid->currentChar(), 0xE9);
    QCOMPARE(inserted.count(), 1);
    // takeFirst also empties the spy, so the counts further down start from zero again.
    QCOMPARE(inserted.takeFirst().at(0).value<QChar>(), QChar(0xE9));

    // An empty cell after the last character selects nothing and inserts nothing.
    const int count = grid->characters().size();
    // There is an empty cell in the last row only if that row is not full. With 100 characters,
    // 100 % 16 is 4, so index 100 is the fifth cell of the seventh row; with 96 the position would
    // lie below the grid.
    if (count % 16 != 0) {
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cellCentre(*grid, count));
        QCOMPARE(grid->currentChar(), 0xE9);
        QCOMPARE(inserted.count(), 0);
    }
    // This holds in both cases, for an empty cell and for a point below the last row.
    QCOMPARE(grid->indexAt(cellCentre(*grid, count)), -1);

    // The right button does nothing of its own, neither once nor twice.
    const int a = grid->characters().indexOf(0x41);
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, cellCentre(*grid, a));
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, cellCentre(*grid, a));
    QTest::mouseDClick(grid, Qt::RightButton, Qt::NoModifier, cellCentre(*grid, a));
    QCOMPARE(grid->currentChar(), 0xE9);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog.isVisible());

    // A double click inserts once, by its first click, and hides the dialog.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cellCentre(*grid, a));
    // The insertion belongs to the single click before this. The double click may add one accepted
    // signal but no second insertion.
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, cellCentre(*grid, a));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(0).value<QChar>(), QChar(0x41));
    QCOMPARE(grid->currentChar(), 0x41);
    QVERIFY(!dialog.isVisible());
}

void TestCharMap::toolTipShowsTheCode_data()
{
    QTest::addColumn<int>("codePoint");
    QTest::addColumn<QString>("ending");
    // The code is written in lower-case hexadecimal, padded to four digits, so 0xE9 ends in 00e9.
    QTest::newRow("A") << 0x41 << ": U+0041";
    QTest::newRow("e acute") << 0xE9 << ": U+00e9";
    QTest::newRow("euro") << 0x20AC << ": U+20ac";
}

void TestCharMap::toolTipShowsTheCode()
{
    QFETCH(int, codePoint);
    QFETCH(QString, ending);
    PvCharWidget grid;
    const PvFont font = textFont(PvFont::defaultFamily());
    grid.setFont(font);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int index = grid.characters().indexOf(codePoint);
    QVERIFY(index >= 0);
    moveMouse(grid, cellCentre(grid, index));
    const QString tip = QToolTip::text();
    QVERIFY2(tip.endsWith(ending), qPrintable(tip));
    // The sample is drawn in the family of the text font. Both values go into one arg call, which
    // replaces them in a single pass, so a percent sign in the first cannot be taken for a
    // placeholder.
    QVERIFY(tip.startsWith(QStringLiteral("<p>Zeichen: <span style=\"font-size: 24pt; font-family: %1\">%2</span><p>Wert")
                               .arg(font.family, QString(QChar(codePoint)))));
    // Off the characters the tip goes away.
    moveMouse(grid, cellCentre(grid, grid.characters().size() + 16));
    // Qt may hide a tip with a delay, so the check is repeated until the text is gone or the tip
    // is no longer visible.
    QTRY_VERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
}

void TestCharMap::cellSizeFollowsTheFont_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cell");
    // The rows agree with 1.2 times the height, cut to a whole number and never below 24: 40 gives
    // 48, 16 gives 19.2 and so the minimum, 21 gives 25.2 and so 25.
    QTest::newRow("40 pixels high") << 40 << 48;
    QTest::newRow("16 pixels high keeps the minimum") << 16 << 24;
    QTest::newRow("21 pixels high is past it") << 21 << 25;
}

void TestCharMap::cellSizeFollowsTheFont()
{
    QFETCH(int, height);
    QFETCH(int, cell);
    PvCharDialog dialog(nullptr);
    PvCharWidget *grid = dialog.charWidget();
    // Before any font is set the cell already has its minimum size.
    QCOMPARE(grid->cellSize(), 24);
    // The first pixel size whose display font has the height.
    bool found = false;
    // Metrics differ between systems, so the pixel size is searched for. The loop stops before
    // another setFont once the height fits, which leaves the grid on the matching font for the
    // checks below.
    for (int pixels = 6; pixels <= 60 && !found; ++pixels) {
        grid->setFont(textFont(PvFont::defaultFamily(), pixels));
        found = QFontMetrics(grid->displayFont()).height() == height;
    }
    if (!found)
        QSKIP("no pixel size of the default font has that height");
    QCOMPARE(grid->cellSize(), cell);
    QCOMPARE(grid->width(), 16 * cell);
}

void TestCharMap::dialogIsBuiltAsTheCharacterMap()
{
    QWidget parent;
    PvCharDialog dialog(&parent);
    QCOMPARE(dialog.parentWidget(), &parent);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zeichentabelle"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(!dialog.isModal());
    QVERIFY(!dialog.windowIcon().isNull());
    QCOMPARE(dialog.scrollArea()->widget(), dialog.charWidget());
    QVERIFY(!dialog.scrollArea()->widgetResizable());
    // The width of a scroll bar depends on the style, so it is asked for instead of being written
    // as a number.
    const int extent = dialog.scrollArea()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QCOMPARE(dialog.scrollArea()->sizeHint(), QSize(386 + extent, 386));
}

void TestCharMap::setCurrentCharScrollsAndShows()
{
    PvCharDialog dialog(nullptr);
    PvCharWidget *grid = dialog.charWidget();
    grid->setFont(textFont(PvFont::defaultFamily()));

    // A character the list lacks is selected without scrolling, and the dialog shows.
    dialog.setCurrentChar(QChar(0x5D0));
    QVERIFY(dialog.isVisible());
    QCOMPARE(grid->currentChar(), 0x5D0);
    QCOMPARE(dialog.scrollArea()->verticalScrollBar()->value(), 0);

    const int index = grid->characters().size() / 2;
    const int cp = grid->characters().at(index);
    dialog.setCurrentChar(QChar(cp));
    QCOMPARE(grid->currentChar(), cp);
    QScrollBar *bar = dialog.scrollArea()->verticalScrollBar();
    // The aim is to put the character's row half the area's height below its top. For index 500,
    // 24-pixel cells and a height of 400 that is 31 * 24 - 200 = 544.
    const int wanted = index / 16 * grid->cellSize() - dialog.scrollArea()->height() / 2;
    // Near either end of the list the wanted value can fall outside the bar's range, so it is
    // clamped.
    QCOMPARE(bar->value(), qBound(bar->minimum(), wanted, bar->maximum()));
    // Without this a bar that never moved could pass if the clamped value were 0.
    QVERIFY(bar->value() > 0);

    // The grid shows the selection: a red frame around its cell.
    const QImage picture = grid->grab().toImage();
    const QPoint corner(index % 16 * grid->cellSize(), index / 16 * grid->cellSize());
    // Samples the middle of the cell's top edge, where the frame runs.
    QCOMPARE(QColor(picture.pixel(corner + QPoint(grid->cellSize() / 2, 0))), QColor(Qt::red));
}

void TestCharMap::reopenedDialogKeepsPlaceAndSize()
{
    QWidget window;
    window.setGeometry(100, 100, 1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PvCharDialog dialog(&window);
    dialog.charWidget()->setFont(textFont(PvFont::defaultFamily()));
    dialog.setCurrentChar(QChar('A'));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Moved and sized as the user does it, through the window system.
    const QRect placed(640, 380, 520, 470);
    // The native window exists only once the dialog has been shown, so this has to follow the wait
    // above.
    dialog.windowHandle()->setGeometry(placed);
    // The window system answers asynchronously; the geometry has to arrive before the dialog is
    // closed, or there would be nothing to keep.
    QTRY_COMPARE(dialog.geometry(), placed);
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    dialog.setCurrentChar(QChar('B'));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.geometry(), placed);
}

void TestCharMap::shownMapFollowsTheTextFont()
{
    PvMainWindow *window = nullptr;
    QVERIFY(PvTest::startMainWindow(window));
    PvCharDialog *dialog = window->charDialog();
    // A second call has to return the same dialog, since its font, selection and place live in
    // that one object.
    QCOMPARE(window->charDialog(), dialog);
    QCOMPARE(dialog->parentWidget(), window);
    PvCharWidget *grid = dialog->charWidget();

    // Hidden, the map does not follow.
    window->view()->setCurrentFont(textFont(PvFont::defaultFamily(), 20));
    window->updateFont();
    // An empty list shows that updateFont did not hand the hidden grid a font at all.
    QVERIFY(grid->characters().isEmpty());

    // As the character-map command opens it.
    grid->setFont(window->view()->currentFont());
    dialog->setCurrentChar(QChar(0xE9));
    QVERIFY(dialog->isVisible());

    PvFont other = textFont(PvFont::defaultFamily(), 30);
    window->view()->setCurrentFont(other);
    window->updateFont();
    QVERIFY(grid->textFont() == other);
    // The rebuild for the new font must not lose the selected character.
    QCOMPARE(grid->currentChar(), 0xE9);

    dialog->hide();
    window->view()->setCurrentFont(textFont(PvFont::defaultFamily(), 12));
    window->updateFont();
    // The grid still has the 30-pixel font it got while visible, not the 12-pixel one set after
    // hiding.
    QVERIFY(grid->textFont() == other);
    PvTest::closeMainWindow(window);
}

// The test class carries Q_OBJECT in a source file, so the moc output is included at the end,
// after the class definition.
PV_TEST_MAIN(TestCharMap)
#include "tst_charmap.moc"
