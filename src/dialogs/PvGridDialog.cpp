/*
 * Moves the grid settings of a page into form fields and back. setPage first gives the number
 * fields the ranges of the page's display unit, then fills them and selects the radio buttons;
 * accept reads the same widgets and writes the settings, converting lengths back from the display
 * unit. The two methods mirror each other, so a code such as docGrid or gridType that changes in
 * one has to change in the other. Between them, a click on a style button replaces the chosen
 * colour through updateColor.
 */
#include "PvGridDialog.h"

#include "PvObjects.h"
#include "PvPage.h"
#include "PvUnits.h"
#include "Spinbox_synchronizer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// The settings of a number field for one display unit. The row index in the tables below is the
// page's gridUnit, 0 to 3.
struct FieldRange
{
    int decimals;
    double minimum;
    double maximum;
    double step;
};

// By display unit: the base-grid fields, then the origin fields.
const FieldRange BaseRanges[] = {
    {0, 1.0, 40.0, 1.0}, {2, 0.25, 10.0, 0.25}, {3, 0.025, 1.0, 0.025}, {3, 0.025, 1.0, 0.025}};
// These start at 0 where the base ranges do not: an origin may lie at zero, a spacing may not.
const FieldRange OriginRanges[] = {
    {0, 0.0, 40.0, 1.0}, {2, 0.0, 10.0, 0.25}, {3, 0.0, 1.0, 0.025}, {3, 0.0, 1.0, 0.05}};

void applyRange(QDoubleSpinBox *field, const FieldRange &range)
{
    // Decimals first: they round the range that follows.
    field->setDecimals(range.decimals);
    field->setRange(range.minimum, range.maximum);
    field->setSingleStep(range.step);
}

// A page without a container counts as a single one.
bool hasSeveralPages(PvPage *page)
{
    PvObjects *document = page->container();
    return document && document->count() > 1;
}

} // namespace

PvGridDialog::PvGridDialog(QWidget *parent, PvPage *page)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();

    colorComboBox->fillGreys();
    // clicked comes from the user and not from setChecked, so setPage can select a style without
    // replacing the page's stored colour.
    for (QRadioButton *style : {dotGridTypeRadio, crossGridTypeRadio, lineGridTypeRadio})
        connect(style, &QRadioButton::clicked, this, &PvGridDialog::updateColor);

    m_synchronizeCheck = new QCheckBox(tr("Synchronisieren"), baseGridGroupBox);
    m_synchronizeCheck->setObjectName(QStringLiteral("synchronizeCheck"));
    // Read before anything is added: the spacer takes the first free row, the check box the row
    // after it across the remaining columns.
    const int row = baseGridLayout->rowCount();
    baseGridLayout->addItem(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), row, 0);
    baseGridLayout->addWidget(m_synchronizeCheck, row + 1, 0, 1, -1);
    m_synchronizer = new Spinbox_synchronizer({baseGridHorizSpinBox, baseGridVertSpinBox}, this);
    connect(m_synchronizeCheck, &QCheckBox::toggled, m_synchronizer, &Spinbox_synchronizer::enable_sync);

    // Return in a number field commits the value and leaves the dialog open: the default button
    // is one nobody sees.
    QPushButton *returnCatcher = buttonBox->addButton(QString(), QDialogButtonBox::ActionRole);
    returnCatcher->setObjectName(QStringLiteral("returnCatcher"));
    // Being the default, it takes Return away from OK; its ActionRole neither accepts nor rejects
    // the dialog.
    returnCatcher->setDefault(true);
    returnCatcher->hide();

    setPage(page);
}

