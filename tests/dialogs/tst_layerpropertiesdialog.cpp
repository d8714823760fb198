/*
 * Checks that the layer properties dialog shows a layer's values and writes changes back on OK but
 * not on cancel, and that the table for moving a selection lists a page's layers read-only. A
 * fresh document of two pages is built before a test and deleted after it, so tests may rename and
 * lock layers freely. The tests work the dialog's own widgets, finish through its OK button or
 * reject(), and then read the layer itself. Button, title and message texts are compared literally
 * in German.
 */
#include "PvTest.h"

#include "PvBoxCloser.h"
#include "PvLayer.h"
#include "PvLayerMoveSelectionDialog.h"
#include "PvLayerPropertiesDialog.h"
#include "PvLayers.h"
#include "PvTestPages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

class TestLayerPropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fillsFromTheLayer();
    void buttonsTurnTheirFaceAndAcceptStoresEverything();
    void cancelWritesNothing();
    void names_data();
    void names();
    void nameTakesAtMostHundredCharacters();
    void moveTableListsTheLayersReadOnly();

private:
    // Both indexes count from 0: layer(0, 1) is the second layer of the first page. The lookup
    // needs the document that init() builds.
    PvLayer *layer(int page, int index) const { return m_pages->pageAt(page)->layers()->layerAt(index); }
    // Clicks OK of a shown dialog, so that a refused name leaves it open as the user sees it.
    static void clickOk(QDialog &dialog);

    // Owned by the test object between init() and cleanup(); layer pointers taken from it are dead
    // after cleanup().
    PvTestPages *m_pages = nullptr;
};

// QtTest calls init() and cleanup() around each data row too, so the rows of names() do not see
// one another's renames.
void TestLayerPropertiesDialog::init()
{
    // Two pages of three layers: "Ebene 1", "Rohre", "Ebene 3" and "Ebene 1", "Armaturen",
    // "Ebene 3".
    m_pages = new PvTestPages;
    for (int p = 0; p < 2; ++p) {
        PvPage *page = qobject_cast<PvPage *>(m_pages->createObject(0));
        // A new page already has one layer; these two calls bring it to three.
        page->layers()->createObject(0);
        page->layers()->createObject(0);
    }
    // The layers not renamed here keep their default name, "Ebene " followed by index + 1.
    layer(0, 1)->setName(QStringLiteral("Rohre"));
    layer(1, 1)->setName(QStringLiteral("Armaturen"));
}

void TestLayerPropertiesDialog::cleanup()
{
    delete m_pages;
    m_pages = nullptr;
}

