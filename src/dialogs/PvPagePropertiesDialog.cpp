/*
 * Loads one page's paper, frame and name, plus its document's header and footer, into form
 * controls and writes them back on acceptance. The constructor fills the fixed lists and connects
 * the slots, then setPage copies the stored values in; from there the update slots keep size
 * fields, orientation buttons and preview picture in step with each other. Paper sizes pass
 * through three scales: quarter millimetres in the page settings, millimetres inside the dialog,
 * and the display unit in the fields. The unit must therefore be set before a size is shown or
 * read. Nothing reaches the page until accept, which tests the name before it writes the rest.
 */
#include "PvPagePropertiesDialog.h"

#include "KvMessageBox.h"
#include "PvColor.h"
#include "PvDocument.h"
#include "PvHeaderFooter.h"
#include "PvIcons.h"
#include "PvPage.h"
#include "PvPaperSizes.h"
#include "PvPenWidthComboBox.h"
#include "PvProcessValues.h"
#include "PvUnits.h"
#include "Spinbox_synchronizer.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>

int PvPagePropertiesDialog::lastTab = -1;

namespace {

// Indexed by paper code, so the order must match the codes of PvPaperSizes: entry 0 is A4, entry 5
// is A0. A further size needs a name here and also a place in PaperGroups; without the latter it
// has no row, and setPage would find nothing to select for it.
const char *const PaperNames[PvPaperSizes::Custom] = {
    "A4",  "B5",  "Letter", "Legal", "Executive", "A0", "A1", "A2", "A3",  "A5",          "A6",  "A7",
    "A8",  "A9",  "B0",     "B1",    "B10",       "B2", "B3", "B4", "B6",  "B7",          "B8",  "B9",
    "C5E", "Comm10E 105", "DLE", "Folio", "Ledger", "Tabloid"};

// The paper list in groups, a separator after each but the last.
const int PaperGroups[][11] = {
    {5, 6, 7, 8, 0, 9, 10, 11, 12, 13, -1},
    {14, 15, 17, 18, 19, 1, 20, 21, 22, 23, 16},
    {24, 25, 26, 4, 27, 28, 3, 2, 29, -1, -1},
};

// Separators and index -1 carry no item data, so both give the fallback instead of a misleading 0.
int codeAt(const QComboBox *combo, int index, int fallback)
{
    const QVariant data = combo->itemData(index);
    return data.isValid() ? data.toInt() : fallback;
}

// A code without a row leaves the box with no selection, because findData then returns -1. For a
// header or footer position, headerFooterOf reads that state back as 0.
void selectCode(QComboBox *combo, int code)
{
    combo->setCurrentIndex(combo->findData(code));
}

// Bundles the controls of either the header or the footer tab so that one pair of functions serves
// both. It owns nothing; setPage and accept build it on the spot, and the order of the fields must
// match Positions, since both are walked with the same index.
struct HeaderFooterControls
{
    QComboBox *fields[5];
    PvFontComboBox *font;
    PvFontSizeComboBox *size;
    PvColorComboBox *color;
    QGroupBox *hint;
};

// The five positions, in the order of the field boxes.
int PvHeaderFooter::*const Positions[5] = {&PvHeaderFooter::entireLeft, &PvHeaderFooter::left,
                                           &PvHeaderFooter::center, &PvHeaderFooter::right,
                                           &PvHeaderFooter::entireRight};

void fillHeaderFooter(const HeaderFooterControls &controls, const PvHeaderFooter &record, bool severalPages)
{
    for (int i = 0; i < 5; ++i)
        selectCode(controls.fields[i], record.*Positions[i]);
    controls.font->setCurrentFamily(record.fontFamily);
    controls.color->setColor(record.color);
    // Whole points only: 8.5 shows as 8.
    controls.size->setSize(int(record.fontSize));
    // The hint appears only when the document has more than one page, where an edit here also
    // affects the others.
    controls.hint->setVisible(severalPages);
}

// Builds a fresh record of the given kind rather than changing the old one, so anything in it that
// these controls do not show takes the value its constructor gives. The hint box is not read.
PvHeaderFooter headerFooterOf(const HeaderFooterControls &controls, int kind)
{
    PvHeaderFooter record(kind);
    for (int i = 0; i < 5; ++i)
        record.*Positions[i] = codeAt(controls.fields[i], controls.fields[i]->currentIndex(), 0);
    record.fontFamily = controls.font->currentItemText();
    record.color = controls.color->color(controls.color->currentIndex());
    // What the size field holds, as typed: empty or no number gives 0.
    record.fontSize = controls.size->editedPointSize();
    return record;
}

} // namespace

