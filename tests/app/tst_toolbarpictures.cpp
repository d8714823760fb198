#include "PvTest.h"

#include "PvIcons.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvToolBar.h"

#include <QDir>
#include <QMenu>
#include <QToolButton>

// What a person sees of the tool-bar kit and the icons: the Style tab bar in its three looks and
// a menu of listed icons. With PV_SCREENSHOT_DIR set the pictures are saved there for a look.
class TestToolBarPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void styleBarInItsLooks();
    void menuOfIcons();
    void windowRestylesItsBars();

private:
    void save(const QPixmap &picture, const QString &name) const;
};

void TestToolBarPictures::initTestCase()
{
    Pv::showSplash = false;
    Pv::language = QStringLiteral("de");
}

void TestToolBarPictures::save(const QPixmap &picture, const QString &name) const
{
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(picture.save(QDir(folder).filePath(name)));
}

void TestToolBarPictures::styleBarInItsLooks()
{
    PvMainWindow *window = nullptr;
    QVERIFY(PvTest::startMainWindow(window));
    PvToolBar *bar = window->styleToolBar();
    bar->tabWidget()->setCurrentIndex(2);
    const struct { const char *file; QSize icons; bool text; } looks[] = {
        {"style-small.png", QSize(16, 16), false},
        {"style-large.png", QSize(24, 24), false},
        {"style-text.png", QSize(24, 24), true},
    };
    QList<QSize> sizes;
    for (const auto &look : looks) {
        bar->restyle(look.icons, look.text, false);
        QTest::qWait(50);
        const QPixmap picture = bar->grab();
        QVERIFY(!picture.isNull());
        sizes.append(picture.size());
        save(picture, QLatin1String(look.file));
    }
    // The font page stays in front; large icons widen the bar and texts under them widen it
    // more (the tab frame holds the small and the large look at one height).
    QCOMPARE(bar->tabWidget()->currentIndex(), 2);
    QVERIFY(sizes.at(0).width() < sizes.at(1).width());
    QVERIFY(sizes.at(1).width() < sizes.at(2).width());
    QCOMPARE(sizes.at(0).height(), sizes.at(1).height());
    QVERIFY(sizes.at(1).height() <= sizes.at(2).height());
    // The Geometry bar with its lock button in the tabs' corner.
    save(window->geometryToolBar()->grab(), QStringLiteral("geometry.png"));
    PvTest::closeMainWindow(window);
}

void TestToolBarPictures::menuOfIcons()
{
    QMenu menu;
    const char *const names[] = {"fileNew",     "fileOpen",      "fileSave",     "fileExport", "filePrint",
                                 "fileExit",    "editUndo",      "editRedo",     "editCut",    "editCopy",
                                 "editPaste",   "editFind",      "layerAdd",     "layerLocked", "pageInsert",
                                 "pagesOrder",  "itemProperties", "guideLine",   "zoomPage",   "information",
                                 "preview",     "PV-Editor"};
    for (const char *name : names)
        menu.addAction(Pv::icon(QLatin1String(name)), QLatin1String(name));
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QPixmap picture = menu.grab();
    save(picture, QStringLiteral("menu.png"));
    for (QAction *action : menu.actions())
        QVERIFY2(!action->icon().pixmap(16, 16).isNull(), qPrintable(action->text()));
    menu.close();
}

// The window's icon-size and icon-text commands restyle every bar; the tool and extra bars,
// snapping and grid never show texts.
void TestToolBarPictures::windowRestylesItsBars()
{
    PvMainWindow *window = nullptr;
    QVERIFY(PvTest::startMainWindow(window));
    QAction *iconText = nullptr;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QLatin1String("&Text unter Icons"))
            iconText = action;
    }
    QVERIFY(iconText);
    iconText->setChecked(true);
    window->viewToolSmallIcons(false);
    const auto bar = [window](const char *name) { return window->findChild<PvToolBar *>(QLatin1String(name)); };
    const auto button = [](PvToolBar *toolBar) {
        return qobject_cast<QToolButton *>(toolBar->widgetForAction(toolBar->actions().first()));
    };
    for (const char *name : {"File", "Edit", "Tools", "Extra", "Snap", "Grid"}) {
        PvToolBar *toolBar = bar(name);
        QVERIFY2(toolBar, name);
        QCOMPARE(toolBar->iconSize(), QSize(24, 24));
        QCOMPARE(button(toolBar)->minimumHeight(), 36);
    }
    QCOMPARE(button(bar("File"))->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(button(bar("Tools"))->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(button(bar("Snap"))->toolButtonStyle(), Qt::ToolButtonIconOnly);
    iconText->setChecked(false);
    window->viewToolSmallIcons(true);
    QCOMPARE(bar("File")->iconSize(), QSize(16, 16));
    QCOMPARE(button(bar("File"))->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(button(bar("File"))->minimumHeight(), 28);
    PvTest::closeMainWindow(window);
}

PV_TEST_MAIN(TestToolBarPictures)
#include "tst_toolbarpictures.moc"
