/*
 * Drives the export dialog the way a user would and checks what it shows, which file path it
 * offers and what it remembers. The choices are kept in global Pv:: options that the dialog reads
 * when it is built and writes when it is accepted, so a test sets options first, then creates the
 * dialog, then changes fields found by their object names. Remembered takes a copy of these
 * options, with which init() and cleanup() undo each test's changes. Message boxes and folder
 * choosers are answered by PvTest::Answers, which has to be filled before the click that opens
 * them.
 */
#include "PvTest.h"

#include "PvAnswers.h"
#include "PvColor.h"
#include "PvColorComboBox.h"
#include "PvExportDialog.h"
#include "PvFolders.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

// The remembered export choices, to compare before and after a dialog.
struct Remembered
{
    QString directory;
    QString format;
    double bmpDpi;
    QColor background;
    double pdfDpi;
    bool dxfWhiteOrBlack;

    // The values must stand in the order of the members, because the braces fill them one after
    // another. A new option also needs its line in restore() and in operator==.
    static Remembered now()
    {
        return {Pv::exportDirOption,         Pv::exportFormatOption, Pv::exportBmpDpiOption,
                Pv::exportBmpBackgroundOption, Pv::exportPdfDpiOption, Pv::exportDxfWhiteOrBlackOption};
    }
    void restore() const
    {
        Pv::exportDirOption = directory;
        Pv::exportFormatOption = format;
        Pv::exportBmpDpiOption = bmpDpi;
        Pv::exportBmpBackgroundOption = background;
        Pv::exportPdfDpiOption = pdfDpi;
        Pv::exportDxfWhiteOrBlackOption = dxfWhiteOrBlack;
    }
    bool operator==(const Remembered &o) const
    {
        // The two dpi values are compared with a tolerance for rounding. qFuzzyCompare() also
        // holds for 0 and 0, but not for 0 and a small number.
        return directory == o.directory && format == o.format && qFuzzyCompare(bmpDpi, o.bmpDpi)
            && background == o.background && qFuzzyCompare(pdfDpi, o.pdfDpi) && dxfWhiteOrBlack == o.dxfWhiteOrBlack;
    }
};

using PvTest::control;

QComboBox *formats(QDialog &d) { return control<QComboBox>(d, "formatCombo"); }
PvColorComboBox *backgrounds(QDialog &d) { return control<PvColorComboBox>(d, "bmpBackgroundCombo"); }

// Selects by the stored suffix and not by the visible text. A failed QVERIFY returns from this
// helper alone, so the caller goes on with the old format, though the test is marked as failed.
void selectFormat(QDialog &dialog, const QString &suffix)
{
    QComboBox *combo = formats(dialog);
    const int index = combo->findData(suffix);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
}

// click() runs the dialog's handler before it returns, so a question appears within this call and
// its answer must already be queued.
void clickOk(QDialog &dialog)
{
    control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

} // namespace

class TestExportDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatsAndPixelRanges();
    void fieldsFollowOneAnother_data();
    void fieldsFollowOneAnother();
    void opensWithTheRememberedValues_data();
    void opensWithTheRememberedValues();
    void optionPagesFollowTheFormat_data();
    void optionPagesFollowTheFormat();
    void transparentBecomesWhiteOutsidePng();
    void placeholderAndRememberedFolder();
    void folderButtonAsksForAFolder();
    void refusalsKeepTheDialogOpen_data();
    void refusalsKeepTheDialogOpen();
    void pageFilesAreAskedAbout_data();
    void pageFilesAreAskedAbout();
    void acceptStoresTheChoices();
    void cancelStoresNothing();
    void screenshots();

private:
    // The name has two dots, which placeholderAndRememberedFolder() needs. The tests never create
    // this file; only its folder exists.
    QString documentFile() const { return m_dir.filePath(QStringLiteral("anlage.teil1.plv")); }

    PvTest::TemporarySettings m_settings;
    QTemporaryDir m_dir;
    Remembered m_start;
    // Kept beside m_start because Remembered does not hold the workspace folder.
    QString m_workspace;
};

void TestExportDialog::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QVERIFY(m_dir.isValid());
    PvColor::initColorTable();
    m_start = Remembered::now();
    m_workspace = Pv::workspaceDirOption;
    // The target folder for the tests that need an existing one; others they name, such as weg and
    // fehlt, must stay missing.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("ziel")));
}

