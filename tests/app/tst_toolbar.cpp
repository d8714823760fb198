/*
 * Builds PvToolBar and its tab classes without the application's main window and checks them piece
 * by piece. Most bars are never shown, so the tests read actions, size limits and fonts; those
 * that need real mouse or paint events show a window first. Two rules run through the tests: a
 * spacer's action is a child of the action placed before it, which is how hiding a widget finds
 * its spacer, and restyle() reaches the pages of a tab widget as well as the bar itself.
 */
#include "PvTest.h"

#include "PvToolBar.h"
#include "PvToolBarTabBar.h"
#include "PvToolBarTabWidget.h"
#include "PvToolBarTabWidgetStyle.h"
#include "PvToolButton.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionTab>

// Lets QMargins be used as a data column in restyleSizesButtons_data().
Q_DECLARE_METATYPE(QMargins)

// The tool-bar kit: the registry of placed widgets with their spacers, restyling with its sizes
// and fonts, tab pages and their signals, and the painting of bars and tabs.
class TestToolBar : public QObject
{
    Q_OBJECT
private slots:
    void placingRegistersWidgets();
    void groupIsLabelSeparatorLabel();
    void hidingAWidgetHidesTheSpacerAfterIt_data();
    void hidingAWidgetHidesTheSpacerAfterIt();
    void unplacedWidgetsAreIgnored();
    void restyleSizesButtons_data();
    void restyleSizesButtons();
    void smallTextShrinksTheFont_data();
    void smallTextShrinksTheFont();
    void pagesEmitOnlyWhenSwitched();
    void restyleVisitsPagesQuietly();
    void doubleClickOnTheTabs();
    void tabWidgetIsBuiltAsATabToolBar();
    void tabStyleSizes();
    void oldTabOptionDrawsNoShape();
    void barPaintsItsEdges();
};

void TestToolBar::placingRegistersWidgets()
{
    PvToolBar bar;
    QAction *first = bar.addLabel(4);
    // A spacer on an empty bar follows nothing.
    QVERIFY(!qobject_cast<QAction *>(first->parent()));
    auto *box = new QComboBox(&bar);
    // The order of placing decides who owns a spacer: the label added next becomes a child of this
    // action, while the one added before it has no action as its parent.
    QAction *boxAction = bar.addWidget(box);
    QCOMPARE(bar.actionForWidget(box), boxAction);
    QCOMPARE(bar.widgetForAction(boxAction), box);
    QAction *spacer = bar.addLabel(2);
    QCOMPARE(spacer->parent(), boxAction);
    auto *label = qobject_cast<QLabel *>(bar.widgetForAction(spacer));
    QVERIFY(label);
    // Size, minimum and maximum are all the same, so the layout can neither stretch nor squeeze
    // the spacer.
    QCOMPARE(label->size(), QSize(2, 2));
    QCOMPARE(label->minimumSize(), QSize(2, 2));
    QCOMPARE(label->maximumSize(), QSize(2, 2));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(bar.actionForWidget(label), spacer);
}

void TestToolBar::groupIsLabelSeparatorLabel()
{
    PvToolBar bar;
    bar.addAction(QStringLiteral("Befehl"));
    // Adds three actions in one call and returns the middle one. With the command at index 0, the
    // bar then holds a 2-pixel label at 1, the separator at 2 and a 1-pixel label at 3.
    QAction *separator = bar.addGroup();
    QVERIFY(separator->isSeparator());
    const QList<QAction *> actions = bar.actions();
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions.at(2), separator);
    auto *leading = qobject_cast<QLabel *>(bar.widgetForAction(actions.at(1)));
    auto *trailing = qobject_cast<QLabel *>(bar.widgetForAction(actions.at(3)));
    QVERIFY(leading && trailing);
    QCOMPARE(leading->minimumSize(), QSize(2, 2));
    QCOMPARE(leading->maximumSize(), QSize(2, 2));
    QCOMPARE(trailing->minimumSize(), QSize(1, 1));
    QCOMPARE(trailing->maximumSize(), QSize(1, 1));
    // Only the trailing label is registered; the three share one group of the bar.
    QVERIFY(!bar.actionForWidget(leading));
    QCOMPARE(bar.actionForWidget(trailing), actions.at(3));
    QActionGroup *group = separator->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->parent(), &bar);
    // QActionGroup lists its actions in the order they joined: the separator comes first here,
    // although it stands between the labels on the bar.
    QCOMPARE(group->actions(), (QList<QAction *>{separator, actions.at(1), actions.at(3)}));
}