// The order matters: the lists must be filled and the frame tab's line width box created before
// setPage, which selects entries in them. The signals are connected earlier still, so some slots
// already run while setPage fills the controls.
PvPagePropertiesDialog::PvPagePropertiesDialog(QWidget *parent, PvPage *page, Pv::PageArea area)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);

    // This range is only a starting value in millimetres; setUnit replaces it with the limits in
    // the display unit.
    m_sizeValidator = new QDoubleValidator(10.0, 2000.0, 1, this);
    // The fields are written and read back with '.' whatever the system's language.
    m_sizeValidator->setLocale(QLocale::c());
    widthEdit->setValidator(m_sizeValidator);
    heightEdit->setValidator(m_sizeValidator);
    // The list has 34 rows, made up of 30 sizes, three separators and the custom entry, and so
    // stays within this limit.
    paperSizeCombo->setMaxVisibleItems(40);

    // The clicked signal comes from the user, not from setChecked. That lets setPage and
    // updateOrientation set the buttons without updateGeneralTab swapping width and height in
    // between.
    connect(portraitRadio, &QRadioButton::clicked, this, &PvPagePropertiesDialog::updateGeneralTab);
    connect(landscapeRadio, &QRadioButton::clicked, this, &PvPagePropertiesDialog::updateGeneralTab);
    connect(paperSizeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PvPagePropertiesDialog::updateGeneralTab);
    // The orientation follows when editing ends, not on each keystroke; otherwise typing the first
    // digit of a width would already flip the buttons.
    connect(widthEdit, &QLineEdit::editingFinished, this, &PvPagePropertiesDialog::updateOrientation);
    connect(heightEdit, &QLineEdit::editingFinished, this, &PvPagePropertiesDialog::updateOrientation);

    for (QComboBox *field : {headerEntireLeftCombo, headerLeftCombo, headerCenterCombo, headerRightCombo,
                             headerEntireRightCombo})
        fillFieldCombo(field);
    headerFontColorCombo->fillPalette();
    headerFontSizeCombo->fillSizes(16.0);
    for (QComboBox *field : {footerEntireLeftCombo, footerLeftCombo, footerCenterCombo, footerRightCombo,
                             footerEntireRightCombo})
        fillFieldCombo(field);
    footerFontColorCombo->fillPalette();
    footerFontSizeCombo->fillSizes(16.0);
    prepareFrameTab();

    // With no visible default button, Return in a field does not close the dialog.
    QPushButton *returnCatcher = buttonBox->addButton(QString(), QDialogButtonBox::ActionRole);
    returnCatcher->setObjectName(QStringLiteral("returnCatcher"));
    // QDialogButtonBox makes its first accepting button the default when the dialog is shown,
    // unless the dialog has one by then, so this must be set in the constructor.
    returnCatcher->setDefault(true);
    returnCatcher->hide();

    // The remembered tab is only the fallback; a page area named in the switch overrides it.
    int tab = lastTab < 0 ? 0 : lastTab;
    switch (area) {
    case Pv::AreaPage: tab = 0; break;
    case Pv::AreaHeader: tab = 1; break;
    case Pv::AreaFooter: tab = 2; break;
    case Pv::AreaLogo:
    case Pv::AreaFrame: tab = 3; break;
    default: break;
    }
    // An index beyond the last tab falls back to the first one.
    tabWidget->setCurrentIndex(tab < tabWidget->count() ? tab : 0);

    setPage(page);
}

