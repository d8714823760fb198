/*
 * Checks three services a page offers to its view: the back and forward history of zoom and scroll
 * states, the conversion between scene units and the unit shown to the user, and the lookup of
 * which region of the sheet a point lies in. init() gives each test a new document and marks its
 * page as already shown, as the history behaves differently on a page that was not. The history
 * tests act as the view: they hold the current state in local variables and let the page swap it.
 * The region tests take the expected rectangles from the scene and probe points around their
 * edges.
 */
#include "PvTest.h"

#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvPage.h"
#include "PvProcessValues.h"

#include <QPixmap>

namespace {

// The host's process id for one scope: "px" lengths are then 1.25 scene units.
class HostLinkScope
{
public:
    // The old value is saved before the body overwrites it. Any process id other than 0 counts as
    // linked; the number itself has no meaning. Without a link 0 is set explicitly, so the result
    // does not depend on what was there before.
    explicit HostLinkScope(bool linked) : m_saved(Pv::hostProcessId) { Pv::hostProcessId = linked ? 4711 : 0; }
    // QCOMPARE leaves the test function at once on failure. Restoring in the destructor keeps a
    // failed row from passing its link on to later ones.
    ~HostLinkScope() { Pv::hostProcessId = m_saved; }
    Q_DISABLE_COPY(HostLinkScope)

private:
    int m_saved;
};

} // namespace

class TestPageViewServices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstPushOnUnshownPageOnlyStores();
    void historyKeepsTheLastTen();
    void backAndForwardSwapStates();
    void pushAfterBackClearsForward();
    void displayUnits_data();
    void displayUnits();
    void regionsOfTheSheet();
    void regionsWithoutFrameBand();

private:
    // Owns the page that m_page points to, so that pointer is valid only until init() replaces the
    // document.
    std::unique_ptr<PvDocument> m_document;
    PvPage *m_page = nullptr;
};

// Qt Test calls this before each test function and each data row, so history and settings never
// carry over.
void TestPageViewServices::init()
{
    m_document.reset(new PvDocument);
    m_page = m_document->pageAt(0);
    // As a page that a view has shown: pushes go into the history.
    m_page->settings().dpi = 101.6;
}

void TestPageViewServices::firstPushOnUnshownPageOnlyStores()
{
    // A resolution of 0 marks a page no view has shown yet. There is no earlier state worth
    // returning to, so the push fills the settings and leaves both lists empty.
    m_page->settings().dpi = 0.0;
    m_page->pushViewHistory(50.8, 12, 34);
    QCOMPARE(m_page->settings().dpi, 50.8);
    QCOMPARE(m_page->settings().horizScrollPos, 12);
    QCOMPARE(m_page->settings().vertScrollPos, 34);
    QVERIFY(m_page->backHistory().isEmpty());
    QVERIFY(m_page->forwardHistory().isEmpty());
    double dpi = 1.0;
    int h = 2;
    int v = 3;
    // A step with nothing to go to returns false and must leave the caller's three values as they
    // were, since the view goes on using them.
    QVERIFY(!m_page->viewBack(dpi, h, v));
    QVERIFY(!m_page->viewForward(dpi, h, v));
    QCOMPARE(dpi, 1.0);
    QCOMPARE(h, 2);
    QCOMPARE(v, 3);
}

void TestPageViewServices::historyKeepsTheLastTen()
{
    // Eleven pushes go into a list of ten, so the oldest, 1, falls out and 2 to 11 remain with the
    // newest at the end.
    for (int i = 1; i <= 11; ++i)
        m_page->pushViewHistory(i, i * 10, i * 100);
    QCOMPARE(m_page->backHistory().size(), 10);
    QCOMPARE(m_page->backHistory().first().dpi, 2.0);
    QCOMPARE(m_page->backHistory().last().dpi, 11.0);

    // Ten steps back walk the states newest first; the eleventh has nothing to go to.
    double dpi = 12.0;
    int h = 120;
    int v = 1200;
    // Each step hands over the current state and takes back the newest stored one: the first gives
    // up 12 and returns 11, the tenth gives up 3 and returns 2.
    for (int i = 11; i >= 2; --i) {
        QVERIFY(m_page->viewBack(dpi, h, v));
        QCOMPARE(dpi, double(i));
        QCOMPARE(h, i * 10);
        QCOMPARE(v, i * 100);
    }
    QVERIFY(!m_page->viewBack(dpi, h, v));
    QCOMPARE(dpi, 2.0);
    // The forward list holds the ten states left, nearest first; the state of 12 dropped out.
    QCOMPARE(m_page->forwardHistory().size(), 10);
    QCOMPARE(m_page->forwardHistory().first().dpi, 3.0);
    QCOMPARE(m_page->forwardHistory().last().dpi, 12.0);
}

