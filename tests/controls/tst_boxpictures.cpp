#include "PvTest.h"

#include "PvAntialiasingComboBox.h"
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

// Every property box is drawn closed and with its list open; with PV_SCREENSHOT_DIR set the
// pictures are saved there for a look.
class TestBoxPictures : public QObject
{
    Q_OBJECT
private slots:
    void boxesAreDrawn();
};

void TestBoxPictures::boxesAreDrawn()
{
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *width = new PvPenWidthComboBox(&window, 5.0f);
    width->setCurrentRealData(1.0);
    auto *origin = new PvOriginComboBox(&window);
    auto *freeOrigin = new PvOriginComboBox(&window);
    freeOrigin->setCurrentIndex(-1);
    auto *lightness = new PvLightnessComboBox;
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
    for (const auto &box : boxes)
        layout->addWidget(box.second);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!folder.isEmpty())
        QVERIFY(window.grab().save(QDir(folder).filePath(QStringLiteral("boxes.png"))));
    for (const auto &box : boxes) {
        const QPixmap closed = box.second->grab();
        QVERIFY(!closed.isNull());
        QCOMPARE(closed.height(), 26);
        if (!box.second->isEnabled())
            continue;
        box.second->showPopup();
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

PV_TEST_MAIN(TestBoxPictures)
#include "tst_boxpictures.moc"