// Each row carries its field code as item data, and both selecting and reading go by that code.
// Rows can therefore be moved or translated without changing what is stored.
void PvPagePropertiesDialog::fillFieldCombo(QComboBox *combo)
{
    combo->setMaxVisibleItems(16);
    // "Firma" stands before "Adresse" and "E-Mail", out of code order.
    combo->addItem(tr("<Leer>"), int(FieldEmpty));
    combo->addItem(tr("Version"), int(FieldProduct));
    combo->addItem(tr("Copyright"), int(FieldCopyright));
    combo->addItem(tr("Seitennummer"), int(FieldPage));
    combo->addItem(tr("Dateiname"), int(FieldFileName));
    combo->addItem(tr("Dateipfad"), int(FieldFilePath));
    combo->addItem(tr("Datum (ISO)"), int(FieldDate));
    combo->addItem(tr("Datum Zeit (ISO)"), int(FieldDateTime));
    combo->addItem(tr("Autor"), int(FieldAuthor));
    combo->addItem(tr("Initalen"), int(FieldInitials));
    combo->addItem(tr("Firma"), int(FieldCompany));
    combo->addItem(tr("Adresse"), int(FieldAddress));
    combo->addItem(tr("E-Mail"), int(FieldEMail));
    combo->addItem(tr("Titel"), int(FieldTitle));
    PvComboBox::fitPopupWidth(combo, false, 0, tr("Datum Zeit (ISO)"), true);
}

// Must run once and before setPage, because fillFrameTab and updateFrameTab use the line width box
// created here.
void PvPagePropertiesDialog::prepareFrameTab()
{
    frameLineWidthCombo = new PvPenWidthComboBox(frameDisplayGroup, 5.0f);
    frameLineWidthCombo->setObjectName(QStringLiteral("frameLineWidthCombo"));
    frameLineWidthCombo->setMinimumWidth(100);
    frameDisplayLayout->insertWidget(frameDisplayLayout->indexOf(frameLineWidthLabel) + 1, frameLineWidthCombo);
    frameLineWidthLabel->setBuddy(frameLineWidthCombo);
    // A widget created in code joins the end of the focus chain; these two calls put it between
    // the left margin and the line colour.
    setTabOrder(borderLeftEdit, frameLineWidthCombo);
    setTabOrder(frameLineWidthCombo, frameLineColorCombo);

    frameLineColorCombo->fillPalette();
    frameBackgroundColorCombo->fillPalette();
    frameBackgroundColorCombo->setTransparentAllowed(true);

    // The codes 1 to 4 also pick the logo's corner in updateFrameTab, where code minus one is the
    // array index; 0 means no logo.
    logoCombo->addItem(tr("<Kein>"), 0);
    logoCombo->addItem(tr("Links oben"), 1);
    logoCombo->addItem(tr("Rechts oben"), 2);
    logoCombo->addItem(tr("Links unten"), 3);
    logoCombo->addItem(tr("Rechts unten"), 4);

    // As with the orientation buttons, clicked keeps the filling of the tab from redrawing the
    // preview for each button; setPage redraws it explicitly at the end.
    const QList<QAbstractButton *> kindButtons = {noFrameRadio, simpleFrameRadio, sectorFrameRadio, sectorLinesCheck};
    for (QAbstractButton *button : kindButtons)
        connect(button, &QAbstractButton::clicked, this, &PvPagePropertiesDialog::updateFrameTab);
    // Connected after the entries are added, so that adding them does not start an update before
    // the page is known.
    connect(logoCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PvPagePropertiesDialog::updateFrameTab);

    for (QDoubleSpinBox *margin : {borderTopEdit, borderBottomEdit, borderLeftEdit, borderRightEdit})
        margin->setSingleStep(0.01);
    m_marginSynchronizer =
        new Spinbox_synchronizer({borderTopEdit, borderBottomEdit, borderLeftEdit, borderRightEdit}, this);
    connect(checkBox_AllSides, &QCheckBox::toggled, m_marginSynchronizer, &Spinbox_synchronizer::enable_sync);
}

