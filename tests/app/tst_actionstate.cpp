/*
 * Checks a running main window from outside: a test changes the document, the page settings or a
 * global option, calls refresh(), and compares actions, fields and the status bar with what is
 * expected. Other tests send the window key, drag, drop and status tip events directly. Every data
 * row gets a window of its own, started in init() and closed in cleanup(), while the globals in Pv
 * outlive it and have to be put back. The expected texts are German, so they depend on the
 * language set in initTestCase().
 */
#include "PvTest.h"

#include "KvStatusBar.h"
#include "PathInformationDialog.h"
#include "PvAction.h"
#include "PvAnswers.h"
#include "PvModalAnswer.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvDoubleSpinBox.h"
#include "PvGuideLines.h"
#include "PvLayers.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvUnits.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>

// The refresh of every action from the document, view and options, and the window's own event
// handlers: status tips, the information key and dropped files.
class TestActionState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingBeforeStart();
    void documentStates_data();
    void documentStates();
    void snapTargetsKeepThePagesChoice();
    void gridDivisor_data();
    void gridDivisor();
    void transformTips_data();
    void transformTips();
    void deleteFollowsTheTool_data();
    void deleteFollowsTheTool();
    void decimalsAndStepTexts_data();
    void decimalsAndStepTexts();
    void modifiedMarker();
    void confirmationOutlivesTheRefresh();
    void statusTipsAndToolHint();
    void informationKey_data();
    void informationKey();
    void dragNeedsANativeName_data();
    void dragNeedsANativeName();
    void dropOpensTheFirstFile();
    void dropAsksBeforeReplacing();
    void dropDoesNothingHostLinked();
    void everySlotSignature();
    void slotsBySignature();

private:
    // Looks an action up by its key, the same names the tables below list as enabled or disabled.
    PvAction *action(const char *key) const { return m_window->action(QLatin1String(key)); }
    KvStatusBar *bar() const { return qobject_cast<KvStatusBar *>(m_window->statusBar()); }
    // As a drag delivers it: the drop goes to the window the drag entered.
    void drop(QMimeData &data)
    {
        // sendEvent() delivers at once, so the window has dealt with both events, message boxes
        // included, when drop() returns. The mime data therefore only has to live as long as this
        // call.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
    }
    void refresh()
    {
        // updateUi() does the refresh itself; the event loop pass after it lets through whatever
        // was queued, so that checks can follow immediately.
        m_window->updateUi();
        QCoreApplication::processEvents();
    }

    // Set by startMainWindow() for each row and given to closeMainWindow() afterwards. The helpers
    // above use it unchecked, so they may be called only between init() and cleanup().
    PvMainWindow *m_window = nullptr;
};

// Runs once, ahead of the first init(), because both options have to be in place before a main
// window starts.
void TestActionState::initTestCase()
{
    Pv::showSplash = false;
    Pv::language = QStringLiteral("de");
}

