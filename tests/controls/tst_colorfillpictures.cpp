/*
 * Puts a row of colour and brush boxes into one window, each preset to a value, and checks that
 * each one draws. The boxes are collected in a list with a picture name, laid out in list order
 * and shown. They are then grabbed in turn: closed first and, if enabled, with the popup open. No
 * reference pictures are compared; the checks ask for non-null grabs and a closed height of 26
 * pixels.
 */
#include "PvTest.h"

#include "PvBrushGradientComboBox.h"
#include "PvBrushPatternComboBox.h"
#include "PvBrushStyleComboBox.h"
#include "PvBrushTextureComboBox.h"
#include "PvColor.h"
#include "PvColorComboBox.h"

#include <QAbstractItemView>
#include <QDir>
#include <QHBoxLayout>

// The colour and fill boxes are drawn closed and with their lists open; with PV_SCREENSHOT_DIR
// set the pictures are saved there for a look.
class TestColorFillPictures : public QObject
{
    Q_OBJECT
private slots:
    void boxesAreDrawn();
};

void TestColorFillPictures::boxesAreDrawn()
{
    PvColor::initColorTable();
    PvColorComboBox::addUserColor(QColor(10, 120, 30));
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QList<QPair<QString, PvComboBox *>> boxes;
    const char *const modes[] = {"colorSwatch", "colorPen", "colorBrush", "colorCan", "colorText"};
    // The loop value is both the constructor's mode and the index into modes, so a further mode
    // needs a name there and a higher bound.
    for (int mode = 0; mode <= 4; ++mode) {
        auto *box = new PvColorComboBox(&window, mode, true);
        box->setColor(mode == 4 ? QColor(Pv::noColor) : QColor(Qt::red));
        boxes.append({QLatin1String(modes[mode]), box});
    }
    auto *disabled = new PvColorComboBox(&window, 1, false);
    disabled->setColor(Qt::blue);
    disabled->setEnabled(false);
    boxes.append({QStringLiteral("colorDisabled"), disabled});
    auto *named = new PvColorComboBox(&window);
    named->fillPalette();
    named->setColor(QColor(10, 120, 30));
    boxes.append({QStringLiteral("colorNamed"), named});
    auto *greys = new PvColorComboBox(&window);
    greys->fillGreys();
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

    for (const auto &box : boxes)
        layout->addWidget(box.second);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!folder.isEmpty())
        QVERIFY(window.grab().save(QDir(folder).filePath(QStringLiteral("colorfill.png"))));
    // A failing check returns from the function, so the boxes after the first failure are neither
    // checked nor saved.
    for (const auto &box : boxes) {
        const QPixmap closed = box.second->grab();
        QVERIFY(!closed.isNull());
        QCOMPARE(closed.height(), 26);
        // A disabled box gives only its closed picture; its list is not opened.
        if (!box.second->isEnabled())
            continue;
        box.second->showPopup();
        // The view sits inside a popup container. Its window() is that container, so the grab
        // takes in the frame as well as the rows.
        QWidget *popup = box.second->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QPixmap list = popup->grab();
        QVERIFY(!list.isNull());
        if (!folder.isEmpty()) {
            QVERIFY(closed.save(QDir(folder).filePath(box.first + QStringLiteral("-closed.png"))));
            QVERIFY(list.save(QDir(folder).filePath(box.first + QStringLiteral("-list.png"))));
        }
        box.second->hidePopup();
    }
}

PV_TEST_MAIN(TestColorFillPictures)
#include "tst_colorfillpictures.moc"
