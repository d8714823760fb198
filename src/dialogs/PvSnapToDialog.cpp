/*
 * Copies one page's snap settings into check boxes and, on accept(), back into the page. Both
 * directions go through targetChecks(), whose list position is the bit number, so reordering that
 * list would change the meaning of stored settings.
 */
#include "PvSnapToDialog.h"

#include "PvObjects.h"
#include "PvPage.h"

PvSnapToDialog::PvSnapToDialog(QWidget *parent, PvPage *page)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
    setPage(page);
}

QList<QCheckBox *> PvSnapToDialog::targetChecks() const
{
    return {snapToNodeCheck,         snapToIntersectionCheck, snapToPathCheck,      snapToCenterCheck,
            snapToBoundingNodeCheck, snapToBoundingRectCheck, snapToGuideLineCheck, snapToGridCheck};
}

void PvSnapToDialog::setPage(PvPage *page)
{
    m_page = page;
    // Without a page the boxes keep their states, and accept() closes without storing anything.
    if (!page)
        return;
    const PvPageSettings &settings = page->settings();
    snapGroupBox->setChecked(settings.snapEnabled);
    const QList<QCheckBox *> checks = targetChecks();
    for (int i = 0; i < checks.size(); ++i)
        checks.at(i)->setChecked(settings.snapPoints & (1 << i));
    PvObjects *document = page->container();
    // The info group appears only when the page's container holds more than one object.
    infoGroup->setVisible(document && document->count() > 1);
    fitToLayout(this);
}

void PvSnapToDialog::accept()
{
    if (m_page) {
        PvPageSettings &settings = m_page->settings();
        settings.snapEnabled = snapGroupBox->isChecked();
        // The boxes keep their states while snapping is off, and those states are stored too.
        const QList<QCheckBox *> checks = targetChecks();
        for (int i = 0; i < checks.size(); ++i) {
            if (checks.at(i)->isChecked())
                settings.snapPoints |= 1 << i;
            else
                settings.snapPoints &= ~(1 << i);
        }
    }
    QDialog::accept();
}
