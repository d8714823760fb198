/*
 * Checks two dialogs: PvItemPropertiesDialog, which edits name, description and library bits of an
 * item, and PvBkImageDialog, which changes the visibility and opacity of the background image. The
 * first writes to its item only when accepted, but remembers tab and size however it is closed.
 * The second reports each change at once through updateBkImage() and has to go back to its opening
 * values when cancelled. init() supplies two pages and fixed values for the background globals;
 * addItem() and clickOk() serve the tests as helpers.
 */
#include "PvTest.h"

#include "PvBkImageDialog.h"
#include "PvGraphicsScene.h"
#include "PvItemPropertiesDialog.h"
#include "PvProcessValues.h"
#include "PvTestItem.h"
#include "PvTestPages.h"

#include <QPushButton>
#include <QSignalSpy>

// Qt Test runs the slots in declaration order, and the remembered tab and size outlive the single
// dialog, so the position of a test among the slots can matter. In the library flags 0x1 marks a
// library item, 0x2 selects the description instead of the hint, and 0x4 is the icon option.
class TestItemPropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // First, while nothing is remembered yet.
    void firstOpeningShowsGeneralAtItsLayoutSize();
    void fillsFromTheItem_data();
    void fillsFromTheItem();
    void libraryCheckShowsTheOtherControls();
    void acceptWritesNameDescriptionAndBits_data();
    void acceptWritesNameDescriptionAndBits();
    void iconOptionIsClearedOnTheOtherItemsOfThePage();
    void cancelWritesNothing();
    void tabAndSizeAreRemembered_data();
    void tabAndSizeAreRemembered();
    void backgroundSpinBoxSteps();
    void backgroundChangesApplyAtOnce();
    void backgroundCancelRestoresTheOpeningValues_data();
    void backgroundCancelRestoresTheOpeningValues();

private:
    PvTestItem *addItem(int page, int flags);
    static void clickOk(QDialog &dialog);

    PvTestPages *m_pages = nullptr;
};

// The second page serves the tests that need an item elsewhere than on page 0. The globals get
// known values because the background dialog reads its opening state from them, and some tests
// change them.
void TestItemPropertiesDialog::init()
{
    m_pages = new PvTestPages;
    m_pages->createObject(0);
    m_pages->createObject(0);
    Pv::hostBackgroundImageVisible = true;
    Pv::hostBackgroundImageOpacity = 50;
}

// The dialogs live on the stack of the test functions, so they are gone before the pages and their
// items are deleted.
void TestItemPropertiesDialog::cleanup()
{
    delete m_pages;
    m_pages = nullptr;
}

PvTestItem *TestItemPropertiesDialog::addItem(int page, int flags)
{
    auto *item = new PvTestItem;
    item->setLibraryFlags(flags);
    // The scene takes ownership of an added item, so the tests keep plain pointers and never
    // delete them.
    m_pages->pageAt(page)->scene()->addItem(item);
    return item;
}

void TestItemPropertiesDialog::clickOk(QDialog &dialog)
{
    // Found by object name, which lets one helper serve both dialog classes. Callers show the
    // dialog first, as the click is sent to a real button.
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void TestItemPropertiesDialog::firstOpeningShowsGeneralAtItsLayoutSize()
{
    PvItemPropertiesDialog dialog(nullptr, addItem(0, 0));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Eigenschaften von Element"));
    QCOMPARE(dialog.tabWidget->currentWidget(), dialog.generalTab);
    // With no remembered size the dialog opens as small as its layout permits; the size grip
    // checked next still lets the user enlarge it.
    QCOMPARE(dialog.size(), dialog.minimumSize());
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(!(dialog.windowFlags() & (Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint)));
    // The window icon in its four sizes, each drawn for its size.
    const QList<QSize> sizes = dialog.windowIcon().availableSizes();
    for (int size : {16, 20, 22, 24}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // Loads the picture itself, since an icon can list a size without the file behind it
        // having that size.
        QCOMPARE(QPixmap(QStringLiteral(":/dp_images/properties%1.png").arg(size)).size(), QSize(size, size));
    }
}

void TestItemPropertiesDialog::fillsFromTheItem_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("library");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("info");
    QTest::newRow("no library item") << 0 << false << false << false;
    QTest::newRow("library item, hint") << 0x1 << true << false << false;
    QTest::newRow("library item, description, icon") << 0x7 << true << true << true;
    // 0xF8 has none of the three low bits, so bits the dialog does not know must not check
    // anything.
    QTest::newRow("other bits only") << 0xF8 << false << false << false;
}

