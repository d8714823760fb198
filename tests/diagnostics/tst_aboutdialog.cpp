/*
 * Tests About_dialog with two kinds of configuration: a bare one that keeps the base class's
 * placeholders, and Pv_about_config with the program's real texts. A test creates the
 * configuration first and passes its address to the dialog, whose labels then show the texts and
 * the picture and are read directly. Application name and version are shared by the whole process:
 * initTestCase sets the version, and a test that changes either must put it back, because others
 * expect "Plenvo" and "2.2.3".
 */
#include "PvTest.h"

#include "About_dialog.h"
#include "PvModalAnswer.h"
#include "Abstract_about_config.h"
#include "Pv_about_config.h"

#include <QPushButton>
#include <QTimer>

namespace {

// A configuration whose init() only switches parts off (and may take a small picture, so that
// the texts decide the window's height); everything else keeps its placeholder.
class BareConfig : public Abstract_about_config
{
public:
    explicit BareConfig(int hiddenPart = -1, bool smallPicture = false)
        : m_hiddenPart(hiddenPart), m_smallPicture(smallPicture)
    {
    }

protected:
    void init() override
    {
        // A switch is on unless its number was chosen: with m_hiddenPart 2, only
        // m_showCopyrightText becomes false.
        m_showPixmap = m_hiddenPart != 0;
        m_showApplicationText = m_hiddenPart != 1;
        m_showCopyrightText = m_hiddenPart != 2;
        m_showDisclaimerText = m_hiddenPart != 3;
        if (m_smallPicture) {
            m_pixmap = QPixmap(20, 20);
            m_pixmap.fill(Qt::blue);
        }
    }

private:
    int m_hiddenPart;
    bool m_smallPicture;
};

// The order must match the part numbers in BareConfig::init(), because switchedOffPartIsHidden
// compares list positions with them.
QList<QLabel *> partsOf(About_dialog &dialog)
{
    return {dialog.image_label, dialog.appinfo_label, dialog.copyright_label, dialog.disclaimer_label};
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the other slots; the version has to be there before a
    // configuration builds its heading.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3")); }

    void bareConfigurationShowsPlaceholders()
    {
        BareConfig config;
        About_dialog dialog(&config);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Über Plenvo"));
        QVERIFY(dialog.isModal());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        for (QLabel *label : {dialog.appinfo_label, dialog.copyright_label, dialog.disclaimer_label})
            QCOMPARE(label->text(), QStringLiteral("To implement"));
        const QImage picture = dialog.image_label->pixmap()->toImage();
        QCOMPARE(picture.size(), QSize(220, 550));
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::red));
        // Opposite corners, (0, 0) and (219, 549), stand for the whole 220 by 550 area being
        // filled.
        QCOMPARE(picture.pixelColor(219, 549), QColor(Qt::red));
        for (QLabel *label : partsOf(dialog))
            QVERIFY(!label->isHidden());
        // The dialog was not shown, so it must already have its final size when the constructor
        // returns.
        QCOMPARE(dialog.size(), dialog.sizeHint());
    }

    void switchedOffPartIsHidden_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("picture") << 0;
        QTest::newRow("application text") << 1;
        QTest::newRow("copyright text") << 2;
        QTest::newRow("disclaimer text") << 3;
    }

    void switchedOffPartIsHidden()
    {
        QFETCH(int, part);
        // With the large picture only its own switch changes the height; the texts then show in
        // a window that fits a small one.
        const bool small = part != 0;
        // The comparison window uses the same picture size, so the two dialogs differ by the
        // hidden part alone.
        BareConfig allConfig(-1, small);
        About_dialog all(&allConfig);
        BareConfig config(part, small);
        About_dialog dialog(&config);
        const QList<QLabel *> parts = partsOf(dialog);
        for (int i = 0; i < parts.size(); ++i)
            QCOMPARE(parts.at(i)->isHidden(), i == part);
        QCOMPARE(dialog.size(), dialog.sizeHint());
        // One dimension has to shrink, and the check after this one makes sure that the other
        // doesn't grow in return.
        QVERIFY2(dialog.width() < all.width() || dialog.height() < all.height(),
                 qPrintable(QStringLiteral("%1x%2 of %3x%4").arg(dialog.width()).arg(dialog.height())
                                .arg(all.width()).arg(all.height())));
        QVERIFY(dialog.width() <= all.width() && dialog.height() <= all.height());
    }

    void programTexts()
    {
        Pv_about_config config;
        // WordSize is that of the build, so a 64-bit program expects "(64-bit)".
        QCOMPARE(config.application_text(), QStringLiteral("<h1>Plenvo<i> 2.2.3 (%1-bit)</i></h1>")
                                                 .arg(QSysInfo::WordSize));
        const QString disclaimer = config.disclaimer_text();
        QVERIFY(disclaimer.contains(QStringLiteral("Dieses Programm benutzt Qt Version %1.").arg(qVersion())));
        QVERIFY(disclaimer.startsWith(QStringLiteral("<p>Plenvo ist ")));
        QCOMPARE(disclaimer.count(QStringLiteral("<p>")), 5);
        QVERIFY(disclaimer.contains(QStringLiteral("Linux")));
        QVERIFY(config.copyright_text().contains(QStringLiteral("Copyright")));
        QVERIFY(config.show_pixmap() && config.show_application_text() && config.show_copyright_text()
                && config.show_disclaimer_text());
        const QImage about(QStringLiteral(":/images/about.png"));
        QVERIFY(!about.isNull());
        // A pixmap may store its pixels in another format than the file, so the file's image is
        // converted to the pixmap's format before comparing.
        QCOMPARE(config.pixmap().toImage(), about.convertToFormat(config.pixmap().toImage().format()));
    }

    // The title and the heading follow the application's name and version.
    void titleFollowsTheApplication()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Zeichner"));
        QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
        Pv_about_config config;
        About_dialog dialog(&config);
        // Restored before the checks, since a failing QCOMPARE leaves the function at once and the
        // tests after it would see the wrong name. The dialog must have taken over its texts by
        // now.
        QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Über Zeichner"));
        QVERIFY(dialog.appinfo_label->text().startsWith(QStringLiteral("<h1>Zeichner<i> 3.0.1 (")));
        QVERIFY(dialog.disclaimer_label->text().startsWith(QStringLiteral("<p>Zeichner ist ")));
    }

    void okEndsTheDialog()
    {
        Pv_about_config config;
        About_dialog dialog(&config);
        // exec() blocks until the dialog closes, so the answer has to be set up beforehand; it
        // clicks Ok from within the dialog's own event loop.
        PvTest::ModalAnswer<About_dialog> ok(dialog.windowTitle(), [](About_dialog *shown) {
            shown->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    // Under Xvfb with PV_SCREENSHOT set, the window is saved there for a look by eye.
    void screenshot()
    {
        Pv_about_config config;
        About_dialog dialog(&config);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPixmap shot = dialog.grab();
        QVERIFY(!shot.isNull());
        // An unset variable gives an empty path; the test then only checks that the window can be
        // grabbed.
        const QString path = qEnvironmentVariable("PV_SCREENSHOT");
        if (!path.isEmpty())
            QVERIFY(shot.save(path));
    }
};

PV_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
