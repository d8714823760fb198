/*
 * Builds the name-definition dialog and the document-properties dialog from in-memory maps and
 * records, works them through their buttons, editors and table delegates, and compares the tables
 * and returned records with fixed values. recordWith() supplies numbered custom properties, cell()
 * reads a table text, and chooseName() plays a complete edit of a name cell. Message boxes are
 * answered by a BoxAnswerer, which is created before the click that raises them. Size and current
 * tab outlive a dialog, so the tests that change them put the standard values back before they
 * end.
 */
#include "PvTest.h"

#include "ArrowKeyEater.h"
#include "CustomPropertiesTable.h"
#include "DocumentProperties.h"
#include "DocumentPropertiesDialog.h"
#include "EditNamesDialog.h"
#include "NameTypeTable.h"
#include "PvModalAnswer.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {


// A position without an item and an item with an empty text both give an empty string, so an
// isEmpty() check on the result does not tell the two apart.
QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// Opens the name editor of a row, picks the name in it and commits it as the table would.
void chooseName(CustomPropertiesTable *table, int row, const QString &name)
{
    table->setCurrentCell(row, 0);
    table->editItem(table->item(row, 0));
    // Takes the first combo box found anywhere below the table, so no editor of an earlier edit
    // may still be alive at this point. The checks in this helper leave the helper alone when they
    // fail; the calling test goes on.
    auto *box = table->findChild<QComboBox *>();
    QVERIFY(box);
    // findText() gives -1 for a name the box does not offer. That clears the selection, and the
    // comparison on the next line then reports the missing name.
    box->setCurrentIndex(box->findText(name));
    QCOMPARE(box->currentText(), name);
    QAbstractItemDelegate *delegate = table->itemDelegateForColumn(0);
    delegate->setModelData(box, table->model(), table->model()->index(row, 0));
    // The delegate was driven by hand, so the view has not noticed the end of the edit. This
    // signal makes it let go of the editor.
    emit delegate->closeEditor(box);
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletions that were requested at the same event
    // loop level, so they are delivered explicitly. Otherwise a second chooseName() could find the
    // old combo box instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The entries share one name and type and differ in their value, which is the index as text:
// recordWith(2) holds "0" and "1". Tests that move or delete rows recognise a row by that value.
DocumentProperties recordWith(int customCount)
{
    DocumentProperties record;
    QList<CustomProperty> custom;
    for (int i = 0; i < customCount; ++i)
        custom.append({QStringLiteral("Projekt"), TextPropertyType, QString::number(i)});
    record.setCustomProperties(custom);
    return record;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name without the ending.
class TestPropertiesDialogs : public QObject
{
    Q_OBJECT
private slots:
    void namesDialogRemembersItsSize();
    void namesDialogLimit();
    void namesFromTable();
    void namesReset_data();
    void namesReset();
    void arrowKeysGoToTheTable();

    void propertiesDialogRemembersTabAndSize();
    void propertiesDialogShowsFileInformation();
    void customRowLimit();
    void chosenNameSetsTypeAndValue();
    void numberWrittenInGermanOnAnySystem_data();
    void numberWrittenInGermanOnAnySystem();
    void editedRecordLeavesTheGivenOneAlone();
    void commentIsCut();
    void pictures();
    void screenshots();
};

// The first dialog lives in a block of its own, so it is closed and destroyed before the second
// one is built. It is rejected on purpose: the size has to be kept even when the names are
// discarded.
void TestPropertiesDialogs::namesDialogRemembersItsSize()
{
    const QMap<QString, int> defaults = DocumentProperties().defaultCustomProperties();
    {
        EditNamesDialog dialog(defaults, defaults, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Eigenschaften definieren"));
        QCOMPARE(dialog.size(), QSize(400, 500));
        QCOMPARE(dialog.nameTypeTable->rowCount(), 16);
        dialog.resize(450, 620);
        dialog.reject();
    }
    EditNamesDialog again(defaults, defaults, nullptr);
    QCOMPARE(again.size(), QSize(450, 620));
    // Puts the standard size back, since a dialog opened later would start with 450 x 620.
    again.resize(400, 500);
    again.accept();
}

void TestPropertiesDialogs::namesDialogLimit()
{
    QMap<QString, int> names;
    // Gives "Name 00" to "Name 98". The padding to two digits makes the map's alphabetical order
    // the same as the numerical one.
    for (int i = 0; i < 99; ++i)
        names.insert(QStringLiteral("Name %1").arg(i, 2, 10, QLatin1Char('0')), TextPropertyType);
    EditNamesDialog dialog(names, names, nullptr);
    QCOMPARE(dialog.nameTypeTable->rowCount(), 99);
    // The step from 99 to 100 rows is still allowed. The new row goes to the end, index 99,
    // becomes the current one and starts with the type Text.
    dialog.addRowButton->click();
    QCOMPARE(dialog.nameTypeTable->rowCount(), 100);
    QCOMPARE(dialog.nameTypeTable->currentRow(), 99);
    QCOMPARE(cell(dialog.nameTypeTable, 99, 1), QStringLiteral("Text"));
    // Must be in place before the click, because click() runs the slot at once and a modal box
    // would hold the test there. Its list records each box as "title|text".
    PvTest::BoxAnswerer answer(QStringLiteral("Eigenschaften definieren"), QMessageBox::Ok);
    dialog.addRowButton->click();
    QCOMPARE(answer.shown, QStringList{QStringLiteral("Eigenschaften definieren|Maximal 100 Namen!")});
    QCOMPARE(dialog.nameTypeTable->rowCount(), 100);
    // The added row has no name: it is not among the names.
    QCOMPARE(dialog.names().size(), 99);
}

// Five rows go in and three names come out. The second "Projekt" replaces the type of the first,
// the row without a name is left out, and the type number 9, which is not a known type, turns into
// NoPropertyType.
void TestPropertiesDialogs::namesFromTable()
{
    EditNamesDialog dialog({}, {}, nullptr);
    NameTypeTable *table = dialog.nameTypeTable;
    table->addName(QStringLiteral("Projekt"), TextPropertyType);
    table->addName(QStringLiteral("Projekt"), DatePropertyType);
    table->addName(QString(), NumberPropertyType);
    table->addName(QStringLiteral("Menge"), NumberPropertyType);
    table->addName(QStringLiteral("Alt"), 9);
    const QMap<QString, int> names = dialog.names();
    QCOMPARE(names, (QMap<QString, int>{{QStringLiteral("Projekt"), DatePropertyType},
                                        {QStringLiteral("Menge"), NumberPropertyType},
                                        {QStringLiteral("Alt"), NoPropertyType}}));
    // The delete button works on the current row, so one has to be chosen first; five rows become
    // four.
    table->setCurrentCell(0, 0);
    dialog.deleteRowButton->click();
    QCOMPARE(table->rowCount(), 4);
}

// The row count also tells namesReset() which map to expect: 16 stands for the defaults, 2 for the
// names the dialog was given.
void TestPropertiesDialogs::namesReset_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rows");
    QTest::newRow("yes restores the defaults") << int(QMessageBox::Yes) << 16;
    QTest::newRow("no changes nothing") << int(QMessageBox::No) << 2;
}

void TestPropertiesDialogs::namesReset()
{
    QFETCH(int, answer);
    QFETCH(int, rows);
    const QMap<QString, int> defaults = DocumentProperties().defaultCustomProperties();
    const QMap<QString, int> own{{QStringLiteral("Menge"), NumberPropertyType}, {QStringLiteral("Kunde"), DatePropertyType}};
    EditNamesDialog dialog(own, defaults, nullptr);
    PvTest::BoxAnswerer reply{QStringLiteral("Eigenschaften definieren"), QMessageBox::StandardButton(answer)};
    dialog.resetButton->click();
    QCOMPARE(reply.shown, QStringList{QStringLiteral("Eigenschaften definieren|Auf Standardnamen zurücksetzen?")});
    QCOMPARE(dialog.nameTypeTable->rowCount(), rows);
    QCOMPARE(dialog.names(), rows == 16 ? defaults : own);
    if (rows == 16) {
        // The table follows the sort order of the map, so its first row holds the map's first key.
        QCOMPARE(cell(dialog.nameTypeTable, 0, 0), defaults.firstKey());
        QCOMPARE(dialog.names().value(QStringLiteral("Erstellt am")), int(DateTimePropertyType));
    }
}

void TestPropertiesDialogs::arrowKeysGoToTheTable()
{
    QTableWidget table(3, 1);
    table.setCurrentCell(1, 0);
    auto *eater = new ArrowKeyEater(&table);
    QComboBox editor;
    editor.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    editor.installEventFilter(eater);
    QTest::keyClick(&editor, Qt::Key_Down);
    QCOMPARE(table.currentRow(), 2);
    // Shows that the key was taken away from the editor and not merely copied to the table: a
    // combo box that received Down would have moved from index 0 to 1.
    QCOMPARE(editor.currentIndex(), 0);
    QTest::keyClick(&editor, Qt::Key_Up);
    QCOMPARE(table.currentRow(), 1);
    // Other keys reach the editor.
    QTest::keyClick(&editor, Qt::Key_End);
    QCOMPARE(editor.currentIndex(), 2);
}

void TestPropertiesDialogs::propertiesDialogRemembersTabAndSize()
{
    {
        DocumentPropertiesDialog dialog(DocumentProperties(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Eigenschaften von Dokument"));
        QCOMPARE(dialog.tabWidget->currentIndex(), 0);
        QCOMPARE(dialog.size(), QSize(536, 496));
        dialog.tabWidget->setCurrentIndex(3);
        dialog.resize(610, 540);
        dialog.reject();
    }
    DocumentPropertiesDialog again(DocumentProperties(), nullptr);
    QCOMPARE(again.tabWidget->currentIndex(), 3);
    QCOMPARE(again.size(), QSize(610, 540));
    // Tab 0 and the standard size are restored for the dialogs built after this one, which would
    // otherwise open on tab 3 with 610 x 540.
    again.tabWidget->setCurrentIndex(0);
    again.resize(536, 496);
    again.accept();
}

void TestPropertiesDialogs::propertiesDialogShowsFileInformation()
{
    DocumentProperties record;
    record.setFileName(QStringLiteral("Anlage.plv"));
    record.setDirectory(QStringLiteral("/daten"));
    record.setFileSize(1234);
    // A version of -1 hides the version field altogether. The second record below leaves the
    // version at its default, and there the field stays but is empty.
    record.setVersion(-1);
    record.setFileType(QStringLiteral("Plenvo 2"));
    record.setStatistic(QStringLiteral("<b>Anzahl Ebenen</b>"));
    DocumentPropertiesDialog dialog(record, nullptr);
    QCOMPARE(dialog.fileNameLabel->text(), QStringLiteral("Anlage.plv"));
    QCOMPARE(dialog.fileSizeInfo->text(), QStringLiteral("1234 Bytes"));
    // isHidden() is asked because the dialog is never shown: isVisible() would be false for every
    // widget in it, while isHidden() reports whether the widget itself was hidden.
    QVERIFY(dialog.versionInfo->isHidden());
    QVERIFY(dialog.templateInfo->isHidden());
    QVERIFY(dialog.templateLabel->isHidden());
    QVERIFY(!dialog.fileTypeInfo->isHidden());
    QCOMPARE(dialog.statisticInfo->toPlainText(), QStringLiteral("Anzahl Ebenen"));

    DocumentProperties untitled;
    // A size without a file name is not displayed, so the 99 must not turn up in the dialog.
    untitled.setFileSize(99);
    DocumentPropertiesDialog empty(untitled, nullptr);
    QVERIFY(empty.fileSizeInfo->text().isEmpty());
    QVERIFY(empty.versionInfo->text().isEmpty());
    QVERIFY(!empty.versionInfo->isHidden());
    QVERIFY(empty.fileTypeLabel->isHidden());
}

void TestPropertiesDialogs::customRowLimit()
{
    DocumentPropertiesDialog dialog(recordWith(99), nullptr);
    CustomPropertiesTable *table = dialog.customProprtiesTable;
    QCOMPARE(table->rowCount(), 99);
    // With 99 rows, indexes 0 to 98, the new row lands at 98 and the former last row moves to 99.
    // This is the last row that fits; both buttons are refused afterwards, with one message per
    // click.
    dialog.insertRowButton->click();
    QCOMPARE(table->rowCount(), 100);
    PvTest::BoxAnswerer answer(QStringLiteral("Eigenschaften von Dokument"), QMessageBox::Ok);
    dialog.addRowButton->click();
    dialog.insertRowButton->click();
    const QString refused = QStringLiteral("Eigenschaften von Dokument|Maximal 100 benutzerdefinierte Eigenschaften!");
    QCOMPARE(answer.shown, (QStringList{refused, refused}));
    QCOMPARE(table->rowCount(), 100);
    // The inserted row is empty and is kept as such.
    const int inserted = 98;
    QVERIFY(cell(table, inserted, 0).isEmpty());
    // Unlike the names dialog, which drops rows without a name, this one hands an empty row on
    // with no name, no type and no value, so the row numbers of table and record agree.
    const CustomProperty stored = dialog.documentProperties().customProperties().at(inserted);
    QCOMPARE(stored, (CustomProperty{QString(), NoPropertyType, QString()}));
}

void TestPropertiesDialogs::chosenNameSetsTypeAndValue()
{
    DocumentPropertiesDialog dialog(DocumentProperties(), nullptr);
    dialog.show();
    CustomPropertiesTable *table = dialog.customProprtiesTable;
    dialog.addRowButton->click();
    QCOMPARE(table->rowCount(), 1);
    // While the row has no name, the delegate of the value column offers no editor, so no value
    // can be entered without a type.
    QVERIFY(table->itemDelegateForColumn(2)->createEditor(table, QStyleOptionViewItem(), table->model()->index(0, 2)) == nullptr);

    // The 61 seconds of slack on both sides allow for a text that keeps minutes only: one filled
    // in at 09:15:40 would read back as 09:15:00, earlier than the moment of the choice.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-61);
    chooseName(table, 0, QStringLiteral("Erstellt am"));
    QCOMPARE(cell(table, 0, 0), QStringLiteral("Erstellt am"));
    QCOMPARE(cell(table, 0, 1), QStringLiteral("Termin"));
    const QDateTime filled = CustomProperty::dateTimeFromText(cell(table, 0, 2));
    QVERIFY2(filled.isValid() && filled >= before && filled <= QDateTime::currentDateTime().addSecs(61),
             qPrintable(cell(table, 0, 2)));

    // Changing from a date name to a text name has to replace the type and clear the value, or the
    // old date would remain as a text.
    chooseName(table, 0, QStringLiteral("Geprüft von"));
    QCOMPARE(cell(table, 0, 1), QStringLiteral("Text"));
    QVERIFY(cell(table, 0, 2).isEmpty());
    const CustomProperty stored = dialog.documentProperties().customProperties().first();
    QCOMPARE(stored, (CustomProperty{QStringLiteral("Geprüft von"), TextPropertyType, QString()}));
}

void TestPropertiesDialogs::numberWrittenInGermanOnAnySystem_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
}

// Values are kept in German form, "2,25", whatever the default locale is. The test changes the
// locale of the whole process, reads and writes one value through the delegate and fills a second
// row.
void TestPropertiesDialogs::numberWrittenInGermanOnAnySystem()
{
    QFETCH(QLocale, system);
    // A default-constructed QLocale takes on the current default, so this has to be read before
    // setDefault().
    const QLocale previous;
    QLocale::setDefault(system);
    DocumentProperties record;
    QMap<QString, int> names = record.customNames();
    // The name must be among the record's names, or the combo box that chooseName() opens for the
    // second row would not offer it.
    names.insert(QStringLiteral("Menge"), NumberPropertyType);
    record.setCustomNames(names);
    record.setCustomProperties({{QStringLiteral("Menge"), NumberPropertyType, QStringLiteral("2,25")}});
    DocumentPropertiesDialog dialog(record, nullptr);
    CustomPropertiesTable *table = dialog.customProprtiesTable;
    const QModelIndex value = table->model()->index(0, 2);
    QAbstractItemDelegate *delegate = table->itemDelegateForColumn(2);
    QWidget *editor = delegate->createEditor(table->viewport(), QStyleOptionViewItem(), value);
    auto *spin = qobject_cast<QDoubleSpinBox *>(editor);
    QVERIFY(spin);
    delegate->setEditorData(editor, value);
    const double read = spin->value();
    spin->setValue(1.5);
    delegate->setModelData(editor, table->model(), value);
    // The editor came from a direct call of the delegate, so the view does not manage it and it is
    // removed by hand.
    delete editor;
    // A new row of a number name starts at zero in the same form.
    dialog.addRowButton->click();
    chooseName(table, 1, QStringLiteral("Menge"));
    // The locale goes back before the comparisons, since a failing one returns from the function
    // at once. This is why the number read is kept in a variable and compared further down.
    QLocale::setDefault(previous);
    QCOMPARE(read, 2.25);
    QCOMPARE(cell(table, 0, 2), QStringLiteral("1,50"));
    QCOMPARE(cell(table, 1, 2), QStringLiteral("0,00"));
}

void TestPropertiesDialogs::editedRecordLeavesTheGivenOneAlone()
{
    DocumentProperties record = recordWith(2);
    record.setTitle(QStringLiteral("Anlage Nord"));
    record.setFileName(QStringLiteral("nord.plv"));
    record.setFileSize(50);
    const DocumentProperties copy = record;
    DocumentPropertiesDialog dialog(record, nullptr);
    dialog.titleEdit->setText(QStringLiteral("Anlage Süd"));
    // The rows start as "0", "1". Moving row 0 down gives "1", "0" and the selection moves along,
    // so the delete removes "0" and leaves "1". Had the selection stayed on row 0, "0" would be
    // left instead.
    dialog.customProprtiesTable->setCurrentCell(0, 0);
    dialog.moveRowDownButton->click();
    dialog.deleteRowButton->click();
    const DocumentProperties edited = dialog.documentProperties();
    QCOMPARE(edited.title(), QStringLiteral("Anlage Süd"));
    QCOMPARE(edited.customProperties().size(), 1);
    QCOMPARE(edited.customProperties().first().value, QStringLiteral("1"));
    // The edited record carries what the dialog lets the user change; file name and size are not
    // taken over from the given record.
    QVERIFY(edited.fileName().isEmpty());
    QCOMPARE(edited.fileSize(), 0);
    QCOMPARE(record.title(), copy.title());
    QCOMPARE(record.customProperties(), copy.customProperties());
    QCOMPARE(dialog.titleEdit->maxLength(), 255);
}

void TestPropertiesDialogs::commentIsCut()
{
    DocumentProperties record;
    record.setComment(QString(4100, QLatin1Char('x')));
    DocumentPropertiesDialog dialog(record, nullptr);
    QCOMPARE(dialog.commentEdit->toPlainText().size(), 4000);
    // The appended paragraph would bring the text to 4005 characters, one line break and four
    // letters more than 4000. It is cut back while editing, not just when the record is read.
    dialog.commentEdit->appendPlainText(QStringLiteral("mehr"));
    QCOMPARE(dialog.commentEdit->toPlainText().size(), 4000);
    QCOMPARE(dialog.documentProperties().comment().size(), 4000);
}

void TestPropertiesDialogs::pictures()
{
    DocumentPropertiesDialog dialog(DocumentProperties(), nullptr);
    for (int size : {16, 20, 22, 24})
        QVERIFY(!dialog.windowIcon().pixmap(size, size).isNull());
    // The casts give the braced list a single element type, which the range loop needs.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(dialog.addRowButton), static_cast<QAbstractButton *>(dialog.insertRowButton),
                                    static_cast<QAbstractButton *>(dialog.deleteRowButton),
                                    static_cast<QAbstractButton *>(dialog.moveRowUpButton),
                                    static_cast<QAbstractButton *>(dialog.moveRowDownButton)}) {
        QVERIFY2(!button->icon().pixmap(16, 16).isNull(), qPrintable(button->objectName()));
        QVERIFY(button->text().isEmpty());
    }
}

void TestPropertiesDialogs::screenshots()
{
    // Pictures of both dialogs for looking at by eye: PV_SCREENSHOT_DIR names the folder.
    const QString folder = QString::fromLocal8Bit(qgetenv("PV_SCREENSHOT_DIR"));
    if (folder.isEmpty())
        QSKIP("PV_SCREENSHOT_DIR not set");
    QDir().mkpath(folder);
    DocumentProperties record;
    record.setFileIcon(QStringLiteral(":/icons/Plenvo32.png"));
    record.setFileName(QStringLiteral("Anlage Nord.plv"));
    record.setDirectory(QStringLiteral("/home/planer/Zeichnungen"));
    record.setFileSize(48213);
    record.setCreationDate(QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    record.setChangedDate(QDateTime(QDate(2026, 12, 20), QTime(16, 40)));
    record.setVersion(12);
    record.setFileType(QStringLiteral("Plenvo 2"));
    record.setProgramVersion(QStringLiteral("2.2.3"));
    record.setCustomProperties({{QStringLiteral("Projekt"), TextPropertyType, QStringLiteral("Kläranlage Süd")},
                                {QStringLiteral("Erstellt am"), DateTimePropertyType, QStringLiteral("02.03.26 09:15")},
                                {QStringLiteral("Kunde"), TextPropertyType, QStringLiteral("Stadtwerke")}});
    for (int tab : {0, 3}) {
        DocumentPropertiesDialog dialog(record, nullptr);
        dialog.tabWidget->setCurrentIndex(tab);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(100);
        QVERIFY(dialog.grab().save(folder + QStringLiteral("/documentproperties-%1.png").arg(tab)));
        // The dialog remembers its tab, so it is closed on tab 0 to leave the usual starting state
        // behind.
        dialog.tabWidget->setCurrentIndex(0);
        dialog.reject();
    }
    EditNamesDialog names(record.customNames(), record.defaultCustomProperties(), nullptr);
    names.show();
    QVERIFY(QTest::qWaitForWindowExposed(&names));
    QTest::qWait(100);
    QVERIFY(names.grab().save(folder + QStringLiteral("/editnames.png")));
    names.reject();
}

// The moc output is included after this line because a class with Q_OBJECT is defined in a source
// file and not in a header.
PV_TEST_MAIN(TestPropertiesDialogs)
#include "tst_propertiesdialogs.moc"