void TestItemPropertiesDialog::fillsFromTheItem()
{
    QFETCH(int, flags);
    QFETCH(bool, library);
    QFETCH(bool, icon);
    QFETCH(bool, info);
    PvTestItem *item = addItem(0, flags);
    item->setName(QStringLiteral("Pumpe"));
    // The markup has to appear as typed: the description is handled as plain text, line break
    // included.
    item->setInfo(QStringLiteral("Kreiselpumpe\n<b>DN 80</b>"));
    PvItemPropertiesDialog dialog(nullptr, item);
    dialog.show();
    QCOMPARE(dialog.nameEdit->text(), QStringLiteral("Pumpe"));
    QCOMPARE(dialog.descriptionEdit->toPlainText(), QStringLiteral("Kreiselpumpe\n<b>DN 80</b>"));
    QCOMPARE(dialog.isLibraryItemCheck->isChecked(), library);
    QCOMPARE(dialog.isIconItemCheck->isChecked(), icon);
    QCOMPARE(dialog.showInfoRadio->isChecked(), info);
    QCOMPARE(dialog.showHintRadio->isChecked(), !info);
    // Shown, the library tab holds only its first check box unless it is checked.
    for (QWidget *w : {static_cast<QWidget *>(dialog.isIconItemCheck), static_cast<QWidget *>(dialog.showHintRadio),
                       static_cast<QWidget *>(dialog.showInfoRadio)})
        QCOMPARE(w->isVisibleTo(dialog.libraryTab), library);
    QVERIFY(dialog.isLibraryItemCheck->isVisibleTo(dialog.libraryTab));
}

void TestItemPropertiesDialog::libraryCheckShowsTheOtherControls()
{
    PvTestItem *item = addItem(0, 0);
    PvItemPropertiesDialog dialog(nullptr, item);
    // The library tab must be the current one here, as isVisible() and real clicks need the
    // controls on screen.
    dialog.tabWidget->setCurrentWidget(dialog.libraryTab);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.isIconItemCheck->isVisible());
    QTest::mouseClick(dialog.isLibraryItemCheck, Qt::LeftButton);
    QVERIFY(dialog.isIconItemCheck->isVisible());
    QVERIFY(dialog.showHintRadio->isVisible());
    QVERIFY(dialog.showInfoRadio->isVisible());
    QTest::mouseClick(dialog.isIconItemCheck, Qt::LeftButton);
    QVERIFY(dialog.isIconItemCheck->isChecked());
    // Unchecked again: hidden, and the icon option is gone with it.
    QTest::mouseClick(dialog.isLibraryItemCheck, Qt::LeftButton);
    QVERIFY(!dialog.isIconItemCheck->isVisible());
    QVERIFY(!dialog.showInfoRadio->isVisible());
    QVERIFY(!dialog.isIconItemCheck->isChecked());
    clickOk(dialog);
    // The icon box had been checked in between, so 0 shows that neither the library bit nor a
    // leftover icon bit is stored.
    QCOMPARE(item->libraryFlags(), 0);
}