void TestExportDialog::init()
{
    // Runs before each data row too, so that no row sees values which an earlier one stored.
    m_start.restore();
    Pv::workspaceDirOption = m_workspace;
}

void TestExportDialog::cleanup()
{
    // Also runs when a test was left early through a failed check or a plain return.
    m_start.restore();
    Pv::workspaceDirOption = m_workspace;
}

void TestExportDialog::formatsAndPixelRanges()
{
    // A page of 1188 by 840 is 100 % at 101.6 dpi. The limits below come from this: 1188 * 1200 /
    // 101.6 = 14031.496 gives 14031, and 1188 / 101.6 = 11.69 gives 11 for 1 dpi, so they are cut
    // and not rounded.
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Exportieren"));
    const QStringList texts{
        "PLV - Plenvo 2",
        "DXF - AutoCAD 2000 DXF",
        "PDF - Portable Document Format",
        "SVG - Scalable Vector Graphics",
        "PNG - Portable Network Graphics",
        "JPG - Joint Photographic Experts Group",
        "TIFF - Tagged Image File Format",
        "BMP - Windows Bitmap",
        "XPM - X11 Pixmap",
    };
    const QStringList data{"plv", "dxf", "pdf", "svg", "png", "jpg", "tiff", "bmp", "xpm"};
    QComboBox *combo = formats(dialog);
    QCOMPARE(combo->count(), 9);
    for (int i = 0; i < combo->count(); ++i) {
        QCOMPARE(combo->itemText(i), texts.at(i));
        QCOMPARE(combo->itemData(i).toString(), data.at(i));
    }

    auto *width = control<QSpinBox>(dialog, "bmpWidthEdit");
    auto *height = control<QSpinBox>(dialog, "bmpHeightEdit");
    auto *dpi = control<QDoubleSpinBox>(dialog, "bmpDpiEdit");
    QCOMPARE(width->minimum(), 11);
    QCOMPARE(width->maximum(), 14031);
    QCOMPARE(height->minimum(), 8);
    QCOMPARE(height->maximum(), 9921);
    QCOMPARE(dpi->minimum(), 1.0);
    QCOMPARE(dpi->maximum(), 1200.0);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "bmpScaleEdit")->decimals(), 0);

    // The largest width stays just below 1200 dpi, beyond it the dpi is cut.
    width->setValue(14031);
    QVERIFY(dialog.bmpDpi() <= 1200.0 && dialog.bmpDpi() > 1199.0);
}

void TestExportDialog::fieldsFollowOneAnother_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // Worked from 100 % = 101.6 dpi: 2376 is twice 1188, so the dpi is 203.2 and the height 2 *
    // 840 = 1680.
    QTest::newRow("width twice the page") << "bmpWidthEdit" << 2376.0 << 203.2 << 200 << 2376 << 1680;
    QTest::newRow("height half the page") << "bmpHeightEdit" << 420.0 << 50.8 << 50 << 594 << 420;
    QTest::newRow("scale 300 %") << "bmpScaleEdit" << 300.0 << 304.8 << 300 << 3564 << 2520;
    // 600 / 101.6 is 5.9055, so the fields show 591 %, 7015.7 as 7016 and 4960.6 as 4961: here
    // they round, unlike the limits.
    QTest::newRow("dpi 600") << "bmpDpiEdit" << 600.0 << 600.0 << 591 << 7016 << 4961;
    // 1181 * 1.016 = 1199.896 belongs to the last whole percent below 1200 dpi; 1182 would give
    // 1200.912.
    QTest::newRow("largest scale") << "bmpScaleEdit" << 1181.0 << 1199.896 << 1181 << 14030 << 9920;
}