void TestActionState::init()
{
    // A failed check here makes QtTest skip the test function, so the tests can rely on m_window.
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestActionState::cleanup()
{
    // 25 is 0x19, the value of the "neither" row in transformTips_data(): the bits for rotating
    // (0x02) and shearing (0x04) are clear. Resetting here also covers a test that ended early at
    // a failed check.
    Pv::selectionHandleFlags = 25;
    Pv::hostProcessId = 0;
    PvTest::closeMainWindow(m_window);
}

void TestActionState::nothingBeforeStart()
{
    // The document changes while the program counts as not started, so updateUi() has a difference
    // it could show but must leave alone.
    m_window->document()->encryption().setEncrypted(true);
    PvApplication::started = false;
    m_window->updateUi();
    // Put back before the checks: a failed QVERIFY returns at once and would leave the flag false
    // for the tests that follow.
    PvApplication::started = true;
    QVERIFY(action("fileEncrypt")->isEnabled());
    QVERIFY(!action("fileDecrypt")->isEnabled());
    // The same call after the start swaps the two actions, which proves that the difference was
    // there all along.
    refresh();
    QVERIFY(!action("fileEncrypt")->isEnabled());
    QVERIFY(action("fileDecrypt")->isEnabled());
}

// Each row names a state that documentStates() builds, the actions that must then be on and off,
// and the normal status tip of the transform tool. An empty tip means that it is not compared.
void TestActionState::documentStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QString>("transformTip");
    const QString viewTip = QStringLiteral("Die Zeichnung kann nicht angezeigt werden, weil sie geschützt ist!");
    const QString encryptedTip =
        QStringLiteral("Die Zeichnung kann nicht bearbeitet werden, weil sie geschützt ist!");
    const QString protectedTip =
        QStringLiteral("Die Zeichnung kann nicht bearbeitet werden, weil sie schreibgeschützt ist!");
    // Actions that do not depend on an open page. The rows combine this list with the next two, so
    // a key added here is checked in all rows that use it.
    const QStringList files = {"fileNew", "fileOpen", "fileSave", "fileSaveAs", "fileExport", "filePrint",
                               "filePrintPreview", "fileExit", "helpContext", "helpAbout", "viewShowLibrary",
                               "viewShowStatusBar", "viewToolSmallIcons"};
    // Actions that change the drawing or how it is shown. They are off in each of the four rows
    // without an editable page and on in the plain one.
    const QStringList drawing = {"toolTransform", "toolLine", "toolPixmap", "pipette", "viewToolRotate",
                                 "viewShowOutline", "gridVisible", "snapEnabled", "viewShowRuler",
                                 "viewGridProperties", "viewShowHinting", "viewGuideLinesSetVisible",
                                 "guideLineAdd", "pageProperties", "layerProperties", "layerAdd", "pageAdd"};
    // Kept apart from the drawing actions because an encrypted or write-protected drawing that may
    // be viewed can still be zoomed.
    const QStringList zooms = {"zoomPlus", "zoomMinus", "zoomPage", "zoom1_1", "zoomPageWidth", "zoomAll"};

    // Without a page the document can still be encrypted, while zooming and its history are off.
    QTest::newRow("no page") << "no page" << files + QStringList{"fileEncrypt", "fileProperties", "toolZoom"}
                             << drawing + zooms + QStringList{"fileDecrypt", "zoomPrev", "zoomNext"}
                             << viewTip;
    // What may not be shown is not printed or exported either.
    const QStringList output = {"fileExport", "filePrint", "filePrintPreview"};
    // The 13 file actions less the three for output leave 10 that must stay on; the three move to
    // the disabled list of the next row.
    QStringList shownFiles = files;
    for (const QString &name : output)
        shownFiles.removeAll(name);
    QTest::newRow("viewing protected") << "view protected" << shownFiles + QStringList{"fileDecrypt"}
                                       << drawing + zooms + output + QStringList{"fileEncrypt", "fileProperties"}
                                       << viewTip;
    // Compared with the row above, printing, exporting and zooming are back, but editing stays off
    // and the tip gives another reason.
    QTest::newRow("encrypted, viewable") << "edit protected" << files + zooms + QStringList{"fileDecrypt"}
                                         << drawing + QStringList{"fileEncrypt", "fileProperties"}
                                         << encryptedTip;
    // Write protection is not encryption: encrypting and the file properties stay available,
    // decrypting does not.
    QTest::newRow("write-protected") << "write protected"
                                     << files + zooms + QStringList{"fileEncrypt", "fileProperties"}
                                     << drawing + QStringList{"fileDecrypt"} << protectedTip;
    // With a single page and a single layer there is nothing to order and the last one cannot be
    // deleted, though inserting works. The tip mentions shearing but not rotating, since
    // documentStates() sets only bit 0x04 for this row.
    QTest::newRow("one page, one layer")
        << "plain" << files + drawing + zooms + QStringList{"pageInsert", "layerInsert"}
        << QStringList{"pageDelete", "pagesOrder", "layerDelete", "layersOrder", "fileDecrypt", "guideLineDelete",
                       "viewGuideLinesDeleteAll", "guideLineProperties"}
        << QStringLiteral("Mit gedrückter <b>linker Maustaste</b> Elemente verschieben, skalieren, scheren. "
                          "Mit gleichzeitig gedrückter <b>Shift-Taste</b> Seitenverhältnis beim Skalieren "
                          "ändern. ");
    // 99 and 100 sit on either side of the limit. At 99 one more page may be added; at 100 adding,
    // inserting and deleting are off, while ordering and the properties remain.
    QTest::newRow("99 pages") << "99 pages" << QStringList{"pageAdd", "pageInsert", "pageDelete", "pagesOrder"}
                              << QStringList() << QString();
    QTest::newRow("100 pages") << "100 pages" << QStringList{"pagesOrder", "pageProperties"}
                               << QStringList{"pageAdd", "pageInsert", "pageDelete"} << QString();
    // The same pair of values for layers, counted on the current page instead of the document.
    QTest::newRow("99 layers") << "99 layers" << QStringList{"layerAdd", "layerInsert", "layerDelete", "layersOrder"}
                               << QStringList() << QString();
    QTest::newRow("100 layers") << "100 layers" << QStringList{"layersOrder", "layerProperties"}
                                << QStringList{"layerAdd", "layerInsert", "layerDelete"} << QString();
    // The three actions expected here are the ones the plain row lists as disabled, so one guide
    // line is what turns them on.
    QTest::newRow("a guide line") << "guide line"
                                  << QStringList{"guideLineDelete", "viewGuideLinesDeleteAll", "guideLineProperties"}
                                  << QStringList() << QString();
    // The guide line exists but is hidden: adding and deleting are off, and the action that shows
    // the lines again must stay on.
    QTest::newRow("guide lines hidden") << "guide lines hidden" << QStringList{"viewGuideLinesSetVisible"}
                                        << QStringList{"guideLineAdd", "guideLineDelete"} << QString();
}