void TestPageViewServices::backAndForwardSwapStates()
{
    m_page->pushViewHistory(1.0, 10, 100);
    m_page->pushViewHistory(2.0, 20, 200);
    double dpi = 3.0;
    int h = 30;
    int v = 300;
    // The view is at 3 with 1 and 2 behind it. Going back returns 2, leaves 1 in the back list and
    // puts 3 in the forward list.
    QVERIFY(m_page->viewBack(dpi, h, v));
    QCOMPARE(dpi, 2.0);
    QCOMPARE(h, 20);
    QCOMPARE(v, 200);
    QCOMPARE(m_page->backHistory().size(), 1);
    QCOMPARE(m_page->forwardHistory().size(), 1);

    // The reverse swap: 2 goes back to the end of the back list and 3 becomes current, so a step
    // back followed by one forward restores everything.
    QVERIFY(m_page->viewForward(dpi, h, v));
    QCOMPARE(dpi, 3.0);
    QCOMPARE(h, 30);
    QCOMPARE(v, 300);
    QCOMPARE(m_page->backHistory().size(), 2);
    QCOMPARE(m_page->backHistory().last().dpi, 2.0);
    QVERIFY(m_page->forwardHistory().isEmpty());
    QVERIFY(!m_page->viewForward(dpi, h, v));
}

void TestPageViewServices::pushAfterBackClearsForward()
{
    m_page->pushViewHistory(1.0, 0, 0);
    m_page->pushViewHistory(2.0, 0, 0);
    double dpi = 3.0;
    int h = 0;
    int v = 0;
    QVERIFY(m_page->viewBack(dpi, h, v));
    QVERIFY(!m_page->forwardHistory().isEmpty());
    // A new state after going back starts another branch, so the 3 waiting in the forward list can
    // no longer be reached and is dropped. The back list becomes 1, 2.
    m_page->pushViewHistory(dpi, h, v);
    QVERIFY(m_page->forwardHistory().isEmpty());
    QCOMPARE(m_page->backHistory().size(), 2);
}

void TestPageViewServices::displayUnits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<double>("sceneUnits");
    QTest::addColumn<double>("shown");
    QTest::newRow("px") << 0 << false << 400.0 << 400.0;
    // With a host link a pixel is 1.25 scene units, so 400 / 1.25 = 320. The millimetre row shows
    // that the link affects pixels alone.
    QTest::newRow("px host-linked") << 0 << true << 400.0 << 320.0;
    QTest::newRow("mm") << 1 << false << 400.0 << 100.0;
    QTest::newRow("mm host-linked") << 1 << true << 400.0 << 100.0;
    QTest::newRow("cm") << 2 << false << 400.0 << 10.0;
    // 400 units are 100 mm, and 100 / 25.4 gives about 3.94 inches.
    QTest::newRow("in") << 3 << false << 400.0 << 400.0 * 0.25 / 25.4;
    QTest::newRow("negative cm") << 2 << false << -80.0 << -2.0;
    // A unit code outside 0 to 3 passes the value through unchanged.
    QTest::newRow("unknown unit") << 7 << false << 400.0 << 400.0;
    // The marker for differing values is no length. It must come through both conversions
    // untouched in each unit, or a field showing "mixed" would turn into a number.
    for (int unit = 0; unit <= 3; ++unit) {
        for (bool hosted : {false, true})
            QTest::addRow("marker unit %d%s", unit, hosted ? " host-linked" : "")
                << unit << hosted << PvItem::mixedValue << PvItem::mixedValue;
    }
}

void TestPageViewServices::displayUnits()
{
    QFETCH(int, unit);
    QFETCH(bool, hosted);
    QFETCH(double, sceneUnits);
    QFETCH(double, shown);
    const HostLinkScope link(hosted);
    m_page->settings().gridUnit = unit;
    QCOMPARE(m_page->toDisplayUnit(sceneUnits), shown);
    // The way back must undo the way there. QCOMPARE allows for rounding in doubles, so the inch
    // row need not match bit for bit.
    QCOMPARE(m_page->fromDisplayUnit(shown), sceneUnits);
}

