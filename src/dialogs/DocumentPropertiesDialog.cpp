/*
 * Shows a document's properties for editing and hands the result back as a new object. The
 * constructor copies the given properties into the widgets and the names into m_names; from then
 * on the widgets hold the data until documentProperties() collects it. The row buttons act on the
 * table's current row and give the focus back to the table. Tab and size are kept in static
 * fields, which done() writes and the next dialog's constructor reads.
 */
#include "DocumentPropertiesDialog.h"

#include "EditNamesDialog.h"

#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QTextCursor>

// These start values mean that no dialog has been closed in this run yet: the first one opens on
// tab 0 with the size its layout gives it.
int DocumentPropertiesDialog::s_lastTab = -1;
int DocumentPropertiesDialog::s_lastWidth = 0;
int DocumentPropertiesDialog::s_lastHeight = 0;

DocumentPropertiesDialog::DocumentPropertiesDialog(const DocumentProperties &properties, QWidget *parent)
    : QDialog(parent)
    , m_names(properties.customNames())
    , m_defaultNames(properties.defaultCustomProperties())
{
    // Creates the widgets, so nothing above this line may use them.
    setupUi(this);
    // Replaces the whole set of flags; a button not listed here, such as the context help, is not
    // requested.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QIcon icon;
    for (int size : {16, 20, 22, 24})
        icon.addFile(QStringLiteral(":/dp_images/properties%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    fileIconLabel->setPixmap(QPixmap(properties.fileIcon()));
    // A document without a file name keeps the captions and gets empty values.
    if (!properties.fileName().isEmpty()) {
        fileNameLabel->setText(properties.fileName());
        directoryInfo->setText(properties.directory());
        fileSizeInfo->setText(QString::number(properties.fileSize()) + QStringLiteral(" Bytes"));
        creationDateInfo->setText(QLocale::system().toString(properties.creationDate(), QLocale::LongFormat));
        changedDateInfo->setText(QLocale::system().toString(properties.changedDate(), QLocale::LongFormat));
        // A negative number stands for no version and hides caption and value, while version 0 is
        // shown.
        if (properties.version() < 0) {
            versionLabel->hide();
            versionInfo->hide();
        } else {
            versionInfo->setText(QString::number(properties.version()));
        }
    } else {
        for (QLabel *value : {fileNameLabel, directoryInfo, fileSizeInfo, creationDateInfo, changedDateInfo, versionInfo})
            value->clear();
    }
    // Each entry pairs a text with its caption and value labels, so that an empty text hides both.
    // A further optional line needs just another entry.
    const struct {
        QString text;
        QLabel *label;
        QLabel *value;
    } optional[] = {{properties.templateName(), templateLabel, templateInfo},
                    {properties.fileType(), fileTypeLabel, fileTypeInfo},
                    {properties.programVersion(), programVersionLabel, programVersionInfo}};
    for (const auto &line : optional) {
        if (line.text.isEmpty()) {
            line.label->hide();
            line.value->hide();
        } else {
            line.value->setText(line.text);
        }
    }

    titleEdit->setText(properties.title());
    keywordsEdit->setText(properties.keywords());
    authorEdit->setText(properties.author());
    initialsEdit->setText(properties.initials());
    addressEdit->setText(properties.address());
    eMailEdit->setText(properties.eMail());
    companyEdit->setText(properties.company());
    // An overlong comment is cut on loading, so documentProperties() returns the shortened text
    // even if the user changes nothing.
    commentEdit->setPlainText(properties.comment().left(MaxCommentLength));

    const QList<CustomProperty> custom = properties.customProperties();
    // Row -1 appends, which keeps the order of the list. The maximum is not applied here; it stops
    // the addition of new rows.
    for (const CustomProperty &property : custom)
        customProprtiesTable->addProperty(-1, property.name, property.type, property.value);
    // The table keeps this pointer, so names that defineProperties() assigns to m_names later
    // appear in the next name editor without another call.
    customProprtiesTable->setDefinedNames(&m_names);
    statisticInfo->setHtml(properties.statistic());

    connect(addRowButton, &QToolButton::clicked, this, &DocumentPropertiesDialog::addRow);
    connect(insertRowButton, &QToolButton::clicked, this, &DocumentPropertiesDialog::insertRow);
    connect(deleteRowButton, &QToolButton::clicked, this, &DocumentPropertiesDialog::deleteRow);
    connect(moveRowUpButton, &QToolButton::clicked, this, &DocumentPropertiesDialog::moveRowUp);
    connect(moveRowDownButton, &QToolButton::clicked, this, &DocumentPropertiesDialog::moveRowDown);
    connect(definePropertiesButton, &QPushButton::clicked, this, &DocumentPropertiesDialog::defineProperties);
    connect(commentEdit, &QPlainTextEdit::textChanged, this, &DocumentPropertiesDialog::limitCommentTextLength);

    tabWidget->setCurrentIndex(s_lastTab < 0 ? 0 : s_lastTab);
    if (s_lastWidth >= 1 && s_lastHeight >= 1)
        resize(s_lastWidth, s_lastHeight);
}

DocumentPropertiesDialog::~DocumentPropertiesDialog() = default;

// Sets what the user can edit, plus the names map. File details, statistic and the other values
// that are just displayed are not carried over, so the result does not replace the object given to
// the constructor.
DocumentProperties DocumentPropertiesDialog::documentProperties() const
{
    DocumentProperties result;
    result.setTitle(titleEdit->text());
    result.setKeywords(keywordsEdit->text());
    result.setAuthor(authorEdit->text());
    result.setInitials(initialsEdit->text());
    result.setAddress(addressEdit->text());
    result.setEMail(eMailEdit->text());
    result.setCompany(companyEdit->text());
    result.setComment(commentEdit->toPlainText());
    QList<CustomProperty> custom;
    const auto text = [this](int row, int column) {
        const QTableWidgetItem *cell = customProprtiesTable->item(row, column);
        return cell ? cell->text() : QString();
    };
    // Rows are taken as they stand: one that was added and never given a name is returned with an
    // empty name.
    for (int row = 0; row < customProprtiesTable->rowCount(); ++row) {
        CustomProperty property;
        property.name = text(row, 0);
        property.type = CustomProperty::typeFromName(text(row, 1));
        property.value = text(row, 2);
        custom.append(property);
    }
    result.setCustomProperties(custom);
    result.setCustomNames(m_names);
    return result;
}

// Accepting, rejecting and closing the window all end here, so a cancelled dialog is remembered
// too.
void DocumentPropertiesDialog::done(int r)
{
    s_lastTab = tabWidget->currentIndex();
    s_lastWidth = width();
    s_lastHeight = height();
    QDialog::done(r);
}

// Returns true, after telling the user, when the table already holds MaxCustomProperties rows. Has
// to be asked before a row is added, as addRow() and insertRow() do.
bool DocumentPropertiesDialog::refuseRow()
{
    if (customProprtiesTable->rowCount() < MaxCustomProperties)
        return false;
    QMessageBox::critical(this, windowTitle(),
                          tr("Maximal %1 benutzerdefinierte Eigenschaften!").arg(MaxCustomProperties));
    return true;
}

void DocumentPropertiesDialog::addRow()
{
    if (refuseRow())
        return;
    customProprtiesTable->addProperty(-1, QString(), TextPropertyType, QString());
    customProprtiesTable->setFocus();
}

void DocumentPropertiesDialog::insertRow()
{
    if (refuseRow())
        return;
    // The new row goes above the current one; without a current row the index is -1 and the row is
    // appended.
    customProprtiesTable->addProperty(customProprtiesTable->currentRow(), QString(), TextPropertyType, QString());
    customProprtiesTable->setFocus();
}

void DocumentPropertiesDialog::deleteRow()
{
    const int row = customProprtiesTable->currentRow();
    // -1 when no cell is current, for example in an empty table.
    if (row >= 0)
        customProprtiesTable->removeRow(row);
    customProprtiesTable->setFocus();
}

// Exchanges the items themselves rather than their texts, so that flags and the hidden type move
// along. Both items are taken out first, because setItem() deletes an item that still occupies the
// cell. The current cell follows the moved row: moving row 2 up calls swapRows(2, 1) and makes row
// 1 current, so a second click carries the same property on to row 0.
void DocumentPropertiesDialog::swapRows(int row, int other)
{
    for (int column = 0; column < customProprtiesTable->columnCount(); ++column) {
        QTableWidgetItem *a = customProprtiesTable->takeItem(row, column);
        QTableWidgetItem *b = customProprtiesTable->takeItem(other, column);
        customProprtiesTable->setItem(row, column, b);
        customProprtiesTable->setItem(other, column, a);
    }
    customProprtiesTable->setCurrentCell(other, customProprtiesTable->currentColumn());
}

void DocumentPropertiesDialog::moveRowUp()
{
    const int row = customProprtiesTable->currentRow();
    // Leaves the first row where it is, and does nothing without a current row.
    if (row > 0)
        swapRows(row, row - 1);
    customProprtiesTable->setFocus();
}

void DocumentPropertiesDialog::moveRowDown()
{
    const int row = customProprtiesTable->currentRow();
    // With 3 rows, rows 0 and 1 can move down, and row 2 stays.
    if (row >= 0 && row < customProprtiesTable->rowCount() - 1)
        swapRows(row, row + 1);
    customProprtiesTable->setFocus();
}

void DocumentPropertiesDialog::defineProperties()
{
    EditNamesDialog dialog(m_names, m_defaultNames, this);
    // Rows already in the table keep their type and value; a changed definition counts the next
    // time a name is chosen.
    if (dialog.exec() == QDialog::Accepted)
        m_names = dialog.names();
}

// Cuts from the end, wherever the user typed: a character inserted in the middle of a full comment
// pushes out the last one.
void DocumentPropertiesDialog::limitCommentTextLength()
{
    const QString text = commentEdit->toPlainText();
    if (text.size() <= MaxCommentLength)
        return;
    // Noted now because setPlainText() puts the cursor at the start. After a long paste it can lie
    // behind the cut, hence the limit to the new end of the text.
    const int position = qMin(commentEdit->textCursor().position(), MaxCommentLength);
    // Keeps setPlainText() from calling this slot again through textChanged; signals are back on
    // when the function returns.
    const QSignalBlocker blocker(commentEdit);
    commentEdit->setPlainText(text.left(MaxCommentLength));
    QTextCursor cursor = commentEdit->textCursor();
    cursor.setPosition(position);
    commentEdit->setTextCursor(cursor);
}