void TestActionState::documentStates()
{
    QFETCH(QString, state);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    QFETCH(QString, transformTip);
    PvDocument *document = m_window->document();
    // Fetched before the state is built, as the first branch takes the page away from the view.
    PvPage *page = m_window->currentPage();
    QVERIFY(page);
    if (state == QLatin1String("no page")) {
        m_window->view()->setPage(nullptr);
    } else if (state == QLatin1String("view protected") || state == QLatin1String("edit protected")) {
        // Both states encrypt the document; the first word of the name decides whether viewing or
        // only editing is prohibited.
        document->encryption().setEncrypted(true);
        document->encryption().setProhibit(state.startsWith(QLatin1String("view")) ? PvEncryption::View
                                                                                      : PvEncryption::Edit);
    } else if (state == QLatin1String("write protected")) {
        // A named file the program does not hold was opened read-only.
        document->setFileName(QStringLiteral("/nowhere/plan.plv"));
    } else if (state.endsWith(QLatin1String(" pages"))) {
        // The number is the part before the blank, so "99 pages" gives 99.
        document->setCount(state.section(QLatin1Char(' '), 0, 0).toInt());
    } else if (state.endsWith(QLatin1String(" layers"))) {
        // "100 layers" gives 100 in the same way, applied to the page's layers.
        page->layers()->setCount(state.section(QLatin1Char(' '), 0, 0).toInt());
    } else if (state == QLatin1String("guide line")) {
        page->guideLines()->createObject(0);
    } else if (state == QLatin1String("guide lines hidden")) {
        page->guideLines()->createObject(0);
        page->guideLines()->setVisible(false);
    } else {
        // The plain row and any name without a branch of its own end here. Bit 0x04 alone gives
        // the tip with shearing and without rotating.
        Pv::selectionHandleFlags = 0x04;
    }
    refresh();
    // The key goes along as the message, since a bare failure would not tell which of the many
    // actions is wrong.
    for (const QString &key : enabled)
        QVERIFY2(m_window->action(key)->isEnabled(), qPrintable(key));
    for (const QString &key : disabled)
        QVERIFY2(!m_window->action(key)->isEnabled(), qPrintable(key));
    // The normal tip is compared, not the shown one, because a disabled action can show its reason
    // instead.
    if (!transformTip.isEmpty())
        QCOMPARE(action("toolTransform")->normalStatusTip(), transformTip);
    // With no page to supply a unit, the size field is expected to have one decimal.
    if (state == QLatin1String("no page"))
        QCOMPARE(m_window->geometryField(QStringLiteral("sizeX"))->decimals(), 1);
    // The item count would tell about a drawing the user may not see.
    if (state == QLatin1String("view protected"))
        QVERIFY(m_window->itemCountLabel()->isHidden());
    else if (state == QLatin1String("plain"))
        QVERIFY(!m_window->itemCountLabel()->isHidden());
}

// Switching snapping off disables the eight targets but must not lose which of them the page has
// chosen.
void TestActionState::snapTargetsKeepThePagesChoice()
{
    PvPageSettings &settings = m_window->currentPage()->settings();
    settings.snapEnabled = false;
    // The sum is 137, bits 0, 3 and 7: snapToNode, snapToCenter and snapToGrid in the array below.
    settings.snapPoints = 1 | 8 | 128;
    refresh();
    // The order is the bit order of snapPoints, as the loop uses the index as the bit number;
    // index 3 stands for 1 << 3 = 8.
    const char *targets[] = {"snapToNode", "snapToIntersection", "snapToPath", "snapToCenter", "snapToBoundingNode",
                             "snapToBoundingRect", "snapToGuide", "snapToGrid"};
    for (int i = 0; i < 8; ++i) {
        // Disabled and checked are tested separately: snapToCenter must be off yet still show its
        // check.
        QVERIFY2(!action(targets[i])->isEnabled(), targets[i]);
        QCOMPARE(action(targets[i])->isChecked(), bool(settings.snapPoints & (1 << i)));
    }
    QVERIFY(!action("snapEnabled")->isChecked());
    settings.snapEnabled = true;
    refresh();
    // snapToGuide is bit 6 and not among the chosen ones, so this shows that unchecked targets
    // become available as well.
    QVERIFY(action("snapToGuide")->isEnabled());
    QVERIFY(action("snapEnabled")->isChecked());
}

void TestActionState::gridDivisor_data()
{
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QString>("checked");
    QTest::newRow("full") << 1 << "gridFullDensity";
    QTest::newRow("half") << 2 << "gridHalfDensity";
    QTest::newRow("quarter") << 4 << "gridQuarterDensity";
    // Another divisor leaves the check where it was.
    QTest::newRow("three") << 3 << "gridHalfDensity";
}

void TestActionState::gridDivisor()
{
    QFETCH(int, divisor);
    QFETCH(QString, checked);
    PvPageSettings &settings = m_window->currentPage()->settings();
    // Starts from a known check on the half density. Only then can the row with divisor 3 tell
    // "left where it was" from "never set".
    settings.grid.docGrid = 2;
    refresh();
    settings.grid.docGrid = divisor;
    refresh();
    // All three actions are compared, so a second check left behind fails as well.
    for (const char *key : {"gridFullDensity", "gridHalfDensity", "gridQuarterDensity"})
        QCOMPARE(action(key)->isChecked(), checked == QLatin1String(key));
}

