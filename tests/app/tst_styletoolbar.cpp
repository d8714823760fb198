#include "PvTest.h"

#include "PvApplication.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvToolBar.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

class TestStyleToolBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesAndBoxes();
};

void TestStyleToolBar::initTestCase()
{
    Pv::showSplash = false;
    PvSettings().clear();
}

void TestStyleToolBar::pagesAndBoxes()
{
    PvMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(PvApplication::started);
    QTabWidget *tabs = window.styleToolBar()->tabWidget();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Linie"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Fläche"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Schrift"));
    QCOMPARE(tabs->minimumWidth(), 400);

    auto *fill = qobject_cast<PvToolBar *>(tabs->widget(1));
    const QList<QComboBox *> fillBoxes = fill->findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(fillBoxes.size(), 13);
    QCOMPARE(fillBoxes.first()->count(), 1);
    QCOMPARE(fillBoxes.first()->itemData(0).toInt(), 1);

    // Every box is preceded by a spacer, except the font background, which follows the colour box.
    auto *font = qobject_cast<PvToolBar *>(tabs->widget(2));
    const QList<QAction *> actions = font->actions();
    QCOMPARE(actions.size(), 7);
    auto *colour = qobject_cast<QComboBox *>(font->widgetForAction(actions.at(5)));
    auto *background = qobject_cast<QComboBox *>(font->widgetForAction(actions.at(6)));
    QVERIFY(colour && background);
    QCOMPARE(colour->toolTip(), QStringLiteral("Schriftfarbe"));
    QCOMPARE(background->toolTip(), QStringLiteral("Schrifthintergrundfarbe"));
    PvApplication::started = false;
}

QTEST_MAIN(TestStyleToolBar)
#include "tst_styletoolbar.moc"
