/*
 * Opens the modal about dialog through the main window and checks its heading; the answer that
 * reads the text and presses OK is set up beforehand, because helpAbout() blocks until the dialog
 * closes.
 */
#include "PvTest.h"

#include "About_dialog.h"
#include "PvModalAnswer.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"

#include <QPushButton>
#include <QTimer>

class TestHelpAbout : public QObject
{
    Q_OBJECT
private slots:
    void aboutShowsTheProgram()
    {
        PvTest::TemporarySettings settings;
        PvMainWindow *window = nullptr;
        QVERIFY(PvTest::startMainWindow(window));
        QString heading;
        PvTest::ModalAnswer<About_dialog> ok(QStringLiteral("Über Plenvo"), [&](About_dialog *dialog) {
            // Copied while the dialog is open, as it may be gone afterwards.
            heading = dialog->appinfo_label->text();
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        window->helpAbout();
        QVERIFY(ok.taken());
        QVERIFY(heading.startsWith(QStringLiteral("<h1>Plenvo<i> ")));
        PvTest::closeMainWindow(window);
    }
};

PV_TEST_MAIN(TestHelpAbout)
#include "tst_helpabout.moc"
