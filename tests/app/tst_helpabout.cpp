#include "PvTest.h"

#include "About_dialog.h"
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
        QString title;
        QString heading;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<About_dialog *>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                heading = dialog->appinfo_label->text();
                dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
            }
        });
        poll.start(20);
        window->helpAbout();
        poll.stop();
        QCOMPARE(title, QStringLiteral("Über Plenvo"));
        QVERIFY(heading.startsWith(QStringLiteral("<h1>Plenvo<i> ")));
        PvTest::closeMainWindow(window);
    }
};

PV_TEST_MAIN(TestHelpAbout)
#include "tst_helpabout.moc"
