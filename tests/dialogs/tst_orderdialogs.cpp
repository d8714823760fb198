/*
 * Checks that the layer-order and page-order dialogs list their objects, move the current row up
 * and down and return the resulting order. init() builds four pages, with four layers on the first
 * one, and the helpers makeDialog(), table() and order() hide which dialog is in use, so one loop
 * or data table can cover both. The expected order comes from filled(), which reads the children
 * of the owning object; moving rows leaves those children alone, so filled() still gives the
 * starting order after a move.
 */
#include "PvTest.h"

#include "PvLayer.h"
#include "PvLayers.h"
#include "PvLayersOrderDialog.h"
#include "PvPagesOrderDialog.h"
#include "PvTestPages.h"

#include <QHeaderView>

// The layer-order and the page-order dialog are twins; most cases run on both.
class TestOrderDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formsOfBoth();
    void buttonsFollowTheCurrentRow_data();
    void buttonsFollowTheCurrentRow();
    void upAndDownAgainGivesTheFilledOrder();
    void movesReorderTheRows();
    void holdingDownMovesTheRowToTheEnd();
    void buttonsGiveTheTableTheFocusBack();
    void rowWithoutSuchObjectIsNull();

private:
    // The dialog of the given kind, filled with four objects, the given row current.
    QDialog *makeDialog(bool pages, int rows, int current);
    QTableWidget *table(QDialog *dialog) const;
    QList<QObject *> order(QDialog *dialog) const;
    QList<QObject *> filled(bool pages, int rows) const;

    // Owns the pages and layers that the dialogs list. The dialogs are locals or scoped pointers
    // inside the tests, so they are gone before cleanup() deletes these objects.
    PvTestPages *m_pages = nullptr;
};

void TestOrderDialogs::init()
{
    m_pages = new PvTestPages;
    for (int p = 0; p < 4; ++p)
        m_pages->createObject(0);
    // Starts at 1 because a new page already brings one layer: 1 + 3 makes the four that
    // filled(false, 4) and the index layers[3] rely on.
    PvLayers *layers = m_pages->pageAt(0)->layers();
    for (int l = 1; l < 4; ++l)
        layers->createObject(0);
}

void TestOrderDialogs::cleanup()
{
    delete m_pages;
    m_pages = nullptr;
}

QList<QObject *> TestOrderDialogs::filled(bool pages, int rows) const
{
    // Children stand in the order they were created, which is the order the dialog is filled with.
    // mid() shortens the list, so rows = 1 gives the single-row case.
    const QObjectList all = pages ? m_pages->children() : m_pages->pageAt(0)->layers()->children();
    return all.mid(0, rows);
}

// The caller owns the returned dialog. The current cell is set last, since it can only be chosen
// once fillTable() has made the rows.
QDialog *TestOrderDialogs::makeDialog(bool pages, int rows, int current)
{
    QDialog *dialog = nullptr;
    if (pages) {
        auto *pagesDialog = new PvPagesOrderDialog;
        pagesDialog->pagesTable->setRowCount(0);
        pagesDialog->fillTable(filled(true, rows));
        dialog = pagesDialog;
    } else {
        auto *layersDialog = new PvLayersOrderDialog;
        layersDialog->layersTable->setRowCount(0);
        layersDialog->fillTable(filled(false, rows));
        dialog = layersDialog;
    }
    table(dialog)->setCurrentCell(current, 0);
    return dialog;
}

QTableWidget *TestOrderDialogs::table(QDialog *dialog) const
{
    // The cast gives null for the other dialog, and the static_cast below then relies on the
    // argument being a PvLayersOrderDialog. A third kind of dialog would need its own branch here
    // and in order().
    if (auto *pages = qobject_cast<PvPagesOrderDialog *>(dialog))
        return pages->pagesTable;
    return static_cast<PvLayersOrderDialog *>(dialog)->layersTable;
}

QList<QObject *> TestOrderDialogs::order(QDialog *dialog) const
{
    // Copied one by one because a QList<PvPage *> does not convert to a QList<QObject *>. A null
    // entry is copied too, so the row count stays visible in the result.
    QList<QObject *> objects;
    if (auto *pages = qobject_cast<PvPagesOrderDialog *>(dialog)) {
        for (PvPage *page : pages->order())
            objects << page;
    } else {
        for (PvLayer *layer : static_cast<PvLayersOrderDialog *>(dialog)->order())
            objects << layer;
    }
    return objects;
}