void TestLayerPropertiesDialog::clickOk(QDialog &dialog)
{
    // The box is found by its object name, which lets the helper take a plain QDialog instead of a
    // particular dialog class.
    auto *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

void TestLayerPropertiesDialog::fillsFromTheLayer()
{
    PvLayer *edited = layer(0, 1);
    PvLayerProperties properties;
    properties.info = QStringLiteral("Alle Leitungen\nDN 50");
    properties.visible = false;
    properties.locked = true;
    properties.printable = true;
    properties.autoInvisible = true;
    // The odd one out among the three automatic flags, so a dialog that swapped it with a
    // neighbour would fail below.
    properties.autoLocked = false;
    properties.autoGray = true;
    edited->setProperties(properties);

    PvLayerPropertiesDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Eigenschaften von Ebene"));
    dialog.setLayer(edited);
    QCOMPARE(dialog.nameEdit->text(), QStringLiteral("Rohre"));
    QCOMPARE(dialog.descriptionEdit->toPlainText(), properties.info);
    QCOMPARE(dialog.visibleCheck->text(), QStringLiteral("Unsichtbar"));
    QCOMPARE(dialog.lockedCheck->text(), QStringLiteral("Gesperrt"));
    QCOMPARE(dialog.printableCheck->text(), QStringLiteral("Druckbar"));
    // On means the property is set: visible is false here, so the button is off and reads
    // "Unsichtbar". The text names the present state, not what a click would do.
    QVERIFY(!dialog.visibleCheck->isOn());
    QVERIFY(dialog.lockedCheck->isOn());
    QVERIFY(dialog.autoInvisibleCheck->isChecked());
    QVERIFY(!dialog.autoLockedCheck->isChecked());
    // The grayLockedCheck box stands for the layer's autoGray property, despite the different
    // name.
    QVERIFY(dialog.grayLockedCheck->isChecked());
    for (PvOnOffToolButton *button : {dialog.visibleCheck, dialog.lockedCheck, dialog.printableCheck}) {
        QVERIFY(!button->icon().isNull());
        // The buttons are not checkable, so isChecked() would stay false whatever they show; their
        // state has to be read with isOn().
        QVERIFY(!button->isCheckable());
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
    // The form's widgets are reachable by name for the opening slot.
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("decriptionGroup")), dialog.decriptionGroup);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

void TestLayerPropertiesDialog::buttonsTurnTheirFaceAndAcceptStoresEverything()
{
    PvLayer *edited = layer(0, 0);
    // The clicks below flip the state, so the expected texts hold only from this starting point.
    QVERIFY(edited->isVisible() && !edited->isLocked() && edited->isPrintable());
    PvLayerPropertiesDialog dialog;
    dialog.setLayer(edited);
    dialog.show();
    QCOMPARE(dialog.lockedCheck->text(), QStringLiteral("Bedienbar"));
    // QIcon has no comparison operator; a changed cache key is what shows that the picture was
    // exchanged along with the text.
    const qint64 unlockedIcon = dialog.lockedCheck->icon().cacheKey();

    QTest::mouseClick(dialog.lockedCheck, Qt::LeftButton);
    QCOMPARE(dialog.lockedCheck->text(), QStringLiteral("Gesperrt"));
    QVERIFY(dialog.lockedCheck->icon().cacheKey() != unlockedIcon);
    QTest::mouseClick(dialog.visibleCheck, Qt::LeftButton);
    QCOMPARE(dialog.visibleCheck->text(), QStringLiteral("Unsichtbar"));
    QTest::mouseClick(dialog.printableCheck, Qt::LeftButton);
    QCOMPARE(dialog.printableCheck->text(), QStringLiteral("Nicht druckbar"));
    // autoInvisible is left untouched between the two boxes set here, and has to be stored as
    // false again.
    dialog.autoLockedCheck->setChecked(true);
    dialog.grayLockedCheck->setChecked(true);
    dialog.descriptionEdit->setPlainText(QStringLiteral("Neu"));
    clickOk(dialog);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!edited->isVisible());
    QVERIFY(edited->isLocked());
    QVERIFY(!edited->isPrintable());
    QVERIFY(!edited->autoInvisible());
    QVERIFY(edited->autoLocked());
    QVERIFY(edited->autoGray());
    QCOMPARE(edited->info(), QStringLiteral("Neu"));
    // The untouched name passes the check for duplicates, as the layer's own name does not count
    // against it.
    QCOMPARE(edited->name(), QStringLiteral("Ebene 1"));

    // Locked again, clicked once: "Bedienbar", stored unlocked.
    PvLayerPropertiesDialog again;
    again.setLayer(edited);
    again.show();
    QTest::mouseClick(again.lockedCheck, Qt::LeftButton);
    QCOMPARE(again.lockedCheck->text(), QStringLiteral("Bedienbar"));
    clickOk(again);
    QVERIFY(!edited->isLocked());
}

void TestLayerPropertiesDialog::cancelWritesNothing()
{
    PvLayer *edited = layer(0, 1);
    // A copy taken before the dialog opens, so that it cannot change together with the layer.
    const PvLayerProperties before = edited->properties();
    PvLayerPropertiesDialog dialog;
    dialog.setLayer(edited);
    dialog.show();
    dialog.nameEdit->setText(QStringLiteral("Anders"));
    dialog.descriptionEdit->setPlainText(QStringLiteral("Anders"));
    QTest::mouseClick(dialog.visibleCheck, Qt::LeftButton);
    dialog.reject();
    QCOMPARE(edited->name(), QStringLiteral("Rohre"));
    QVERIFY(edited->properties() == before);
}

void TestLayerPropertiesDialog::names_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");

    // For a refused name, "stored" is the name the layer had before: index 2 keeps "Ebene 3".
    QTest::newRow("name of another layer of the page") << 2 << "Rohre" << false << "Ebene 3";
    // Names have to be unique within one page only; "Armaturen" exists on the second page and is
    // free on the first.
    QTest::newRow("name of a layer on another page") << 2 << "Armaturen" << true << "Armaturen";
    QTest::newRow("unchanged name") << 1 << "Rohre" << true << "Rohre";
    QTest::newRow("names differ in case") << 2 << "rohre" << true << "rohre";
    // The default number is index + 1, so the layer at index 1 becomes "Ebene 2".
    QTest::newRow("empty: the default name") << 1 << "" << true << "Ebene 2";
    // The default "Ebene 1" of the layer at index 0 is another layer's name: made unique.
    QTest::newRow("empty: the default name taken") << 0 << "" << true << "Ebene 2";
    // The leading space makes " Rohre" differ from the existing "Rohre", so it is accepted and
    // stored untrimmed.
    QTest::newRow("spaces are kept") << 2 << " Rohre" << true << " Rohre";
}

