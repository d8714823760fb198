/*
 * Collects the target and options of an export, and lets the dialog close only when directory and
 * name are valid and any overwriting is confirmed. The constructor fills the fields from the saved
 * options, and accept() writes them back after its checks. Scale, resolution, width and height of
 * a bitmap are four views of one value, m_dpi: an edit in any of them goes through applyDpi(),
 * which updates the others. The chosen format decides which option page is visible.
 */
#include "PvExportDialog.h"

#include "KvMessageBox.h"
#include "PvExportNames.h"
#include "PvFileDialog.h"
#include "PvFileNames.h"
#include "PvFolders.h"
#include "PvStyle.h"
#include "PvUserOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

#include <cmath>

namespace {

// The resolution at which a page unit is one pixel, shown as a scale of 100 percent.
constexpr double baseDpi = 101.6;

// Zero and negative values end at 1, so the result can always serve as a resolution.
double clampedDpi(double dpi)
{
    if (dpi > 1200.0)
        return 1200.0;
    if (dpi <= 1.0)
        return 1.0;
    return dpi;
}

} // namespace

// Page sizes are at least 1 because updateBmpWidth() and updateBmpHeight() divide by them.
PvExportDialog::PvExportDialog(QWidget *parent, const QString &documentFile, int pageWidth, int pageHeight)
    : PvDialog(parent), m_pageWidth(qMax(1, pageWidth)), m_pageHeight(qMax(1, pageHeight))
{
    setFixedFrame();
    setupUi(this);
    fitForm();

    // The default directory is the drawing's own, or the documents directory when the drawing has
    // no file or its directory is gone.
    QString placeholder = QFileInfo(documentFile).absolutePath();
    if (documentFile.isEmpty() || !QFileInfo(placeholder).isDir())
        placeholder = Pv::documentsDir();
    const QString exportDir = Pv::exportDir();
    const QString last = QFileInfo(exportDir).isDir() ? exportDir : QString();
    directoryEdit->setPlaceholderText(placeholder);
    // The last export directory is entered as text only if it still exists and differs from the
    // default; otherwise the placeholder already says it.
    if (!last.isEmpty() && QDir(last) != QDir(placeholder))
        directoryEdit->setText(last);
    connect(directoryButton, &QPushButton::clicked, this, &PvExportDialog::chooseDirectory);

    nameEdit->setText(QFileInfo(documentFile).baseName());

    // No tab between suffix and description: the combo box moves what follows a tab to the
    // right edge of its row, where the description is cut off.
    const QList<QPair<QString, QString>> formats{
        {QStringLiteral("PLV - Plenvo 2"), QStringLiteral("plv")},
        {QStringLiteral("DXF - AutoCAD 2000 DXF"), QStringLiteral("dxf")},
        {QStringLiteral("PDF - Portable Document Format"), QStringLiteral("pdf")},
        {QStringLiteral("SVG - Scalable Vector Graphics"), QStringLiteral("svg")},
        {QStringLiteral("PNG - Portable Network Graphics"), QStringLiteral("png")},
        {QStringLiteral("JPG - Joint Photographic Experts Group"), QStringLiteral("jpg")},
        {QStringLiteral("TIFF - Tagged Image File Format"), QStringLiteral("tiff")},
        {QStringLiteral("BMP - Windows Bitmap"), QStringLiteral("bmp")},
        {QStringLiteral("XPM - X11 Pixmap"), QStringLiteral("xpm")},
    };
    for (const auto &entry : formats)
        formatCombo->addItem(entry.first, entry.second);

    // The limits of all four fields express the same range of 1 to 1200 dpi. For a page 840 units
    // wide the width runs from 8 to 9921 pixels.
    bmpScaleEdit->setRange(100.0 / baseDpi, 120000.0 / baseDpi);
    bmpDpiEdit->setRange(1.0, 1200.0);
    bmpWidthEdit->setRange(int(m_pageWidth / baseDpi), int(m_pageWidth * 1200.0 / baseDpi));
    bmpHeightEdit->setRange(int(m_pageHeight / baseDpi), int(m_pageHeight * 1200.0 / baseDpi));

    PvColorComboBox::refreshAll();

    connect(formatCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PvExportDialog::updateOptions);
    connect(bmpScaleEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &PvExportDialog::updateBmpScale);
    connect(bmpDpiEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &PvExportDialog::updateBmpDpi);
    connect(bmpWidthEdit, QOverload<int>::of(&QSpinBox::valueChanged), this, &PvExportDialog::updateBmpWidth);
    connect(bmpHeightEdit, QOverload<int>::of(&QSpinBox::valueChanged), this, &PvExportDialog::updateBmpHeight);

    // A saved resolution of 0 means none was chosen and gives 100 percent. With no source field,
    // all four are filled.
    applyDpi(Pv::exportBmpDpiOption == 0.0 ? baseDpi : Pv::exportBmpDpiOption, nullptr);

    // findData() returns -1 for a format that is not in the list, and the first entry is taken.
    const int format = formatCombo->findData(Pv::exportFormatOption);
    formatCombo->setCurrentIndex(format >= 0 ? format : 0);

    // A PNG export saves its background as transparent, while the combo box knows that choice as
    // Pv::noColor.
    QColor background = Pv::exportBmpBackgroundOption;
    if (background == QColor(Qt::transparent))
        background = Pv::noColor;
    bmpBackgroundCombo->setColor(background);
    if (bmpBackgroundCombo->currentIndex() < 0)
        bmpBackgroundCombo->setColor(Qt::white);

    pdfResolutionCombo->addItem(QStringLiteral("96"), 96);
    pdfResolutionCombo->addItem(QStringLiteral("1200"), 1200);
    const int pdf = pdfResolutionCombo->findData(int(Pv::exportPdfDpiOption));
    pdfResolutionCombo->setCurrentIndex(pdf >= 0 ? pdf : 0);

    dxfWhiteOrBlackCheck->setChecked(Pv::exportDxfWhiteOrBlackOption);
    // Selecting the entry that is already current sends no signal, so the option page is set up
    // explicitly.
    updateOptions();
}