// A null page leaves the fields as they are and makes accept write nothing. The page is not owned
// and has to outlive its use here.
void PvGridDialog::setPage(PvPage *page)
{
    m_page = page;
    if (!page)
        return;
    const PvPageSettings &settings = page->settings();
    const PvPageGrid &grid = settings.grid;
    const int unit = settings.gridUnit;
    // The unit indexes the tables, so a value outside 0 to 3 leaves the ranges alone. They have to
    // be set before the values below, because a spin box clamps and rounds what it is given.
    if (unit >= 0 && unit <= 3) {
        applyRange(baseGridHorizSpinBox, BaseRanges[unit]);
        applyRange(baseGridVertSpinBox, BaseRanges[unit]);
        applyRange(gridOriginXSpinBox, OriginRanges[unit]);
        applyRange(gridOriginYSpinBox, OriginRanges[unit]);
    }
    const QString unitName = Pv::unitName(unit);
    for (QLabel *label : {gridOriginXUnitLabel, gridOriginYUnitLabel, baseGridHorizUnitLabel, baseGridVertUnitLabel})
        label->setText(unitName);

    // In unit 0 a base that converts to 50 shows as 40, the field's maximum, and accept then
    // stores what the field shows.
    baseGridHorizSpinBox->setValue(page->toDisplayUnit(grid.gridBase.width()));
    baseGridVertSpinBox->setValue(page->toDisplayUnit(grid.gridBase.height()));
    gridOriginXSpinBox->setValue(page->toDisplayUnit(grid.gridOrigin.x()));
    gridOriginYSpinBox->setValue(page->toDisplayUnit(grid.gridOrigin.y()));

    if (grid.docGrid == 4)
        quarterBaseGridRadio->setChecked(true);
    else if (grid.docGrid == 2)
        halfBaseGridRadio->setChecked(true);
    else
        fullBaseGridRadio->setChecked(true);

    // gridLayer is where the grid is drawn now (0 hidden), gridVisibleLayer the side it goes
    // back to when shown again.
    visibleGridPointsCheck->setChecked(grid.gridLayer != 0);
    // A hidden grid still shows its side: gridLayer 0 with gridVisibleLayer 2 selects the
    // foreground button.
    const int side = grid.gridLayer != 0 ? grid.gridLayer : grid.gridVisibleLayer;
    if (side == 2)
        foregroundGridPointsRadio->setChecked(true);
    else
        backgroundGridPointsRadio->setChecked(true);

    if (grid.gridType == 1)
        dotGridTypeRadio->setChecked(true);
    else if (grid.gridType == 2)
        crossGridTypeRadio->setChecked(true);
    else
        lineGridTypeRadio->setChecked(true);

    colorComboBox->setColor(grid.gridColor);
    infoGroup->setVisible(hasSeveralPages(page));
    // Fitted after infoGroup is shown or hidden, since that changes the room the layout needs.
    fitToLayout(this);
}

void PvGridDialog::accept()
{
    if (m_page) {
        PvPageGrid &grid = m_page->settings().grid;
        grid.gridBase = QSizeF(m_page->fromDisplayUnit(baseGridHorizSpinBox->value()),
                               m_page->fromDisplayUnit(baseGridVertSpinBox->value()));
        grid.gridOrigin = QPointF(m_page->fromDisplayUnit(gridOriginXSpinBox->value()),
                                  m_page->fromDisplayUnit(gridOriginYSpinBox->value()));
        // gridInterval is derived from the base and has to be rewritten together with it: a base
        // of 10 by 10 with the quarter button gives docGrid 4 and an interval of 2.5 by 2.5.
        if (quarterBaseGridRadio->isChecked()) {
            grid.docGrid = 4;
            grid.gridInterval = grid.gridBase * 0.25;
        } else if (halfBaseGridRadio->isChecked()) {
            grid.docGrid = 2;
            grid.gridInterval = grid.gridBase * 0.5;
        } else {
            grid.docGrid = 1;
            grid.gridInterval = grid.gridBase;
        }
        // The side is stored even for a hidden grid: foreground with the visible box unticked
        // writes gridLayer 0 and gridVisibleLayer 2, which setPage turns back into the same
        // buttons.
        const int side = foregroundGridPointsRadio->isChecked() ? 2 : 1;
        grid.gridLayer = visibleGridPointsCheck->isChecked() ? side : 0;
        grid.gridVisibleLayer = side;
        if (dotGridTypeRadio->isChecked())
            grid.gridType = 1;
        else if (crossGridTypeRadio->isChecked())
            grid.gridType = 2;
        else
            grid.gridType = 0;
        grid.gridColor = colorComboBox->color(colorComboBox->currentIndex());
    }
    QDialog::accept();
}

// Qt has already changed the checked state when clicked arrives, so the buttons can be read here
// directly.
void PvGridDialog::updateColor()
{
    if (dotGridTypeRadio->isChecked())
        colorComboBox->setColor(QColor(Qt::darkGray));
    else if (crossGridTypeRadio->isChecked())
        colorComboBox->setColor(QColor(Qt::gray));
    else
        colorComboBox->setColor(QColor(230, 230, 230));
}