// 0x02 stands for rotating and 0x04 for shearing. The "shear" and "neither" rows carry 0x10 too,
// which has its own action but adds nothing to the text.
void TestActionState::transformTips_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("both") << (0x02 | 0x04) << "Elemente verschieben, skalieren, rotieren, scheren";
    QTest::newRow("rotate") << 0x02 << "Elemente verschieben, skalieren, rotieren";
    QTest::newRow("shear") << (0x04 | 0x10) << "Elemente verschieben, skalieren, scheren";
    QTest::newRow("neither") << 0x19 << "Elemente verschieben, skalieren";
}

void TestActionState::transformTips()
{
    QFETCH(int, flags);
    QFETCH(QString, toolTip);
    Pv::selectionHandleFlags = flags;
    refresh();
    QCOMPARE(action("toolTransform")->toolTip(), toolTip);
    // The status tip contains the tool tip word for word, so one column serves both. For 0x02 the
    // %1 becomes the text that ends in "rotieren".
    QCOMPARE(action("toolTransform")->normalStatusTip(),
             QStringLiteral("Mit gedrückter <b>linker Maustaste</b> %1. Mit gleichzeitig gedrückter "
                            "<b>Shift-Taste</b> Seitenverhältnis beim Skalieren ändern. ")
                 .arg(toolTip));
    // Each action mirrors one bit: 0x19 leaves the first two unchecked and checks the third, 0x06
    // does the reverse.
    QCOMPARE(action("viewToolRotate")->isChecked(), bool(flags & 0x02));
    QCOMPARE(action("viewToolShear")->isChecked(), bool(flags & 0x04));
    QCOMPARE(action("viewToolTransRect")->isChecked(), bool(flags & 0x10));
    // The hint in the status bar follows at once.
    QCOMPARE(bar()->messageLabel()->text(), action("toolTransform")->statusTip());
}

// The second column says whether the delete action keeps its shortcuts. The two text tools expect
// none, which leaves the Del key to the text being edited.
void TestActionState::deleteFollowsTheTool_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("keys");
    QTest::addColumn<QString>("tip");
    QTest::newRow("transform") << int(Pv::ToolTransform) << true << "Ausgewählte Elemente löschen";
    QTest::newRow("node") << int(Pv::ToolNode) << true << "Ausgewählte Knoten löschen";
    QTest::newRow("edit text") << int(Pv::ToolEdit) << false << "Ausgewählten Text löschen";
    QTest::newRow("text") << int(Pv::ToolText) << false << "Ausgewählten Text löschen";
    QTest::newRow("line") << int(Pv::ToolLine) << true << "Ausgewählte Elemente löschen";
}

void TestActionState::deleteFollowsTheTool()
{
    QFETCH(int, tool);
    QFETCH(bool, keys);
    QFETCH(QString, tip);
    // The column holds an int because the table is typed that way, so it is turned back into the
    // tool here.
    m_window->updateTool(Pv::ToolState(tool));
    QCoreApplication::processEvents();
    PvAction *remove = action("editDelete");
    // The normal tip again, as the action need not be enabled when nothing is selected.
    QCOMPARE(remove->normalStatusTip(), tip);
    if (keys) {
        // Del as the platform binds it, and Ctrl+E.
        QVERIFY(remove->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
        QVERIFY(remove->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_E)));
    } else {
        QVERIFY(remove->shortcuts().isEmpty());
    }
}

void TestActionState::decimalsAndStepTexts_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mm, 15°") << 1 << 1 << 15.0 << "15";
    QTest::newRow("cm quarter, 22.5°") << 2 << 4 << 22.5 << "22.5";
    QTest::newRow("px, 90°") << 0 << 2 << 90.0 << "90";
}