void TestToolBar::hidingAWidgetHidesTheSpacerAfterIt_data()
{
    // The bar: a 4-pixel spacer, box 0, a 2-pixel spacer, box 1, a 2-pixel spacer, box 2.
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QList<bool>>("shown");
    // Box 0 takes along the spacer at index 2, which was added after it, but not the 4-pixel
    // spacer in front. The last box has no spacer behind it, so the one at index 4 stays visible
    // although nothing follows it any more.
    QTest::newRow("first box") << 0 << QList<bool>{true, false, false, true, true, true};
    QTest::newRow("middle box") << 1 << QList<bool>{true, true, true, false, false, true};
    QTest::newRow("last box") << 2 << QList<bool>{true, true, true, true, true, false};
}

void TestToolBar::hidingAWidgetHidesTheSpacerAfterIt()
{
    QFETCH(int, hidden);
    QFETCH(QList<bool>, shown);
    PvToolBar bar;
    QList<QComboBox *> boxes;
    bar.addLabel(4);
    for (int i = 0; i < 3; ++i) {
        // The spacer is added before the box of the same round and so belongs to the box of the
        // round before.
        if (i > 0)
            bar.addLabel(2);
        boxes.append(new QComboBox(&bar));
        bar.addWidget(boxes.last());
    }
    bar.setWidgetVisible(boxes.at(hidden), false);
    QList<bool> visible;
    // An action's visibility does not depend on the bar being on screen, so this works on a bar
    // that was never shown.
    for (QAction *action : bar.actions())
        visible.append(action->isVisible());
    QCOMPARE(visible, shown);
    QVERIFY(!bar.isWidgetVisible(boxes.at(hidden)));
    bar.setWidgetVisible(boxes.at(hidden), true);
    for (QAction *action : bar.actions())
        QVERIFY(action->isVisible());
    QVERIFY(bar.isWidgetVisible(boxes.at(hidden)));
}

void TestToolBar::unplacedWidgetsAreIgnored()
{
    PvToolBar bar;
    auto *box = new QComboBox(&bar);
    bar.addWidget(box);
    QComboBox stranger;
    // A widget without an entry in the table is left alone, and asking for it gives false or null.
    // A false from isWidgetVisible() can therefore mean "hidden" or "not placed here".
    bar.setWidgetVisible(&stranger, false);
    QVERIFY(!bar.isWidgetVisible(&stranger));
    QVERIFY(!bar.actionForWidget(&stranger));
    QVERIFY(bar.isWidgetVisible(box));
    // A widget placed by QToolBar itself is not in the table either.
    auto *other = new QComboBox(&bar);
    // The cast picks QToolBar::addWidget(), which is not virtual, and so goes past the
    // registration that PvToolBar::addWidget() does. The box is on the bar, yet the bar's own
    // table does not know it.
    static_cast<QToolBar &>(bar).addWidget(other);
    QVERIFY(!bar.isWidgetVisible(other));
    // An action placed by the main window itself takes its spacers along as well.
    QAction *action = bar.addAction(QStringLiteral("Befehl"));
    QAction *spacer = bar.addLabel(2);
    PvToolBar::setActionVisible(action, false);
    QVERIFY(!spacer->isVisible());
    // Passing null has to be harmless; the test is that this call returns.
    PvToolBar::setActionVisible(nullptr, false);
}

void TestToolBar::restyleSizesButtons_data()
{
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("smallText");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("plainMinimum");   // a button QToolBar made for an action
    QTest::addColumn<QSize>("ownMinimum");     // a PvToolButton placed on the bar
    QTest::addColumn<int>("ownFixedWidth");    // -1: not fixed
    QTest::addColumn<QMargins>("barMargins");
    // Heights are the icon size plus 12 in each row: 16 gives 28 and 24 gives 36. Without text, an
    // own button is the icon size plus 18 wide, 34 or 42. The one-pixel margin lies at the bottom
    // of a horizontal bar and at the right of a vertical one.
    QTest::newRow("small icons") << QSize(16, 16) << false << false << Qt::Horizontal << QSize(28, 28)
                                 << QSize(34, 28) << -1 << QMargins(0, 0, 0, 1);
    QTest::newRow("large icons") << QSize(24, 24) << false << false << Qt::Horizontal << QSize(36, 36)
                                 << QSize(42, 36) << -1 << QMargins(0, 0, 0, 1);
    QTest::newRow("vertical bar") << QSize(24, 24) << false << false << Qt::Vertical << QSize(34, 36)
                                  << QSize(42, 36) << -1 << QMargins(0, 0, 1, 0);
    // With text a plain button has no minimum width and follows its caption, while an own button
    // is fixed at 50, or at 40 with small icons and small text.
    QTest::newRow("text under icons") << QSize(24, 24) << true << false << Qt::Horizontal << QSize(0, 36)
                                      << QSize(50, 36) << 50 << QMargins(0, 0, 0, 1);
    QTest::newRow("small text") << QSize(16, 16) << true << true << Qt::Horizontal << QSize(0, 28)
                                << QSize(40, 28) << 40 << QMargins(0, 0, 0, 1);
}

