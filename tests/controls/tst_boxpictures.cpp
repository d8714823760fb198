/*
 * Draws the property combo boxes closed and open and fails when a picture comes out empty or a
 * closed box has the wrong height. Each test builds a window with a list of named boxes, sets the
 * states worth seeing, and passes both to drawBoxes(), which does the layout, the drawing and the
 * checks. The names become the file names of saved pictures, so they have to differ within a run.
 * The boxes are children of a window on the stack and are deleted with it.
 */
#include "PvTest.h"

#include "PvAntialiasingComboBox.h"
#include "PvBrushGradientComboBox.h"
#include "PvBrushPatternComboBox.h"
#include "PvBrushStyleComboBox.h"
#include "PvBrushTextureComboBox.h"
#include "PvColor.h"
#include "PvColorComboBox.h"
#include "PvFontComboBox.h"
#include "PvFontSizeComboBox.h"
#include "PvLightnessComboBox.h"
#include "PvOriginComboBox.h"
#include "PvPenCapComboBox.h"
#include "PvPenJoinComboBox.h"
#include "PvPenStyleComboBox.h"
#include "PvPenWidthComboBox.h"
#include "PvTransparencyComboBox.h"
#include "PvZoomComboBox.h"

#include <QAbstractItemView>
#include <QDir>
#include <QHBoxLayout>
#include <QScreen>

namespace {

// Lays the boxes out in the window, shows it, and draws each box closed and with its list open.
void drawBoxes(QWidget &window, QHBoxLayout *layout, const QList<QPair<QString, PvComboBox *>> &boxes,
               const QString &sheet, const QStringList &screenShots = QStringList())
{
    // Unset, the variable gives an empty string: nothing is saved, but the boxes are still drawn
    // and checked.
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    for (const auto &box : boxes)
        layout->addWidget(box.second);
    window.show();
    // A failed check returns from this function and not from the test that called it, so the tests
    // make this call their last step.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!folder.isEmpty())
        QVERIFY(window.grab().save(QDir(folder).filePath(sheet)));
    for (const auto &box : boxes) {
        const QPixmap closed = box.second->grab();
        QVERIFY(!closed.isNull());
        // The height of a pixmap counts device pixels, so a scaled display would change this
        // number.
        QCOMPARE(closed.height(), 26);
        if (!folder.isEmpty())
            QVERIFY(closed.save(QDir(folder).filePath(box.first + QStringLiteral("-closed.png"))));
        // A disabled box is drawn closed and its list is left out.
        if (!box.second->isEnabled())
            continue;
        box.second->showPopup();
        // The view sits inside a popup window of its own; grabbing that window takes in the list's
        // frame as well.
        QWidget *popup = box.second->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QPixmap list = popup->grab();
        QVERIFY(!list.isNull());
        if (!folder.isEmpty()) {
            QVERIFY(list.save(QDir(folder).filePath(box.first + QStringLiteral("-list.png"))));
            // The whole screen, where the window system shows one: the list where it opened.
            if (screenShots.contains(box.first)) {
                // Gives the window system a moment to put the list on the screen, since this
                // picture is taken from there and not from the widget.
                QTest::qWait(50);
                const QPixmap screen = box.second->screen()->grabWindow(0);
                // A platform that cannot grab the screen gives a null pixmap, which is not counted
                // as a failure.
                if (!screen.isNull())
                    QVERIFY(screen.save(QDir(folder).filePath(box.first + QStringLiteral("-screen.png"))));
            }
        }
        // Closed again before the next box opens its own list.
        box.second->hidePopup();
    }
}

} // namespace

// Every property box is drawn closed and with its list open; with PV_SCREENSHOT_DIR set the
// pictures are saved there for a look.
class TestBoxPictures : public QObject
{
    Q_OBJECT
private slots:
    void boxesAreDrawn();
    void colorAndFillBoxesAreDrawn();
};

