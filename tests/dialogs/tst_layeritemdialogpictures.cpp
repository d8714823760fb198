/*
 * Shows the layer, order, item and background-picture dialogs with German sample data, grabs each
 * as a picture and checks its frame and size. One data-driven test builds a small document in
 * memory, fills the dialog its row names, and runs the same closing checks on whichever dialog
 * came out. A second test draws the properties icons onto one sheet, then starts the main window
 * to see that its action has an icon. Both pass their pictures to a shared helper, so the checks
 * run whether or not pictures are kept.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvBkImageDialog.h"
#include "PvGraphicsScene.h"
#include "PvItemPropertiesDialog.h"
#include "PvLayer.h"
#include "PvLayerMoveSelectionDialog.h"
#include "PvLayerPropertiesDialog.h"
#include "PvLayers.h"
#include "PvLayersOrderDialog.h"
#include "PvMainWindow.h"
#include "PvPagesOrderDialog.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvTestItem.h"
#include "PvTestPages.h"

#include <QDir>
#include <QPainter>

// What a person sees of the layer, order, item and background-picture dialogs, filled as their
// opening slots fill them. With PV_SCREENSHOT_DIR set the pictures are saved there for a look.
class TestLayerItemDialogPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogs_data();
    void dialogs();
    void propertiesPictures();

private:
    void save(const QPixmap &picture, const QString &name) const;
};

void TestLayerItemDialogPictures::initTestCase()
{
    // Both are global settings of the program, set here because they have to hold before the first
    // dialog or main window is built.
    Pv::showSplash = false;
    Pv::language = QStringLiteral("de");
}

void TestLayerItemDialogPictures::save(const QPixmap &picture, const QString &name) const
{
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    // QPixmap::save does not create folders, so the folder must exist already. A failed check
    // returns from this helper only; the calling test goes on with its next line.
    if (!folder.isEmpty())
        QVERIFY(picture.save(QDir(folder).filePath(name)));
}

void TestLayerItemDialogPictures::dialogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("resizable");
    // The name selects the branch in dialogs() and is also the file name of the picture.
    QTest::newRow("layer properties") << "layerproperties" << false;
    QTest::newRow("move to layer") << "layermoveselection" << true;
    QTest::newRow("layer order") << "layersorder" << true;
    QTest::newRow("page order") << "pagesorder" << true;
    QTest::newRow("item properties, general") << "itemproperties-general" << true;
    QTest::newRow("item properties, library") << "itemproperties-library" << true;
    QTest::newRow("background picture") << "bkimage" << false;
}

void TestLayerItemDialogPictures::dialogs()
{
    QFETCH(QString, name);
    QFETCH(bool, resizable);
    PvTestPages pages;
    for (int p = 0; p < 3; ++p)
        pages.createObject(0);
    PvPage *page = pages.pageAt(0);
    page->layers()->createObject(0)->setObjectName(QStringLiteral("Rohrleitungen"));
    page->layers()->createObject(0)->setObjectName(QStringLiteral("Armaturen"));
    // A page brings one layer of its own, so the two added above are at index 1 and 2, and this is
    // "Rohrleitungen".
    PvLayer *layer = page->layers()->layerAt(1);
    layer->setInfo(QStringLiteral("Alle Rohrleitungen bis DN 100"));
    layer->setLocked(true);
    layer->setAutoGray(true);
    auto *item = new PvTestItem;
    item->setName(QStringLiteral("Kreiselpumpe P-101"));
    item->setInfo(QStringLiteral("Förderstrom 12 m³/h"));
    item->setLibraryFlags(PvItem::LibraryElement | PvItem::ShowDescription);
    page->scene()->addItem(item);

    // Declared after pages, so the dialog is destroyed first, while the layer and item it was
    // given still exist.
    QScopedPointer<QDialog> dialog;
    if (name == QLatin1String("layerproperties")) {
        auto *d = new PvLayerPropertiesDialog;
        d->setLayer(layer);
        dialog.reset(d);
    } else if (name == QLatin1String("layermoveselection")) {
        auto *d = new PvLayerMoveSelectionDialog;
        d->fillTable(page->layers()->children());
        d->layersTable->setCurrentCell(1, 0);
        dialog.reset(d);
    } else if (name == QLatin1String("layersorder")) {
        auto *d = new PvLayersOrderDialog;
        d->fillTable(page->layers()->children());
        d->layersTable->setCurrentCell(0, 0);
        dialog.reset(d);
    } else if (name == QLatin1String("pagesorder")) {
        auto *d = new PvPagesOrderDialog;
        d->fillTable(pages.children());
        d->pagesTable->setCurrentCell(1, 0);
        dialog.reset(d);
    } else if (name.startsWith(QLatin1String("itemproperties"))) {
        auto *d = new PvItemPropertiesDialog(nullptr, item);
        // Two rows share this dialog and differ in the tab shown: 1 for the name ending in
        // "library", 0 for the general one.
        d->tabWidget->setCurrentIndex(name.endsWith(QLatin1String("library")) ? 1 : 0);
        dialog.reset(d);
    } else {
        // This branch takes any name not matched above, so a new row needs a branch of its own
        // before it.
        dialog.reset(new PvBkImageDialog);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    // Runs the event loop a little longer, so that late layout and paint events are done before
    // the grab.
    QTest::qWait(50);
    save(dialog->grab(), name + QStringLiteral(".png"));
    // No dialog has a "?" button; only those with a size grip have a resizable frame.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog->isSizeGripEnabled(), resizable);
    QCOMPARE(!(dialog->windowFlags() & Qt::MSWindowsFixedSizeDialogHint), resizable);
    QVERIFY(!dialog->windowIcon().pixmap(16, 16).isNull() || name == QLatin1String("bkimage"));
    // Nothing is cut off: the dialog is at least as large as its layout needs.
    QVERIFY(dialog->width() >= dialog->layout()->minimumSize().width());
    QVERIFY(dialog->height() >= dialog->layout()->minimumSize().height());
}

// The properties pictures of the dialogs' folder, enlarged side by side, and the
// document-properties action that shows one of them.
void TestLayerItemDialogPictures::propertiesPictures()
{
    // Four cells of 24 * 8 = 192 pixels and three gaps of 16 make 816 by 192.
    QPixmap sheet(4 * 24 * 8 + 3 * 16, 24 * 8);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 0;
    for (int size : {16, 20, 22, 24}) {
        const QPixmap picture(QStringLiteral(":/dp_images/properties%1.png").arg(size));
        // A picture missing from the resources loads as a null pixmap of size 0 by 0 and fails
        // here.
        QCOMPARE(picture.size(), QSize(size, size));
        painter.drawPixmap(QRect(x, 0, size * 8, size * 8), picture);
        // The step is that of the largest cell, giving x = 0, 208, 416 and 624; the smaller
        // pictures leave their cell partly white.
        x += 24 * 8 + 16;
    }
    // The painter has to release the sheet before the pixmap is saved.
    painter.end();
    save(sheet, QStringLiteral("properties-pictures.png"));

    PvMainWindow *window = nullptr;
    QVERIFY(PvTest::startMainWindow(window));
    PvAction *properties = window->action(QStringLiteral("fileProperties"));
    QVERIFY(properties);
    QVERIFY(!properties->icon().pixmap(16, 16).isNull());
    PvTest::closeMainWindow(window);
}

PV_TEST_MAIN(TestLayerItemDialogPictures)
#include "tst_layeritemdialogpictures.moc"