void TestOrderDialogs::formsOfBoth()
{
    PvLayersOrderDialog layers;
    QCOMPARE(layers.windowTitle(), QStringLiteral("Ebenenreihenfolge ändern"));
    QCOMPARE(layers.upButton->toolTip(), QStringLiteral("Ebene eine Position nach vorne"));
    QCOMPARE(layers.downButton->toolTip(), QStringLiteral("Ebene eine Position nach hinten"));
    PvPagesOrderDialog pages;
    QCOMPARE(pages.windowTitle(), QStringLiteral("Seitenreihenfolge ändern"));
    QCOMPARE(pages.upButton->toolTip(), QStringLiteral("Seite eine Position nach vorne"));
    QCOMPARE(pages.downButton->toolTip(), QStringLiteral("Seite eine Position nach hinten"));
    // Table, up, down in the tab order of the page dialog.
    const auto nextByTab = [](QWidget *widget) {
        // The focus chain is a ring that also holds inner widgets which Tab skips. Stepping before
        // testing keeps the start widget from being its own answer.
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
        return widget;
    };
    QCOMPARE(nextByTab(pages.pagesTable), static_cast<QWidget *>(pages.upButton));
    QCOMPARE(nextByTab(pages.upButton), static_cast<QWidget *>(pages.downButton));
    // Both casts are needed so that the braces hold one common type for the loop.
    for (QDialog *dialog : {static_cast<QDialog *>(&layers), static_cast<QDialog *>(&pages)}) {
        QVERIFY(dialog->isSizeGripEnabled());
        QVERIFY(!(dialog->windowFlags() & (Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint)));
        QTableWidget *t = table(dialog);
        QCOMPARE(t->columnCount(), 1);
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        QVERIFY(!t->isCornerButtonEnabled());
        QVERIFY(!t->horizontalHeader()->sectionsClickable());
        QVERIFY(!t->isSortingEnabled());
        // Auto-repeat is what holdingDownMovesTheRowToTheEnd() depends on.
        for (auto *button : dialog->findChildren<QToolButton *>()) {
            QVERIFY(button->autoRepeat());
            QVERIFY(button->text().isEmpty());
            QVERIFY(!button->icon().isNull());
        }
    }
}

void TestOrderDialogs::buttonsFollowTheCurrentRow_data()
{
    QTest::addColumn<bool>("pages");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    // Rows count from 0, so with four rows index 3 is the last and has nothing below it. A single
    // row is first and last at once, hence both buttons are off.
    for (bool pages : {false, true}) {
        const char *kind = pages ? "pages" : "layers";
        QTest::addRow("%s: first row", kind) << pages << 4 << 0 << false << true;
        QTest::addRow("%s: middle row", kind) << pages << 4 << 2 << true << true;
        QTest::addRow("%s: last row", kind) << pages << 4 << 3 << true << false;
        QTest::addRow("%s: single row", kind) << pages << 1 << 0 << false << false;
    }
}