// Only the three low bits may change. Starting from 0x1F0, library and description give 0x1F0 |
// 0x1 | 0x2 = 0x1F3; starting from 0x1F7 with all cleared, 0x1F0 remains.
void TestItemPropertiesDialog::acceptWritesNameDescriptionAndBits_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("library");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("info");
    QTest::addColumn<int>("after");
    QTest::newRow("all three set") << 0 << true << true << true << 0x7;
    QTest::newRow("all three cleared") << 0x7 << false << false << false << 0x0;
    // The stale description and icon bits in 0x6 must go while the library bit is added.
    QTest::newRow("library, hint") << 0x6 << true << false << false << 0x1;
    QTest::newRow("other bits kept") << 0x1F0 << true << false << true << 0x1F3;
    QTest::newRow("other bits kept, cleared") << 0x1F7 << false << false << false << 0x1F0;
}

void TestItemPropertiesDialog::acceptWritesNameDescriptionAndBits()
{
    QFETCH(int, before);
    QFETCH(bool, library);
    QFETCH(bool, icon);
    QFETCH(bool, info);
    QFETCH(int, after);
    PvTestItem *item = addItem(0, before);
    PvItemPropertiesDialog dialog(nullptr, item);
    dialog.show();
    dialog.nameEdit->setText(QStringLiteral("  Ventil "));
    dialog.descriptionEdit->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    dialog.isLibraryItemCheck->setChecked(library);
    // setChecked() does not emit clicked(), so updateUi() is called directly to bring the
    // dependent controls into step before the icon box and radio buttons are set.
    dialog.updateUi();
    dialog.isIconItemCheck->setChecked(icon);
    (info ? dialog.showInfoRadio : dialog.showHintRadio)->setChecked(true);
    clickOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The surrounding spaces are kept: the name is stored as typed, without trimming.
    QCOMPARE(item->name(), QStringLiteral("  Ventil "));
    QCOMPARE(item->info(), QStringLiteral("Zeile 1\nZeile 2"));
    QCOMPARE(item->libraryFlags(), after);
}

// At most one item of a page should carry the icon option after it is set in the dialog. Giving it
// to the edited item (0x1 to 0x5) takes only bit 0x4 from the other item (0x5 to 0x1); the item on
// the second page keeps its own.
void TestItemPropertiesDialog::iconOptionIsClearedOnTheOtherItemsOfThePage()
{
    PvTestItem *iconItem = addItem(0, 0x5);
    PvTestItem *edited = addItem(0, 0x1);
    PvTestItem *otherPage = addItem(1, 0x5);

    // Accepted without the icon option, the other items keep theirs.
    {
        PvItemPropertiesDialog dialog(nullptr, edited);
        dialog.accept();
    }
    QCOMPARE(iconItem->libraryFlags(), 0x5);

    PvItemPropertiesDialog dialog(nullptr, edited);
    dialog.show();
    dialog.isIconItemCheck->setChecked(true);
    clickOk(dialog);
    QCOMPARE(edited->libraryFlags(), 0x5);
    QCOMPARE(iconItem->libraryFlags(), 0x1);
    QCOMPARE(otherPage->libraryFlags(), 0x5);
}

void TestItemPropertiesDialog::cancelWritesNothing()
{
    PvTestItem *item = addItem(0, 0x1);
    item->setName(QStringLiteral("Behälter"));
    PvItemPropertiesDialog dialog(nullptr, item);
    dialog.show();
    dialog.nameEdit->setText(QStringLiteral("Anders"));
    dialog.isIconItemCheck->setChecked(true);
    dialog.reject();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(item->name(), QStringLiteral("Behälter"));
    QCOMPARE(item->libraryFlags(), 0x1);
}

void TestItemPropertiesDialog::tabAndSizeAreRemembered_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("after OK") << true;
    QTest::newRow("after Cancel") << false;
}