void TestLayerPropertiesDialog::names()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    // Leaves the page with "Kopf", "Ebene 1", "Ebene 3". Emptying the name at index 0 asks for
    // "Ebene 1", which is taken, and ends at the free "Ebene 2".
    if (QByteArray(QTest::currentDataTag()) == "empty: the default name taken") {
        layer(0, 1)->setName(QStringLiteral("Ebene 1"));
        layer(0, 0)->setName(QStringLiteral("Kopf"));
    }
    PvLayer *edited = layer(0, index);
    PvLayerPropertiesDialog dialog;
    dialog.setLayer(edited);
    dialog.show();
    dialog.nameEdit->setText(typed);
    dialog.descriptionEdit->setPlainText(QStringLiteral("geschrieben"));
    // Has to be in place before OK is clicked, because a refused name brings up its message box
    // during that click.
    PvTest::BoxCloser closer(QStringLiteral("Plenvo"));
    clickOk(dialog);

    QCOMPARE(edited->name(), stored);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    // The description tells whether anything was written: a refused name must hold back the other
    // fields as well.
    QCOMPARE(edited->info() == QStringLiteral("geschrieben"), accepted);
    if (accepted) {
        QVERIFY(closer.shown.isEmpty());
        QVERIFY(edited->isNameUnique());
    } else {
        // The recorded entry joins title and text with a bar. The message is HTML, so the typed
        // name is expected in escaped form.
        QCOMPARE(closer.shown, QStringLiteral("Plenvo|<p>Eine Ebene mit dem Namen '%1' existiert bereits!</p>").arg(typed.toHtmlEscaped()));
        // The field keeps what was typed, for the user to change it.
        QCOMPARE(dialog.nameEdit->text(), typed);
    }
}

void TestLayerPropertiesDialog::nameTakesAtMostHundredCharacters()
{
    PvLayerPropertiesDialog dialog;
    dialog.setLayer(layer(0, 0));
    dialog.show();
    // Without this the seven characters of "Ebene 1" would count towards the limit and the stored
    // name would not be x alone.
    dialog.nameEdit->clear();
    QTest::keyClicks(dialog.nameEdit, QString(120, QLatin1Char('x')));
    QCOMPARE(dialog.nameEdit->text().size(), 100);
    clickOk(dialog);
    QCOMPARE(layer(0, 0)->name(), QString(100, QLatin1Char('x')));
}

void TestLayerPropertiesDialog::moveTableListsTheLayersReadOnly()
{
    PvLayerMoveSelectionDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Auswahl auf andere Ebene verschieben"));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(!(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    QTableWidget *table = dialog.layersTable;
    // Filled twice: the caller empties the table first, and the rows follow the container.
    dialog.fillTable(m_pages->pageAt(1)->layers()->children());
    // The first filling came from the page with "Armaturen", so a row left over from it would show
    // in the names or the row count below.
    table->setRowCount(0);
    dialog.fillTable(m_pages->pageAt(0)->layers()->children());
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    const QStringList names = {"Ebene 1", "Rohre", "Ebene 3"};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(table->item(row, 0)->text(), names.at(row));
        // The layer's id under Qt::UserRole links a row to its layer, independent of the name
        // shown.
        QCOMPARE(table->item(row, 0)->data(Qt::UserRole).toInt(), layer(0, row)->id());
        // The exact comparison rules out ItemIsEditable, without which the view opens no editor.
        QCOMPARE(table->item(row, 0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    QVERIFY(!table->isCornerButtonEnabled());
    QVERIFY(!table->horizontalHeader()->sectionsClickable());
    QVERIFY(!table->verticalHeader()->sectionsClickable());
    QVERIFY(!table->verticalHeader()->sectionsMovable());
    QVERIFY(!table->tabKeyNavigation());
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Neither a double click nor a request opens an editor; a click on the header sorts nothing.
    const QRect cell = table->visualItemRect(table->item(1, 0));
    // The click goes to the viewport, because visualItemRect() gives viewport coordinates.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    table->editItem(table->item(1, 0));
    QVERIFY(table->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(table->currentRow(), 1);
    QHeaderView *header = table->horizontalHeader();
    // Clicked twice to cover both sort directions. The names are in neither order: ascending would
    // give "Ebene 1", "Ebene 3", "Rohre", and descending the reverse.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, 5));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, 5));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(table->item(row, 0)->text(), names.at(row));
}

PV_TEST_MAIN(TestLayerPropertiesDialog)
#include "tst_layerpropertiesdialog.moc"
