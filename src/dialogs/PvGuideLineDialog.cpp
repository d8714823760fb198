/*
 * Copies the properties of a guide line into form fields and, on accept, back into the line. The
 * position depends on the page, which pageOf finds through the line's container, because the page
 * supplies the display unit and the paper size. For a line without a page both directions leave
 * the position out and handle just angle, fixed state, side and colour.
 */
#include "PvGuideLineDialog.h"

#include "PvGuideLine.h"
#include "PvObjects.h"
#include "PvPage.h"
#include "PvUnits.h"

namespace {

// The line sits in a list object whose QObject parent is the page. Null when there is no list or
// its parent is of another class.
PvPage *pageOf(PvGuideLine *guideLine)
{
    PvObjects *lines = guideLine->container();
    return lines ? qobject_cast<PvPage *>(lines->parent()) : nullptr;
}

} // namespace

PvGuideLineDialog::PvGuideLineDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
    colorComboBox->fillPalette();
}

// A null line leaves the fields unchanged and makes accept write nothing.
void PvGuideLineDialog::setGuideLine(PvGuideLine *guideLine)
{
    m_guideLine = guideLine;
    if (!guideLine)
        return;
    if (PvPage *page = pageOf(guideLine)) {
        const PvPageSettings &settings = page->settings();
        const int unit = settings.gridUnit;
        const int decimals = Pv::unitDecimals(unit, settings.grid.docGrid);
        // Decimals, then range, then value: the field rounds its limits to the decimals and fits
        // the value into the limits, so another order could alter the position shown.
        xPosEdit->setDecimals(decimals);
        yPosEdit->setDecimals(decimals);
        xPosEdit->setRange(0.0, page->toDisplayUnit(settings.paperWidth));
        yPosEdit->setRange(0.0, page->toDisplayUnit(settings.paperHeight));
        xPosUnitLabel->setText(Pv::unitName(unit));
        yPosUnitLabel->setText(Pv::unitName(unit));
        // The fields clamp a line beside the sheet onto its edge.
        xPosEdit->setValue(page->toDisplayUnit(guideLine->position().x()));
        yPosEdit->setValue(page->toDisplayUnit(guideLine->position().y()));
    }
    angleEdit->setValue(guideLine->angle());
    fixedCheck->setChecked(guideLine->isFixed());
    if (guideLine->onTop())
        foregroundRadio->setChecked(true);
    else
        backgroundRadio->setChecked(true);
    colorComboBox->setColor(guideLine->color());
}

void PvGuideLineDialog::accept()
{
    if (m_guideLine) {
        // Looked up again rather than remembered, so the position is converted by the page the
        // line belongs to now.
        if (PvPage *page = pageOf(m_guideLine)) {
            // setPosition keeps the line within the limit either side of the paper origin.
            m_guideLine->setPosition(
                QPointF(page->fromDisplayUnit(xPosEdit->value()), page->fromDisplayUnit(yPosEdit->value())));
        }
        m_guideLine->setAngle(angleEdit->value());
        m_guideLine->setFixed(fixedCheck->isChecked());
        m_guideLine->setOnTop(foregroundRadio->isChecked());
        m_guideLine->setColor(colorComboBox->color(colorComboBox->currentIndex()));
    }
    QDialog::accept();
}