void TestItemPropertiesDialog::tabAndSizeAreRemembered()
{
    QFETCH(bool, accepted);
    // The two rows use different tabs and sizes. The Cancel row would otherwise pass on what the
    // OK row had left behind.
    const int tab = accepted ? 1 : 0;
    const QSize size = accepted ? QSize(640, 480) : QSize(700, 520);
    {
        PvItemPropertiesDialog dialog(nullptr, addItem(0, 0));
        dialog.show();
        dialog.tabWidget->setCurrentIndex(tab);
        dialog.resize(size);
        if (accepted)
            clickOk(dialog);
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }
    // Opened for a new item on the other page, which shows that tab and size are remembered for
    // the dialog and not per item.
    PvItemPropertiesDialog reopened(nullptr, addItem(1, 0));
    QCOMPARE(reopened.tabWidget->currentIndex(), tab);
    QCOMPARE(reopened.size(), size);
}

// The step is 5 and the range 0 to 95: 90 goes to 95 and stays there, 5 goes to 0 and stays there.
// The opening value 50 is the one set in init().
void TestItemPropertiesDialog::backgroundSpinBoxSteps()
{
    PvBkImageDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Trevanta Hintergrundbild"));
    QVERIFY(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    QSpinBox *spin = dialog.opacitySpinBox;
    QCOMPARE(spin->value(), 50);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 95);
    spin->setValue(90);
    spin->stepUp();
    QCOMPARE(spin->value(), 95);
    spin->stepUp();
    QCOMPARE(spin->value(), 95);
    spin->setValue(5);
    spin->stepDown();
    spin->stepDown();
    QCOMPARE(spin->value(), 0);
    // Typed: nothing above 95 is taken.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("99"));
    QVERIFY(spin->value() <= 95);
}

void TestItemPropertiesDialog::backgroundChangesApplyAtOnce()
{
    Pv::hostBackgroundImageVisible = false;
    Pv::hostBackgroundImageOpacity = 20;
    PvBkImageDialog dialog;
    QVERIFY(!dialog.bkImageCheckBox->isChecked());
    QCOMPARE(dialog.opacitySpinBox->value(), 20);
    // Attached after construction, so signals from filling the widgets would not be counted and
    // the counts below belong to the user's actions.
    QSignalSpy spy(&dialog, &PvBkImageDialog::updateBkImage);
    dialog.show();
    QTest::mouseClick(dialog.bkImageCheckBox, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last(), (QVariantList{true, 20}));
    dialog.opacitySpinBox->stepUp();
    QCOMPARE(spy.count(), 2);
    // Both values are sent with every change, so the visibility set by the click must still be
    // part of the opacity signal; 20 + 5 = 25.
    QCOMPARE(spy.last(), (QVariantList{true, 25}));
}

// Only OK keeps the 70 set in the test; the other three ways out must end at the opening 50.
void TestItemPropertiesDialog::backgroundCancelRestoresTheOpeningValues_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("kept");
    QTest::newRow("OK") << "ok" << 70;
    QTest::newRow("Cancel") << "cancel" << 50;
    QTest::newRow("Escape") << "escape" << 50;
    QTest::newRow("close button") << "close" << 50;
}

void TestItemPropertiesDialog::backgroundCancelRestoresTheOpeningValues()
{
    QFETCH(QString, how);
    QFETCH(int, kept);
    PvBkImageDialog dialog;
    // As the main window's slot does: store the pair in the option values.
    connect(&dialog, &PvBkImageDialog::updateBkImage, this, [](bool visible, int opacity) {
        Pv::hostBackgroundImageVisible = visible;
        Pv::hostBackgroundImageOpacity = opacity;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.opacitySpinBox->setValue(70);
    // The new value is already in the option values while the dialog is open, so leaving without
    // OK must actively restore 50; merely not saving would leave 70.
    QCOMPARE(Pv::hostBackgroundImageOpacity, 70);
    if (how == QLatin1String("ok")) {
        clickOk(dialog);
    } else if (how == QLatin1String("cancel")) {
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        dialog.close();
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(Pv::hostBackgroundImageOpacity, kept);
    // True in every row, as the dialog opened with it and only the opacity was changed. Restoring
    // must not lose the other half of the pair.
    QVERIFY(Pv::hostBackgroundImageVisible);
}

PV_TEST_MAIN(TestItemPropertiesDialog)
#include "tst_itempropertiesdialog.moc"