void TestToolBar::restyleSizesButtons()
{
    QFETCH(QSize, iconSize);
    QFETCH(bool, showText);
    QFETCH(bool, smallText);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, plainMinimum);
    QFETCH(QSize, ownMinimum);
    QFETCH(int, ownFixedWidth);
    QFETCH(QMargins, barMargins);
    PvToolBar bar;
    // Set before restyle(), since both the margins and the width of a plain button depend on it.
    bar.setOrientation(orientation);
    auto *plain = qobject_cast<QToolButton *>(bar.widgetForAction(bar.addAction(QStringLiteral("Befehl"))));
    auto *own = new PvToolButton(&bar);
    bar.addWidget(own);
    QVERIFY(plain);
    bar.restyle(iconSize, showText, smallText);
    QCOMPARE(bar.iconSize(), iconSize);
    QCOMPARE(bar.contentsMargins(), barMargins);
    QCOMPARE(bar.layout()->spacing(), 0);
    QCOMPARE(bar.layout()->contentsMargins(), QMargins());
    const Qt::ToolButtonStyle style = showText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    // The two pointers have different types, so one is cast to let the list have a single element
    // type.
    for (QToolButton *button : {plain, static_cast<QToolButton *>(own)}) {
        QCOMPARE(button->toolButtonStyle(), style);
        QCOMPARE(button->contentsMargins(), QMargins());
        QCOMPARE(button->font().stretch(), 87);
        QCOMPARE(button->font().hintingPreference(), QFont::PreferNoHinting);
    }
    QCOMPARE(plain->minimumSize(), plainMinimum);
    QCOMPARE(own->minimumSize(), ownMinimum);
    // The minimum was compared above; a maximum of the same value makes the width fixed. Rows with
    // -1 leave the maximum open.
    if (ownFixedWidth > 0)
        QCOMPARE(own->maximumWidth(), ownFixedWidth);
}

void TestToolBar::smallTextShrinksTheFont_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("smallText");
    QTest::addColumn<int>("shown");
    // Two sizes show that the font is scaled and not lowered by a fixed step: 12 loses 2 pixels,
    // 16 loses 3.
    QTest::newRow("12 small") << 12 << true << 10;
    QTest::newRow("16 small") << 16 << true << 13;
    QTest::newRow("12 as it is") << 12 << false << 12;
}

void TestToolBar::smallTextShrinksTheFont()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, smallText);
    QFETCH(int, shown);
    // The application font is shared by all tests, so it is put back right after restyle() and
    // before the checks, where a failing QCOMPARE would return early and leave the changed font
    // behind.
    const QFont saved = QApplication::font();
    QFont font = saved;
    font.setPixelSize(pixelSize);
    QApplication::setFont(font);
    PvToolBar bar;
    auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(bar.addAction(QStringLiteral("Befehl"))));
    // The second button sits on a tab page, so the checks also cover how restyle() passes the font
    // on to pages and to the tab bar.
    PvToolBar *page = bar.addTab(QIcon(), QStringLiteral("Seite"), QString());
    auto *pageButton = qobject_cast<QToolButton *>(page->widgetForAction(page->addAction(QStringLiteral("Auf"))));
    bar.restyle(QSize(16, 16), true, smallText);
    QApplication::setFont(saved);
    QCOMPARE(button->font().pixelSize(), shown);
    QCOMPARE(pageButton->font().pixelSize(), shown);
    QCOMPARE(bar.tabWidget()->tabBar()->font().pixelSize(), shown);
}

