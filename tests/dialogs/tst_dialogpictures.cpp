/*
 * Opens four dialogs with realistic contents and checks what they share: title-bar buttons, size
 * grip, window icon and a picture that can be grabbed. pictures() prepares a page, a guide line,
 * texts and a font, and passes each dialog to look(), which shows it, checks it and saves the
 * picture if a folder is set.
 */
#include "PvTest.h"

#include "PvCharDialog.h"
#include "PvCharWidget.h"
#include "PvColor.h"
#include "PvGridDialog.h"
#include "PvGuideLine.h"
#include "PvGuideLineDialog.h"
#include "PvGuideLines.h"
#include "PvSnapToDialog.h"
#include "PvTestPages.h"

#include <QCheckBox>
#include <QDir>

// What a person sees of the grid, guide-line and snap dialogs and the character map. With
// PV_SCREENSHOT_DIR set the pictures are saved there for a look.
class TestDialogPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pictures();

private:
    void look(QDialog *dialog, const QString &name, bool resizable);
};

void TestDialogPictures::initTestCase()
{
    // Runs once, before any dialog is built.
    PvColor::initColorTable();
}

void TestDialogPictures::look(QDialog *dialog, const QString &name, bool resizable)
{
    // No "?" button, no minimise or maximise button.
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog->isSizeGripEnabled(), resizable);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(!dialog->windowIcon().isNull());
    const QPixmap picture = dialog->grab();
    QVERIFY(!picture.isNull());
    // Without the variable the folder is empty and nothing is written. With it, a failed save
    // fails the test, so the folder has to exist.
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(picture.save(QDir(folder).filePath(name)));
}

void TestDialogPictures::pictures()
{
    PvTestPages pages;
    pages.createObject(0);
    pages.createObject(0);
    PvPage *page = pages.pageAt(0);
    // The grid settings are changed before the dialog is built on this page.
    page->settings().grid.docGrid = 2;
    page->settings().grid.gridType = 1;

    PvGridDialog grid(nullptr, page);
    look(&grid, QStringLiteral("grid.png"), false);

    // createObject returns a more general type, so the result is cast before position and angle
    // can be set.
    auto *line = qobject_cast<PvGuideLine *>(page->guideLines()->createObject(0));
    line->setPosition(QPointF(400, 300));
    line->setAngle(90);
    PvGuideLineDialog guideLine(nullptr);
    guideLine.setGuideLine(line);
    look(&guideLine, QStringLiteral("guideline.png"), false);

    PvSnapToDialog snap(nullptr, page);
    // The texts the main window gives the boxes from its snap actions.
    const QStringList texts = {"An &Knoten einrasten", "An &Schnittpunkten einrasten", "An Umriss&linien einrasten",
                               "An &Mittelpunkten einrasten", "An &Ecken von umschließendem Rechteck einrasten",
                               "An &umschließendem Rechteck einrasten", "An &Hilfslinien einrasten",
                               "An &Gitter einrasten"};
    // The texts are matched to the check boxes by position, so their order has to follow
    // targetChecks(), which needs at least eight entries.
    for (int i = 0; i < texts.size(); ++i)
        snap.targetChecks().at(i)->setText(texts.at(i));
    look(&snap, QStringLiteral("snap.png"), false);

    PvCharDialog charMap(nullptr);
    PvFont font;
    // The font comes first, since the grid has no characters to show without one.
    charMap.charWidget()->setFont(font);
    // This call already shows the dialog; showing it again in look() does no harm.
    charMap.setCurrentChar(QChar(0xE9));
    look(&charMap, QStringLiteral("charmap.png"), true);
}

PV_TEST_MAIN(TestDialogPictures)
#include "tst_dialogpictures.moc"