void TestExportDialog::fieldsFollowOneAnother()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(double, dpi);
    QFETCH(int, scale);
    QFETCH(int, width);
    QFETCH(int, height);

    // Makes the dialog start at 100 %, so that each row really changes the field it sets.
    Pv::exportBmpDpiOption = 101.6;
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    auto *scaleEdit = control<QDoubleSpinBox>(dialog, "bmpScaleEdit");
    auto *widthEdit = control<QSpinBox>(dialog, "bmpWidthEdit");
    auto *heightEdit = control<QSpinBox>(dialog, "bmpHeightEdit");
    QCOMPARE(scaleEdit->value(), 100.0);
    QCOMPARE(widthEdit->value(), 1188);
    QCOMPARE(heightEdit->value(), 840);

    QWidget *edit = dialog.findChild<QWidget *>(field);
    QVERIFY(edit);
    // Scale and dpi are double fields, width and height whole ones; the field named in the row
    // decides which cast works.
    if (auto *spin = qobject_cast<QSpinBox *>(edit))
        spin->setValue(int(value));
    else
        qobject_cast<QDoubleSpinBox *>(edit)->setValue(value);

    // The exact dpi has to survive the rounding in the other fields. For 600 dpi the width shows
    // 7016, which alone would give about 600.02 and fail here if it were read back.
    QVERIFY(qAbs(dialog.bmpDpi() - dpi) < 1e-9);
    QCOMPARE(scaleEdit->value(), double(scale));
    QCOMPARE(widthEdit->value(), width);
    QCOMPARE(heightEdit->value(), height);
}

void TestExportDialog::opensWithTheRememberedValues_data()
{
    QTest::addColumn<double>("rememberedDpi");
    QTest::addColumn<QString>("rememberedFormat");
    QTest::addColumn<double>("rememberedPdfDpi");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("pdfDpi");

    // A value above the range is cut to 1200 dpi, whose 1181.1 % shows as 1181.
    QTest::newRow("5000 dpi, png") << 5000.0 << "png" << 96.0 << 1200.0 << 1181 << 14031 << 4 << "96";
    // 0 counts as not set and gives the default 101.6, while the 0.5 in the last row is raised to
    // the smallest value, 1.
    QTest::newRow("0 dpi, dxf") << 0.0 << "dxf" << 1200.0 << 101.6 << 100 << 1188 << 1 << "1200";
    // A format that the list does not hold falls back to the first entry, plv, and a PDF
    // resolution that is not on offer falls back to 96.
    QTest::newRow("203.2 dpi, unknown format") << 203.2 << "gif" << 300.0 << 203.2 << 200 << 2376 << 0 << "96";
    // The suffix is compared with regard to case, so PDF is unknown too.
    QTest::newRow("format in capitals") << 101.6 << "PDF" << 96.0 << 101.6 << 100 << 1188 << 0 << "96";
    QTest::newRow("below 1 dpi") << 0.5 << "tiff" << 0.0 << 1.0 << 1 << 12 << 6 << "96";
}

void TestExportDialog::opensWithTheRememberedValues()
{
    QFETCH(double, rememberedDpi);
    QFETCH(QString, rememberedFormat);
    QFETCH(double, rememberedPdfDpi);
    QFETCH(double, dpi);
    QFETCH(int, scale);
    QFETCH(int, width);
    QFETCH(int, format);
    QFETCH(QString, pdfDpi);

    Pv::exportBmpDpiOption = rememberedDpi;
    Pv::exportFormatOption = rememberedFormat;
    Pv::exportPdfDpiOption = rememberedPdfDpi;
    Pv::exportDxfWhiteOrBlackOption = true;
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    QVERIFY(qAbs(dialog.bmpDpi() - dpi) < 1e-9);
    // The field shows a whole number, 102 for 101.6, while bmpDpi() above keeps the exact value.
    QCOMPARE(control<QDoubleSpinBox>(dialog, "bmpDpiEdit")->value(), double(qRound(dpi)));
    QCOMPARE(control<QDoubleSpinBox>(dialog, "bmpScaleEdit")->value(), double(scale));
    QCOMPARE(control<QSpinBox>(dialog, "bmpWidthEdit")->value(), width);
    QCOMPARE(formats(dialog)->currentIndex(), format);
    QCOMPARE(control<QComboBox>(dialog, "pdfResolutionCombo")->currentText(), pdfDpi);
    QVERIFY(control<QCheckBox>(dialog, "dxfWhiteOrBlackCheck")->isChecked());
    if (format == 0)
        QCOMPARE(dialog.format(), QStringLiteral("plv"));
}