// An empty field means the directory shown as placeholder, which is why accept() lets an empty
// field pass.
QString PvExportDialog::directory() const
{
    const QString typed = directoryEdit->text();
    return typed.isEmpty() ? directoryEdit->placeholderText() : typed;
}

QString PvExportDialog::filePath() const
{
    return QDir(directory()).filePath(nameEdit->text()) + QLatin1Char('.') + format();
}

// Takes the names from Pv::exportFileNames() because a drawing with several pages does not write
// filePath() itself. Only the last suffix is cut: "plan.v2.dxf" leaves "plan.v2".
QStringList PvExportDialog::existingFiles() const
{
    const QFileInfo target(filePath());
    const QString basePath = target.absolutePath() + QLatin1Char('/') + target.completeBaseName();
    const QStringList names = Pv::exportFileNames(basePath, format(), m_pageNames);
    QStringList existing;
    for (const QString &name : names) {
        if (QFileInfo::exists(name))
            existing.append(name);
    }
    return existing;
}

QString PvExportDialog::format() const
{
    const QString data = formatCombo->currentData().toString();
    return data.isEmpty() ? QStringLiteral("plv") : data;
}

double PvExportDialog::bmpDpi() const
{
    return clampedDpi(m_dpi);
}

// Read from the visible text, so the entries of this combo box must remain plain numbers.
double PvExportDialog::pdfDpi() const
{
    return pdfResolutionCombo->currentText().toInt();
}

// "No colour" becomes transparent for PNG and white for every other format.
QColor PvExportDialog::backgroundColor() const
{
    const QColor color = bmpBackgroundCombo->color(bmpBackgroundCombo->currentIndex());
    if (color.rgb() == Pv::noColor.rgb())
        return format() == QLatin1String("png") ? QColor(Qt::transparent) : QColor(Qt::white);
    return color;
}

