// The font family box on a system without the program's own families ("PT Sans", "PT Serif").
// The family lists are filled once per process, so this runs in a process of its own whose
// fontconfig file knows a single font folder, holding two fonts of no PT family.
#include "PvTest.h"

#include "PvFont.h"
#include "PvFontComboBox.h"
#include "PvFontComboBoxDelegate.h"
#include "PvResources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char *const fontFiles[] = {"DejaVuSans.ttf", "DejaVuSerif.ttf"};

// Copies the two fonts into the folder and writes a fontconfig file that knows only that folder.
// Empty when the fonts are not installed.
QString writeFontConfig(const QTemporaryDir &home)
{
    if (!home.isValid())
        return QString();
    const QString fonts = home.filePath(QStringLiteral("fonts"));
    QDir().mkpath(fonts);
    for (const char *name : fontFiles) {
        const QString source = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(name);
        if (!QFile::copy(source, QDir(fonts).filePath(QLatin1String(name))))
            return QString();
    }
    const QString config = home.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                              "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n</fontconfig>\n")
                   .arg(fonts, home.filePath(QStringLiteral("cache")))
                   .toUtf8());
    return config;
}

} // namespace

class TestFamilyWithoutPt : public QObject
{
    Q_OBJECT
public:
    explicit TestFamilyWithoutPt(bool fontsReady) : m_fontsReady(fontsReady) {}

private slots:
    void initTestCase();
    void noHeadingRows();

private:
    bool m_fontsReady;
};

void TestFamilyWithoutPt::initTestCase()
{
    if (!m_fontsReady)
        QSKIP("the DejaVu fonts are not installed");
    // The fontconfig file of this test is the only source of families (beside the generic
    // names the font database adds itself).
    const QStringList families = QFontDatabase().families();
    QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
    QVERIFY(families.contains(QStringLiteral("DejaVu Serif")));
    for (const QString &family : families)
        QVERIFY2(!family.startsWith(QLatin1String("PT ")), qPrintable(family));
}

void TestFamilyWithoutPt::noHeadingRows()
{
    PvFontComboBox box(nullptr);
    QVERIFY(PvFontComboBox::programFonts.isEmpty());
    QCOMPARE(box.count(), PvFontComboBox::systemFonts.size());
    // Row 0 is the first system family, not a heading; no row is a heading.
    QCOMPARE(box.itemText(0), QStringLiteral("DejaVu Sans"));
    for (int row = 0; row < box.count(); ++row)
        QCOMPARE(box.itemAt(row), &PvFontComboBox::systemFonts[row]);
    auto *delegate = static_cast<PvFontComboBoxDelegate *>(box.itemDelegate());
    QVERIFY(!delegate->itemPixmap(0).isNull());
    // The default family stands in for "PT Sans" and is one of the two.
    QVERIFY(box.defaultIndex() >= 0);
    QCOMPARE(box.itemText(box.defaultIndex()), PvFont::defaultFamily());
    QCOMPARE(box.currentIndex(), box.defaultIndex());
}

int main(int argc, char *argv[])
{
    PvTest::keepSharedFoldersAtHome();
    // Before the application exists, so that the font database reads only this file.
    QTemporaryDir home;
    const QString config = writeFontConfig(home);
    if (!config.isEmpty())
        qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setOrganizationName(QStringLiteral("PlenvoTest"));
    Pv::registerResources();
    TestFamilyWithoutPt test(!config.isEmpty());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_familywithoutpt.moc"