void TestExportDialog::optionPagesFollowTheFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("transparent");

    // An empty page means that the format has no options: label and stack are both hidden. The
    // five raster formats share the page bmp, and png alone offers Transparent.
    QTest::newRow("plv") << "plv" << QString() << false;
    QTest::newRow("svg") << "svg" << QString() << false;
    QTest::newRow("dxf") << "dxf" << "dxf" << false;
    QTest::newRow("pdf") << "pdf" << "pdf" << false;
    QTest::newRow("png") << "png" << "bmp" << true;
    QTest::newRow("jpg") << "jpg" << "bmp" << false;
    QTest::newRow("tiff") << "tiff" << "bmp" << false;
    QTest::newRow("bmp") << "bmp" << "bmp" << false;
    QTest::newRow("xpm") << "xpm" << "bmp" << false;
}

void TestExportDialog::optionPagesFollowTheFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, page);
    QFETCH(bool, transparent);

    // Each format is reached from another one, so the page really changes.
    Pv::exportFormatOption = format == QLatin1String("png") ? QStringLiteral("jpg") : QStringLiteral("png");
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    // isVisible() is true only when the window around a widget is shown, so the checks below need
    // this.
    dialog.show();
    selectFormat(dialog, format);
    auto *stack = control<QStackedWidget>(dialog, "optionStack");
    QCOMPARE(control<QLabel>(dialog, "optionLabel")->isVisible(), !page.isEmpty());
    QCOMPARE(stack->isVisible(), !page.isEmpty());
    if (!page.isEmpty())
        QCOMPARE(stack->currentWidget()->objectName(), page);
    // The background list belongs to the raster page alone.
    if (page != QLatin1String("bmp"))
        return;
    PvColorComboBox *combo = backgrounds(dialog);
    QCOMPARE(combo->findText(QStringLiteral("Transparent")) >= 0, transparent);
    if (transparent)
        QCOMPARE(combo->findText(QStringLiteral("Transparent")), 0);
}

void TestExportDialog::transparentBecomesWhiteOutsidePng()
{
    {
        Pv::exportFormatOption = QStringLiteral("png");
        Pv::exportBmpBackgroundOption = Qt::transparent;
        PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
        PvColorComboBox *combo = backgrounds(dialog);
        QCOMPARE(combo->currentText(), QStringLiteral("Transparent"));
        QCOMPARE(dialog.backgroundColor(), QColor(Qt::transparent));

        // Choosing jpg removes the entry while it is selected; white has to take its place.
        selectFormat(dialog, QStringLiteral("jpg"));
        QCOMPARE(combo->findText(QStringLiteral("Transparent")), -1);
        QCOMPARE(dialog.backgroundColor(), QColor(Qt::white));
    }
    {
        // A transparent background remembered from a PNG export, now opened for a JPG.
        Pv::exportFormatOption = QStringLiteral("jpg");
        Pv::exportBmpBackgroundOption = Qt::transparent;
        PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
        QCOMPARE(backgrounds(dialog)->findText(QStringLiteral("Transparent")), -1);
        QCOMPARE(dialog.backgroundColor(), QColor(Qt::white));
        // A name that no file has yet, so that no overwrite question comes up; none is queued.
        control<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("weiss"));
        PvTest::Answers answers;
        clickOk(dialog);
        QVERIFY(answers.allTaken());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting writes the replacement back, so the remembered transparent is gone even for a
        // later PNG.
        QCOMPARE(Pv::exportBmpBackgroundOption, QColor(Qt::white));
    }
    {
        // A remembered colour is kept.
        Pv::exportFormatOption = QStringLiteral("bmp");
        Pv::exportBmpBackgroundOption = QColor(Qt::black);
        PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
        QCOMPARE(dialog.backgroundColor(), QColor(Qt::black));
    }
}