void TestBoxPictures::boxesAreDrawn()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *width = new PvPenWidthComboBox(&window, 5.0f);
    width->setCurrentRealData(1.0);
    auto *origin = new PvOriginComboBox(&window);
    auto *freeOrigin = new PvOriginComboBox(&window);
    // Index -1 leaves the box without a current entry, so the closed picture shows that state
    // beside the ordinary origin box.
    freeOrigin->setCurrentIndex(-1);
    auto *lightness = new PvLightnessComboBox;
    // Made without a parent, so it is given one here and is deleted with the window like the rest.
    lightness->setParent(&window);
    auto *disabled = new PvPenCapComboBox(&window);
    disabled->setEnabled(false);
    const QList<QPair<QString, PvComboBox *>> boxes = {
        {"transparency", new PvTransparencyComboBox(&window)},
        {"antialiasing", new PvAntialiasingComboBox(&window)},
        {"width", width},
        {"style", new PvPenStyleComboBox(&window)},
        {"cap", new PvPenCapComboBox(&window)},
        {"capDisabled", disabled},
        {"join", new PvPenJoinComboBox(&window)},
        {"lightness", lightness},
        {"origin", origin},
        {"originFree", freeOrigin},
        {"zoom", new PvZoomComboBox(&window)},
        {"family", new PvFontComboBox(&window)},
        {"size", new PvFontSizeComboBox(&window)},
    };
    drawBoxes(window, layout, boxes, QStringLiteral("boxes.png"), {QStringLiteral("family")});
}

void TestBoxPictures::colorAndFillBoxesAreDrawn()
{
    // The colour table is set up before a colour box is made, because the boxes take their lists
    // from it.
    PvColor::initColorTable();
    // Added before the boxes are filled, so that the named box below lists this colour and can
    // select it.
    PvColorComboBox::addUserColor(QColor(10, 120, 30));
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QList<QPair<QString, PvComboBox *>> boxes;
    const char *const modes[] = {"colorSwatch", "colorPen", "colorBrush", "colorCan", "colorText"};
    // The mode is both the icon mode of the box and the index of its name, so the array needs an
    // entry for each of the modes 0 to 4.
    for (int mode = 0; mode <= 4; ++mode) {
        auto *box = new PvColorComboBox(&window, mode, true);
        // Mode 4 shows the "none" entry, which exists because the box is made with none allowed.
        box->setColor(mode == 4 ? QColor(Pv::noColor) : QColor(Qt::red));
        boxes.append({QLatin1String(modes[mode]), box});
    }
    // Each mode disabled, with a colour that shows up grey.
    for (int mode = 0; mode <= 4; ++mode) {
        auto *box = new PvColorComboBox(&window, mode, true);
        box->setColor(QColor(Qt::red));
        box->setEnabled(false);
        boxes.append({QLatin1String(modes[mode]) + QStringLiteral("Disabled"), box});
    }
    auto *disabled = new PvColorComboBox(&window, 1, false);
    disabled->setColor(Qt::blue);
    disabled->setEnabled(false);
    boxes.append({QStringLiteral("colorDisabled"), disabled});
    auto *named = new PvColorComboBox(&window);
    // A box made without an icon mode starts empty and would ignore setColor() until it is filled.
    named->fillPalette();
    named->setColor(QColor(10, 120, 30));
    boxes.append({QStringLiteral("colorNamed"), named});
    auto *greys = new PvColorComboBox(&window);
    greys->fillGreys();
    // A grey box selects the entry with the nearest value, so 120 need not be in its list.
    greys->setColor(QColor(120, 120, 120));
    boxes.append({QStringLiteral("colorGreys"), greys});
    auto *style = new PvBrushStyleComboBox(&window);
    style->setBrushStyle(PvBrush::GradientFill);
    boxes.append({QStringLiteral("fillStyle"), style});
    auto *pattern = new PvBrushPatternComboBox(&window);
    pattern->setCurrentData(PvBrush::DiagCrossPattern);
    boxes.append({QStringLiteral("fillPattern"), pattern});
    auto *gradient = new PvBrushGradientComboBox(&window);
    gradient->setDirection(PvBrush::RadialGradient);
    gradient->setCurrentIndex(0);
    boxes.append({QStringLiteral("fillGradient"), gradient});
    auto *texture = new PvBrushTextureComboBox(&window);
    texture->setCurrentData(22);
    boxes.append({QStringLiteral("fillTexture"), texture});

    drawBoxes(window, layout, boxes, QStringLiteral("colorfill.png"),
              {QStringLiteral("colorSwatch"), QStringLiteral("fillTexture")});
}

PV_TEST_MAIN(TestBoxPictures)
#include "tst_boxpictures.moc"