// Each failed check returns before anything is saved, so the dialog stays open and the options
// keep their old values.
void PvExportDialog::accept()
{
    const QString typed = directoryEdit->text();
    if (!typed.isEmpty() && !QFileInfo(typed).isDir()) {
        KvMessageBox::critical(this, windowTitle(), tr("Ungültiges Verzeichnis!"));
        return;
    }
    if (!Pv::isValidFileName(nameEdit->text())) {
        KvMessageBox::critical(this, windowTitle(), tr("Ungültiger Dateiname!"));
        return;
    }
    const QStringList existing = existingFiles();
    if (!existing.isEmpty()) {
        // An export of several pages writes files of its pages' names, not the drawing's own name:
        // the question names what it would replace.
        QString question = tr("Datei existiert bereits. Überschreiben?");
        const QString first = QFileInfo(existing.first()).fileName().toHtmlEscaped();
        if (existing.size() > 1)
            question = tr("<p>%1 Dateien existieren bereits, die erste davon:<br/><br/><b>%2</b><br/><br/>"
                          "Überschreiben?</p>")
                           .arg(QString::number(existing.size()), first);
        else if (QFileInfo(existing.first()) != QFileInfo(filePath()))
            question = tr("<p>Die Datei<br/><br/><b>%1</b><br/><br/>existiert bereits. Überschreiben?</p>").arg(first);
        if (KvMessageBox::question(this, windowTitle(), question, false, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    // Saves the typed text, not directory(): an empty field stays empty, so the next drawing can
    // offer its own directory.
    Pv::exportDirOption = typed;
    Pv::exportFormatOption = format();
    Pv::exportBmpDpiOption = m_dpi;
    Pv::exportBmpBackgroundOption = backgroundColor();
    Pv::exportPdfDpiOption = pdfDpi();
    Pv::exportDxfWhiteOrBlackOption = dxfWhiteOrBlackCheck->isChecked();
    QDialog::accept();
}

void PvExportDialog::chooseDirectory()
{
    QDir start(directoryEdit->text());
    start.cdUp();
    const QString chosen =
        PvFileDialog::getExistingDirectory(this, tr("Export Verzeichnis auswählen"), start.absolutePath());
    // Cancelling returns an empty string, which must not wipe the directory already entered.
    if (!chosen.isEmpty())
        directoryEdit->setText(chosen);
}

void PvExportDialog::updateOptions()
{
    const QString f = format();
    if (f == QLatin1String("plv") || f == QLatin1String("svg")) {
        optionLabel->hide();
        optionStack->hide();
        return;
    }
    optionLabel->show();
    if (f == QLatin1String("dxf"))
        optionStack->setCurrentWidget(dxf);
    else if (f == QLatin1String("pdf"))
        optionStack->setCurrentWidget(pdf);
    else {
        optionStack->setCurrentWidget(bmp);
        // Has to follow every change of format, since transparency is offered for PNG alone.
        bmpBackgroundCombo->setTransparentAllowed(f == QLatin1String("png"));
    }
    optionStack->show();
}

// The signal blockers last until the end of the function. Without them each setValue() would call
// back into an update method and recompute the resolution from a rounded number.
void PvExportDialog::applyDpi(double dpi, QObject *source)
{
    const QSignalBlocker scale(bmpScaleEdit);
    const QSignalBlocker dpiBlock(bmpDpiEdit);
    const QSignalBlocker width(bmpWidthEdit);
    const QSignalBlocker height(bmpHeightEdit);
    m_dpi = clampedDpi(dpi);
    bmpDpiEdit->setValue(m_dpi);
    // The field being edited is not rewritten, so rounding cannot alter what the user is typing.
    // At 203.2 dpi a page 840 units wide shows scale 200 and width 1680.
    if (source != bmpScaleEdit)
        bmpScaleEdit->setValue(qRound(m_dpi / baseDpi * 100.0));
    if (source != bmpWidthEdit)
        bmpWidthEdit->setValue(qRound(m_pageWidth * m_dpi / baseDpi));
    if (source != bmpHeightEdit)
        bmpHeightEdit->setValue(qRound(m_pageHeight * m_dpi / baseDpi));
}

void PvExportDialog::updateBmpScale()
{
    applyDpi(bmpScaleEdit->value() * baseDpi / 100.0, bmpScaleEdit);
}

void PvExportDialog::updateBmpDpi()
{
    applyDpi(bmpDpiEdit->value(), bmpDpiEdit);
}

void PvExportDialog::updateBmpWidth()
{
    // The inverse of the width shown by applyDpi(): 1000 pixels for 840 units give about 120.95
    // dpi, and the scale then shows 119. m_dpi keeps the unrounded value.
    applyDpi(bmpWidthEdit->value() * baseDpi / m_pageWidth, bmpWidthEdit);
}

void PvExportDialog::updateBmpHeight()
{
    applyDpi(bmpHeightEdit->value() * baseDpi / m_pageHeight, bmpHeightEdit);
}