void TestToolBar::pagesEmitOnlyWhenSwitched()
{
    PvToolBar bar;
    // The spy is in place before the first page is added. QTabWidget itself reports a change from
    // -1 to 0 when it gets its first page, and the bar must not pass that on.
    QSignalSpy changed(&bar, &PvToolBar::currentChanged);
    PvToolBar *first = bar.addTab(QIcon(), QStringLiteral("Linie"), QStringLiteral("Linienattribute"));
    PvToolBar *second = bar.addTab(QIcon(), QStringLiteral("Fläche"), QStringLiteral("Füllattribute"));
    bar.addTab(QIcon(), QStringLiteral("Schrift"), QStringLiteral("Schriftattribute"));
    QCOMPARE(changed.count(), 0);
    PvToolBarTabWidget *tabs = bar.tabWidget();
    QVERIFY(tabs);
    // The tab widget is the widget of the bar's first action, and registered.
    QCOMPARE(bar.widgetForAction(bar.actions().first()), tabs);
    QCOMPARE(bar.actionForWidget(tabs), bar.actions().first());
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->widget(0), first);
    QCOMPARE(tabs->widget(1), second);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Fläche"));
    QCOMPARE(tabs->tabToolTip(1), QStringLiteral("Füllattribute"));
    tabs->setCurrentIndex(2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
}

void TestToolBar::restyleVisitsPagesQuietly()
{
    PvToolBar bar;
    QList<QToolButton *> buttons;
    for (const char *name : {"Linie", "Fläche", "Schrift"}) {
        PvToolBar *page = bar.addTab(QIcon(), QString::fromUtf8(name), QString());
        buttons.append(qobject_cast<QToolButton *>(page->widgetForAction(page->addAction(QStringLiteral("X")))));
    }
    // The middle page is brought to the front, so a restyle that walks through the pages and stops
    // at the first or the last one would be noticed.
    bar.tabWidget()->setCurrentIndex(1);
    QSignalSpy changed(&bar, &PvToolBar::currentChanged);
    // Watches the tab widget as well as the bar: the visit has to be silent at the source, not
    // merely filtered on the way out. The signals must be unblocked again afterwards, or later
    // page changes would go unheard.
    QSignalSpy tabChanged(bar.tabWidget(), &QTabWidget::currentChanged);
    bar.restyle(QSize(24, 24), false, false);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(tabChanged.count(), 0);
    QCOMPARE(bar.tabWidget()->currentIndex(), 1);
    QVERIFY(!bar.tabWidget()->signalsBlocked());
    // A bar that carries tabs has no edge margin, unlike the plain bars in
    // restyleSizesButtons_data().
    QCOMPARE(bar.contentsMargins(), QMargins());
    for (QToolButton *button : buttons)
        QCOMPARE(button->minimumHeight(), 36);
}

void TestToolBar::doubleClickOnTheTabs()
{
    QWidget window;
    auto *bar = new PvToolBar(&window);
    bar->addTab(QIcon(), QStringLiteral("Position / Größe"), QString());
    bar->addTab(QIcon(), QStringLiteral("Winkel"), QString());
    window.show();
    // The tab rectangles are final only once the window is laid out, and the clicks below are
    // aimed at their centres.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy doubleClicked(bar, &PvToolBar::doubleClicked);
    QTabBar *tabBar = bar->tabWidget()->tabBar();
    QVERIFY(qobject_cast<PvToolBarTabBar *>(tabBar));
    // The tab behind is clicked first and then the other one; the signal must come once for each,
    // whichever tab is hit.
    QTest::mouseDClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(1).center());
    QCOMPARE(doubleClicked.count(), 1);
    QTest::mouseDClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(0).center());
    QCOMPARE(doubleClicked.count(), 2);
    // A tab bar outside a tool bar tells nobody.
    QTabWidget plain;
    // Declared after its parent so that it is destroyed first. In the other order the parent would
    // try to delete an object that lives on the stack.
    PvToolBarTabBar loose(&plain);
    QTest::mouseDClick(&loose, Qt::LeftButton);
    QCOMPARE(doubleClicked.count(), 2);
}

void TestToolBar::tabWidgetIsBuiltAsATabToolBar()
{
    PvToolBarTabWidget tabs;
    QCOMPARE(tabs.tabShape(), QTabWidget::Rounded);
    QCOMPARE(tabs.tabPosition(), QTabWidget::North);
    QCOMPARE(tabs.iconSize(), QSize(16, 16));
    QCOMPARE(tabs.tabBar()->iconSize(), QSize(16, 16));
    QVERIFY(tabs.documentMode());
    QCOMPARE(tabs.contentsMargins(), QMargins());
    auto *style = qobject_cast<PvToolBarTabWidgetStyle *>(tabs.style());
    QVERIFY(style);
    // Setting a style on a widget does not pass it to its children, so the tab bar has to be given
    // the same style object separately.
    QCOMPARE(tabs.tabBar()->style(), style);
    QCOMPARE(style->baseStyle()->objectName().toLower(), QStringLiteral("fusion"));
}