void TestActionState::decimalsAndStepTexts()
{
    QFETCH(int, unit);
    QFETCH(int, divisor);
    QFETCH(double, step);
    QFETCH(QString, shown);
    PvPageSettings &settings = m_window->currentPage()->settings();
    settings.gridUnit = unit;
    settings.grid.docGrid = divisor;
    // Both fields are set before the refresh, because the action texts are built from their
    // values.
    m_window->geometryField(QStringLiteral("rotateStep"))->setValue(step);
    m_window->geometryField(QStringLiteral("sizeFactor"))->setValue(1.5);
    refresh();
    // One or two fields from each group stand for the rest. The expected number comes from
    // unitDecimals(), so this tests that the fields follow unit and divisor, not which number is
    // right.
    for (const char *name : {"sizeX", "sizeHeight", "originY", "nodeDeltaX"})
        QCOMPARE(m_window->geometryField(QLatin1String(name))->decimals(), Pv::unitDecimals(unit, divisor));
    PvAction *left = m_window->geometryAction(QStringLiteral("angleRotateLeft"));
    // Text, icon text and tool tip are worded differently but share the number; with 22.5 they
    // begin "22.5° links drehen", "22.5° links" and "Um 22.5° nach".
    QCOMPARE(left->text(), QStringLiteral("%1° links drehen").arg(shown));
    QCOMPARE(left->iconText(), QStringLiteral("%1° links").arg(shown));
    QCOMPARE(left->toolTip(), QStringLiteral("Um %1° nach links drehen").arg(shown));
    PvAction *right = m_window->geometryAction(QStringLiteral("angleRotateRight"));
    QCOMPARE(right->text(), QStringLiteral("%1° rechts drehen").arg(shown));
    QCOMPARE(right->toolTip(), QStringLiteral("Um %1° nach rechts drehen").arg(shown));
    // The factor uses the same number format, 1.5 set above being shown as "1.5".
    QCOMPARE(m_window->geometryAction(QStringLiteral("sizeUp"))->text(), QStringLiteral("Um Faktor 1.5 vergrößern"));
    QCOMPARE(m_window->geometryAction(QStringLiteral("sizeDown"))->toolTip(),
             QStringLiteral("Um Faktor 1.5 verkleinern"));
    // The unit menu shows the page's unit.
    QMenu *units = nullptr;
    // The menu is found by its title, mnemonic sign included, so a changed title ends the test at
    // the check below.
    for (QMenu *menu : m_window->findChildren<QMenu *>()) {
        if (menu->title() == QLatin1String("&Einheit"))
            units = menu;
    }
    QVERIFY(units);
    // Each entry keeps its unit number as data. Comparing all of them makes sure that the check
    // has left the entry of the previous unit.
    for (QAction *entry : units->actions())
        QCOMPARE(entry->isChecked(), entry->data().toInt() == unit);
}

void TestActionState::modifiedMarker()
{
    QVERIFY(!m_window->isWindowModified());
    // The document's flag reaches the window only through the refresh, in both directions; the
    // last step also leaves the document unmodified for cleanup().
    m_window->document()->setModified(true);
    refresh();
    QVERIFY(m_window->isWindowModified());
    m_window->document()->setModified(false);
    refresh();
    QVERIFY(!m_window->isWindowModified());
}

void TestActionState::confirmationOutlivesTheRefresh()
{
    // Given 2000 ms, the message is still due when the refresh follows at once, so the tool's hint
    // must not replace it.
    bar()->showMessage(QStringLiteral("Datei wurde gespeichert"), 2000);
    refresh();
    QCOMPARE(bar()->messageLabel()->text(), QStringLiteral("Datei wurde gespeichert"));
    // Once it is gone the next refresh brings the hint back.
    bar()->clearMessage();
    refresh();
    QCOMPARE(bar()->messageLabel()->text(), action("toolTransform")->statusTip());
}

void TestActionState::statusTipsAndToolHint()
{
    // Qt sends this event when the pointer rests on an action; sending it directly spares the test
    // from moving a pointer.
    QStatusTipEvent tip(QStringLiteral("Öffnet eine Plenvo Datei"));
    QVERIFY(QCoreApplication::sendEvent(m_window, &tip));
    QCOMPARE(bar()->messageLabel()->text(), QStringLiteral("Öffnet eine Plenvo Datei"));
    // A tip stands alone. The icon belongs to the tool's hint, which is checked next.
    QVERIFY(bar()->iconLabel()->isHidden());

    // An ending tip brings the tool's hint back with the information icon.
    m_window->updateTool(Pv::ToolLine);
    // Braces are needed: with round brackets the line would declare a function. Qt reports the end
    // of a status tip by an empty text.
    QStatusTipEvent end{QString()};
    QCoreApplication::sendEvent(m_window, &end);
    QCOMPARE(bar()->messageLabel()->text(), action("toolLine")->statusTip());
    QVERIFY(!bar()->iconLabel()->isHidden());
    // A visible label could still be empty, so the picture itself is checked too.
    QVERIFY(!bar()->iconLabel()->pixmap()->isNull());
    QVERIFY(action("toolLine")->isChecked());

    // The picture tool has no hint: the icon stands alone.
    m_window->view()->setTool(Pv::ToolPixmap);
    // The same event object is sent again; only the tool has changed in between.
    QCoreApplication::sendEvent(m_window, &end);
    QVERIFY(bar()->messageLabel()->text().isEmpty());
    QVERIFY(!bar()->iconLabel()->isHidden());
}

// Ctrl and Alt are both required, and Shift may be held as well. The second column picks the
// widget that receives the key.
void TestActionState::informationKey_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("inTheDrawing");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Ctrl+Alt") << int(Qt::ControlModifier | Qt::AltModifier) << false << true;
    QTest::newRow("Ctrl+Alt in the drawing") << int(Qt::ControlModifier | Qt::AltModifier) << true << true;
    QTest::newRow("Ctrl+Alt+Shift") << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << false
                                    << true;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << false << false;
    QTest::newRow("Alt") << int(Qt::AltModifier) << false << false;
}