// Multiplying millimetres by this gives the display unit, dividing leads back: 210 mm is 840 px,
// 21 cm or about 8.27 in. The default case covers millimetres and also the initial unit value.
double PvPagePropertiesDialog::unitFactor() const
{
    switch (m_unit) {
    case 0: return 4.0;
    case 2: return 0.1;
    case 3: return 1.0 / 25.4;
    default: return 1.0;
    }
}

int PvPagePropertiesDialog::unitDecimals() const
{
    return m_unit == 2 || m_unit == 3 ? 1 : 0;
}

// A page that has gone, or one without a container, counts as a single page.
bool PvPagePropertiesDialog::hasSeveralPages() const
{
    const PvObjects *document = m_page ? m_page->container() : nullptr;
    return document && document->count() > 1;
}

// The custom code is handled first because it equals the length of PaperNames and would index past
// its end. An invalid code gives an empty text. In centimetres, A4 becomes 210 * 0.1 and 297 *
// 0.1, shown as "21.0 x 29.7".
QString PvPagePropertiesDialog::paperSizeText(int paperId) const
{
    if (paperId == PvPaperSizes::Custom)
        return tr("Benutzerdefiniert");
    if (!PvPaperSizes::isValidCode(paperId))
        return QString();
    const QSizeF mm = PvPaperSizes::size(paperId);
    const double factor = unitFactor();
    const int decimals = unitDecimals();
    return QLatin1String(PaperNames[paperId])
           + QStringLiteral("    %1 x %2 %3")
                 .arg(mm.width() * factor, 4, 'f', decimals)
                 .arg(mm.height() * factor, 4, 'f', decimals)
                 .arg(Pv::unitName(m_unit));
}

void PvPagePropertiesDialog::addPaperSize(int paperId)
{
    paperSizeCombo->addItem(paperSizeText(paperId), paperId);
}

