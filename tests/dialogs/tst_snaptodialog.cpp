/*
 * Opens the snap dialog on a page, sets its check boxes and compares them with the page's
 * settings, where one integer holds a bit per snap target and a separate flag switches snapping
 * on. A fresh set of pages with a single page is made before every test and dropped afterwards, so
 * settings never carry over. Values enter the dialog when it is built and reach the page on
 * accept(), not on reject().
 */
#include "PvTest.h"

#include "PvSnapToDialog.h"
#include "PvTestPages.h"

#include <QCheckBox>

class TestSnapToDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void checksFollowTheBits();
    void bitsAreStored_data();
    void bitsAreStored();
    void targetsAreStoredWhileSnappingIsOff();
    void cancelLeavesThePage();
    void hintOnlyWithSeveralPages();

private:
    PvPage *page() const { return m_pages->pageAt(0); }
    QScopedPointer<PvTestPages> m_pages;
};

void TestSnapToDialog::init()
{
    m_pages.reset(new PvTestPages);
    m_pages->createObject(0);
}

void TestSnapToDialog::cleanup()
{
    m_pages.reset();
}

void TestSnapToDialog::checksFollowTheBits()
{
    page()->settings().snapEnabled = true;
    // Sets the bits 0, 2, 5 and 7: node, path, bounding rectangle and grid. Position i in
    // targetChecks() belongs to the bit 1 << i, and both the order and the object names are pinned
    // here.
    page()->settings().snapPoints = 1 | 4 | 32 | 128;
    PvSnapToDialog dialog(nullptr, page());
    QVERIFY(dialog.snapGroupBox->isCheckable());
    QVERIFY(dialog.snapGroupBox->isChecked());
    const QList<QCheckBox *> checks = dialog.targetChecks();
    QCOMPARE(checks.size(), 8);
    const QStringList names = {"snapToNodeCheck",         "snapToIntersectionCheck", "snapToPathCheck",
                               "snapToCenterCheck",       "snapToBoundingNodeCheck", "snapToBoundingRectCheck",
                               "snapToGuideLineCheck",    "snapToGridCheck"};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(checks.at(i)->objectName(), names.at(i));
        QCOMPARE(checks.at(i)->isChecked(), bool(page()->settings().snapPoints & (1 << i)));
        QCOMPARE(checks.at(i)->iconSize(), QSize(24, 24));
        QVERIFY(!checks.at(i)->icon().isNull());
    }
}

void TestSnapToDialog::bitsAreStored_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("after");
    QTest::newRow("the default targets") << 192 << 192 << 192;
    QTest::newRow("all eight") << 0 << 255 << 255;
    QTest::newRow("none") << 255 << 0 << 0;
    // Bits the dialog does not show survive it.
    QTest::newRow("bits above 128 stay") << (0x300 | 0x0F) << 0x81 << (0x300 | 0x81);
}

void TestSnapToDialog::bitsAreStored()
{
    QFETCH(int, before);
    QFETCH(int, checked);
    QFETCH(int, after);
    page()->settings().snapPoints = before;
    PvSnapToDialog dialog(nullptr, page());
    const QList<QCheckBox *> checks = dialog.targetChecks();
    for (int i = 0; i < checks.size(); ++i)
        checks.at(i)->setChecked(checked & (1 << i));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(page()->settings().snapPoints, after);
    QVERIFY(page()->settings().snapEnabled);
}

void TestSnapToDialog::targetsAreStoredWhileSnappingIsOff()
{
    page()->settings().snapEnabled = true;
    page()->settings().snapPoints = 192;
    PvSnapToDialog dialog(nullptr, page());
    dialog.snapGroupBox->setChecked(false);
    dialog.snapToNodeCheck->setChecked(true);
    dialog.snapToGridCheck->setChecked(false);
    dialog.accept();
    QVERIFY(!page()->settings().snapEnabled);
    // 192 is 64 + 128. Checking the node adds 1 and unchecking the grid takes 128 away, which
    // leaves 65, although the group box was switched off.
    QCOMPARE(page()->settings().snapPoints, 1 | 64);

    PvSnapToDialog again(nullptr, page());
    QVERIFY(!again.snapGroupBox->isChecked());
    QVERIFY(again.snapToNodeCheck->isChecked());
    QVERIFY(!again.snapToGridCheck->isChecked());
}

void TestSnapToDialog::cancelLeavesThePage()
{
    page()->settings().snapEnabled = true;
    page()->settings().snapPoints = 192;
    PvSnapToDialog dialog(nullptr, page());
    dialog.snapGroupBox->setChecked(false);
    dialog.snapToCenterCheck->setChecked(true);
    dialog.reject();
    QVERIFY(page()->settings().snapEnabled);
    QCOMPARE(page()->settings().snapPoints, 192);
}

void TestSnapToDialog::hintOnlyWithSeveralPages()
{
    PvSnapToDialog single(nullptr, page());
    single.show();
    QVERIFY(QTest::qWaitForWindowExposed(&single));
    QVERIFY(!single.infoGroup->isVisible());

    // The second page has to exist before the second dialog is built. The first dialog stays open
    // so that the two heights can be compared.
    m_pages->createObject(0);
    PvSnapToDialog several(nullptr, page());
    several.show();
    QVERIFY(QTest::qWaitForWindowExposed(&several));
    QVERIFY(several.infoGroup->isVisible());
    QVERIFY(several.height() > single.height());
}

PV_TEST_MAIN(TestSnapToDialog)
#include "tst_snaptodialog.moc"