void TestActionState::informationKey()
{
    QFETCH(int, modifiers);
    QFETCH(bool, inTheDrawing);
    QFETCH(bool, opens);
    // Starts as false, so only the callback can make it true and a dialog that never opened cannot
    // pass for one without a parent.
    bool parentless = false;
    // Has to exist before the key is sent, because a modal dialog keeps sendEvent() from
    // returning. The callback notes the parent and then closes the dialog.
    PvTest::ModalAnswer<PathInformationDialog> closer(QStringLiteral("Pfadinformationen"), [&](PathInformationDialog *dialog) {
        parentless = !dialog->parentWidget();
        dialog->reject();
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_I, Qt::KeyboardModifiers(modifiers));
    // Keys the drawing does not use reach the window.
    QCoreApplication::sendEvent(inTheDrawing ? static_cast<QWidget *>(m_window->view())
                                             : static_cast<QWidget *>(m_window),
                                &press);
    // taken() tells whether the dialog appeared; the rows with only one of the two keys expect
    // that it did not.
    QCOMPARE(closer.taken(), opens);
    // Checked only where a dialog is expected, as otherwise the callback never runs.
    if (opens)
        QVERIFY(parentless);
    QVERIFY(m_window->findChildren<PathInformationDialog *>().isEmpty());
}

// The names arrive as text, one address on each line. A single ".plv" is enough even with a ".dxf"
// beside it, and the ending counts only in small letters.
void TestActionState::dragNeedsANativeName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("drawing") << "file:///home/u/plan.plv" << true;
    QTest::newRow("two files") << "file:///home/u/a.plv\nfile:///home/u/b.dxf" << true;
    QTest::newRow("capitals") << "file:///home/u/PLAN.PLV" << false;
    QTest::newRow("other format") << "file:///home/u/plan.dxf" << false;
}

void TestActionState::dragNeedsANativeName()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Refused to begin with, so acceptance can only come from the window's handler.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(m_window, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
}

void TestActionState::dropOpensTheFirstFile()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("erste.plv"));
    const QString second = dir.filePath(QStringLiteral("zweite.plv"));
    // Both files are real drawings, so opening the second by mistake would succeed and be noticed
    // by its name.
    for (const QString &name : {first, second}) {
        PvDocument document;
        QVERIFY(document.saveAs(name));
    }
    // Created before the drop, as it answers and records the message boxes that appear while the
    // event is handled.
    PvTest::Answers answers;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    drop(data);
    // The local path as it is, not cut down to a relative one.
    QCOMPARE(m_window->document()->fileName(), first);
    QVERIFY(answers.boxes.isEmpty());

    // An address that is no local file fails with the load message; the drawing stays.
    PvDocument *before = m_window->document();
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("http://example.invalid/plan.plv"))});
    drop(remote);
    QCOMPARE(m_window->document(), before);
    QCOMPARE(answers.boxes.size(), 1);
}

void TestActionState::dropAsksBeforeReplacing()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("plan.plv"));
    {
        PvDocument document;
        QVERIFY(document.saveAs(name));
    }
    PvDocument *changed = m_window->document();
    // Only a changed drawing calls for a question; dropOpensTheFirstFile() shows that an unchanged
    // one is replaced without any.
    changed->setModified(true);
    PvTest::Answers answers;
    // The answer is queued ahead of the drop, since the question comes up inside it.
    answers.box(QMessageBox::Cancel);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(name)});
    drop(data);
    // Exactly one box: the question was asked, and after Cancel no load was tried that could have
    // reported something.
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(m_window->document(), changed);
    // Cleared so that cleanup() does not close a window with unsaved changes.
    changed->setModified(false);
}

void TestActionState::dropDoesNothingHostLinked()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("plan.plv"));
    {
        PvDocument document;
        QVERIFY(document.saveAs(name));
    }
    PvDocument *before = m_window->document();
    // Marked as changed on purpose: a drop that was handled after all would ask about it, and the
    // box would turn up in the last check.
    before->setModified(true);
    PvTest::Answers answers;
    // Any value other than 0 counts as linked to a host, so the number itself has no meaning.
    Pv::hostProcessId = 4711;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(name)});
    drop(data);
    // Back to 0 before the checks, so a failing one does not leave the link set while the window
    // is closed.
    Pv::hostProcessId = 0;
    QCOMPARE(m_window->document(), before);
    QVERIFY(answers.boxes.isEmpty());
    before->setModified(false);
}