void TestToolBar::tabStyleSizes()
{
    PvToolBarTabWidgetStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // A second Fusion style serves as the yardstick. The expected sizes are written as differences
    // from it, so they hold whatever Fusion itself returns.
    QScopedPointer<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 80, 30);
    const QSize contents(60, 20);
    const QSize plainTab = fusion->sizeFromContents(QStyle::CT_TabBarTab, &tab, contents);
    QCOMPARE(style.sizeFromContents(QStyle::CT_TabBarTab, &tab, contents),
             QSize(plainTab.width(), plainTab.height() - 3));
    QStyleOptionTabWidgetFrame frame;
    // The two heights cover both sides of the lower limit: the page 20 pixels high is raised to
    // 50, while the one of 80 just loses 4.
    for (const QSize &page : {QSize(300, 20), QSize(300, 80)}) {
        const QSize plainFrame = fusion->sizeFromContents(QStyle::CT_TabWidget, &frame, page);
        QCOMPARE(style.sizeFromContents(QStyle::CT_TabWidget, &frame, page),
                 QSize(plainFrame.width() - 4, qMax(plainFrame.height() - 4, 50)));
    }
    frame.rect = QRect(0, 0, 300, 60);
    frame.rightCornerWidgetSize = QSize(20, 20);
    // The right corner is moved so that its top lies at -1, one pixel above the frame; the left
    // corner is passed through from Fusion unchanged.
    QCOMPARE(style.subElementRect(QStyle::SE_TabWidgetRightCorner, &frame).top(), -1);
    QCOMPARE(style.subElementRect(QStyle::SE_TabWidgetLeftCorner, &frame),
             fusion->subElementRect(QStyle::SE_TabWidgetLeftCorner, &frame));
}

void TestToolBar::oldTabOptionDrawsNoShape()
{
    PvToolBarTabWidgetStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // Draws a single tab shape on a transparent image, so whatever the style paints shows up as a
    // pixel that is no longer clear.
    const auto draw = [&style](int version, QStyle::State state) {
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QStyleOptionTab tab;
        tab.version = version;
        tab.rect = QRect(2, 2, 36, 26);
        tab.shape = QTabBar::RoundedNorth;
        tab.position = QStyleOptionTab::Middle;
        tab.state = state;
        QPainter painter(&image);
        style.drawControl(QStyle::CE_TabBarTabShape, &tab, &painter);
        return image;
    };
    QImage empty(40, 30, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    // An option of version 2 leaves the image untouched, while version 3 with the same values
    // draws.
    QCOMPARE(draw(2, QStyle::State_None), empty);
    QVERIFY(draw(3, QStyle::State_None) != empty);
    // A selected tab is filled in the window colour from the top, an unselected one starts lower.
    const QImage selected = draw(3, QStyle::State_Selected);
    const QImage unselected = draw(3, QStyle::State_None);
    QVERIFY(selected != unselected);
    // The tab's rectangle begins at y = 2. The selected tab has colour at y = 5, while the
    // unselected one is still clear at y = 4, two rows below the top.
    QVERIFY(qAlpha(selected.pixel(20, 5)) > 0);
    QCOMPARE(qAlpha(unselected.pixel(20, 4)), 0);
}

void TestToolBar::barPaintsItsEdges()
{
    QMainWindow window;
    auto *bar = new PvToolBar(&window);
    bar->addAction(QStringLiteral("Befehl"));
    bar->setMovable(false);
    window.addToolBar(bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = bar->grab().toImage();
    const int h = image.height();
    const QRgb dark = bar->palette().color(QPalette::Dark).rgb();
    // The bottom and the left edge in the palette's dark colour, the right edge of a fixed bar not.
    QCOMPARE(image.pixel(image.width() / 2, h - 1), dark);
    QCOMPARE(image.pixel(0, h / 2), dark);
    // Sampled at y = 2, well away from the dark line along the bottom, which would otherwise be
    // met in the corner.
    QVERIFY(image.pixel(image.width() - 1, 2) != dark);
    // Almost flat: the ramp's start only, in the window colour.
    const QColor middle = image.pixelColor(image.width() - 3, h / 2);
    const QColor flat = bar->palette().color(QPalette::Window);
    QVERIFY(qAbs(middle.red() - flat.red()) <= 3);
}

PV_TEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