void PvPagePropertiesDialog::setUnit(int unitCode)
{
    // The initial value 255 is none of the display units, so the first call with a real unit gets
    // past this test and builds the list.
    if (unitCode == m_unit)
        return;
    // Must be assigned before the list is built, since the row texts read it. The first row added
    // also becomes the current one and thereby runs updateGeneralTab, which writes that format's
    // size into the fields; setPage overwrites it afterwards.
    m_unit = unitCode;

    for (const auto &group : PaperGroups) {
        for (int id : group) {
            // The shorter groups are padded with -1, which gets no row.
            if (id >= 0)
                addPaperSize(id);
        }
        // The separator after the third group sets the custom entry apart from the fixed formats.
        paperSizeCombo->insertSeparator(paperSizeCombo->count());
    }
    addPaperSize(PvPaperSizes::Custom);
    PvComboBox::fitPopupWidth(paperSizeCombo, false, 0, QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXX"), false);

    const double factor = unitFactor();
    // The same limits that paperSize applies in millimetres: 10 to 2000 mm becomes 40 to 8000 in
    // pixels and 1.0 to 200.0 in centimetres.
    m_sizeValidator->setRange(factor * 10.0, factor * 2000.0, unitDecimals());

    const QString name = Pv::unitName(m_unit);
    for (QLabel *label : {widthUnitLabel, heightUnitLabel, sectorSizeUnitLabel, frameWidthUnitLabel,
                          borderTopUnitLabel, borderLeftUnitLabel, borderRightUnitLabel, borderBottomUnitLabel})
        label->setText(name);

    // Frame measures are shown more finely than paper sizes: two decimals in millimetres and three
    // in centimetres or inches, so the last digit in centimetres is a hundredth of a millimetre.
    int decimals = 2;
    switch (m_unit) {
    case 0: decimals = 0; break;
    case 2:
    case 3: decimals = 3; break;
    default: break;
    }
    // Needs the page for the conversion, which is why setPage stores m_page before it calls
    // setUnit. The fixed 250 serves only when there is no page.
    const double maximum = m_page ? m_page->toDisplayUnit(1000.0) : 250.0;
    for (QDoubleSpinBox *box : {sectorSizeEdit, frameWidthEdit, borderTopEdit, borderRightEdit, borderBottomEdit,
                                borderLeftEdit}) {
        // Decimals first: they round the range.
        box->setDecimals(decimals);
        box->setRange(0.0, maximum);
    }
    sectorSizeEdit->setSingleStep(1.0);
    frameWidthEdit->setSingleStep(1.0);
    // Whole pixels show no decimals, so a hundredth step would not show.
    for (QDoubleSpinBox *margin : {borderTopEdit, borderBottomEdit, borderLeftEdit, borderRightEdit})
        margin->setSingleStep(m_unit == 0 ? 1.0 : 0.01);
}

// Writes the fields without limiting the values. Setting the text emits no editingFinished, so
// updateOrientation does not run; callers see to the buttons themselves.
void PvPagePropertiesDialog::setPaperSize(double width, double height)
{
    m_paperWidthMm = width;
    m_paperHeightMm = height;
    const double factor = unitFactor();
    const int decimals = unitDecimals();
    widthEdit->setText(QString::number(width * factor, 'f', decimals));
    heightEdit->setText(QString::number(height * factor, 'f', decimals));
}

// Reads the text back rather than the remembered millimetres, so that typed values count. Text
// that is no number gives 0 and is raised to 10; in centimetres, "0.5" means 5 mm and also becomes
// 10, while "21.0" gives 210.
QSizeF PvPagePropertiesDialog::paperSize() const
{
    const double factor = unitFactor();
    auto millimetres = [factor](const QLineEdit *field) {
        const double mm = field->text().toDouble() / factor;
        return qMax(qMin(mm, 2000.0), 10.0);
    };
    return QSizeF(millimetres(widthEdit), millimetres(heightEdit));
}

// The steps depend on each other: the unit comes before the sizes, the paper entry before the size
// fields, and the orientation buttons before updateGeneralTab.
void PvPagePropertiesDialog::setPage(PvPage *page)
{
    m_page = page;
    if (!page)
        return;
    const PvPageSettings &settings = page->settings();
    setUnit(settings.gridUnit);
    // Changing the entry runs updateGeneralTab, which may rewrite the size fields, so the stored
    // size has to be written after this line.
    paperSizeCombo->setCurrentIndex(paperSizeCombo->findData(settings.paperSize));
    // The settings hold quarter millimetres: a stored width of 840 is 210 mm.
    setPaperSize(settings.paperWidth * 0.25, settings.paperHeight * 0.25);
    pageNameEdit->setText(page->name());
    descriptionEdit->setPlainText(page->description());
    // A custom size stores no orientation: the buttons follow its shape, so that it opens and is
    // kept as it was. A fixed format is laid out landscape for any orientation but 0.
    const bool landscape = settings.paperSize == PvPaperSizes::Custom ? settings.paperWidth > settings.paperHeight
                                                                      : settings.paperOrientation != 0;
    landscapeRadio->setChecked(landscape);
    portraitRadio->setChecked(!landscape);
    // The paper is locked only for the first page, and for a page with a negative index, while a
    // host background picture is set.
    m_sizeEditable = !(Pv::hostBackgroundImage && page->index() <= 0);
    const bool severalPages = hasSeveralPages();
    formatInfoGroup->setVisible(severalPages);

    // Header and footer belong to the document, so these tabs are filled only when the page's
    // container is one.
    if (const auto *document = qobject_cast<const PvDocument *>(page->container())) {
        fillHeaderFooter({{headerEntireLeftCombo, headerLeftCombo, headerCenterCombo, headerRightCombo,
                           headerEntireRightCombo},
                          headerFontCombo, headerFontSizeCombo, headerFontColorCombo, headerConstraintGroup},
                         document->header(), severalPages);
        fillHeaderFooter({{footerEntireLeftCombo, footerLeftCombo, footerCenterCombo, footerRightCombo,
                           footerEntireRightCombo},
                          footerFontCombo, footerFontSizeCombo, footerFontColorCombo, footerConstraintGroup},
                         document->footer(), severalPages);
        footerInfoLabel->setVisible(severalPages);
    }
    fillFrameTab();

    // Called explicitly because setting the buttons above emits no clicked signal. For a custom
    // size the buttons already match its shape, so this call leaves the size as it is.
    updateGeneralTab();
    updateFrameTab();
    // Comes last because the groups shown or hidden above change the space the layout needs.
    fitToLayout(this);
}

// Converts the stored frame measures to the display unit; writeFrame is the reverse. The unit and
// the ranges of the spin boxes must be set already, as a spin box cuts a value that lies outside
// its range.
void PvPagePropertiesDialog::fillFrameTab()
{
    const PvPageFrame &frame = m_page->settings().frame;
    frameLineWidthCombo->setUnit(m_page->settings().gridUnit, 1.0f);
    // Any type other than 1 and 2 opens as no frame.
    if (frame.type == 1)
        simpleFrameRadio->setChecked(true);
    else if (frame.type == 2)
        sectorFrameRadio->setChecked(true);
    else
        noFrameRadio->setChecked(true);
    sectorSizeEdit->setValue(m_page->toDisplayUnit(frame.sectorSize));
    frameWidthEdit->setValue(m_page->toDisplayUnit(frame.frameWidth));
    // Filling passes no step on: the synchroniser takes these values as its references.
    borderLeftEdit->setValue(m_page->toDisplayUnit(frame.borderLeft));
    borderTopEdit->setValue(m_page->toDisplayUnit(frame.borderTop));
    borderRightEdit->setValue(m_page->toDisplayUnit(frame.borderRight));
    borderBottomEdit->setValue(m_page->toDisplayUnit(frame.borderBottom));
    sectorLinesCheck->setChecked(frame.sectorLines);
    // Thinner lines are raised to 0.52, so a stored width of 0 opens as 0.52 and is written back
    // from what the box then holds.
    frameLineWidthCombo->setCurrentRealData(qMax(frame.lineWidth, 0.52));
    frameLineColorCombo->setColor(frame.lineColor);
    // A see-through background (the default one) is the "Transparent" entry, not the opaque
    // colour its RGB part names.
    if (frame.backgroundColor.isValid() && frame.backgroundColor.alpha() == 0)
        frameBackgroundColorCombo->setCurrentIndex(0);
    else
        frameBackgroundColorCombo->setColor(frame.backgroundColor);
    // An unknown position selects row 3, which is the lower left corner.
    const int logo = logoCombo->findData(frame.logoPos);
    logoCombo->setCurrentIndex(logo >= 0 ? logo : 3);
    const bool severalPages = hasSeveralPages();
    frameConstraintGroup->setVisible(severalPages);
    frameInfoLabel->setVisible(severalPages);
}

// Brings the size fields into line with the chosen format and orientation. With no format selected
// the code is -1, neither branch applies and the fields keep their content.
void PvPagePropertiesDialog::updateGeneralTab()
{
    const int paperId = codeAt(paperSizeCombo, paperSizeCombo->currentIndex(), -1);
    const bool portrait = portraitRadio->isChecked();
    if (paperId == PvPaperSizes::Custom) {
        widthEdit->setEnabled(m_sizeEditable);
        heightEdit->setEnabled(m_sizeEditable);
        // A custom size is turned by swapping its sides when they contradict the buttons: 200 x
        // 300 with landscape chosen becomes 300 x 200. After a change from a fixed format, the
        // fields still hold that format's size, which serves as the starting point.
        const QSizeF size = paperSize();
        if ((portrait && size.width() >= size.height()) || (landscapeRadio->isChecked() && size.height() > size.width()))
            setPaperSize(size.height(), size.width());
    } else if (PvPaperSizes::isValidCode(paperId)) {
        widthEdit->setEnabled(false);
        heightEdit->setEnabled(false);
        // The table gives portrait measures, so landscape exchanges them: A4 becomes 297 x 210.
        const QSizeF mm = PvPaperSizes::size(paperId);
        m_paperWidthMm = portrait ? mm.width() : mm.height();
        m_paperHeightMm = portrait ? mm.height() : mm.width();
        setPaperSize(m_paperWidthMm, m_paperHeightMm);
    }
    portraitLabel->setVisible(portrait);
    landscapeLabel->setVisible(!portrait);
    paperSizeCombo->setEnabled(m_sizeEditable);
    portraitRadio->setEnabled(m_sizeEditable);
    landscapeRadio->setEnabled(m_sizeEditable);
}

// The counterpart to updateGeneralTab: here the typed size decides and the buttons follow. A
// square counts as portrait. The buttons emit no clicked signal from setChecked, so the typed
// sides are not swapped.
void PvPagePropertiesDialog::updateOrientation()
{
    const QSizeF size = paperSize();
    const bool landscape = size.width() > size.height();
    landscapeRadio->setChecked(landscape);
    portraitRadio->setChecked(!landscape);
    portraitLabel->setVisible(!landscape);
    landscapeLabel->setVisible(landscape);
}

// Composes the preview from a picture for the frame kind and the logo drawn over it, then enables
// the controls that fit the kind.
void PvPagePropertiesDialog::updateFrameTab()
{
    const int logo = codeAt(logoCombo, logoCombo->currentIndex(), 0);
    const int kind = simpleFrameRadio->isChecked() ? 1 : sectorFrameRadio->isChecked() ? 2 : 0;

    QString name = QStringLiteral("noFrame");
    // Where the logo's upper left corner goes, ordered by logo code minus one. Each frame kind has
    // its own set: the sector frame, for instance, moves the upper left point from 11, 11 to 21,
    // 21.
    QPoint corners[4] = {{11, 11}, {187, 11}, {11, 135}, {187, 135}};
    if (kind == 1) {
        name = QStringLiteral("simpleFrame");
        const QPoint simple[4] = {{12, 12}, {186, 12}, {12, 134}, {186, 134}};
        std::copy(simple, simple + 4, corners);
    } else if (kind == 2) {
        name = sectorLinesCheck->isChecked() ? QStringLiteral("sectorLinesFrame") : QStringLiteral("sectorFrame");
        const QPoint sector[4] = {{21, 21}, {176, 21}, {21, 125}, {176, 125}};
        std::copy(sector, sector + 4, corners);
    }
    QPixmap picture = Pv::imagePixmap(name);
    // The range test protects the array index, and the null test avoids painting on a picture that
    // could not be loaded.
    if (logo >= 1 && logo <= 4 && !picture.isNull()) {
        // The painter ends with this block, before the label receives the picture. Painting
        // detaches the pixmap, so other holders of the same image keep it without the logo.
        QPainter painter(&picture);
        painter.drawPixmap(corners[logo - 1], Pv::imagePixmap(QStringLiteral("DolvoLogo20")));
    }
    frameTypeImage->setPixmap(picture);

    frameDisplayGroup->setEnabled(kind != 0);
    const bool sector = kind == 2;
    const QList<QWidget *> sectorControls = {frameBackgroundColorCombo, sectorSizeLabel, sectorSizeEdit,
                                             frameWidthLabel, frameWidthEdit, sectorLinesCheck};
    for (QWidget *control : sectorControls)
        control->setEnabled(sector);
}

// Accepting and rejecting a QDialog both end here, so the tab is remembered either way; the static
// member carries it to the next dialog.
void PvPagePropertiesDialog::done(int result)
{
    lastTab = tabWidget->currentIndex();
    PvDialog::done(result);
}

// The name test comes before the other writes, so a rejected name leaves the page and document as
// they were and the dialog open.
void PvPagePropertiesDialog::accept()
{
    if (!m_page) {
        PvDialog::accept();
        return;
    }
    const QString keptName = m_page->name();
    const QString typed = pageNameEdit->text();
    // The uniqueness test works on the page itself, so the new name has to be set for the test and
    // taken back if it fails.
    m_page->setName(typed);
    if (!m_page->isNameUnique()) {
        m_page->setName(keptName);
        // The conversion escapes the typed name, so characters such as '<' appear as typed instead
        // of being read as markup.
        KvMessageBox::critical(this, QCoreApplication::applicationName(),
                               Qt::convertFromPlainText(tr("Eine Seite mit dem Namen '%1' existiert bereits!").arg(typed),
                                                        Qt::WhiteSpaceNormal));
        return;
    }

    PvPageSettings &settings = m_page->settings();
    settings.info = descriptionEdit->toPlainText();
    // With no format selected, the page keeps its stored paper code.
    const int paperId = codeAt(paperSizeCombo, paperSizeCombo->currentIndex(), settings.paperSize);
    settings.setPaperSize(paperId, paperSize());
    // Compared after setPaperSize, so the test sees the orientation that call leaves behind.
    // Custom sizes skip this, since their shape alone tells the orientation.
    if (settings.paperSize != PvPaperSizes::Custom) {
        const int orientation = landscapeRadio->isChecked() ? 1 : 0;
        if (orientation != settings.paperOrientation)
            settings.setOrientation(orientation);
    }
    m_page->updateSceneRect();

    // Replaces both records of the document as a whole, which changes the header and footer for
    // its other pages too.
    if (auto *document = qobject_cast<PvDocument *>(m_page->container())) {
        document->header() = headerFooterOf({{headerEntireLeftCombo, headerLeftCombo, headerCenterCombo,
                                              headerRightCombo, headerEntireRightCombo},
                                             headerFontCombo, headerFontSizeCombo, headerFontColorCombo,
                                             headerConstraintGroup},
                                            PvHeaderFooter::Header);
        document->footer() = headerFooterOf({{footerEntireLeftCombo, footerLeftCombo, footerCenterCombo,
                                              footerRightCombo, footerEntireRightCombo},
                                             footerFontCombo, footerFontSizeCombo, footerFontColorCombo,
                                             footerConstraintGroup},
                                            PvHeaderFooter::Footer);
    }
    writeFrame();
    PvDialog::accept();
}

// Fills a new frame record and assigns it in one go, so a member not set here takes its default
// from PvPageFrame. Lengths are converted back from the display unit.
void PvPagePropertiesDialog::writeFrame()
{
    PvPageFrame frame;
    frame.type = simpleFrameRadio->isChecked() ? 1 : sectorFrameRadio->isChecked() ? 2 : 0;
    // Disabled controls are written too: a simple frame keeps the sector size shown.
    frame.sectorSize = m_page->fromDisplayUnit(sectorSizeEdit->value());
    frame.frameWidth = m_page->fromDisplayUnit(frameWidthEdit->value());
    frame.borderLeft = m_page->fromDisplayUnit(borderLeftEdit->value());
    frame.borderTop = m_page->fromDisplayUnit(borderTopEdit->value());
    frame.borderRight = m_page->fromDisplayUnit(borderRightEdit->value());
    frame.borderBottom = m_page->fromDisplayUnit(borderBottomEdit->value());
    frame.sectorLines = sectorLinesCheck->isChecked();
    frame.lineWidth = frameLineWidthCombo->currentRealData();
    frame.lineColor = frameLineColorCombo->color(frameLineColorCombo->currentIndex());
    const QColor background = frameBackgroundColorCombo->color(frameBackgroundColorCombo->currentIndex());
    // The no-colour entry is stored as a colour with alpha 0, the form that fillFrameTab
    // recognises and shows as the first row again.
    frame.backgroundColor = PvColor::isNoColor(background) ? QColor(Qt::transparent) : background;
    frame.logoPos = codeAt(logoCombo, logoCombo->currentIndex(), 0);
    m_page->settings().frame = frame;
}