void TestActionState::everySlotSignature()
{
    // Connections are made by these signatures, so each must be there as written.
    const QStringList signatures = {
        "setGridUnitToCurrentPage()", "setup()", "fileNew()", "fileOpen()", "fileSave()", "fileSaveAs()",
        "filePrint()", "filePrintPreview(QPrinter*)", "filePrintPreview()", "fileExport()", "fileEncrypt()",
        "fileDecrypt()", "fileProperties()", "templateNew()", "templateNewMore()", "recentOpen()", "recentClear()",
        "editUndo()", "editRedo()", "editDelete()", "editCopy()", "editPaste()", "editCut()", "editDuplicate()",
        "editSelectAll()", "editClearSelect()", "editItemProperties()", "textCharMap()", "gridVisible(bool)",
        "snapEnabled(bool)", "snapToNode(bool)", "snapToIntersection(bool)", "snapToPath(bool)",
        "snapToCenter(bool)", "snapToBoundingNode(bool)", "snapToBoundingRect(bool)", "snapToGuide(bool)",
        "snapToGrid(bool)", "gridFullDensity()", "gridHalfDensity()", "gridQuarterDensity()", "guideLineAdd()",
        "guideLineDelete()", "guideLineProperties()", "guideLineProperties(PvGuideLine*)",
        "guideLineProperties(PvGuideLine*,bool)", "guideLineMenu()", "viewToolRotate(bool)",
        "viewToolShear(bool)", "viewToolTransRect(bool)", "viewShowOutline(bool)", "viewToggleFullScreen()",
        "viewGridProperties()", "viewUpdateBkImage(bool,int)", "viewShowRuler(bool)", "viewShowStatusBar(bool)",
        "viewShowLibrary(bool)", "viewShowFileToolBar(bool)", "viewShowEditToolBar(bool)",
        "viewShowUndoToolBar(bool)", "viewShowZoomToolBar(bool)", "viewShowGroupToolBar(bool)",
        "viewShowArrangeToolBar(bool)", "viewShowAlignToolBar(bool)", "viewShowStyleToolBar(bool)",
        "viewShowGeometryToolBar(bool)", "viewShowToolToolBar(bool)", "viewShowViewToolBar(bool)",
        "viewShowSnapToolBar(bool)", "viewShowGridToolBar(bool)", "viewToolBarLocked(bool)",
        "viewToolSmallIcons(bool)", "viewToolIconText(bool)", "viewToolSmallIconText(bool)",
        "viewShowHinting(bool)", "viewAutoUpdate(bool)", "viewBkImageProperties()", "viewStandardDesktop()",
        "viewMinimalDesktop()", "viewMaximalDesktop()", "viewUserDesktop()", "viewSaveUserDesktop()",
        "viewGuideLinesDeleteAll()", "viewGuideLinesSetVisible(bool)", "viewSnapToProperties()", "layerAdd()",
        "layerInsert()", "layerDelete()", "layersOrder()", "layersMoveSelection()", "layerToggleLocked()",
        "layerToggleVisible()", "layerTogglePrintable()", "layerProperties(PvLayer*,QString,QString)",
        "layerProperties()", "setLayer(int,bool)", "setLayer(int)", "setLayer(PvLayer*,bool)",
        "setLayer(PvLayer*)", "layerMenuSelectionChanged()", "pageMenuSelectionChanged()", "pageAdd()",
        "pageInsert()", "pageDelete()", "pagesOrder()", "pageProperties(PvPage*,Pv::PageArea,QString,QString)",
        "pageProperties(Pv::PageArea)", "pageProperties()", "paperProperties()", "headerProperties()",
        "footerProperties()", "frameProperties()", "extrasOptions()", "helpContext()", "helpViewerClosed()",
        "helpAbout()", "zoomComboChanged()", "zoomComboHighlighted(Pv::ZoomState,QString)",
        "updateGeometryToolBar()", "updateFileSystem(QString)", "viewModified()", "viewChanged()", "updatePen()",
        "updateBrush()", "updateFont()", "updateSelection()", "updateSelectionSize(bool,QPoint*)",
        "updateScale()", "updateUndoRedo()", "updateEditMode()", "updatePasteAction()", "toolGroupUncheck()",
        "toolGroupTriggered(QAction*)", "updateTool(Pv::ToolState)", "styleTabChanged(int)",
        "updateStyle(Pv::StyleState)", "setCurPenStyle()", "setCurPenWidth()", "setCurPenColor()",
        "setCurPenBkColor()", "setCurPenTransparency()", "setCurPenCap()", "setCurPenJoin()",
        "setCurPenAntialiasing()", "setCurBrushStyle()", "setCurBrushColor()", "setCurBrushPatternColor()",
        "setCurBrushPatternBkColor()", "setCurBrushGradientColors()", "setCurBrushGradientColor1()",
        "setCurBrushGradientColor2()", "setCurBrushGradientLightness()", "setCurBrushTransparency()",
        "setCurBrushPattern()", "setCurBrushGradientDirection()", "setCurBrushGradient()", "setCurBrushTexture()",
        "setCurFontFamily(QString)", "setCurFontPixelSize(float)", "setCurFontForeground(QColor)",
        "setCurFontBackground(QColor)", "setCurFontBold(bool)", "setCurFontItalic(bool)",
        "setCurFontUnderline(bool)", "setCurFontNarrow(bool)", "setCurFontLeft()", "setCurFontHCenter()",
        "setCurFontRight()", "setCurFontJustify()", "setCurFontTop()", "setCurFontVCenter()",
        "setCurFontBottom()", "textHAlign()", "textVAlign()", "textScript()", "setCurFontNormalScript()",
        "setCurFontSuperScript()", "setCurFontSubScript()", "setCurFixedSize(bool)", "geometryTabChanged(int)",
        "toggleGeometryLocked()", "geometryChanged(Pv::GeometryState)", "sizeSetXPos()", "sizeSetYPos()",
        "sizeSetWidth()", "sizeSetHeight()", "sizeUp()", "sizeDown()", "angleSet()", "angleRotateLeft()",
        "angleRotateRight()", "originSetPos()", "originSetState()", "transformSet()", "nodeSetXPos()",
        "nodeSetYPos()", "nodeSetDeltaX()", "nodeSetDeltaY()", "rectSetWidth()", "rectSetHeight()",
        "roundRectSetRadius()", "ellipseSetStartAngle()", "ellipseSetStopAngle()", "prevPage()", "nextPage()",
        "setPage(int)", "helpCheckUpdate()", "autoCheckUpdate()", "updateFound(bool,QString)",
        "updateAnnouncementShown()", "updateUi()", "showContextMenuMessage(QAction*)",
        "showContextMenu(QMenu&,QPoint)", "showContextPageMenu()", "showContextLayerMenu()",
        "showContextNodeMenu()", "showContextItemMenu()", "showContextEditMenu()", "showContextGuideLineMenu()",
        "showContextRulerCornerMenu()", "showContextDefaultMenu(Pv::PageArea)"};
    // indexOfSlot() compares plain text in Qt's normalized form, which is why the list has no
    // blanks after commas and no const references. A slot with default arguments has one entry for
    // each way of calling it, such as setLayer(int,bool) and setLayer(int).
    const QMetaObject *meta = m_window->metaObject();
    for (const QString &signature : signatures)
        QVERIFY2(meta->indexOfSlot(signature.toLatin1().constData()) >= 0, qPrintable(signature));
    // The static meta-object will do here, since only the class is examined.
    const QMetaObject &status = KvStatusBar::staticMetaObject;
    for (const char *signature : {"showMessage(QString,int)", "showMessage(QString)", "showIconMessage(QString,QPixmap,int)",
                                  "showInfoMessage(QString,int)", "showWarningMessage(QString,int)", "clearMessage()"})
        QVERIFY2(status.indexOfSlot(signature) >= 0, signature);
    QVERIFY(PvApplication::staticMetaObject.indexOfSlot("processBeforeQuit()") >= 0);
    // The bool slots report through the meta-object system.
    for (const char *name : {"fileSave", "fileSaveAs", "guideLineProperties"})
        QCOMPARE(QMetaType::typeName(meta->method(meta->indexOfSlot(
                     QByteArray(name).append("()").constData())).returnType()), "bool");
}

