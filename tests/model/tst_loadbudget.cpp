/*
 * Checks when a load budget refuses texts and pictures, and what it then reports through its
 * counters and its notice.
 */
#include "PvTest.h"

#include "PvLoadBudget.h"

class TestLoadBudget : public QObject
{
    Q_OBJECT
private slots:
    void spentByTheFirstThatDoesNotFit();
    void pictureBytesAreCapped();
};

// Once something does not fit, nothing after it does, however small, and the notice names
// what was left out of each kind.
void TestLoadBudget::spentByTheFirstThatDoesNotFit()
{
    // Room for three texts of 10. Two go in, the text of 100 does not fit in what is left, and
    // used() stays at two texts, so a refused item costs nothing.
    PvLoadBudget budget(3 * PvLoadBudget::textCost(10));
    QVERIFY(budget.notice(QStringLiteral("a.qmr")).isEmpty());
    QVERIFY(budget.admitText(10));
    QVERIFY(budget.admitText(10));
    QVERIFY(!budget.admitText(100));
    QVERIFY(budget.spent());
    QVERIFY(!budget.admitText(0));
    QVERIFY(!budget.admitPicture(0));
    QCOMPARE(budget.kept(PvLoadBudget::Text), 2);
    QCOMPARE(budget.leftOut(PvLoadBudget::Text), 2);
    QCOMPARE(budget.leftOut(PvLoadBudget::Picture), 1);
    QCOMPARE(budget.used(), 2 * PvLoadBudget::textCost(10));
    const QString notice = budget.notice(QStringLiteral("a.qmr"));
    QVERIFY(notice.contains(QLatin1String("a.qmr")));
    QVERIFY(notice.contains(QLatin1String(" 2 ")));
    QVERIFY(notice.contains(QLatin1String(" 1 ")));
}

void TestLoadBudget::pictureBytesAreCapped()
{
    // A limit this large leaves the picture cap as the reason for a refusal. MaxPictureBytes - 1
    // plus 1 reaches the cap exactly and is still admitted; one byte more is not.
    PvLoadBudget budget(1e300);
    QVERIFY(budget.admitPicture(PvLoadBudget::MaxPictureBytes - 1));
    QVERIFY(budget.admitPicture(1));
    QVERIFY(!budget.admitPicture(1));
    QCOMPARE(budget.pictureBytes(), PvLoadBudget::MaxPictureBytes);
    QCOMPARE(budget.kept(PvLoadBudget::Picture), 2);
    QCOMPARE(budget.leftOut(PvLoadBudget::Picture), 1);
}

PV_TEST_MAIN(TestLoadBudget)
#include "tst_loadbudget.moc"