void TestPageViewServices::regionsOfTheSheet()
{
    // A frame with its sector band, a header and a footer, and a logo at the bottom right.
    PvPageFrame &frame = m_page->settings().frame;
    frame.type = 2;
    frame.frameWidth = 20.0;
    frame.logoPos = 4;
    // The logo is set through a static call, not on the document, so the new document made by
    // init() does not reset it.
    PvGraphicsScene::logoPixmap() = QPixmap(200, 100);
    m_document->header().center = FieldPage;
    m_document->footer().left = FieldFileName;
    const PvGraphicsScene *scene = m_page->scene();
    const QRectF border = scene->printRect(false);
    const QRectF inner = scene->frameRect(false);
    const QRectF header = scene->headerRect(nullptr);
    const QRectF footer = scene->footerRect(nullptr);
    const QRectF logo = scene->logoRect();
    QVERIFY(!header.isNull() && !footer.isNull());
    // Guards the probe 10 units inside the border further down: it tests the band only if the band
    // is wider than that.
    QVERIFY(inner.left() > border.left() + 10.0);
    // One line of the 8-point header font right above the border line's outer edge.
    QCOMPARE(header.height(), 8.0 * 101.6 / 72.0);
    QCOMPARE(header.bottom(), scene->printRect(true).top());
    QCOMPARE(footer.top(), scene->printRect(true).bottom());
    QCOMPARE(logo.size(), QSizeF(240, 120));
    QVERIFY(inner.contains(logo));
    const double middle = border.center().x() + 100;

    QCOMPARE(m_page->regionAt(header.center()), Pv::AreaHeader);
    // The header's lower edge runs inside the 2 units around the border: the header wins.
    QVERIFY(border.top() - 2.0 < header.bottom());
    QCOMPARE(m_page->regionAt(QPointF(middle, (border.top() - 2.0 + header.bottom()) / 2)), Pv::AreaHeader);
    QCOMPARE(m_page->regionAt(footer.center()), Pv::AreaFooter);
    QCOMPARE(m_page->regionAt(logo.center()), Pv::AreaLogo);
    QCOMPARE(m_page->regionAt(QPointF(border.left() + 10.0, border.center().y())), Pv::AreaFrame);
    // 1.5 units outside the border line is still within its tolerance of 2, so the point belongs
    // to the frame although it is off the band.
    QCOMPARE(m_page->regionAt(QPointF(border.left() - 1.5, border.center().y())), Pv::AreaFrame);
    QCOMPARE(m_page->regionAt(QPointF(border.center().x(), inner.bottom() + 5.0)), Pv::AreaFrame);
    QCOMPARE(m_page->regionAt(inner.center()), Pv::AreaPage);
    // Between the paper's edge and the border.
    QCOMPARE(m_page->regionAt(QPointF(5.0, border.center().y())), Pv::AreaPage);
    QCOMPARE(m_page->regionAt(QPointF(m_page->settings().paperWidth + 50.0, 420.0)), Pv::AreaOutside);
    QCOMPARE(m_page->regionAt(QPointF(-50.0, -50.0)), Pv::AreaOutside);

    // An empty header has no area: its place is paper again.
    m_document->header().center = FieldEmpty;
    // The scene works out the rectangle from the current document, so emptying the field is
    // enough. The header variable still holds the old rectangle, whose centre is probed next.
    QVERIFY(scene->headerRect(nullptr).isNull());
    QCOMPARE(m_page->regionAt(header.center()), Pv::AreaPage);
}

void TestPageViewServices::regionsWithoutFrameBand()
{
    // Frame type 1 (and 0): the band of area 5 is 2 units on each side of the border line.
    for (int type : {0, 1}) {
        m_page->settings().frame.type = type;
        const QRectF border = m_page->scene()->printRect(false);
        // Without a sector band there is nothing between border and content, so both rectangles
        // are the same.
        QCOMPARE(m_page->scene()->frameRect(false), border);
        const double y = border.center().y();
        QCOMPARE(m_page->regionAt(QPointF(border.left() - 1.0, y)), Pv::AreaFrame);
        // 1.9 is just inside the tolerance of 2, while the points 3 units to either side of the
        // line below are just beyond it.
        QCOMPARE(m_page->regionAt(QPointF(border.right() + 1.9, y)), Pv::AreaFrame);
        QCOMPARE(m_page->regionAt(QPointF(border.left() + 3.0, y)), Pv::AreaPage);
        QCOMPARE(m_page->regionAt(QPointF(border.left() - 3.0, y)), Pv::AreaPage);
    }
}

PV_TEST_MAIN(TestPageViewServices)
#include "tst_pageviewservices.moc"