void TestExportDialog::placeholderAndRememberedFolder()
{
    const QString target = m_dir.filePath(QStringLiteral("ziel"));
    {
        Pv::exportDirOption = target;
        PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
        auto *directory = control<QLineEdit>(dialog, "directoryEdit");
        // The placeholder shows the folder used when the field is empty, here the document's own;
        // the field holds the remembered folder because it exists and differs.
        QCOMPARE(directory->placeholderText(), m_dir.path());
        QCOMPARE(directory->text(), target);
        // The name ends at the first dot.
        QCOMPARE(control<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("anlage"));
        selectFormat(dialog, QStringLiteral("pdf"));
        QCOMPARE(dialog.filePath(), target + QStringLiteral("/anlage.pdf"));
        // With the field cleared, the path falls back to the placeholder's folder.
        directory->clear();
        QCOMPARE(dialog.filePath(), m_dir.filePath(QStringLiteral("anlage.pdf")));
    }
    {
        // The remembered folder is the document's own: the field stays empty.
        Pv::exportDirOption = m_dir.path();
        PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
        QVERIFY(control<QLineEdit>(dialog, "directoryEdit")->text().isEmpty());
    }
    {
        // A vanished remembered folder and a document in a missing folder.
        Pv::exportDirOption = m_dir.filePath(QStringLiteral("weg"));
        PvExportDialog dialog(nullptr, m_dir.filePath(QStringLiteral("fehlt/plan.plv")), 1188, 840);
        auto *directory = control<QLineEdit>(dialog, "directoryEdit");
        // With no usable folder at all, the documents folder takes over as the placeholder.
        QCOMPARE(directory->placeholderText(), Pv::documentsDir());
        QVERIFY(directory->text().isEmpty());
    }
}

void TestExportDialog::folderButtonAsksForAFolder()
{
    const QString target = m_dir.filePath(QStringLiteral("ziel"));
    Pv::exportDirOption = target;
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    auto *directory = control<QLineEdit>(dialog, "directoryEdit");
    PvTest::Answers answers;
    // Two answers in the order of the two clicks; the empty path stands for a cancelled chooser.
    answers.file(QStringLiteral("/daten/export")).file(QString());
    control<QPushButton>(dialog, "directoryButton")->click();
    // The path need not exist yet: it is taken over as it is, and the check comes only with OK.
    QCOMPARE(directory->text(), QStringLiteral("/daten/export"));
    QCOMPARE(answers.dialogs.size(), 1);
    const PvFileDialog::Request &request = answers.dialogs.first();
    QCOMPARE(request.caption, QStringLiteral("Export Verzeichnis auswählen"));
    QCOMPARE(request.fileMode, QFileDialog::Directory);
    QCOMPARE(request.places, 15);
    // The chooser starts in the document's folder although the field holds ziel. QDir compares the
    // folders themselves, so a trailing slash makes no difference.
    QCOMPARE(QDir(request.path), QDir(m_dir.path()));

    // A cancelled chooser leaves the field alone.
    control<QPushButton>(dialog, "directoryButton")->click();
    QCOMPARE(directory->text(), QStringLiteral("/daten/export"));
    QVERIFY(answers.allTaken());
}

void TestExportDialog::refusalsKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("missing folder") << "weg" << "plan" << "Ungültiges Verzeichnis!" << int(QMessageBox::Ok) << false;
    QTest::newRow("folder is a file") << "datei.txt" << "plan" << "Ungültiges Verzeichnis!" << int(QMessageBox::Ok) << false;
    QTest::newRow("empty name") << "ziel" << "" << "Ungültiger Dateiname!" << int(QMessageBox::Ok) << false;
    QTest::newRow("name with a slash") << "ziel" << "a/b" << "Ungültiger Dateiname!" << int(QMessageBox::Ok) << false;
    QTest::newRow("existing file, No") << "ziel" << "vorhanden" << "Datei existiert bereits. Überschreiben?"
                                        << int(QMessageBox::No) << false;
    QTest::newRow("existing file, Yes") << "ziel" << "vorhanden" << "Datei existiert bereits. Überschreiben?"
                                         << int(QMessageBox::Yes) << true;
    // An answer of 0 in this table means that no box may appear.
    QTest::newRow("new file") << "ziel" << "neu" << QString() << 0 << true;
}

