/*
 * Shows an item's name, description and library flags and writes them back on accept. The dialog
 * holds the item's id and goes through item() before writing. updateUi keeps the dependent widgets
 * in line with the library check box, both on a click and when the dialog is shown. done stores
 * the tab and size in static members, which the next constructor reads.
 */
#include "PvItemPropertiesDialog.h"

#include "PvItem.h"
#include "PvPage.h"

#include <QIcon>

// -1 means nothing is remembered yet; the constructor then keeps the form's size and opens the
// first tab.
int PvItemPropertiesDialog::s_lastTab = -1;
int PvItemPropertiesDialog::s_lastWidth = -1;
int PvItemPropertiesDialog::s_lastHeight = -1;

PvItemPropertiesDialog::PvItemPropertiesDialog(QWidget *parent, PvItem *item)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();

    QIcon icon;
    for (int size : {16, 20, 22, 24})
        icon.addFile(QStringLiteral(":/dp_images/properties%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    // clicked is not emitted by setChecked, so filling the form in setItem does not run updateUi;
    // showEvent does that.
    connect(isLibraryItemCheck, &QAbstractButton::clicked, this, &PvItemPropertiesDialog::updateUi);
    setItem(item);
    if (s_lastWidth > 0 && s_lastHeight > 0)
        resize(s_lastWidth, s_lastHeight);
    tabWidget->setCurrentIndex(s_lastTab >= 0 ? s_lastTab : 0);
}

// Id 0 stands for no item and is not looked up.
PvItem *PvItemPropertiesDialog::item() const
{
    return m_itemId != 0 ? PvItem::itemById(m_itemId) : nullptr;
}

void PvItemPropertiesDialog::setItem(PvItem *item)
{
    m_itemId = item ? item->id() : 0;
    if (!item)
        return;
    nameEdit->setText(item->name());
    descriptionEdit->setPlainText(item->info());
    const int flags = item->libraryFlags();
    isLibraryItemCheck->setChecked(flags & PvItem::LibraryElement);
    isIconItemCheck->setChecked(flags & PvItem::PageIcon);
    if (flags & PvItem::ShowDescription)
        showInfoRadio->setChecked(true);
    else
        showHintRadio->setChecked(true);
}

// Unticking the library box also clears the page icon box, so that accept cannot store a choice
// the user no longer sees.
void PvItemPropertiesDialog::updateUi()
{
    const bool library = isLibraryItemCheck->isChecked();
    if (!library)
        isIconItemCheck->setChecked(false);
    isIconItemCheck->setVisible(library);
    showHintRadio->setVisible(library);
    showInfoRadio->setVisible(library);
}

void PvItemPropertiesDialog::showEvent(QShowEvent *event)
{
    updateUi();
    PvDialog::showEvent(event);
}

// In QDialog accepting and rejecting both end in done, so the tab and size are kept after Cancel
// too.
void PvItemPropertiesDialog::done(int result)
{
    s_lastTab = tabWidget->currentIndex();
    s_lastWidth = width();
    s_lastHeight = height();
    PvDialog::done(result);
}

void PvItemPropertiesDialog::accept()
{
    if (PvItem *target = item()) {
        // Reads the flags afresh on each call and changes one bit, leaving the others: with flags
        // 5, switching bit 4 off gives 1.
        const auto setBit = [target](int bit, bool on) {
            const int flags = target->libraryFlags();
            target->setLibraryFlags(on ? flags | bit : flags & ~bit);
        };
        target->setName(nameEdit->text());
        target->setInfo(descriptionEdit->toPlainText());
        setBit(PvItem::LibraryElement, isLibraryItemCheck->isChecked());
        // One item of a page at most gives the page selector its icon.
        if (isIconItemCheck->isChecked()) {
            if (PvPage *page = target->page())
                page->clearItemFlag4();
        }
        // Comes after the clearing across the page, so that this item's flag is the one left set.
        setBit(PvItem::PageIcon, isIconItemCheck->isChecked());
        setBit(PvItem::ShowDescription, showInfoRadio->isChecked());
    }
    PvDialog::accept();
}