void TestOrderDialogs::buttonsFollowTheCurrentRow()
{
    QFETCH(bool, pages);
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(bool, up);
    QFETCH(bool, down);
    // The scoped pointer deletes the dialog even when a failing QCOMPARE leaves the function
    // early.
    QScopedPointer<QDialog> dialog(makeDialog(pages, rows, current));
    dialog->show();
    auto *upButton = dialog->findChild<QToolButton *>(QStringLiteral("upButton"));
    auto *downButton = dialog->findChild<QToolButton *>(QStringLiteral("downButton"));
    QCOMPARE(upButton->isEnabled(), up);
    QCOMPARE(downButton->isEnabled(), down);
    // A click on a disabled end moves nothing.
    for (QToolButton *button : {upButton, downButton}) {
        if (!button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(order(dialog.data()), filled(pages, rows));
}

void TestOrderDialogs::upAndDownAgainGivesTheFilledOrder()
{
    for (bool pages : {false, true}) {
        QScopedPointer<QDialog> dialog(makeDialog(pages, 4, 2));
        dialog->show();
        QCOMPARE(order(dialog.data()), filled(pages, 4));
        auto *upButton = dialog->findChild<QToolButton *>(QStringLiteral("upButton"));
        auto *downButton = dialog->findChild<QToolButton *>(QStringLiteral("downButton"));
        QTest::mouseClick(upButton, Qt::LeftButton);
        // Without this check two buttons that do nothing would pass as well. Row 2 goes up to row
        // 1, giving 0, 2, 1, 3, and the click on down restores 0, 1, 2, 3.
        QVERIFY(order(dialog.data()) != filled(pages, 4));
        QTest::mouseClick(downButton, Qt::LeftButton);
        QCOMPARE(order(dialog.data()), filled(pages, 4));
        QCOMPARE(table(dialog.data())->currentRow(), 2);
    }
}

void TestOrderDialogs::movesReorderTheRows()
{
    PvLayersOrderDialog dialog;
    dialog.fillTable(filled(false, 4));
    const QList<QObject *> layers = filled(false, 4);
    dialog.layersTable->setCurrentCell(3, 0);
    // Calls the slots directly, so no button state is involved. Row 3 first passes row 2 (0, 1, 3,
    // 2), then row 1 (0, 3, 1, 2).
    dialog.moveUp();
    dialog.moveUp();
    QCOMPARE(dialog.layersTable->currentRow(), 1);
    QCOMPARE(order(&dialog), (QList<QObject *>{layers[0], layers[3], layers[1], layers[2]}));
    QCOMPARE(dialog.layersTable->item(1, 0)->text(), QStringLiteral("Ebene 4"));
    // The moved row is the one selected.
    QCOMPARE(dialog.layersTable->selectedItems(), QList<QTableWidgetItem *>{dialog.layersTable->item(1, 0)});
    dialog.moveDown();
    QCOMPARE(order(&dialog), (QList<QObject *>{layers[0], layers[1], layers[3], layers[2]}));
    // Without a current row nothing moves.
    dialog.layersTable->setCurrentCell(-1, -1);
    // The current row is -1 here, so both slots have to return before they touch a row.
    dialog.moveDown();
    dialog.moveUp();
    QCOMPARE(order(&dialog), (QList<QObject *>{layers[0], layers[1], layers[3], layers[2]}));
}

void TestOrderDialogs::holdingDownMovesTheRowToTheEnd()
{
    PvPagesOrderDialog dialog;
    dialog.fillTable(filled(true, 4));
    dialog.pagesTable->setCurrentCell(0, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The button stays pressed while the next line runs the event loop, and auto-repeat does the
    // remaining steps. Three moves take row 0 to row 3, where the button disables itself and so
    // ends the wait.
    QTest::mousePress(dialog.downButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.downButton->isEnabled(), 10000);
    QTest::mouseRelease(dialog.downButton, Qt::LeftButton);
    const QList<QObject *> pages = filled(true, 4);
    QCOMPARE(order(&dialog), (QList<QObject *>{pages[1], pages[2], pages[3], pages[0]}));
    QCOMPARE(dialog.pagesTable->currentRow(), 3);
}

void TestOrderDialogs::buttonsGiveTheTableTheFocusBack()
{
    PvLayersOrderDialog dialog;
    dialog.fillTable(filled(false, 4));
    dialog.layersTable->setCurrentCell(2, 0);
    dialog.show();
    dialog.activateWindow();
    // A widget reports focus only in the active window, so the check below would fail without this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.upButton->setFocus();
    QTest::mouseClick(dialog.upButton, Qt::LeftButton);
    QTRY_VERIFY(dialog.layersTable->hasFocus());
    // So the arrow keys go on working on the table.
    QTest::keyClick(dialog.layersTable, Qt::Key_Up);
    // The click took row 2 to row 1 and the key goes on to row 0, so this value needs both to have
    // worked.
    QCOMPARE(dialog.layersTable->currentRow(), 0);
}

void TestOrderDialogs::rowWithoutSuchObjectIsNull()
{
    PvPagesOrderDialog dialog;
    QObjectList mixed = filled(true, 1);
    mixed << m_pages->pageAt(1)->layers()->layerAt(0);
    dialog.fillTable(mixed);
    // The second entry is a layer, not a page. It keeps its row and comes back as null instead of
    // being dropped, so a caller of order() has to expect null.
    QCOMPARE(dialog.order(), (QList<PvPage *>{m_pages->pageAt(0), nullptr}));
}

PV_TEST_MAIN(TestOrderDialogs)
#include "tst_orderdialogs.moc"