void TestExportDialog::refusalsKeepTheDialogOpen()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, answer);
    QFETCH(bool, accepted);

    QFile file(m_dir.filePath(QStringLiteral("datei.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The name fits the svg format chosen below; with another suffix the file would not be found
    // and no question would come.
    QFile existing(m_dir.filePath(QStringLiteral("ziel/vorhanden.svg")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    Pv::exportFormatOption = QStringLiteral("svg");
    // Taken before the dialog is built, to prove that a refusal changes no option.
    const Remembered before = Remembered::now();
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    // open() shows the dialog without waiting for its end, so the test can go on; exec() would
    // block here.
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    control<QLineEdit>(dialog, "directoryEdit")->setText(m_dir.filePath(folder));
    control<QLineEdit>(dialog, "nameEdit")->setText(name);

    PvTest::Answers answers;
    if (answer)
        answers.box(QMessageBox::StandardButton(answer));
    clickOk(dialog);
    QVERIFY(answers.allTaken());
    QCOMPARE(answers.boxes.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        const PvTest::Answers::Box &box = answers.boxes.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Exportieren"));
        // Ok is the answer for the refusals only, which use a critical box. Questions offer Yes
        // and No with No as default, so a hasty Enter does not overwrite.
        if (answer != QMessageBox::Ok) {
            QCOMPARE(box.icon, QMessageBox::Question);
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box.defaultButton, QMessageBox::No);
        } else {
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
    }
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Pv::exportDirOption, m_dir.filePath(folder));
    } else {
        // The user's input stays for another try, nothing is remembered.
        QCOMPARE(control<QLineEdit>(dialog, "nameEdit")->text(), name);
        QVERIFY(Remembered::now() == before);
        // Closes the window that the refusal left open.
        dialog.reject();
    }
}

void TestExportDialog::pageFilesAreAskedAbout_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("question");
    // Both names give A_B once the slash is replaced, so the second page's file gets the addition
    // (2).
    const QStringList twoPages{QStringLiteral("A/B"), QStringLiteral("A_B")};
    const QString one = QStringLiteral("<p>Die Datei<br/><br/><b>%1</b><br/><br/>existiert bereits. Überschreiben?</p>");
    const QString several =
        QStringLiteral("<p>%1 Dateien existieren bereits, die erste davon:<br/><br/><b>%2</b><br/><br/>Überschreiben?</p>");
    // Regression: only "anlage.svg" was looked at, a file an export of two pages never writes.
    QTest::newRow("svg, the second page's file") << "svg" << twoPages << QStringList{"anlage.A_B (2).svg"}
                                                 << one.arg(QStringLiteral("anlage.A_B (2).svg"));
    // Raster names have no dot between drawing and page. The question names the first file in page
    // order, anlageA_B.png, although this row lists the other one first.
    QTest::newRow("png, both pages' files") << "png" << twoPages
                                            << QStringList{"anlageA_B (2).png", "anlageA_B.png"}
                                            << several.arg(QStringLiteral("2"), QStringLiteral("anlageA_B.png"));
    // The question is rich text, so the & of the page name has to be escaped in it, while the file
    // on disk keeps the plain character.
    QTest::newRow("dxf, a name markup would read") << "dxf" << QStringList{"Pumpen & Ventile", "2"}
                                                   << QStringList{"anlage.Pumpen & Ventile.dxf"}
                                                   << one.arg(QStringLiteral("anlage.Pumpen &amp; Ventile.dxf"));
    // With two pages no file is named after the drawing alone, so an existing one is not touched
    // and OK closes the dialog without a question.
    QTest::newRow("svg, only the drawing's own name") << "svg" << twoPages << QStringList{"anlage.svg"} << QString();
}

void TestExportDialog::pageFilesAreAskedAbout()
{
    QFETCH(QString, format);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, existing);
    QFETCH(QString, question);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString &name : existing) {
        // Leaving the loop body closes the file, which then exists empty.
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Pv::exportFormatOption = format;
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    dialog.setPageNames(pages);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    control<QLineEdit>(dialog, "directoryEdit")->setText(folder.path());
    control<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("anlage"));

    PvTest::Answers answers;
    if (!question.isEmpty())
        answers.box(QMessageBox::No);
    clickOk(dialog);
    QVERIFY(answers.allTaken());
    QCOMPARE(answers.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(dialog.isVisible(), !question.isEmpty());
    if (!question.isEmpty()) {
        QCOMPARE(answers.boxes.first().buttons, QMessageBox::Yes | QMessageBox::No);
        // The same dialog must accept a second try after No, with its fields unchanged.
        answers.box(QMessageBox::Yes);
        clickOk(dialog);
        QVERIFY(answers.allTaken());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
}

void TestExportDialog::acceptStoresTheChoices()
{
    Pv::exportDirOption = m_dir.filePath(QStringLiteral("ziel"));
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    // Choices on pages that the format does not show are stored too: the format is pdf, yet the
    // raster dpi, the background and the DXF check below are all remembered.
    selectFormat(dialog, QStringLiteral("pdf"));
    // Index 1 is 1200, as pdfDpi() shows at the end.
    control<QComboBox>(dialog, "pdfResolutionCombo")->setCurrentIndex(1);
    // Twice the page width, for which 203.2 dpi is stored and not the width.
    control<QSpinBox>(dialog, "bmpWidthEdit")->setValue(2376);
    control<QCheckBox>(dialog, "dxfWhiteOrBlackCheck")->setChecked(true);
    // An empty folder field is valid and remembered as it is.
    control<QLineEdit>(dialog, "directoryEdit")->clear();
    control<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("gespeichert"));
    backgrounds(dialog)->setColor(Qt::red);

    PvTest::Answers answers;
    clickOk(dialog);
    QVERIFY(answers.allTaken());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Pv::exportDirOption, QString());
    QCOMPARE(Pv::exportFormatOption, QStringLiteral("pdf"));
    QVERIFY(qAbs(Pv::exportBmpDpiOption - 203.2) < 1e-9);
    QCOMPARE(Pv::exportBmpBackgroundOption, QColor(Qt::red));
    QCOMPARE(Pv::exportPdfDpiOption, 1200.0);
    QCOMPARE(dialog.pdfDpi(), 1200.0);
    QVERIFY(Pv::exportDxfWhiteOrBlackOption);
}