void TestActionState::slotsBySignature()
{
    // The bool result comes back through invokeMethod; without a guide line there is nothing to edit.
    bool result = true;
    QVERIFY(QMetaObject::invokeMethod(m_window, "guideLineProperties", Q_RETURN_ARG(bool, result)));
    QVERIFY(!result);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("plan.plv"));
    // Saving under a name first gives fileSave() a file to write to, so it need not ask for one.
    QVERIFY(m_window->saveFile(name, true));
    // Turned round again for the second call, which has to report success.
    result = false;
    QVERIFY(QMetaObject::invokeMethod(m_window, "fileSave", Q_RETURN_ARG(bool, result)));
    QVERIFY(result);

    // A connection by the one-argument form acts with reset false.
    PvPage *page = m_window->currentPage();
    // Three layers have the indices 0 to 2, so the 2 set below is the last valid one.
    page->layers()->setCount(3);
    m_window->updateUi();
    // A spin box serves as a handy sender of an int. It starts at 0, so setting 2 is a change and
    // emits the signal.
    QSpinBox box;
    // The string form of connect() looks the slot up at run time and returns a connection that
    // tests as false if the signature is missing.
    QVERIFY(connect(&box, SIGNAL(valueChanged(int)), m_window, SLOT(setLayer(int))));
    box.setValue(2);
    QCOMPARE(page->layers()->currentIndex(), 2);

    // The status bar keeps a message sent without time-out.
    QSpinBox text;
    // textChanged(QString) fits the one-argument showMessage(), the form without a time-out.
    QVERIFY(connect(&text, SIGNAL(textChanged(QString)), bar(), SLOT(showMessage(QString))));
    text.setValue(7);
    // A short wait in the event loop, so that a message which did expire at once would be gone by
    // the comparison.
    QTest::qWait(50);
    QCOMPARE(bar()->messageLabel()->text(), QStringLiteral("7"));
}

// The moc output is included after this because the class with Q_OBJECT is declared in a source
// file, not in a header.
PV_TEST_MAIN(TestActionState)
#include "tst_actionstate.moc"