void TestExportDialog::cancelStoresNothing()
{
    // All six options get known values from which the edits below differ, so that a choice stored
    // by mistake cannot go unseen. The background changes along with the format, as jpg turns
    // transparent into white.
    Pv::exportDirOption = m_dir.filePath(QStringLiteral("ziel"));
    Pv::exportFormatOption = QStringLiteral("png");
    Pv::exportBmpDpiOption = 150.0;
    Pv::exportBmpBackgroundOption = QColor(Qt::transparent);
    Pv::exportPdfDpiOption = 96.0;
    Pv::exportDxfWhiteOrBlackOption = false;
    const Remembered before = Remembered::now();

    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    selectFormat(dialog, QStringLiteral("jpg"));
    control<QSpinBox>(dialog, "bmpWidthEdit")->setValue(3000);
    control<QComboBox>(dialog, "pdfResolutionCombo")->setCurrentIndex(1);
    control<QCheckBox>(dialog, "dxfWhiteOrBlackCheck")->setChecked(true);
    control<QLineEdit>(dialog, "directoryEdit")->setText(m_dir.path());
    PvTest::Answers answers;
    control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(answers.allTaken());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(Remembered::now() == before);
}

void TestExportDialog::screenshots()
{
    // Each option page for looking at by eye: PV_SCREENSHOT_DIR names the folder.
    const QString folder = QString::fromLocal8Bit(qgetenv("PV_SCREENSHOT_DIR"));
    if (folder.isEmpty())
        QSKIP("PV_SCREENSHOT_DIR not set");
    PvExportDialog dialog(nullptr, documentFile(), 1188, 840);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // One format without options, the two pages for dxf and pdf, and the raster page with and
    // without Transparent.
    for (const char *format : {"plv", "dxf", "pdf", "png", "jpg"}) {
        selectFormat(dialog, QLatin1String(format));
        // Gives the event loop time to lay out and paint the new page before it is grabbed.
        QTest::qWait(100);
        // save() does not create the folder, so it must exist.
        QVERIFY(dialog.grab().save(folder + QStringLiteral("/export-%1.png").arg(QLatin1String(format))));
    }
    // The open format list, whose rows show the formats' descriptions.
    QComboBox *combo = formats(dialog);
    combo->showPopup();
    QTest::qWait(200);
    // The list opens in a window of its own, which a grab of the dialog would not hold.
    QVERIFY(combo->view()->window()->grab().save(folder + QStringLiteral("/export-formats.png")));
    combo->hidePopup();
}

PV_TEST_MAIN(TestExportDialog)
#include "tst_exportdialog.moc"
